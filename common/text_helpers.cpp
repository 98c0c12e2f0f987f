// Blank collapsing, caret placement and the text box control.
#include "common/text_helpers.h"

#include "common/control_access.h"
#include "common/guard.h"

#include <QScrollBar>
#include <QTextDocument>

namespace Common {

// Tidies answer text and places the caret, in single-line and multi-line fields alike, and adds a
// gotFocus signal to both kinds of box. Collapsing repeats a one-blank removal until no pair is
// left: three blanks become two, then one.
bool dropFirstDoubleBlank(QString& text) {
    const qsizetype p = text.indexOf(QLatin1String("  "));
    if (p < 0) return false;
    text.remove(p, 1);
    return true;
}

void CollapseDoubleSpaces(QWidget* field) {
    Guarded([field] {
        for (;;) {
            // Read again in each round, so the search sees what the field holds after the last
            // write.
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

bool ToggleCharLegend(QWidget* legend) {
    // isHidden gives the legend's own state; isVisible would also be false while its window is not
    // shown.
    legend->setVisible(legend->isHidden());
    return !legend->isHidden();
}

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TextBox::setLineAlignment(Qt::Alignment alignment) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
}

void GapBox::focusInEvent(QFocusEvent* event) {
    // The base class goes first, as it may select the whole text on focus; a gotFocus handler can
    // then place the caret last.
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

} // namespace Common
