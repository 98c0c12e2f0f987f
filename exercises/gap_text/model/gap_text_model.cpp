// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and checking a whole text, the persons, the acceptance rule and the run.
#include "exercises/gap_text/model/gap_text_model.h"

#include "content/content_loader.h"
#include "core/blanks.h"
#include "exercises/gap_text/model/gap_sentence.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace GapText {

namespace {

// The gap file's columns: gap, kind, the scene where the text has scenes, the base word
// and one answer column per person, named by its selector text.
QStringList gapColumns(const Definition& definition,
                       const std::array<PersonText, PersonCount>& persons) {
    QStringList columns{QStringLiteral("gap"), QStringLiteral("kind")};
    if (definition.sceneCount > 0) columns << QStringLiteral("scene");
    columns << QStringLiteral("base");
    for (const PersonText& person : persons)
        columns << person.selector;
    return columns;
}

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
        if (Content::cellNumber(row[column++], 0, definition.gapCount - 1, file, line) != i)
            Content::refuse(file, line, QStringLiteral("gap %1 belongs on this line").arg(i));
        Gap gap;
        gap.kind = row[column++];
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

// The fixed boxes with their texts and the gap that each follows in reading order (an
// empty cell: before the first gap).
void loadFixed(const QString& root, const Definition& definition, Text& text) {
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
        if (row[0] != QString::number(boxes[i]))
            Content::refuse(file, line,
                            QStringLiteral("box %1 belongs on this line").arg(boxes[i]));
        text.fixed.insert(boxes[i], row[2]);
        text.fixedAfter.insert(
            boxes[i], row[1].isEmpty()
                          ? -1
                          : Content::cellNumber(row[1], 0, definition.gapCount - 1, file, line));
    }
}

// The rows of a shared file that belong to the exercise of `definition`, with their lines.
struct Rows {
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
    if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
        return cell.mid(1, cell.size() - 2);
    return cell;
}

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
        if (row[3].isEmpty() != row[4].isEmpty())
            Content::refuse(file, line,
                            QStringLiteral("an opening needs both its gap and its text"));
        if (!row[3].isEmpty())
            person.opening = Opening{
                Content::cellNumber(row[3], 0, definition.gapCount - 1, file, line), row[4]};
        for (std::size_t other = 0; other < p; ++other)
            if (persons[other].selector == person.selector)
                Content::refuse(file, line,
                                QStringLiteral("the person \"%1\" twice").arg(person.selector));
    }
    return persons;
}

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
        if (!person) Content::refuse(file, line, QStringLiteral("no person \"%1\"").arg(row[1]));
        alternatives.push_back(
            {*person, Content::cellNumber(row[2], 0, definition.gapCount - 1, file, line), row[3]});
    }
    return alternatives;
}

} // namespace

QString Text::designText(int index) const {
    if (definition->blankGap == index) return {};
    return gaps.at(std::size_t(index)).base;
}

Text loadText(const QString& root, const Definition& definition) {
    Text text;
    text.definition = &definition;

    const Content::Table texts = Content::loadTable(
        root, TextsFile,
        {QStringLiteral("exercise"), QStringLiteral("title"), QStringLiteral("heading")});
    const Rows mine = rowsOf(texts, definition);
    if (mine.rows.size() != 1)
        Content::refuse(TextsFile, mine.rows.empty() ? int(texts.rows.size()) + 2 : mine.lines[1],
                        QStringLiteral("exercise %1 needs one row")
                            .arg(Common::exerciseCode(definition.exercise)));
    text.titleSuffix = mine.rows.front()[1];
    text.heading = mine.rows.front()[2];

    text.persons = loadPersons(root, definition);
    text.alternatives = loadAlternatives(root, definition, text.persons);
    text.gaps = loadGaps(root, definition, text.persons);
    loadFixed(root, definition, text);
    return text;
}

QString gapKey(const Text& text, int gap, int person) {
    return QStringLiteral("%1:%2:%3")
        .arg(Common::exerciseCode(text.definition->exercise))
        .arg(gap)
        .arg(person);
}

std::optional<int> gapOfKey(const Text& text, const QString& key) {
    const QStringList parts = key.split(u':');
    if (parts.size() != 3 || parts[0] != Common::exerciseCode(text.definition->exercise))
        return std::nullopt;
    bool number = false;
    const int gap = parts[1].toInt(&number);
    if (!number || gap < 0 || gap >= int(text.gaps.size())) return std::nullopt;
    return gap;
}

namespace {
const QString& entry(const QStringList& list, int index) {
    if (index < 0 || index >= list.size()) throw std::out_of_range("no entry for this gap");
    return list[index];
}
} // namespace

void Run::open(int itemCount) {
    if (recorder_.isRecording()) (void)recorder_.finish(false);
    ended_.reset();
    LoadPersonAnswers(0);
    person_ = 0;
    doneCount_ = 0;
    itemCount_ = itemCount;
    currentItem_ = 0;
    locked_.assign(text_.gaps.size(), false);
    missed_.assign(text_.gaps.size(), false);
    state_ = Common::RunState::NotStarted;
    restarts_ = false;
    wrongAnswers_ = 0;
}

