// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the meanings of the words, the sentences and the whole texts.
#include "exercises/lesson/meanings_loader.h"

#include "content/content_loader.h"

#include <algorithm>

namespace ItemMeanings {

using Common::ExerciseId;
using Common::Meaning;

namespace {

const QString AnswerColumn = QStringLiteral("answer");

// Stores a meaning under its key, and accepts a key met before only if both its prompt and its
// answer are the same as the first time. The file and line serve only the refusal.
void addOnce(Common::Meanings& meanings, const QString& key, const Meaning& meaning,
             const QString& file, int line) {
    if (const Meaning* known = meanings.find(key);
        known && (known->prompt != meaning.prompt || known->answer != meaning.answer))
        Content::refuse(file, line,
                        QStringLiteral("the same item is given another meaning before"));
    meanings.add(key, meaning);
}

// After the rows have been matched with the items: as many rows as items.
void checkCount(const QString& file, std::size_t rows, std::size_t items) {
    // The line named is the first one without a partner. With 10 items and 8 rows it is 8 + 2 =
    // 10, just after the last row; with 12 rows it is 10 + 2 = 12, the first extra row.
    if (rows != items)
        Content::refuse(file, int(std::min(rows, items)) + 2,
                        QStringLiteral("one row for each of the %1 items").arg(items));
}

// Reads one file per single-gap exercise. Row n must name answer n of that exercise's bank; the
// other two cells become the prompt and the answer of the meaning.
void readWords(Common::Meanings& meanings, const QString& root, const SingleGap::Bundled& words) {
    for (const SingleGap::Exercise& exercise : words.exercises) {
        const QString file = wordFile(exercise.id);
        const Content::Table table = Content::loadTable(
            root, file,
            {AnswerColumn, QStringLiteral("noun_meaning"), QStringLiteral("answer_meaning")});
        const SingleGap::Bank& bank = words.banks.at(std::size_t(exercise.id));
        const std::size_t items = std::size_t(bank.answers.size());
        for (std::size_t slot = 0; slot < std::min(items, table.rows.size()); ++slot) {
            const QStringList& row = table.rows[slot];
            const int line = int(slot) + 2;
            const QString& answer = bank.answers[qsizetype(slot)];
            if (row[0] != answer)
                Content::refuse(file, line, QStringLiteral("the item here is \"%1\"").arg(answer));
            addOnce(meanings, SingleGap::itemKey(exercise.id, answer), {row[1], row[2]}, file,
                    line);
        }
        checkCount(file, table.rows.size(), items);
    }
}

// Works as readWords does, but on one file for the whole sentence bank. The keys are taken from
// sentences.keys, which runs parallel to the bank, so both must keep the same order.
void readSentences(Common::Meanings& meanings, const QString& root,
                   const SentenceList::Sentences& sentences) {
    const QString& file = SentenceFile;
    const Content::Table table =
        Content::loadTable(root, file, {AnswerColumn, QStringLiteral("meaning")});
    const std::size_t items = sentences.bank.size();
    for (std::size_t i = 0; i < std::min(items, table.rows.size()); ++i) {
        const QStringList& row = table.rows[i];
        const int line = int(i) + 2;
        const QString& answer = sentences.bank[i].answer;
        if (row[0] != answer)
            Content::refuse(file, line, QStringLiteral("the item here is \"%1\"").arg(answer));
        // The table has a single meaning column, so the same text serves as prompt and as answer.
        addOnce(meanings, sentences.keys[i], {row[1], row[1]}, file, line);
    }
    checkCount(file, table.rows.size(), items);
}

// Whether the gaps first..last have the same answer for every person.
bool samePerPerson(const GapText::Text& text, int first, int last) {
    // Both ends are included, so passing the same gap twice tests just that gap. One differing
    // answer in the range settles the result for the whole range.
    for (int gap = first; gap <= last; ++gap) {
        const auto& answers = text.gaps[std::size_t(gap)].answers;
        for (const QString& answer : answers)
            if (answer != answers[0]) return false;
    }
    return true;
}

// The meaning of each person from a row's person cells (after `skip` cells): an empty
// cell means the first person's, where no person changes the answers of the gaps.
std::array<QString, GapText::PersonCount>
personCells(const QStringList& row, int skip, bool samePerPerson, const QString& file, int line) {
    std::array<QString, GapText::PersonCount> cells;
    for (int p = 0; p < GapText::PersonCount; ++p) {
        cells[std::size_t(p)] = row[skip + p];
        if (!cells[std::size_t(p)].isEmpty()) continue;
        // The first person has nothing to fall back on, so an empty cell there is refused in any
        // case. For the others it is refused only where the answers differ. As person 0 is handled
        // first, cells[0] is filled before it is copied.
        if (p == 0 || !samePerPerson)
            Content::refuse(file, line,
                            QStringLiteral("the meaning for each person is missing: the person "
                                           "changes the answer here"));
        cells[std::size_t(p)] = cells[0];
    }
    return cells;
}

// The selector texts of the persons double as column names, so renaming a person in the lesson
// data also changes the header expected in both meaning files of that text.
QStringList personColumns(const GapText::Text& text) {
    QStringList columns;
    for (const GapText::PersonText& person : text.persons)
        columns << person.selector;
    return columns;
}

// Joins two tables of one text: the meaning of a whole sentence becomes the prompt of each gap in
// it, and the gap's own meaning becomes the answer.
void readText(Common::Meanings& meanings, const QString& root, const GapText::Text& text) {
    const QStringList persons = personColumns(text);
    const int gapCount = int(text.gaps.size());

    // The sentences first: each names the gaps it holds, all of them in turn.
    const QString sentenceFile = textSentenceFile(text);
    const Content::Table sentenceTable = Content::loadTable(
        root, sentenceFile,
        QStringList{QStringLiteral("first_gap"), QStringLiteral("last_gap")} + persons,
        persons.mid(1));
    // Holds one entry per gap covered so far, so its size is also the number of the next gap
    // expected.
    std::vector<std::array<QString, GapText::PersonCount>> sentenceOfGap;
    int line = 2;
    for (const QStringList& row : sentenceTable.rows) {
        // Equal lower and upper bounds leave one permitted value. After a sentence with gaps 0 to
        // 2 the size is 3, so the next row has to start at gap 3, without a hole or an overlap.
        const int first = Content::cellNumber(row[0], int(sentenceOfGap.size()),
                                              int(sentenceOfGap.size()), sentenceFile, line);
        const int last = Content::cellNumber(row[1], first, gapCount - 1, sentenceFile, line);
        const auto cells =
            personCells(row, 2, samePerPerson(text, first, last), sentenceFile, line);
        // The sentence is repeated for each of its gaps, so the second pass can look it up by gap
        // number alone.
        for (int gap = first; gap <= last; ++gap)
            sentenceOfGap.push_back(cells);
        ++line;
    }
    // Here line is one past the last row read, the place where the next sentence would stand.
    if (int(sentenceOfGap.size()) != gapCount)
        Content::refuse(
            sentenceFile, line,
            QStringLiteral("the sentences must hold the gaps up to %1").arg(gapCount - 1));

    const QString file = gapFile(text);
    const Content::Table table = Content::loadTable(
        root, file, QStringList{QStringLiteral("gap")} + persons, persons.mid(1));
    for (int gap = 0; gap < std::min(gapCount, int(table.rows.size())); ++gap) {
        const QStringList& row = table.rows[std::size_t(gap)];
        const int rowLine = gap + 2;
        // The number is wanted only for its check, that the row names the gap of its position; the
        // result is dropped.
        Content::cellNumber(row[0], gap, gap, file, rowLine);
        const auto cells = personCells(row, 1, samePerPerson(text, gap, gap), file, rowLine);
        for (int p = 0; p < GapText::PersonCount; ++p)
            addOnce(meanings, GapText::gapKey(text, gap, p),
                    {sentenceOfGap[std::size_t(gap)][std::size_t(p)], cells[std::size_t(p)]}, file,
                    rowLine);
    }
    // Reached only when the rows present have all matched, so what remains to find is a row too
    // few or too many.
    checkCount(file, table.rows.size(), std::size_t(gapCount));
}

// Puts the exercise code and the part into one pattern, so the two files of a text differ only in
// their ending.
QString textFile(const GapText::Text& text, const char* part) {
    return QStringLiteral("meanings/ex%1_%2.tsv")
        .arg(Common::exerciseCode(text.definition->exercise), QString::fromLatin1(part));
}

} // namespace

QString wordFile(ExerciseId exercise) {
    return QStringLiteral("meanings/ex%1.tsv").arg(Common::exerciseCode(exercise));
}

QString gapFile(const GapText::Text& text) {
    return textFile(text, "gaps");
}

QString textSentenceFile(const GapText::Text& text) {
    return textFile(text, "sentences");
}

// The four reads share one collection, so a key that turns up in two files must carry the same
// meaning in both.
Common::Meanings loadMeanings(const QString& root, const SingleGap::Bundled& words,
                              const SentenceList::Sentences& sentences, const GapText::Text& story,
                              const GapText::Text& paragraph) {
    Common::Meanings meanings;
    readWords(meanings, root, words);
    readSentences(meanings, root, sentences);
    readText(meanings, root, story);
    readText(meanings, root, paragraph);
    return meanings;
}

} // namespace ItemMeanings
