// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-text exercises (the picture story and the paragraph) without any window: the
// gaps with their kinds, scenes, base words and answers for each person, the fixed texts
// between the gaps, the persons of the subject, the fields of a run and the acceptance
// rule. The texts are read and checked once, at start-up.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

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

// The one answer accepted besides the expected one, compared untrimmed.
struct Alternative {
    int person;
    int gap;
    QString text;
};

// What a whole text is made of, beyond its data files.
struct Definition {
    QString gapFile; // relative to the content root
    QString fixedFile;
    int gapCount;
    int sceneCount;              // 0: the gaps have no scenes
    QList<int> fixedBoxes;       // the indices of the fixed boxes, in the order of the file
    int subjectBox;              // the fixed box that names the subject
    std::optional<int> blankGap; // shows no base word: empty at opening and after Restart
    std::array<PersonText, PersonCount> persons;
    std::optional<Alternative> alternative;
};

struct Text {
    const Definition* definition = nullptr;
    std::vector<Gap> gaps;
    QMap<int, QString> fixed; // box index -> text

    // What gap `index` shows when the window opens.
    QString designText(int index) const;
};

// Reads and checks the gap file and the fixed texts of `definition` under `root`
// (throws Content::ContentError naming the file and the line of the first fault).
Text loadText(const QString& root, const Definition& definition);

// The person code of a selector text; none for any other text.
std::optional<int> personOf(const Definition& definition, const QString& selectorText);

// The fields of a whole-text window; they live for the whole run of the program.
struct Fields {
    explicit Fields(const Text& lessonText) : text(lessonText) {}

    const Text& text;

    int Person = 0;
    int DoneCount = 0;
    int ItemCount = 0;
    QStringList BaseWords;
    std::array<QStringList, PersonCount> PersonAnswers; // empty until loaded
};

void LoadBaseWords(Fields& fields);
void LoadPersonAnswers(Fields& fields, int person);

// BaseWords[gap]; throws std::out_of_range where there is no such word.
const QString& baseWord(const Fields& fields, int gap);

// PersonAnswers[Person][gap]; throws std::out_of_range where there is no such answer.
const QString& expectedAnswer(const Fields& fields, int gap);

// The acceptance rule: `content` without its leading and trailing blanks equals the
// expected answer of `gap` for the current person, or `content` itself is the text's
// alternative for that person and gap. Throws as expectedAnswer does.
bool isAccepted(const Fields& fields, int gap, const QString& content);

} // namespace GapText
