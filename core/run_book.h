// SPDX-License-Identifier: GPL-3.0-or-later
// The bookkeeping that every kind of run keeps in the same way, whatever it draws: where
// the run stands, its wrong answers, the items that come back first, and its record,
// which waits for the learner's history once the run has ended.
#pragma once

#include "core/run.h"

#include <deque>
#include <optional>

namespace Common {

// Each run object owns one and keeps its own logic (draws, ranges, locks, persons, the
// states of its buttons) beside it. A record is taken once; one that nobody has taken yet
// is never overwritten by a run that ended with nothing answered.
class RunBook {
  public:
    RunState state() const { return state_; }
    bool isGoing() const { return state_ == RunState::Going; }
    int wrongAnswers() const { return wrongAnswers_; }
    // The run going or ended last is a review: just the items missed before.
    bool isReview() const { return review_; }

    // A run begins, with no wrong answer yet. One still being recorded ends unfinished
    // first, its record kept. `comingBack`: the items (as the run numbers them) that the
    // run draws first, in this order.
    void begin(ExerciseId exercise, bool plus, std::optional<int> person, int total,
               bool review = false, std::deque<int> comingBack = {});
    // The learner's answer to `key` was refused: it counts as a wrong answer.
    void wrong(const QString& key, const QString& expected, const QString& typed);
    // The learner's answer to `key` was taken; `counted`: it makes the item done.
    void accepted(const QString& key, const QString& expected, bool counted);
    // The sentence that `key` stands in, with its answer in place, for the results.
    void context(const QString& key, const QString& sentence);
    // The class of the hint given for a wrong answer to `key`.
    void noteMistakeKind(const QString& key, const QString& kind);

    // The run's last item was taken: the run is complete and its record waits.
    void complete();
    // No run is going or complete any more: one still being recorded ends unfinished,
    // its record kept, if anything was answered.
    void abandon();
    // As before any run, with no wrong answer; a record that nobody took is gone.
    void reset();
    // The record of the run that ended last, once; without one, the record of the run
    // still being recorded, which ends with it as `finished` says (the window goes; the
    // state stays). None when nothing was answered.
    std::optional<RunRecord> takeRecord(bool finished);

    // The next item that comes back, if any is left; it is then the one on show.
    std::optional<int> nextComingBack();
    // The items that the run has still to bring back, the one on show included; none in a
    // review, whose items all come back.
    int comingBack() const;

  private:
    void keep(std::optional<RunRecord> record);

    RunState state_ = RunState::NotStarted;
    int wrongAnswers_ = 0;
    bool review_ = false;
    std::deque<int> comingBack_;
    bool showingComeBack_ = false;
    RunRecorder recorder_;
    std::optional<RunRecord> ended_; // not taken yet
};

} // namespace Common
