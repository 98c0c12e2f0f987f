// SPDX-License-Identifier: GPL-3.0-or-later
// Answer-field conveniences: blanks collapsed before comparison, caret kept at the end.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

namespace Common {

// Drops one blank of the first pair of blanks in `text`; false when there is none.
bool dropFirstDoubleBlank(QString& text);

// Reduces every run of blanks in the field's text to one blank, one pass at a time,
// writing the field at each pass. Never fails loudly.
void CollapseDoubleSpaces(QWidget* field);

// Caret after the last character, nothing selected, end of the text in view.
void CaretToEnd(QWidget* field);

// The Char button: shows the key legend if hidden, hides it if shown; true if now shown.
bool ToggleCharLegend(QWidget* legend);

// The most that a text box or gap takes from the learner: far more than any answer or
// note, and little enough that a huge paste never stalls the window.
inline constexpr int MaximumTypedLength = 2000;

// A text box of the window definitions: multi-line, Tab moves the focus, and it reports
// GotFocus after its own focus handling so that handlers have the last word. What the
// learner types, pastes or commits is cut at MaximumTypedLength.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TextBox(QWidget* parent = nullptr);

    // Horizontal alignment of every line.
    void setLineAlignment(Qt::Alignment alignment);
    // Adds `text` at the end; only the last line is laid out again, however long the text.
    void appendText(const QString& text);

  signals:
    void gotFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // How many more characters the box takes in place of its selection.
    qsizetype room() const;
};

// A single-line text box of the window definitions, reporting GotFocus the same way. It
// holds one line: tabs, line breaks and other control characters that arrive become
// blanks.
class GapBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit GapBox(QWidget* parent = nullptr);

  signals:
    void gotFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace Common
