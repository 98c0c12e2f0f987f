// SPDX-License-Identifier: GPL-3.0-or-later
// Help > Grammar notes: every grammar note in a list, the chosen one beside it. A hint's
// "Why?" opens it on that hint's note. It belongs to the window it was opened from and
// goes with it; it never runs an event loop of its own. Its colours are the desktop's.
#pragma once

#include "grammar/grammar_notes.h"

#include <QDialog>

class QListWidget;
class QTextBrowser;

namespace Common {

class GrammarNotesWindow : public QDialog {
    Q_OBJECT
  public:
    static inline const QString Title = QStringLiteral("Grammar notes");

    GrammarNotesWindow(const Grammar::Notes& notes, QWidget* owner);

    // The window of `owner`'s, made the first time, shown and raised with `note` chosen
    // (none: the one chosen before, or the first).
    static GrammarNotesWindow* open(const Grammar::Notes& notes, QWidget* owner,
                                    const Grammar::Note* note = nullptr);

    void showNote(const Grammar::Note& note);
    const Grammar::Note* shownNote() const;
    // The answer of the item on show in the owner's window: the examples leave it out.
    void setAnswerOnShow(const QString& answer);
    QString noteText() const;

  private:
    void render();

    const Grammar::Notes& notes_;
    QListWidget* list_ = nullptr;
    QTextBrowser* text_ = nullptr;
    QString answer_;
};

} // namespace Common
