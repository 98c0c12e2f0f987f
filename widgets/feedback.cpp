// SPDX-License-Identifier: GPL-3.0-or-later
// The real feedback: QApplication's beep and QMessageBox.
#include "widgets/feedback.h"

#include <QApplication>
#include <QMessageBox>

namespace Common {

void MessageBoxFeedback::beep() {
    QApplication::beep();
}

QString unbrokenWords(const QString& text) {
    // A word joiner after each mark that the line breaking would break after ("/", "-",
    // "!"): the box wraps at blanks only, and widens for a long path as far as it can.
    constexpr QChar WordJoiner(0x2060);
    QString shown;
    shown.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        shown += c;
        if (!c.isLetterOrNumber() && !c.isSpace() && !c.isSurrogate() && i + 1 < text.size() &&
            !text.at(i + 1).isSpace())
            shown += WordJoiner;
    }
    return shown;
}

void MessageBoxFeedback::showMessage(QWidget* parent, MessageIcon icon, const QString& title,
                                     const QString& text) {
    QString shown = unbrokenWords(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(icon == MessageIcon::Exclamation ? QMessageBox::Warning
                                                     : QMessageBox::Information,
                    title, shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBoxFeedback::ask(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace Common
