// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise table, the 3&a row and the item banks read from the content and checked.
#include "exercises/single_gap/model/single_gap_content.h"

#include "content/content_loader.h"

#include <algorithm>
#include <stdexcept>

namespace SingleGap {

namespace {

const QString ExercisesFile = QStringLiteral("exercises/single_gap.tsv");
const QString ThreeAFile = QStringLiteral("exercises/single_gap_3a.tsv");
const QStringList ExerciseColumns{"exercise", "label", "hint",         "title",
                                  "bank",     "slots", "normal_items", "plus_items"};
const QStringList ThreeAColumns{"label", "hint", "runs"};
const QStringList BankColumns{"prompt", "answer"};
// A bank larger than this is not a bank of this window.
constexpr int MostSlots = 1000;

// The line of row `index` of a table (line 1 is the header).
int lineOf(std::size_t index) {
    return int(index) + 2;
}

// A code can name an exercise of the program and still be turned down here, because only the ids
// in Exercises have a place in the arrays of Bundled.
std::optional<Common::ExerciseId> ownExercise(const QString& code) {
    const std::optional<Common::ExerciseId> id = Common::exerciseFromCode(code);
    if (id && std::find(Exercises.begin(), Exercises.end(), *id) != Exercises.end()) return id;
    return std::nullopt;
}

} // namespace

// The pointer leads into this Bundled, so it must not be kept longer than the content itself.
const Exercise* Bundled::exercise(std::optional<Common::ExerciseId> id) const {
    if (!id) return nullptr;
    for (const Exercise& ex : exercises)
        if (ex.id == *id) return &ex;
    return nullptr;
}

// Only the prompt is cleared. The draw skips slots with an empty prompt, so the item cannot come
// up again, while its answer stays readable.
void Bank::emptySlot(int slot) {
    if (slot < 0 || slot >= prompts.size()) throw std::out_of_range("no such slot");
    prompts[slot].clear();
}

Bundled loadBundled(const QString& root) {
    Bundled content;
    const ::Content::Table table = ::Content::loadTable(root, ExercisesFile, ExerciseColumns);
    // Rows may come in any order; these flags catch an exercise given twice and, after the loop,
    // one left out.
    std::array<bool, ExerciseCount> seen{};
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const QStringList& row = table.rows[i];
        const int line = lineOf(i);
        const std::optional<Common::ExerciseId> id = ownExercise(row[0]);
        if (!id)
            ::Content::refuse(
                ExercisesFile, line,
                QStringLiteral("\"%1\" is not an exercise of this window").arg(row[0]));
        // The id's numeric value is the index into seen, exercises and banks alike, so the ids of
        // this window must stay within 0 to ExerciseCount - 1.
        const auto at = std::size_t(*id);
        if (seen[at])
            ::Content::refuse(ExercisesFile, line, QStringLiteral("%1 again").arg(row[0]));
        seen[at] = true;
        Exercise& ex = content.exercises[at];
        ex.id = *id;
        ex.label = row[1];
        ex.hint = row[2];
        ex.titleSuffix = row[3];
        ex.bankFile = row[4];
        // Each count bounds the next: with 20 slots and 10 normal items, the Plus count must lie
        // between 10 and 20.
        ex.slotCount = ::Content::cellNumber(row[5], 1, MostSlots, ExercisesFile, line);
        ex.normalItems = ::Content::cellNumber(row[6], 1, ex.slotCount, ExercisesFile, line);
        ex.plusItems =
            ::Content::cellNumber(row[7], ex.normalItems, ex.slotCount, ExercisesFile, line);
    }
    for (Common::ExerciseId id : Exercises)
        if (!seen[std::size_t(id)])
            ::Content::refuse(ExercisesFile, lineOf(table.rows.size()),
                              QStringLiteral("no row for %1").arg(Common::exerciseCode(id)));

    for (const Exercise& ex : content.exercises) {
        const ::Content::Table items = ::Content::loadTable(root, ex.bankFile, BankColumns);
        const int count = int(items.rows.size());
        if (count > ex.slotCount)
            ::Content::refuse(ex.bankFile, ex.slotCount + 2,
                              QStringLiteral("more items than the %1 slots").arg(ex.slotCount));
        // Every run must find as many items in its slots as it collects, or it never ends.
        if (count < ex.plusItems)
            ::Content::refuse(ex.bankFile, count + 2,
                              QStringLiteral("the Plus run needs %1 items").arg(ex.plusItems));
        Bank& bank = content.banks.at(std::size_t(ex.id));
        // File order becomes slot order, and a run draws from the first slots only: with 10 normal
        // items, the first ten rows make up the normal run and later rows can appear only in Plus
        // or a review.
        for (const QStringList& row : items.rows) {
            bank.prompts << row[0];
            bank.answers << row[1];
        }
    }

    const ::Content::Table threeA = ::Content::loadTable(root, ThreeAFile, ThreeAColumns);
    if (threeA.rows.size() != 1)
        ::Content::refuse(ThreeAFile, lineOf(std::min<std::size_t>(threeA.rows.size(), 1)),
                          QStringLiteral("one row is needed"));
    const QStringList& row = threeA.rows.front();
    const std::optional<Common::ExerciseId> runs = ownExercise(row[2]);
    if (!runs)
        ::Content::refuse(ThreeAFile, 2,
                          QStringLiteral("\"%1\" is not an exercise of this window").arg(row[2]));
    content.threeA = {row[0], row[1], *runs};
    return content;
}

// The result is a copy, so a run can empty its slots without touching the loaded content. An id
// without an exercise here gives a bank with no slots.
Bank loadedBank(const Bundled& content, Common::ExerciseId id) {
    const Exercise* ex = content.exercise(id);
    Bank bank;
    if (!ex) return bank;
    bank.prompts.resize(ex->slotCount);
    bank.answers.resize(ex->slotCount);
    const Bank& source = content.banks.at(std::size_t(id));
    // The source may be shorter than the bank but not longer, as loadBundled has checked: 18 items
    // in 20 slots leave slots 18 and 19 empty.
    for (qsizetype i = 0; i < source.prompts.size(); ++i) {
        bank.prompts[i] = source.prompts[i];
        bank.answers[i] = source.answers[i];
    }
    return bank;
}

} // namespace SingleGap
