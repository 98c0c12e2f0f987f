// SPDX-License-Identifier: GPL-3.0-or-later
// Blank collapsing, caret placement and the text box control.
#include "widgets/text_helpers.h"

#include "core/guard.h"
#include "widgets/control_access.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>

namespace Common {

// Takes one blank out of the first pair only, so three blanks in a row need two calls; the call
// after that returns false.
bool dropFirstDoubleBlank(QString& text) {
    const qsizetype p = text.indexOf(QLatin1String("  "));
    if (p < 0) return false;
    text.remove(p, 1);
    return true;
}

// The field is read anew and written back for each blank removed. One without a double blank is
// never written to.
void CollapseDoubleSpaces(QWidget* field) {
    Guarded([field] {
        for (;;) {
            QString text = controlText(field);
            if (!dropFirstDoubleBlank(text)) return;
            setControlText(field, text);
        }
    });
}

void CaretToEnd(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->deselect();
        line->setCursorPosition(int(line->text().size()));
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(field)) {
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::End);
        box->setTextCursor(cursor);
        box->ensureCursorVisible();
    }
}

// isHidden() is the legend's own state, whereas isVisible() would also be false while its window
// is not shown. Returns whether the legend is now on.
bool ToggleCharLegend(QWidget* legend) {
    legend->setVisible(legend->isHidden());
    return !legend->isHidden();
}

namespace {
// Turns the control characters of a single line into blanks.
class OneLineValidator : public QValidator {
  public:
    using QValidator::QValidator;
    // Changes the input in place, one character for one, so length and cursor position still hold:
    // "a", tab, "b" becomes "a b". Nothing is refused.
    State validate(QString& input, int&) const override {
        for (QChar& c : input)
            if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                c = u' ';
        return Acceptable;
    }
};
} // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

// The document counts a closing paragraph mark, hence the 1 taken off; a selection is added
// because typing replaces it. If the maximum were 100, 98 characters with 5 selected would leave
// 7. Text set by the program can make the result negative.
qsizetype TextBox::room() const {
    return MaximumTypedLength - (document()->characterCount() - 1) +
           textCursor().selectedText().size();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Only printable text is stopped, so Backspace, Enter and the arrows still work in a full box.
    if (!text.isEmpty() && text.front().isPrint() && room() < text.size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    // Never below 0, because left() with a negative length returns the whole string.
    const qsizetype fits = std::max<qsizetype>(0, room());
    if (event->commitString().size() <= fits) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(event->commitString().left(fits), event->replacementStart(),
                        event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

// Takes plain text only, cut to the room left, so pasting keeps to the limit too.
void TextBox::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText())
        insertPlainText(source->text().left(std::max<qsizetype>(0, room())));
}

GapBox::GapBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(MaximumTypedLength);
    setValidator(new OneLineValidator(this));
}

void TextBox::setLineAlignment(Qt::Alignment alignment) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

// A cursor of its own does the inserting, so a selection elsewhere stays. room() is not asked: the
// limit is for typing and pasting.
void TextBox::appendText(const QString& text) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
}

void GapBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

} // namespace Common
