// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and checking a whole text: its gaps, fixed texts, persons and alternatives.
#include "exercises/gap_text/model/gap_text_content.h"

#include "content/content_loader.h"

#include <algorithm>

namespace GapText {

namespace {

// The gap file's columns: gap, kind, the scene where the text has scenes, the base word
// and one answer column per person, named by its selector text.
QStringList gapColumns(const Definition& definition,
                       const std::array<PersonText, PersonCount>& persons) {
    // loadGaps walks each row with a running index in exactly this order, so a column added or
    // moved here has to change there too. Without scenes a row has six cells (gap, kind, base and
    // three answers), with scenes seven.
    QStringList columns{QStringLiteral("gap"), QStringLiteral("kind")};
    if (definition.sceneCount > 0) columns << QStringLiteral("scene");
    columns << QStringLiteral("base");
    for (const PersonText& person : persons)
        columns << person.selector;
    return columns;
}

// Checks the row count first and then that row i holds gap i, so the position in the returned
// vector is the gap number and the rest of the code can index by it. The persons have to be loaded
// already, because their selectors name the answer columns.
std::vector<Gap> loadGaps(const QString& root, const Definition& definition,
                          const std::array<PersonText, PersonCount>& persons) {
    const QString& file = definition.gapFile;
    const Content::Table table = Content::loadTable(root, file, gapColumns(definition, persons));
    const int rows = int(table.rows.size());
    if (rows > definition.gapCount)
        Content::refuse(
            file, definition.gapCount + 2,
            QStringLiteral("more gaps than the %1 of the text").arg(definition.gapCount));
    if (rows < definition.gapCount)
        Content::refuse(file, rows + 2,
                        QStringLiteral("the text needs %1 gaps").arg(definition.gapCount));

    std::vector<Gap> gaps;
    for (int i = 0; i < rows; ++i) {
        const QStringList& row = table.rows[std::size_t(i)];
        const int line = i + 2;
        qsizetype column = 0;
        // The range check comes with the reading of the number; the comparison with i then catches
        // gaps that are swapped, repeated or left out.
        if (Content::cellNumber(row[column++], 0, definition.gapCount - 1, file, line) != i)
            Content::refuse(file, line, QStringLiteral("gap %1 belongs on this line").arg(i));
        Gap gap;
        gap.kind = row[column++];
        if (gap.kind != Adverbial && gap.kind != Predicate && gap.kind != Object)
            Content::refuse(file, line,
                            QStringLiteral("the kind \"%1\" is not h, al or t").arg(gap.kind));
        // Must test the same condition as gapColumns. Without scenes the column index stays put,
        // so the next cell read is the base word, and the scene keeps its default of 0.
        if (definition.sceneCount > 0)
            gap.scene =
                Content::cellNumber(row[column++], 0, definition.sceneCount - 1, file, line);
        gap.base = row[column++];
        // The selectors were added to the columns in the order of the persons, so answer p belongs
        // to person p.
        for (QString& answer : gap.answers)
            answer = row[column++];
        gaps.push_back(gap);
    }
    return gaps;
}

// The fixed boxes with their texts and the gap that each follows in reading order (an
// empty cell: before the first gap).
void loadFixed(const QString& root, const Definition& definition, Text& text) {
    // The file has to list the boxes in the order of definition.fixedBoxes, one row each. That
    // order matters later: boxes that follow the same gap are read out in it.
    const QString& file = definition.fixedFile;
    const QString afterColumn = QStringLiteral("after_gap");
    const Content::Table table = Content::loadTable(
        root, file, {QStringLiteral("box"), afterColumn, QStringLiteral("text")}, {afterColumn});
    const QList<int>& boxes = definition.fixedBoxes;
    const int rows = int(table.rows.size());
    if (rows > boxes.size())
        Content::refuse(file, int(boxes.size()) + 2,
                        QStringLiteral("more boxes than the %1 of the text").arg(boxes.size()));
    if (rows < boxes.size())
        Content::refuse(file, rows + 2, QStringLiteral("box %1 is missing").arg(boxes[rows]));

    for (int i = 0; i < rows; ++i) {
        const QStringList& row = table.rows[std::size_t(i)];
        const int line = i + 2;
        // Compared as text, so a number written with a leading zero, such as 07 for box 7, is
        // refused.
        if (row[0] != QString::number(boxes[i]))
            Content::refuse(file, line,
                            QStringLiteral("box %1 belongs on this line").arg(boxes[i]));
        text.fixed.insert(boxes[i], row[2]);
        // The -1 for an empty cell lies outside the gap numbers, which start at 0; readThrough
        // asks for it before it appends the first answer.
        text.fixedAfter.insert(
            boxes[i], row[1].isEmpty()
                          ? -1
                          : Content::cellNumber(row[1], 0, definition.gapCount - 1, file, line));
    }
}

// The rows of a shared file that belong to the exercise of `definition`, with their lines.
struct Rows {
    // Parallel vectors: lines[i] is the file line of rows[i].
    std::vector<QStringList> rows;
    std::vector<int> lines;
};

Rows rowsOf(const Content::Table& table, const Definition& definition) {
    const QString code = Common::exerciseCode(definition.exercise);
    Rows mine;
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (table.rows[i].front() == code) {
            mine.rows.push_back(table.rows[i]);
            mine.lines.push_back(int(i) + 2);
        }
    return mine;
}

// A cell in double quotes keeps the blanks inside them, which a bare cell may not have
// at its ends.
QString unquoted(const QString& cell) {
    // The size test keeps a cell of one lone quote as it is, since that one character both starts
    // and ends the cell. Only the outer pair is taken off; quotes further inside stay.
    if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
        return cell.mid(1, cell.size() - 2);
    return cell;
}

// The order of an exercise's rows fixes the person numbers 0 to 2 that index the answers, the
// alternatives and the run.
std::array<PersonText, PersonCount> loadPersons(const QString& root, const Definition& definition) {
    const QString& file = PersonsFile;
    const QString gapColumn = QStringLiteral("opening_gap");
    const QString openingColumn = QStringLiteral("opening");
    const Content::Table table =
        Content::loadTable(root, file,
                           {QStringLiteral("exercise"), QStringLiteral("person"),
                            QStringLiteral("subject"), gapColumn, openingColumn},
                           {gapColumn, openingColumn});
    const Rows mine = rowsOf(table, definition);
    // With no row at all the fault is placed just past the end of the file, otherwise at the last
    // row that the exercise has, whether there are too few or too many.
    if (mine.rows.size() != std::size_t(PersonCount))
        Content::refuse(file, mine.lines.empty() ? int(table.rows.size()) + 2 : mine.lines.back(),
                        QStringLiteral("exercise %1 needs %2 persons")
                            .arg(Common::exerciseCode(definition.exercise))
                            .arg(PersonCount));

    std::array<PersonText, PersonCount> persons;
    for (std::size_t p = 0; p < persons.size(); ++p) {
        const QStringList& row = mine.rows[p];
        const int line = mine.lines[p];
        PersonText& person = persons[p];
        person.selector = row[1];
        person.subject = unquoted(row[2]);
        // Both cells may be empty by themselves, so a half-filled opening has to be caught here;
        // both empty leaves the optional unset.
        if (row[3].isEmpty() != row[4].isEmpty())
            Content::refuse(file, line,
                            QStringLiteral("an opening needs both its gap and its text"));
        if (!row[3].isEmpty())
            person.opening = Opening{
                Content::cellNumber(row[3], 0, definition.gapCount - 1, file, line), row[4]};
        // Selectors must be unique, because they name the answer columns of the gap file and
        // loadAlternatives finds the person by them. Comparing with the earlier persons only makes
        // the message name the second of the two lines.
        for (std::size_t other = 0; other < p; ++other)
            if (persons[other].selector == person.selector)
                Content::refuse(file, line,
                                QStringLiteral("the person \"%1\" twice").arg(person.selector));
    }
    return persons;
}

// An exercise without rows here is fine and gives an empty list. Several rows for the same person
// and gap are kept, each as a further accepted answer.
std::vector<Alternative> loadAlternatives(const QString& root, const Definition& definition,
                                          const std::array<PersonText, PersonCount>& persons) {
    const QString& file = AlternativesFile;
    const Content::Table table =
        Content::loadTable(root, file,
                           {QStringLiteral("exercise"), QStringLiteral("person"),
                            QStringLiteral("gap"), QStringLiteral("answer")});
    const Rows mine = rowsOf(table, definition);
    std::vector<Alternative> alternatives;
    for (std::size_t i = 0; i < mine.rows.size(); ++i) {
        const QStringList& row = mine.rows[i];
        const int line = mine.lines[i];
        std::optional<int> person;
        for (int p = 0; p < PersonCount; ++p)
            if (persons[std::size_t(p)].selector == row[1]) person = p;
        // The next statement dereferences the person, so this relies on refuse throwing and not
        // returning.
        if (!person) Content::refuse(file, line, QStringLiteral("no person \"%1\"").arg(row[1]));
        alternatives.push_back(
            {*person, Content::cellNumber(row[2], 0, definition.gapCount - 1, file, line), row[3]});
    }
    return alternatives;
}

} // namespace

// An unset blankGap equals no index, so then each gap shows its base word. An index outside the
// gaps makes at() throw, unless it is the blank gap itself.
QString Text::designText(int index) const {
    if (definition->blankGap == index) return {};
    return gaps.at(std::size_t(index)).base;
}

// The result keeps a pointer to the definition, not a copy, so the definition has to outlive the
// Text and everything that reads through it.
Text loadText(const QString& root, const Definition& definition) {
    Text text;
    text.definition = &definition;

    const Content::Table texts = Content::loadTable(
        root, TextsFile,
        {QStringLiteral("exercise"), QStringLiteral("title"), QStringLiteral("heading")});
    const Rows mine = rowsOf(texts, definition);
    // Exactly one row is needed. With none, the line after the last row is named; with more,
    // lines[1] is the second row, the first one too many.
    if (mine.rows.size() != 1)
        Content::refuse(TextsFile, mine.rows.empty() ? int(texts.rows.size()) + 2 : mine.lines[1],
                        QStringLiteral("exercise %1 needs one row")
                            .arg(Common::exerciseCode(definition.exercise)));
    text.titleSuffix = mine.rows.front()[1];
    text.heading = mine.rows.front()[2];

    // The persons come first, because the alternatives are matched by their selectors and the gap
    // file's columns are named by them.
    text.persons = loadPersons(root, definition);
    text.alternatives = loadAlternatives(root, definition, text.persons);
    text.gaps = loadGaps(root, definition, text.persons);
    loadFixed(root, definition, text);
    return text;
}

} // namespace GapText
