// SPDX-License-Identifier: GPL-3.0-or-later
// The content of exercises 1a, 1b, 1c and 2: the exercise table, the 3&a row and the item
// banks as the content gives them, and their loader.
#pragma once

#include "core/exercise_id.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace SingleGap {

inline constexpr int ExerciseCount = 4;
inline constexpr std::array<Common::ExerciseId, ExerciseCount> Exercises{
    Common::ExerciseId::Ex1a, Common::ExerciseId::Ex1b, Common::ExerciseId::Ex1c,
    Common::ExerciseId::Ex2};

// One row of the exercise table.
struct Exercise {
    Common::ExerciseId id = Common::ExerciseId::Ex1a;
    QString label; // Label7
    QString hint;  // the suffix hint
    QString titleSuffix;
    QString bankFile;  // relative to the content root
    int slotCount = 0; // size of the bank arrays
    int normalItems = 0;
    int plusItems = 0;
};

// What the button 3&a prepares: its own label and hint, and the exercise that the next
// Start then runs under that exercise's label and hint.
struct ThreeA {
    QString label;
    QString hint;
    Common::ExerciseId runs = Common::ExerciseId::Ex1c;
};

struct Bank {
    QStringList prompts; // an empty prompt slot holds no item
    QStringList answers;

    // Marks the item of `slot` answered; throws std::out_of_range outside the bank.
    void emptySlot(int slot);
};

// The content of the single-gap window, read once at start-up.
struct Bundled {
    std::array<Exercise, ExerciseCount> exercises;
    std::array<Bank, ExerciseCount> banks; // the items, in slot order
    ThreeA threeA;

    // The exercise of this window, or nullptr for none or an exercise of another window.
    const Exercise* exercise(std::optional<Common::ExerciseId> id) const;
};

// Reads and checks the exercise table, the 3&a row and the four banks under `root`
// (throws Content::ContentError naming the file and the line).
Bundled loadBundled(const QString& root);

// The arrays of an exercise as a fresh load leaves them: every slot of the bank, the
// items in theirs and the rest empty.
Bank loadedBank(const Bundled& content, Common::ExerciseId id);

} // namespace SingleGap
