// SPDX-License-Identifier: GPL-3.0-or-later
// The bookkeeping of a run.
#include "core/run_book.h"

#include <utility>

namespace Common {

// Keeps a run's state, its wrong answers and its queue of items that come back, and passes the
// answers on to a RunRecorder. begin opens the recorder; complete and abandon close it and put its
// record in ended_, from which takeRecord hands it out.
void RunBook::begin(ExerciseId exercise, bool plus, std::optional<int> person, int total,
                    bool review, std::deque<int> comingBack) {
    if (recorder_.isRecording()) keep(recorder_.finish(false));
    state_ = RunState::Going;
    wrongAnswers_ = 0;
    review_ = review;
    comingBack_ = std::move(comingBack);
    showingComeBack_ = false;
    recorder_.start(exercise, plus, person, total, review);
}

void RunBook::wrong(const QString& key, const QString& expected, const QString& typed) {
    ++wrongAnswers_;
    recorder_.wrong(key, expected, typed);
}

void RunBook::accepted(const QString& key, const QString& expected, bool counted) {
    recorder_.accepted(key, expected, counted);
}

void RunBook::context(const QString& key, const QString& sentence) {
    recorder_.context(key, sentence);
}

void RunBook::noteMistakeKind(const QString& key, const QString& kind) {
    recorder_.mistakeKind(key, kind);
}

void RunBook::complete() {
    state_ = RunState::Complete;
    keep(recorder_.finish(true));
}

void RunBook::abandon() {
    if (recorder_.isRecording()) keep(recorder_.finish(false));
    state_ = RunState::NotStarted;
}

void RunBook::reset() {
    // The record is closed and dropped, and ended_ emptied, so that takeRecord finds nothing of
    // the old run.
    if (recorder_.isRecording()) (void)recorder_.finish(false);
    ended_.reset();
    state_ = RunState::NotStarted;
    wrongAnswers_ = 0;
    review_ = false;
    comingBack_.clear();
    showingComeBack_ = false;
}

std::optional<RunRecord> RunBook::takeRecord(bool finished) {
    // A waiting record goes first, even while a newer run is being recorded; that run then goes on
    // and `finished` is not used.
    if (ended_) return std::exchange(ended_, std::nullopt);
    return recorder_.finish(finished);
}

std::optional<int> RunBook::nextComingBack() {
    // Holds until the next call, so that comingBack counts the item on show: with 3 queued, one
    // call leaves 2 in the queue and 3 are still reported.
    showingComeBack_ = !comingBack_.empty();
    if (!showingComeBack_) return std::nullopt;
    const int item = comingBack_.front();
    comingBack_.pop_front();
    return item;
}

int RunBook::comingBack() const {
    if (review_) return 0;
    return int(comingBack_.size()) + (showingComeBack_ ? 1 : 0);
}

void RunBook::keep(std::optional<RunRecord> record) {
    if (record) ended_ = std::move(record);
}

} // namespace Common
