// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence bank and the two exercises read from the content and checked, with the
// stable key of each item.
#include "exercises/sentence_list/model/sentence_list_content.h"

#include "content/content_loader.h"

#include <algorithm>
#include <array>
#include <map>

namespace SentenceList {

using Common::ExerciseId;

namespace {
const QString BankFile = QStringLiteral("banks/ex4_5.tsv");
const QString ExercisesFile = QStringLiteral("exercises/sentence_list.tsv");
// This list decides both which exercises the file may name and how many it has to contain.
constexpr std::array WindowExercises{ExerciseId::Ex4, ExerciseId::Ex5};

// The cells are read by position, so the order of the column names has to match the members of
// Item.
Bank loadBank(const QString& root) {
    const Content::Table table = Content::loadTable(
        root, BankFile,
        {QStringLiteral("before"), QStringLiteral("preset"), QStringLiteral("hint"),
         QStringLiteral("answer"), QStringLiteral("after"), QStringLiteral("picture")},
        {QStringLiteral("before")});
    Bank bank;
    int line = 2;
    for (const QStringList& row : table.rows) {
        bank.push_back({row[0], row[1], row[2], row[3], row[4],
                        Content::cellNumber(row[5], 0, PictureCount, BankFile, line)});
        ++line;
    }
    if (int(bank.size()) != BankSize)
        Content::refuse(BankFile, line,
                        QStringLiteral("the bank must hold %1 items").arg(BankSize));
    return bank;
}

// Each exercise of the window once, its ranges inside the bank, the Plus range
// extending the normal one, and no item in both exercises.
std::vector<Exercise> loadExercises(const QString& root) {
    const Content::Table table = Content::loadTable(
        root, ExercisesFile,
        {QStringLiteral("exercise"), QStringLiteral("title"), QStringLiteral("heading"),
         QStringLiteral("switched"), QStringLiteral("first"), QStringLiteral("last"),
         QStringLiteral("plus_last")});
    std::vector<Exercise> exercises;
    int line = 2;
    for (const QStringList& row : table.rows) {
        const std::optional<ExerciseId> id = Common::exerciseFromCode(row[0]);
        if (!id ||
            std::find(WindowExercises.begin(), WindowExercises.end(), *id) == WindowExercises.end())
            Content::refuse(ExercisesFile, line,
                            QStringLiteral("\"%1\" is not an exercise of this window").arg(row[0]));
        for (const Exercise& known : exercises)
            if (known.id == *id)
                Content::refuse(ExercisesFile, line,
                                QStringLiteral("exercise %1 is given twice").arg(row[0]));
        const int last = BankSize - 1;
        // Each value is the lower limit of the next, which keeps first <= last <= plus_last within
        // 0 to 110. No range can be empty, and the Plus range contains the normal one.
        const int first = Content::cellNumber(row[4], 0, last, ExercisesFile, line);
        const int normalLast = Content::cellNumber(row[5], first, last, ExercisesFile, line);
        const int plusLast = Content::cellNumber(row[6], normalLast, last, ExercisesFile, line);
        const Exercise exercise{
            *id, row[1], row[2], row[3], {first, normalLast}, {first, plusLast}};
        // Two ranges overlap exactly when one contains the start of the other. Against a known
        // range of 50 to 60, a new 55 to 80 is caught by the first test and a new 40 to 80 by the
        // second.
        for (const Exercise& known : exercises)
            if (known.plus.holds(first) || exercise.plus.holds(known.plus.low))
                Content::refuse(
                    ExercisesFile, line,
                    QStringLiteral("the items of exercise %1 overlap another's").arg(row[0]));
        exercises.push_back(exercise);
        ++line;
    }
    // Foreign and repeated exercises have been refused above, so a matching count proves that both
    // are present.
    if (exercises.size() != WindowExercises.size())
        Content::refuse(ExercisesFile, line, QStringLiteral("exercises 4 and 5 must be given"));
    return exercises;
}

// "<code>:<answer>"; an answer that two items of an exercise share is told apart by the
// part before the gap.
std::vector<QString> itemKeys(const Sentences& sentences) {
    // Keys are stored by bank index; an item outside both exercises keeps an empty key.
    std::vector<QString> keys(sentences.bank.size());
    for (const Exercise& exercise : sentences.exercises) {
        // Answers are counted over the whole Plus range before any key is built, so the first of
        // two equal answers gets the longer form too.
        std::map<QString, int> uses;
        for (int i = exercise.plus.low; i <= exercise.plus.high; ++i)
            ++uses[sentences.item(i).answer];
        std::map<QString, int> keyLines;
        for (int i = exercise.plus.low; i <= exercise.plus.high; ++i) {
            const Item& item = sentences.item(i);
            QString key = Common::exerciseCode(exercise.id) + u':' + item.answer;
            if (uses[item.answer] > 1) key += u':' + item.before;
            if (const auto [at, added] = keyLines.emplace(key, i); !added)
                Content::refuse(
                    BankFile, i + 2,
                    QStringLiteral("the sentence is the same as on line %1").arg(at->second + 2));
            keys[std::size_t(i)] = key;
        }
    }
    return keys;
}
} // namespace

// An empty optional equals no id and gives nullptr. The pointer refers into the vector, so it is
// valid as long as the vector is not changed.
const Exercise* Sentences::exercise(std::optional<ExerciseId> id) const {
    for (const Exercise& exercise : exercises)
        if (exercise.id == id) return &exercise;
    return nullptr;
}

Sentences loadSentences(const QString& root) {
    Sentences sentences;
    sentences.bank = loadBank(root);
    sentences.exercises = loadExercises(root);
    // The keys are built from both the bank and the ranges, so this step has to come last.
    sentences.keys = itemKeys(sentences);
    return sentences;
}

} // namespace SentenceList
