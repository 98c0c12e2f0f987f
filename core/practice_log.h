// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows tell the learner's history and ask of it, without knowing how it is
// kept: every run that ends or is abandoned, and which items come back.
#pragma once

#include "core/exercise_id.h"
#include "core/run.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <vector>

namespace Common {

// One of an exercise's latest runs, as its chart shows it: a finished run by its share
// right at the first try, one left before its end as such.
struct RecentRun {
    double share = 0;     // right at the first try, 0 to 1, of all the run's items
    bool finished = true; // false: left after `done` of its `total` items
    int done = 0;
    int total = 0;
    bool operator==(const RecentRun&) const = default;
};

// One exercise as the learner has practised it.
struct ExerciseSummary {
    ExerciseId exercise = ExerciseId::Ex1a;
    int runs = 0;                // finished and abandoned
    QList<RecentRun> recentRuns; // the latest, oldest first
    int waiting = 0;             // items to come back
    QDateTime lastPractised;     // invalid: never
    int missedLastTime = 0;      // items or gaps missed in the latest run
};

// How often a kind of mistake was made across the lesson.
struct MistakeCount {
    QString kind; // the class of the hint, e.g. "Accents", "WrongCase"
    int count = 0;
    bool operator==(const MistakeCount&) const = default;
};

struct PracticeSummary {
    std::vector<ExerciseSummary> exercises; // every exercise, in the lesson's order
    std::vector<MistakeCount> recurring;    // the most frequent first
};

class PracticeLog {
  public:
    virtual ~PracticeLog() = default;
    // A run ended, finished or abandoned, with what was answered in it.
    virtual void runEnded(const RunRecord& record) = 0;
    // Of `candidates` (item keys of a run of `exercise`), those that this learner missed in
    // earlier runs and that are to come back, the most recently missed first.
    virtual QStringList comingBack(ExerciseId exercise, const QStringList& candidates) const = 0;
    // Gaps of a whole-text exercise that were missed in its last run.
    virtual QStringList missedLastTime(ExerciseId exercise) const = 0;
    virtual PracticeSummary summary() const = 0;
    // The sentences for the learner about the history itself (a file set aside, a folder
    // that cannot be written), each once.
    virtual QStringList takeNotices() { return {}; }
    // Off, nothing is read or written; on again, the history is read.
    virtual void setKept(bool kept) { (void)kept; }
    // Removes what is kept; true when nothing is left.
    virtual bool forget() { return false; }
};

} // namespace Common
