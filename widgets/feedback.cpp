// SPDX-License-Identifier: GPL-3.0-or-later
// The real feedback: QApplication's beep and QMessageBox.
#include "widgets/feedback.h"

#include <QApplication>
#include <QMessageBox>

namespace Common {

void MessageBoxFeedback::beep() {
    QApplication::beep();
}

void MessageBoxFeedback::showMessage(QWidget* parent, MessageIcon icon, const QString& title,
                                     const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(icon == MessageIcon::Exclamation ? QMessageBox::Warning
                                                     : QMessageBox::Information,
                    title, shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBoxFeedback::ask(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace Common
