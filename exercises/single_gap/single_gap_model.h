// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises 1a, 1b, 1c and 2 without any window: the exercise table, the item banks, the
// run sizes, the draw among unanswered items, the acceptance rule and the log entries.
#pragma once

#include "common/exercise_id.h"
#include "common/random_source.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace SingleGap {

struct RunRange {
    int lastSlot;  // the run covers slots 0 to lastSlot
    int itemCount; // items that the run must collect
};

struct Exercise {
    Common::ExerciseId id;
    const char* ownButton; // the window's button of this exercise
    QString label;         // Label7
    QString hint;          // the suffix hint
    QString titleSuffix;
    int slotCount; // size of the bank arrays
    QString bankFile; // relative to the content root
    RunRange normal;
    RunRange plus;
};

inline constexpr int ExerciseCount = 4;
inline constexpr std::array<Common::ExerciseId, ExerciseCount> Exercises{
    Common::ExerciseId::Ex1a, Common::ExerciseId::Ex1b, Common::ExerciseId::Ex1c,
    Common::ExerciseId::Ex2};

// The exercise of this window, or nullptr for an exercise of another window.
const Exercise* exercise(std::optional<Common::ExerciseId> id);

// The run of an exercise in the normal (plusMode 0) or Plus variant.
RunRange runRange(const Exercise& ex, int plusMode);

struct Bank {
    QStringList prompts; // an empty prompt slot holds no item
    QStringList answers;

    // Marks the item of `slot` answered; throws std::out_of_range outside the bank.
    void emptySlot(int slot);
};

// The built-in items of the four exercises, in slot order, read once at start-up.
using BundledBanks = std::array<Bank, ExerciseCount>;

// Reads and checks the four banks under `root` (throws Content::ContentError).
BundledBanks loadBundledBanks(const QString& root);

// The fields of the single-gap window; they live for the whole run of the program.
struct Fields {
    // Every bank has all its slots, empty until loaded from `bundled`.
    explicit Fields(const BundledBanks& bundled);

    const BundledBanks& bundled;

    int CurrentItem = 0;
    int DoneCount = 0;
    int ItemCount = 0;
    int Missed = 0;
    int PlusMode = 0;
    std::array<Bank, ExerciseCount> banks;
    QString Expected;
    QString TypedAnswer;

    Bank& bank(Common::ExerciseId id) { return banks.at(std::size_t(id)); }
};

// Rewrites every item slot of the exercise's arrays from the built-in content.
void LoadItemBanks(Fields& fields, std::optional<Common::ExerciseId> id);

// A slot chosen uniformly among the non-empty prompt slots low..high, or none if every
// slot there is empty. Takes one number from `random`.
std::optional<int> drawSlot(const QStringList& prompts, int low, int high,
                            Common::RandomSource& random);

// The text as compared: without leading and trailing blanks (other characters stay).
QString trimBlanks(const QString& text);

// The log entry of an accepted answer.
QString logEntry(const QString& expected, bool missed);

// How a drawn prompt appears in the gap and in the label above it.
QString gapText(const QString& prompt);
QString promptLabelText(const QString& prompt);

} // namespace SingleGap
