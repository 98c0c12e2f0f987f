// SPDX-License-Identifier: GPL-3.0-or-later
// The grammar notes behind the hints: a short note on each rule, read from one Markdown
// file of the content, found by the class of a hint (and, for a case mistake, by the case
// the gap asks for). A note's examples come from the lesson; the one shown beside an item
// never holds a word of that item's answer.
#pragma once

#include "content/content_loader.h"
#include "grammar/annotations.h"
#include "grammar/morphology.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Grammar {

inline const QString NotesFile = QStringLiteral("notes/grammar_notes.md");
// The line under which a note lists its examples.
inline const QString ExamplesHeading = QStringLiteral("Examples from the lesson:");
// At most this many examples show with a note.
inline constexpr int ShownExamples = 3;

struct Note {
    QString id;
    QString title;
    QStringList classes;               // the hint classes that open it
    std::optional<Case> explainedCase; // the case it explains
    QString body;                      // Markdown, without the examples
    QStringList examples;              // one line each, from the lesson
    int line = 0;                      // of its heading, for messages
};

class Notes {
  public:
    const std::vector<Note>& all() const { return notes_; }
    const Note* byId(const QString& id) const;
    // The note of a case, if it has one.
    const Note* ofCase(Case c) const;
    // The note that a hint of class `kind` opens: for a case mistake the note of the case
    // that the gap asks for, when there is one; none for a class without a note.
    const Note* forHint(const QString& kind, std::optional<Case> asked = std::nullopt) const;

  private:
    friend Notes parseNotes(const QString& text, const QString& source);
    std::vector<Note> notes_;
};

// Reads the notes from `text` (throws Content::ContentError naming `source` and the line).
Notes parseNotes(const QString& text, const QString& source = NotesFile);
Notes loadNotes(const QString& root = Content::BundledRoot);

// The words of `text` as a learner reads them: letters only, without case.
QStringList wordsOfText(const QString& text);

// The examples of `note` that hold no word of `answer`, at most `max`, in their order.
QStringList examplesShown(const Note& note, const QString& answer, int max = ShownExamples);

// The whole note in Markdown, its title first, with the examples shown beside `answer`
// (empty: the first examples).
QString noteMarkdown(const Note& note, const QString& answer = {});

// The case that a case mistake missed: the case of the first inflected noun of the
// analysed answer that `typed` does not have as it stands; none when no noun is missed.
std::optional<Case> askedCase(const Analysis& analysis, const QString& typed);

} // namespace Grammar
