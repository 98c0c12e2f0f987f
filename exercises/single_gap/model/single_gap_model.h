// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises 1a, 1b, 1c and 2 without any window: the draw among unanswered items, the
// acceptance rule, the log entries, and the run that holds everything about the practice
// going on.
#pragma once

#include "core/exercise_run.h"
#include "core/random_source.h"
#include "core/run.h"
#include "core/run_book.h"
#include "exercises/single_gap/model/single_gap_content.h"

#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <optional>
#include <set>

namespace SingleGap {

// The normal variant's PlusMode, and the Plus variant's.
inline constexpr int NormalMode = 0;
inline constexpr int PlusVariant = 1;

struct RunRange {
    int lastSlot;  // the run covers slots 0 to lastSlot
    int itemCount; // items that the run must collect
};

// The run of an exercise in the normal or the Plus variant: slots 0 onwards.
RunRange runRange(const Exercise& ex, int plusMode);

// The stable key of an item: "1a:orvosnál".
QString itemKey(Common::ExerciseId id, const QString& expected);

// A slot among the non-empty prompt slots low..high: attempts of floor((high - low + 1) * r +
// low) until one falls on a filled slot; none if every slot there is empty.
std::optional<int> drawSlot(const QStringList& prompts, int low, int high,
                            Common::RandomSource& random);

// The acceptance rule: the typed text without the blanks around it is the expected answer.
bool isAccepted(const QString& typed, const QString& expected);

// The log entry of an accepted answer.
QString logEntry(const QString& expected, bool missed);

// How a drawn prompt appears in the gap and in the label above it.
QString gapText(const QString& prompt);
QString promptLabelText(const QString& prompt);

// What a confirmed answer did, and what the log gains by it.
struct Answered {
    Common::CheckResult result;
    QString logEntry; // Accepted and Finished only
};

// The run of the single-gap window, with the window's fields: it lives as long as the
// program, as they do. It takes the learner's acts and says what happened; the window
// shows it. Besides the run itself it knows the few things of the window's controls that
// the acts decide on (whether Plus is on show and may be pressed, whether Solution has
// something to show, Start or Restart), so that the window never reads them back.
class Run : public Common::ExerciseRun {
  public:
    explicit Run(const Bundled& content);

    const Bundled& content() const { return content_; }

    // The fields of the window.
    int CurrentItem() const { return CurrentItem_; }
    int DoneCount() const { return DoneCount_; }
    int ItemCount() const { return ItemCount_; }
    int Missed() const { return Missed_; }
    int PlusMode() const { return PlusMode_; }
    const QString& Expected() const { return Expected_; }
    const Bank& bank(Common::ExerciseId id) const { return banks_.at(std::size_t(id)); }

    // The exercise that Start runs (the selector's value); none before any entry.
    std::optional<Common::ExerciseId> exerciseId() const { return exercise_; }
    const Exercise* exercise() const { return content_.exercise(exercise_); }
    Common::RunState state() const { return book_.state(); }
    // The prompt of the item on show.
    const QString& prompt() const { return prompt_; }

    bool startReadsRestart() const { return restart_; }
    bool plusShown() const { return plusShown_; }
    bool plusEnabled() const { return plusEnabled_; }
    bool solutionEnabled() const { return solutionEnabled_; }

    // The window loads for `selected`: no run is going, the controls are as designed.
    // A run still going is abandoned.
    void load(std::optional<Common::ExerciseId> selected);
    // The window unloads: a run still going is abandoned.
    void unload();

    // The keys of the items that Start would run now, each once, in slot order; none
    // without an exercise of this window.
    QStringList candidates() const;
    // The keys of every item of the exercise's bank, each once, in slot order.
    QStringList allCandidates() const;
    // Start and Restart: a fresh run of the exercise and variant from its whole bank, and
    // its first item drawn. Without an exercise of this window nothing happens (false).
    // The items of `comingBack` (keys of earlier misses, in the order to bring them back)
    // are drawn first, as many as the run collects, without a random number; keys that
    // the run does not hold are passed over.
    bool start(Common::RandomSource& random, const QStringList& comingBack = {});
    // A review: a run of just the items of `keys` (in this order, from the exercise's whole
    // bank), which counts and ends like any run; its size is the number of those items.
    // False, and nothing changes, when the exercise holds none of them.
    bool startReview(const QStringList& keys, Common::RandomSource& random);
    bool isReview() const { return book_.isReview(); }
    // Next, or Enter in the gap: the answer checked against the item on show. Outside a
    // going run nothing happens.
    Answered check(const QString& typed, Common::RandomSource& random);
    // The Plus variant for the next Start.
    void choosePlus();
    // One of the window's own exercise buttons: a run going ends; the exercise waits for
    // Start in its normal variant.
    void switchTo(Common::ExerciseId id);
    // The button 3&a: a switch to the exercise that 3&a runs.
    void chooseThreeA();

    Common::RunStatus status() const override;
    void noteMistakeKind(const QString& key, const QString& kind) override {
        book_.noteMistakeKind(key, kind);
    }
    std::optional<Common::RunRecord> takeRecord(bool finished) override {
        return book_.takeRecord(finished);
    }

  private:
    QString currentKey() const;
    void LoadItemBanks();
    void ResetExercise();
    // Draws the next item, or completes the run when every item is done (true).
    bool DrawItem(int low, int high, Common::RandomSource& random);
    // The slots of the items that come back, in the order of `keys`.
    std::deque<int> slotsComingBack(const QStringList& keys, int lastSlot, int most) const;
    // The last slot that the run going draws from.
    int lastDrawnSlot() const;

    const Bundled& content_;

    int CurrentItem_ = 0;
    int DoneCount_ = 0;
    int ItemCount_ = 0;
    int Missed_ = 0;
    int PlusMode_ = NormalMode;
    std::array<Bank, ExerciseCount> banks_;
    QString Expected_;

    std::optional<Common::ExerciseId> exercise_;
    QString prompt_;
    int runTotal_ = 0;
    std::set<int> toRepeat_; // slots missed in this run and not yet done
    bool restart_ = false;
    bool plusShown_ = true;
    bool plusEnabled_ = true;
    bool solutionEnabled_ = false;
    // The state, the wrong answers, the slots of earlier misses still to be drawn and the
    // record.
    Common::RunBook book_;
};

} // namespace SingleGap
