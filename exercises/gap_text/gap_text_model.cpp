// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and checking a whole text, the persons, and the acceptance rule.
#include "exercises/gap_text/gap_text_model.h"

#include "common/blanks.h"
#include "content/content_loader.h"

#include <stdexcept>

namespace GapText {

namespace {

// The gap file's columns: gap, kind, the scene where the text has scenes, the base word
// and one answer column per person, named by its selector text.
QStringList gapColumns(const Definition& definition) {
    // loadGaps walks each row in this same order, so the two have to change together. A row has 4
    // + 3 cells with scenes and 3 + 3 without.
    QStringList columns{QStringLiteral("gap"), QStringLiteral("kind")};
    if (definition.sceneCount > 0) columns << QStringLiteral("scene");
    columns << QStringLiteral("base");
    for (const PersonText& person : definition.persons)
        columns << person.selector;
    return columns;
}

// Makes a gap's place in the vector its number: there have to be exactly gapCount rows, and row i
// has to carry the number i. The rest of the program indexes the gaps by this.
std::vector<Gap> loadGaps(const QString& root, const Definition& definition) {
    const QString& file = definition.gapFile;
    const Content::Table table = Content::loadTable(root, file, gapColumns(definition));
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
        // Moves on with each cell read, so that the scene cell shifts the cells after it only in
        // texts that have scenes.
        qsizetype column = 0;
        if (Content::cellNumber(row[column++], 0, definition.gapCount - 1, file, line) != i)
            Content::refuse(file, line, QStringLiteral("gap %1 belongs on this line").arg(i));
        Gap gap;
        gap.kind = row[column++];
        // A kind outside these three would have no colour in the window, where openColourOf throws
        // for it.
        if (gap.kind != Adverbial && gap.kind != Predicate && gap.kind != Object)
            Content::refuse(file, line,
                            QStringLiteral("the kind \"%1\" is not h, al or t").arg(gap.kind));
        if (definition.sceneCount > 0)
            gap.scene =
                Content::cellNumber(row[column++], 0, definition.sceneCount - 1, file, line);
        gap.base = row[column++];
        for (QString& answer : gap.answers)
            answer = row[column++];
        gaps.push_back(gap);
    }
    return gaps;
}

// The box numbers need not be consecutive: row i has to name the i-th box of the definition, and
// the text is then stored under the box number, not under i.
QMap<int, QString> loadFixed(const QString& root, const Definition& definition) {
    const QString& file = definition.fixedFile;
    const Content::Table table =
        Content::loadTable(root, file, {QStringLiteral("box"), QStringLiteral("text")});
    const QList<int>& boxes = definition.fixedBoxes;
    const int rows = int(table.rows.size());
    if (rows > boxes.size())
        Content::refuse(file, int(boxes.size()) + 2,
                        QStringLiteral("more boxes than the %1 of the text").arg(boxes.size()));
    // With fewer rows than boxes, boxes[rows] is within the list and is the first box without a
    // row.
    if (rows < boxes.size())
        Content::refuse(file, rows + 2, QStringLiteral("box %1 is missing").arg(boxes[rows]));

    QMap<int, QString> fixed;
    for (int i = 0; i < rows; ++i) {
        const QStringList& row = table.rows[std::size_t(i)];
        const int line = i + 2;
        // Compared as text, so a cell "07" does not pass for box 7.
        if (row[0] != QString::number(boxes[i]))
            Content::refuse(file, line,
                            QStringLiteral("box %1 belongs on this line").arg(boxes[i]));
        fixed.insert(boxes[i], row[1]);
    }
    return fixed;
}

} // namespace

QString Text::designText(int index) const {
    // An unset blankGap equals no index, and then each gap shows its base word.
    if (definition->blankGap == index) return {};
    return gaps.at(std::size_t(index)).base;
}

Text loadText(const QString& root, const Definition& definition) {
    // The text keeps a pointer to the definition, which therefore has to outlive it.
    return {&definition, loadGaps(root, definition), loadFixed(root, definition)};
}

std::optional<int> personOf(const Definition& definition, const QString& selectorText) {
    for (int p = 0; p < PersonCount; ++p)
        if (definition.persons[std::size_t(p)].selector == selectorText) return p;
    return std::nullopt;
}

void LoadBaseWords(Fields& fields) {
    // Cleared first, so that loading again gives the same list and not a doubled one.
    fields.BaseWords.clear();
    for (const Gap& gap : fields.text.gaps)
        fields.BaseWords << gap.base;
}

// Refills the list of this person alone and leaves fields.Person as it is. The list has to be
// filled before its person's answers are asked for, since expectedAnswer throws on an empty one.
void LoadPersonAnswers(Fields& fields, int person) {
    QStringList& answers = fields.PersonAnswers.at(std::size_t(person));
    answers.clear();
    for (const Gap& gap : fields.text.gaps)
        answers << gap.answers[std::size_t(person)];
}

namespace {
const QString& entry(const QStringList& list, int index) {
    // Lists are empty until loaded, so a question asked too early ends here as an exception
    // instead of a read past the end.
    if (index < 0 || index >= list.size()) throw std::out_of_range("no entry for this gap");
    return list[index];
}
} // namespace

const QString& baseWord(const Fields& fields, int gap) {
    return entry(fields.BaseWords, gap);
}

const QString& expectedAnswer(const Fields& fields, int gap) {
    return entry(fields.PersonAnswers.at(std::size_t(fields.Person)), gap);
}

bool isAccepted(const Fields& fields, int gap, const QString& content) {
    // Only the ends are trimmed; blanks between words count. The expected answer is looked up
    // first, so a missing one throws even where the alternative would fit.
    if (Common::trimBlanks(content) == expectedAnswer(fields, gap)) return true;
    const std::optional<Alternative>& alternative = fields.text.definition->alternative;
    // The alternative gets no trimming: one blank typed before it is enough to refuse it, while
    // the expected answer would still pass.
    return alternative && alternative->person == fields.Person && alternative->gap == gap &&
           content == alternative->text;
}

} // namespace GapText
