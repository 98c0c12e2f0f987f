// SPDX-License-Identifier: GPL-3.0-or-later
// The content of the whole-text exercises (the picture story and the paragraph): the gaps
// with their kinds, scenes, base words and answers for each person, the fixed texts
// between the gaps, the persons of the subject, and their loader. The texts are read and
// checked once, at start-up.
#pragma once

#include "core/exercise_id.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace GapText {

inline constexpr int PersonCount = 3;

// The kinds that a gap of these texts may have, as the gap colours name them.
inline const QString Adverbial = QStringLiteral("h");
inline const QString Predicate = QStringLiteral("al");
inline const QString Object = QStringLiteral("t");

struct Gap {
    QString kind;  // Adverbial, Predicate or Object
    int scene = 0; // the story picture of the gap, in texts with scenes
    QString base;  // what Restart writes back into the gap
    std::array<QString, PersonCount> answers;
};

// What Start writes into a gap for a person.
struct Opening {
    int gap;
    QString text;
};

// A person of the subject.
struct PersonText {
    QString selector; // its text in the person selector, and its column in the gap file
    QString subject;  // SubjectText: what Start writes into the box that names the subject
    std::optional<Opening> opening;
};

// An answer accepted besides the expected one, compared untrimmed.
struct Alternative {
    int person;
    int gap;
    QString text;
};

// The shape of a whole text as its window lays it out, and where its data files are.
struct Definition {
    Common::ExerciseId exercise;
    QString gapFile; // relative to the content root
    QString fixedFile;
    int gapCount;                // the window's gap boxes: the gap file has one row for each
    int sceneCount;              // 0: the gaps have no scenes
    QList<int> fixedBoxes;       // the indices of the fixed boxes, in the order of the file
    int subjectBox;              // the fixed box that names the subject
    std::optional<int> blankGap; // shows no base word: empty at opening and after Restart
};

// The files that every whole text shares, one row per exercise (or per person of it).
inline const QString TextsFile = QStringLiteral("exercises/gap_text.tsv");
inline const QString PersonsFile = QStringLiteral("exercises/gap_text_persons.tsv");
inline const QString AlternativesFile = QStringLiteral("exercises/gap_text_alternatives.tsv");

struct Text {
    const Definition* definition = nullptr;
    QString titleSuffix; // what the window's title adds to the lesson's
    QString heading;
    std::array<PersonText, PersonCount> persons;
    std::vector<Alternative> alternatives;
    std::vector<Gap> gaps;
    QMap<int, QString> fixed; // box index -> text
    // Box index -> the gap it follows in reading order, -1 before the first gap; boxes
    // after the same gap read in the order of the file.
    QMap<int, int> fixedAfter;

    // What gap `index` shows when the window opens.
    QString designText(int index) const;
};

// Reads and checks the files of `definition` under `root` (throws Content::ContentError
// naming the file and the line of the first fault).
Text loadText(const QString& root, const Definition& definition);

} // namespace GapText
