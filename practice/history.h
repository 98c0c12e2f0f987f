// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's history as the program holds it, how a finished or abandoned run adds to
// it, and what is drawn from it: the items that come back and the figures of the progress.
#pragma once

#include "core/exercise_id.h"
#include "core/practice_log.h"
#include "core/run.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace Practice {

// The largest count or figure that the history keeps: nine digits in the file.
inline constexpr int MaxCount = 999'999'999;
// An item stops coming back once it is answered right at the first try in this many runs
// after its last miss.
inline constexpr int ClearedAfterRuns = 2;
// How many of an exercise's latest runs the progress shows.
inline constexpr int RecentRunCount = 10;

using Common::ExerciseSummary;
using Common::MistakeCount;

// What one item or gap came to over all runs.
struct ItemHistory {
    int asked = 0;
    int firstTryRight = 0;
    QDateTime lastMissed;         // UTC, whole seconds; invalid when never missed
    int cleanRunsSinceMiss = 0;   // runs right at the first try since lastMissed
    QList<MistakeCount> mistakes; // in the order first made
    bool operator==(const ItemHistory&) const = default;
};

// A finished or abandoned run.
struct RunSummary {
    quint64 id = 0; // random, so that a run merged twice is kept once
    Common::ExerciseId exercise = Common::ExerciseId::Ex1a;
    bool plus = false;
    std::optional<int> person;
    QDateTime started; // UTC, whole seconds
    QDateTime ended;
    int done = 0;
    int total = 0;
    int firstTryRight = 0; // items or gaps right at the first try
    int wrongAnswers = 0;
    bool finished = false;
    bool review = false; // a run of just the items missed before
    bool operator==(const RunSummary&) const = default;
};

using ItemTable = QHash<QString, ItemHistory>; // by the item's key

struct History {
    std::array<ItemTable, Common::AllExercises.size()> items; // by exercise
    std::vector<RunSummary> runs;                             // in the order they were kept

    ItemTable& itemsOf(Common::ExerciseId exercise) { return items.at(std::size_t(exercise)); }
    const ItemTable& itemsOf(Common::ExerciseId exercise) const {
        return items.at(std::size_t(exercise));
    }
    bool isEmpty() const;
    bool operator==(const History&) const = default;
};

// Adds `run` under `id`; false, and nothing changes, when a run of that id is kept already.
// Items without a key are left out; times become UTC whole seconds and figures are held
// within 0..MaxCount, as the file keeps them.
bool addRun(History& history, const Common::RunRecord& run, quint64 id);

// True while the item still comes back.
bool isWaiting(const ItemHistory& item);

// The `candidates` of a run of `exercise` that the learner missed in earlier runs and that
// still come back, the most recently missed first (ties in the order of `candidates`).
QStringList comingBack(const History& history, Common::ExerciseId exercise,
                       const QStringList& candidates);

// The items of `exercise` missed in its latest run, by key.
QStringList missedInLastRun(const History& history, Common::ExerciseId exercise);

ExerciseSummary summarise(const History& history, Common::ExerciseId exercise,
                          int recentRuns = RecentRunCount);

// The kinds of mistake over the whole lesson, the most frequent first (ties by name).
QList<MistakeCount> recurringMistakes(const History& history);

} // namespace Practice