std::optional<Common::RunRecord> Run::takeRecord(bool finished) {
    if (ended_) return std::exchange(ended_, std::nullopt);
    return recorder_.finish(finished);
}

void Run::LoadBaseWords() {
    baseWords_.clear();
    for (const Gap& gap : text_.gaps)
        baseWords_ << gap.base;
}

void Run::LoadPersonAnswers(int person) {
    QStringList& answers = personAnswers_.at(std::size_t(person));
    answers.clear();
    for (const Gap& gap : text_.gaps)
        answers << gap.answers[std::size_t(person)];
}

bool Run::SelectPerson(int person) {
    if (person < 0 || person >= PersonCount) return false;
    LoadPersonAnswers(person);
    person_ = person;
    return true;
}

Started Run::start(bool review) {
    Started started;
    if (restarts_) {
        // ResetExercise: every gap open again and nothing counted; a run that was going
        // is given up for the new one.
        if (state_ == Common::RunState::Going) {
            endRecord(false);
            started.abandoned = true;
        }
        for (std::size_t i = 0; i < locked_.size(); ++i)
            if (locked_[i]) started.reopened.push_back(int(i));
        locked_.assign(locked_.size(), false);
        doneCount_ = 0;
        started.reset = true;
    } else if (state_ == Common::RunState::Going) {
        // A Start in the middle of the first run goes on with it.
        return started;
    }
    state_ = Common::RunState::Going;
    started.begun = true;
    missed_.assign(text_.gaps.size(), false);
    wrongAnswers_ = 0;
    recorder_.start(text_.definition->exercise, false, person_, itemCount_, review);
    return started;
}

void Run::focus(int gap) {
    currentItem_ = gap;
}

Checked Run::check(const QString& content) {
    Checked checked;
    if (state_ != Common::RunState::Going) return checked;
    const int gap = currentItem_;
    Common::CheckResult& result = checked.result;
    result.expected = expectedAnswer(gap);
    result.typed = Common::trimBlanks(content);
    result.itemKey = gapKey(text_, gap, person_);
    result.gap = gap;
    result.person = person_;
    if (!isAccepted(gap, content)) {
        ++wrongAnswers_;
        recorder_.wrong(result.itemKey, result.expected, result.typed);
        recorder_.context(result.itemKey, gapSentence(text_, gap, person_));
        result.outcome = Common::CheckResult::Outcome::Wrong;
        return checked;
    }
    // A gap locked already is confirmed again without being counted again.
    checked.lockedNow = !isLocked(gap);
    if (checked.lockedNow) {
        locked_.at(std::size_t(gap)) = true;
        missed_.at(std::size_t(gap)) = false;
        ++doneCount_;
        recorder_.accepted(result.itemKey, result.expected, true);
    }
    result.outcome = Common::CheckResult::Outcome::Accepted;
    if (checked.lockedNow && doneCount_ == itemCount_) {
        state_ = Common::RunState::Complete;
        restarts_ = true;
        endRecord(true);
        result.outcome = Common::CheckResult::Outcome::Finished;
    }
    return checked;
}

std::optional<int> Run::nextOpenGap() const {
    const int count = int(locked_.size());
    for (int step = 1; step <= count; ++step) {
        const int candidate = (currentItem_ + step) % count;
        if (!isLocked(candidate)) return candidate;
    }
    return std::nullopt;
}

void Run::noteMistakeKind(const QString& key, const QString& kind) {
    recorder_.mistakeKind(key, kind);
}

void Run::noteMissedLastTime(const QStringList& keys) {
    for (const QString& key : keys)
        if (const std::optional<int> gap = gapOfKey(text_, key); gap && !isLocked(*gap))
            missed_.at(std::size_t(*gap)) = true;
}

bool Run::missedLastTime(int gap) const {
    return gap >= 0 && std::size_t(gap) < missed_.size() && missed_[std::size_t(gap)];
}

bool Run::isLocked(int gap) const {
    return gap >= 0 && std::size_t(gap) < locked_.size() && locked_[std::size_t(gap)];
}

Common::RunStatus Run::status() const {
    Common::RunStatus status;
    status.state = state_;
    status.done = doneCount_;
    status.total = itemCount_;
    status.wrongAnswers = wrongAnswers_;
    status.gaps = true;
    status.currentKey = gapKey(text_, currentItem_, person_);
    const QStringList& answers = personAnswers_.at(std::size_t(person_));
    status.currentAnswer = answers.value(currentItem_);
    return status;
}

const QString& Run::baseWord(int gap) const {
    return entry(baseWords_, gap);
}

const QString& Run::expectedAnswer(int gap) const {
    return entry(personAnswers_.at(std::size_t(person_)), gap);
}

bool Run::isAccepted(int gap, const QString& content) const {
    if (Common::trimBlanks(content) == expectedAnswer(gap)) return true;
    return std::any_of(text_.alternatives.begin(), text_.alternatives.end(),
                       [&](const Alternative& alternative) {
                           return alternative.person == person_ && alternative.gap == gap &&
                                  content == alternative.text;
                       });
}

void Run::endRecord(bool finished) {
    ended_ = recorder_.finish(finished);
}

} // namespace GapText
