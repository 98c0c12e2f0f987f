// SPDX-License-Identifier: GPL-3.0-or-later
// The content of exercises 4 and 5: the bank of 111 sentences with their person pictures,
// the two exercises with their ranges and headings, and their loader.
#pragma once

#include "core/exercise_id.h"

#include <QString>

#include <optional>
#include <vector>

namespace SentenceList {

inline constexpr int BankSize = 111;
inline constexpr int PictureCount = 6;

// One sentence of the built-in bank.
struct Item {
    QString before; // empty when the sentence begins with the gap
    QString preset; // what the gap shows at first
    QString hint;
    QString answer;
    QString after; // ends with the sentence's punctuation
    int picture;   // the person pictogram, 1 to 6; 0 for none
};
using Bank = std::vector<Item>;

struct Range {
    int low;
    int high;
    int count() const { return high - low + 1; }
    bool holds(int item) const { return item >= low && item <= high; }
};

// One exercise of the window: its texts and the bank ranges of its two variants.
struct Exercise {
    Common::ExerciseId id;
    QString titleSuffix;     // appended to the window title
    QString heading;         // Label2 when the title is composed
    QString switchedHeading; // Label2 after the window's own button of the exercise
    Range normal;
    Range plus; // begins with the whole normal range
};

// The bank and the exercises of the window, read once at start-up.
struct Sentences {
    Bank bank;
    std::vector<Exercise> exercises; // 4, then 5
    std::vector<QString> keys;       // the stable key of each item

    // The exercise of this window, or nullptr for an exercise of another window.
    const Exercise* exercise(std::optional<Common::ExerciseId> id) const;
    const Item& item(int index) const { return bank.at(std::size_t(index)); }
};

// Reads and checks the bank and the exercises under `root` (throws Content::ContentError).
Sentences loadSentences(const QString& root);

} // namespace SentenceList
