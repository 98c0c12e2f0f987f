// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises 4 and 5 without any window: the draws, the acceptance rule, the texts that
// show an item and log it, and the run that holds it all together.
#pragma once

#include "core/exercise_run.h"
#include "core/random_source.h"
#include "core/run.h"
#include "core/run_book.h"
#include "exercises/sentence_list/model/sentence_list_content.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace SentenceList {

// The heading that the other windows' "4" buttons give, with a colon for its full stop.
QString colonHeading(const QString& heading);

// The RangeMode of a run: 1 exercise 4, 2 exercise 5, 4 and 5 their Plus variants.
int rangeModeOf(Common::ExerciseId exercise, int plusMode);
inline constexpr int Exercise5PlusMode = 5;

// The first item of a run: any item of the range, floor(count * r + low), one number.
int drawFirstItem(const Range& range, Common::RandomSource& random);
// An item of the range whose answer is not yet emptied: attempts as the first item's until
// one falls on such an item; none when every answer of the range has been emptied.
std::optional<int> drawItem(const QStringList& answers, const Range& range,
                            Common::RandomSource& random);

// Whether the gap holds the answer of the item (an emptied answer never matches).
bool isRightAnswer(const QString& gapText, const QString& answer);

// What the after-part field and the hint label show.
QString afterFieldText(const QString& after);
QString hintLabelText(const QString& hint);

// The line that an answered item adds to the sentence list, with its line break.
QString loggedSentence(const QString& before, const QString& answer, const QString& after);

// The resource path of a person pictogram (1 to 6).
QString pictureOf(int picture);

// A run of the window, and what lives with it for the whole program: the exercise on
// show, the variant, the item on show and the answers still open. Every accepted
// sentence leaves the run, so a sentence is done once it is accepted; wrong answers are
// counted beside.
class Run : public Common::ExerciseRun {
  public:
    explicit Run(const Sentences& sentences);

    const Sentences& sentences() const { return sentences_; }

    // The fields of the window.
    int CurrentItem() const { return currentItem_; }
    int DoneCount() const { return doneCount_; } // items drawn, the one on show included
    int RangeMode() const { return rangeMode_; } // 0 while no run has chosen a range
    int PlusMode() const { return plusMode_; }
    const QStringList& Answers() const { return answers_; } // empty: answered in this run

    std::optional<Common::ExerciseId> exercise() const { return exercise_; }
    Common::RunState state() const { return book_.state(); }
    bool isGoing() const { return book_.isGoing(); }
    const Item& itemOnShow() const { return sentences_.item(currentItem_); }
    QString currentKey() const;
    Common::RunStatus status() const override;
    void noteMistakeKind(const QString& key, const QString& kind) override {
        book_.noteMistakeKind(key, kind);
    }
    std::optional<Common::RunRecord> takeRecord(bool finished) override {
        return book_.takeRecord(finished);
    }

    // The states of the window's run buttons, decided here so that the window only draws
    // them: Start with its caption, Next and Solution together, Plus.
    enum class StartCaption { Start, Restart, AfterSwitch };
    bool startEnabled() const { return startEnabled_; }
    StartCaption startCaption() const { return startCaption_; }
    bool answerEnabled() const { return answerEnabled_; }
    bool plusEnabled() const { return plusEnabled_; }
    // The learner has answered the accomplished message: Restart and Plus are offered.
    void offerRestart();

    // The window loads: every answer is there again.
    void LoadItemBanks();
    // The window unloads: a run going is abandoned; the variant and the last item stay.
    void close();
    // A way into the window chose the exercise.
    void enter(std::optional<Common::ExerciseId> exercise);
    // Plus: the next run is the extended variant.
    void choosePlus() { plusMode_ = 1; }
    // The window's own "4" or "5": ends a run going (abandoned) and returns to the normal
    // variant of `exercise`. True when a run was going.
    bool switchTo(Common::ExerciseId exercise);
    // The keys of the items that Start would run now, in bank order; none without an
    // exercise of this window.
    QStringList candidates() const;
    // The keys of every item of the exercise, Plus ones too, in bank order.
    QStringList allCandidates() const;
    // Start and Restart: a fresh run of the exercise from its whole bank. False when no
    // exercise of this window is chosen. The items of `comingBack` (keys of earlier
    // misses, in the order to bring them back) are drawn first, each once, without a
    // random number; keys that the run does not hold are passed over.
    bool start(Common::RandomSource& random, const QStringList& comingBack = {});
    // A review: a run of just the sentences of `keys`, in this order, each once, from the
    // exercise's whole bank; it counts and ends like any run. False, and nothing changes,
    // when the exercise holds none of them.
    bool startReview(const QStringList& keys);
    bool isReview() const { return book_.isReview(); }
    // The learner confirmed `gapText`: refused, or accepted with the next item drawn, or
    // accepted as the last one (the run is complete and every answer is there again).
    Common::CheckResult check(const QString& gapText, Common::RandomSource& random);
    // The answer of the item on show, as Solution tells it; none outside a run.
    QString solution() const { return isGoing() ? answers_.value(currentItem_) : QString(); }

  private:
    void RefillAnswers();
    // A run has begun: the buttons of a run going.
    void goOn();
    const Range& rangeOfNextRun(const Exercise& exercise) const;

    const Sentences& sentences_;
    int currentItem_ = 0;
    int doneCount_ = 0;
    int rangeMode_ = 0;
    int plusMode_ = 0;
    QStringList answers_;
    std::optional<Common::ExerciseId> exercise_;
    // As the window's design has them.
    bool startEnabled_ = true;
    StartCaption startCaption_ = StartCaption::Start;
    bool answerEnabled_ = false;
    bool plusEnabled_ = true;
    Range range_{0, -1};  // of the run going or complete
    int reviewCount_ = 0; // the size of a review run; 0 for any other run
    // The items that the run going collects.
    int runCount() const { return reviewCount_ > 0 ? reviewCount_ : range_.count(); }
    // The state, the wrong answers, the items of earlier misses still to be drawn and the
    // record.
    Common::RunBook book_;
};

} // namespace SentenceList
