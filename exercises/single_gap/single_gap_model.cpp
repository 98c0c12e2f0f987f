// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise table, bank loading and the draw.
#include "exercises/single_gap/single_gap_model.h"

#include "common/blanks.h"
#include "content/content_loader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace SingleGap {

namespace {
// Keeps the table of the four exercises and the item banks behind them. loadBundledBanks reads and
// checks a bank file per exercise, Fields sizes its working banks from the table, and
// LoadItemBanks copies the bundled items into them. drawSlot then picks among the slots whose
// prompt is not empty, and Bank::emptySlot clears a prompt to take its item out of later draws.
// The rows must stand in the order of the ExerciseId values, because exercise() uses the id as the
// index.
const Exercise Definitions[] = {
    {Common::ExerciseId::Ex1a,
     "Command10",
     QStringLiteral("1a."),
     QStringLiteral("-nál/-nél"),
     QStringLiteral(": 1/a.."),
     51,
     QStringLiteral("banks/ex1a.tsv"),
     {15, 16},
     {42, 43}},
    {Common::ExerciseId::Ex1b,
     "Command5",
     QStringLiteral("1b."),
     QStringLiteral("-hoz/-hez/-höz"),
     QStringLiteral(": 1/b."),
     51,
     QStringLiteral("banks/ex1b.tsv"),
     {15, 16},
     {50, 51}},
    {Common::ExerciseId::Ex1c,
     "Command13",
     QStringLiteral("1c."),
     QStringLiteral("-tól/-től"),
     QStringLiteral(": 1/c."),
     51,
     QStringLiteral("banks/ex1c.tsv"),
     {13, 14},
     {50, 51}},
    {Common::ExerciseId::Ex2,
     "Command16",
     QStringLiteral("2."),
     QStringLiteral("-nak/-nek"),
     QStringLiteral(": 2."),
     26,
     QStringLiteral("banks/ex2.tsv"),
     {10, 11},
     {25, 26}},
};
} // namespace

const Exercise* exercise(std::optional<Common::ExerciseId> id) {
    if (!id || std::size_t(*id) >= std::size(Definitions)) return nullptr;
    return &Definitions[std::size_t(*id)];
}

Fields::Fields(const BundledBanks& bundledBanks) : bundled(bundledBanks) {
    for (Common::ExerciseId id : Exercises) {
        Bank& b = bank(id);
        // Both lists get their full length here, because LoadItemBanks assigns by index and does
        // not append.
        b.prompts.resize(exercise(id)->slotCount);
        b.answers.resize(exercise(id)->slotCount);
    }
}

void Bank::emptySlot(int slot) {
    if (slot < 0 || slot >= prompts.size()) throw std::out_of_range("no such slot");
    // The answer stays in its slot; an empty prompt alone marks the item as done.
    prompts[slot].clear();
}

RunRange runRange(const Exercise& ex, int plusMode) {
    return plusMode == 1 ? ex.plus : ex.normal;
}

BundledBanks loadBundledBanks(const QString& root) {
    BundledBanks banks;
    for (Common::ExerciseId id : Exercises) {
        const Exercise& ex = *exercise(id);
        const Content::Table table = Content::loadTable(
            root, ex.bankFile, {QStringLiteral("prompt"), QStringLiteral("answer")});
        if (int(table.rows.size()) > ex.slotCount)
            Content::refuse(ex.bankFile, ex.slotCount + 2,
                            QStringLiteral("more items than the %1 slots").arg(ex.slotCount));
        const RunRange plus = runRange(ex, 1);
        // In each row of the table the Plus run reaches further than the normal one, so this check
        // covers both. For 1a the last Plus slot is 42, which needs 43 items.
        if (int(table.rows.size()) < plus.lastSlot + 1)
            Content::refuse(ex.bankFile, int(table.rows.size()) + 2,
                            QStringLiteral("the Plus run needs %1 items").arg(plus.lastSlot + 1));
        Bank& bank = banks.at(std::size_t(id));
        for (const QStringList& row : table.rows) {
            bank.prompts << row[0];
            bank.answers << row[1];
        }
    }
    return banks;
}

void LoadItemBanks(Fields& fields, std::optional<Common::ExerciseId> id) {
    if (!exercise(id)) return;
    const Bank& source = fields.bundled.at(std::size_t(*id));
    Bank& bank = fields.bank(*id);
    for (qsizetype i = 0; i < source.prompts.size(); ++i) {
        bank.prompts[i] = source.prompts[i];
        bank.answers[i] = source.answers[i];
    }
}

std::optional<int> drawSlot(const QStringList& prompts, int low, int high,
                            Common::RandomSource& random) {
    std::vector<int> unanswered;
    // A range that reaches outside the bank is cut to it, so a negative low or a large high is no
    // error.
    for (int slot = std::max(low, 0); slot <= high && slot < prompts.size(); ++slot)
        if (!prompts[slot].isEmpty()) unanswered.push_back(slot);
    if (unanswered.empty()) return std::nullopt;
    // One number picks among the unanswered slots directly, so the draw is uniform and
    // ends at once whatever numbers the source gives.
    const double r = std::clamp(random.next(), 0.0, std::nextafter(1.0, 0.0));
    // With 4 unanswered slots and r = 0.6 the product is 2.4, which gives index 2, the third of
    // them.
    const auto index = std::size_t(std::floor(double(unanswered.size()) * r));
    return unanswered[std::min(index, unanswered.size() - 1)];
}

QString trimBlanks(const QString& text) {
    return Common::trimBlanks(text);
}

QString logEntry(const QString& expected, bool missed) {
    // A missed "háznál" is logged as "háznál*; ", any other as "háznál; ".
    return expected + (missed ? QStringLiteral("*") : QString()) + QStringLiteral("; ");
}

QString gapText(const QString& prompt) {
    return QStringLiteral(" ") + prompt;
}

QString promptLabelText(const QString& prompt) {
    return QStringLiteral("  ") + prompt;
}

} // namespace SingleGap
