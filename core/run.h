// SPDX-License-Identifier: GPL-3.0-or-later
// What every kind of run has in common, without any window: its state, the figures that
// the status bar shows, what a checked answer did, and the record of the run that the
// learner's history keeps.
#pragma once

#include "core/exercise_id.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Common {

enum class RunState { NotStarted, Going, Complete };

// Where a run stands, as the status bar says it.
struct RunStatus {
    RunState state = RunState::NotStarted;
    int done = 0;  // items right at the first try, or gaps locked
    int total = 0; // items or gaps of the run
    int toRepeat = 0;
    int wrongAnswers = 0;
    bool gaps = false;  // a whole-text run counts gaps
    int comingBack = 0; // items missed in earlier runs that this run has still to bring back
    // The item or gap on show: a hint belongs to it and goes when it changes.
    QString currentKey;
    // Its answer, which nothing else on screen may spell (a note's examples).
    QString currentAnswer;
};

// "Click Start to begin.", "3 of 16 done, 2 to repeat, 1 wrong answer",
// "0 of 16 done, 4 from last time",
// "23 of 23 gaps done", "Run complete. Click Restart to practise again, 2 wrong answers."
QString progressText(const RunStatus& status);

// What the run made of an answer that the learner confirmed.
struct CheckResult {
    enum class Outcome {
        Ignored,  // no run going, or nothing to answer: nothing happens
        Wrong,    // refused: the beep, the message and a hint
        Accepted, // taken; the run goes on
        Finished, // taken, and it was the run's last
    };
    Outcome outcome = Outcome::Ignored;
    QString typed;             // as compared
    QString expected;          // what the gap asks for
    QString itemKey;           // the stable key of the item or gap
    std::optional<int> gap;    // the gap of a whole-text run
    std::optional<int> person; // the person of a whole-text run
};

// One item or gap as a run met it, for the learner's history and the results.
struct ItemRecord {
    QString key;
    QString expected;
    bool firstTryRight = false; // answered right before any wrong answer
    QStringList wrongAnswers;   // as typed, in order
    QStringList mistakeKinds;   // the class of each wrong answer's hint
    // For the results, not kept: the sentence with the right answer in place (empty: the
    // answer is the whole item) and what the item means (empty: not shown).
    QString context = {};
    QString meaning = {};
};

// A run as it was practised, finished or abandoned.
struct RunRecord {
    ExerciseId exercise = ExerciseId::Ex1a;
    bool plus = false;
    std::optional<int> person;
    QDateTime started;
    QDateTime ended;
    int done = 0;
    int total = 0;
    int wrongAnswers = 0;
    bool finished = false;
    bool review = false;           // a run of just the items missed before
    std::vector<ItemRecord> items; // in the order the run met them
};

// Builds a run's record as the run goes: each run object owns one.
class RunRecorder {
  public:
    void start(ExerciseId exercise, bool plus, std::optional<int> person, int total,
               bool review = false);
    // The learner's answer to `key` was wrong (`kind`: its hint's class, may be empty).
    void wrong(const QString& key, const QString& expected, const QString& typed);
    void mistakeKind(const QString& key, const QString& kind);
    void accepted(const QString& key, const QString& expected, bool counted);
    // The sentence that `key` stands in, with its answer in place, for the results.
    void context(const QString& key, const QString& sentence);
    // The run is over; the record of what was answered, or none if nothing was.
    std::optional<RunRecord> finish(bool finished);
    bool isRecording() const { return recording_; }

  private:
    ItemRecord& item(const QString& key, const QString& expected);

    bool recording_ = false;
    RunRecord record_;
};

} // namespace Common
