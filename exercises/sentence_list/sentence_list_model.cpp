// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence bank, its ranges, the draws and the sentence texts.
#include "exercises/sentence_list/sentence_list_model.h"

#include "common/blanks.h"
#include "content/content_loader.h"

#include <algorithm>
#include <cmath>

namespace SentenceList {

namespace {
// Reads the sentence bank from a table file and supplies the rules around it: which items a run
// covers, which one is drawn, whether an answer is right and how its line reads. The functions
// keep no state of their own; callers hold it in Fields, where an emptied string in Answers marks
// an item already answered. The bank has to be loaded first and must outlive Fields, which refers
// to it while LoadItemBanks() copies the texts out.
const QString BankFile = QStringLiteral("banks/ex4_5.tsv");
const QString LineBreak = QStringLiteral("\r\n");

// Exercise 4 is items 0 to 50, exercise 5 items 51 to 110; each Plus run extends the
// normal one.
struct RangeRow {
    int rangeMode;
    Range range;
};
// Both bounds are inclusive: {0, 16} holds 17 items and {51, 62} holds 12.
constexpr RangeRow Ranges[] = {{1, {0, 16}}, {4, {0, 50}}, {2, {51, 62}}, {5, {51, 110}}};

// floor(count * r), kept inside 0..count-1 whatever the source gives.
int scaled(Common::RandomSource& random, int count) {
    // The upper limit is the largest double below 1. With a count of 17, r = 0.5 gives floor(8.5)
    // = 8.
    const double r = std::clamp(random.next(), 0.0, std::nextafter(1.0, 0.0));
    // The min catches a product that rounds up to count. A count of 0 would give -1, so callers
    // need a range that is not empty.
    return std::min(int(std::floor(double(count) * r)), count - 1);
}
} // namespace

Bank loadBundledBank(const QString& root) {
    const Content::Table table = Content::loadTable(
        root, BankFile,
        {QStringLiteral("before"), QStringLiteral("preset"), QStringLiteral("hint"),
         QStringLiteral("answer"), QStringLiteral("after"), QStringLiteral("picture")},
        {QStringLiteral("before")});
    Bank bank;
    int line = 2;
    for (const QStringList& row : table.rows) {
        // The cells fill Item by position, so the column order above must match the order of its
        // fields.
        bank.push_back({row[0], row[1], row[2], row[3], row[4],
                        Content::cellNumber(row[5], 0, PictureCount, BankFile, line)});
        ++line;
    }
    // The ranges reach up to index 110, so a bank of another size is refused here rather than
    // failing in a later lookup.
    if (int(bank.size()) != BankSize)
        Content::refuse(BankFile, line, QStringLiteral("the bank must hold %1 items").arg(BankSize));
    return bank;
}

std::optional<Range> rangeOf(int rangeMode) {
    for (const RangeRow& row : Ranges)
        if (row.rangeMode == rangeMode) return row.range;
    return std::nullopt;
}

std::optional<int> rangeModeFor(bool exercise4, bool exercise5, int plusMode) {
    // Exercise 4 wins when both flags are set.
    if (exercise4) return plusMode == 1 ? 4 : 1;
    if (exercise5) return plusMode == 1 ? 5 : 2;
    return std::nullopt;
}

void LoadItemBanks(Fields& fields) {
    // Emptying the lists first lets a second load replace the texts instead of appending to them;
    // index i must mean the same item in all five.
    fields.BeforeGap.clear();
    fields.AfterGap.clear();
    fields.Answers.clear();
    fields.GapPreset.clear();
    fields.Hints.clear();
    for (const Item& item : fields.bundled) {
        fields.BeforeGap << item.before;
        fields.AfterGap << item.after;
        fields.Answers << item.answer;
        fields.GapPreset << item.preset;
        fields.Hints << item.hint;
    }
}

void RefillAnswers(Fields& fields) {
    fields.Answers.clear();
    for (const Item& item : fields.bundled)
        fields.Answers << item.answer;
}

bool hasAnsweredItems(const Fields& fields, const Range& range) {
    // An index past the end of Answers counts as answered, so lists not yet filled give true; an
    // empty range gives false.
    for (int i = range.low; i <= range.high; ++i)
        if (i >= fields.Answers.size() || fields.Answers[i].isEmpty()) return true;
    return false;
}

int drawFirstItem(const Range& range, Common::RandomSource& random) {
    // For {51, 62} and r = 0.5 this is 51 + floor(6.0) = 57.
    return range.low + scaled(random, range.count());
}

std::optional<int> drawItem(const QStringList& answers, const Range& range,
                            Common::RandomSource& random) {
    std::vector<int> open;
    for (int i = range.low; i <= range.high && i < answers.size(); ++i)
        if (!answers[i].isEmpty()) open.push_back(i);
    if (open.empty()) return std::nullopt;
    // One number picks among the open items directly: uniform, and it always ends.
    return open[std::size_t(scaled(random, int(open.size())))];
}

QString comparedText(const QString& gapText) {
    return Common::trimBlanks(gapText);
}

bool isRightAnswer(const QString& gapText, const QString& answer) {
    return !answer.isEmpty() && comparedText(gapText) == answer;
}

QString afterFieldText(const QString& after) {
    return u' ' + after;
}

QString hintLabelText(const QString& hint) {
    return u' ' + hint;
}

QString loggedSentence(const QString& before, const QString& answer, const QString& after) {
    const QChar lead = after.isEmpty() ? QChar() : after.front();
    const bool joined = lead == u'.' || lead == u'?' || lead == u',';
    return before + u' ' + answer + (joined ? QString() : QStringLiteral(" ")) + after +
           LineBreak;
}

QString pictureOf(int picture) {
    return QStringLiteral(":/pictures/persons/person%1.svg").arg(picture);
}

} // namespace SentenceList
