// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-text exercises without any window: the gap keys, the acceptance rule, and the
// run that a window shows.
#pragma once

#include "core/exercise_id.h"
#include "core/exercise_run.h"
#include "core/run.h"
#include "core/run_book.h"
#include "exercises/gap_text/model/gap_text_content.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace GapText {

// The stable key of a gap answered for a person: the exercise, the gap and the person's
// code, e.g. "3:1:1" (never the selector's text, which may change with the content).
QString gapKey(const Text& text, int gap, int person);
// The gap of a key of this text, whoever answered it; none for a key of another exercise,
// a gap outside the text or anything that is no gap key.
std::optional<int> gapOfKey(const Text& text, const QString& key);

// What the learner's answer did to the run, beside what the common layer is told.
struct Checked {
    Common::CheckResult result;
    bool lockedNow = false; // the gap was open and is now locked
};

// What Start or Restart did: the window shows it.
struct Started {
    bool reset = false;        // a Restart: every gap shows its base word again
    std::vector<int> reopened; // the gaps that were locked
    bool abandoned = false;    // a run going on was given up: its record can be taken
    bool begun = false;        // a new run began (not a Start that goes on with the run)
};

// The whole state of a run of a whole-text window, from the window's opening to its
// unload: the person, the gap on show, the locks, the count, the wrong answers and the
// record. These are the window's fields, which live for the whole run of the program;
// each opening begins the run afresh.
class Run : public Common::ExerciseRun {
  public:
    explicit Run(const Text& text) : text_(text) {}

    const Text& text() const { return text_; }

    // Load: the first person, list 0 loaded, nothing locked or done, `itemCount` gaps,
    // not started; a record that nobody took at the last unload is gone.
    void open(int itemCount);
    // The run that ended last was accomplished, or given up by Restart.
    std::optional<Common::RunRecord> takeRecord(bool finished) override {
        return book_.takeRecord(finished);
    }

    // BaseWords, filled from the text; the designed moment differs between the windows.
    void LoadBaseWords();
    // Loads the answer list of `person`.
    void LoadPersonAnswers(int person);
    // SelectPerson with the selector's entry: that person is chosen (its list loaded
    // first); an entry out of range changes nothing. The run, its locks and count stay.
    bool SelectPerson(int person);

    // Start, or Restart once a run of this opening has been accomplished.
    // `review`: the run is one of the items missed before, as the history keeps it.
    Started start(bool review = false);
    // A gap took the focus: it is the gap on show.
    void focus(int gap);
    // CheckAnswer on the gap on show with its content (normalised and, where the window
    // collapses blanks, collapsed): accepted answers lock the gap and count it once.
    Checked check(const QString& content);
    // The gap that AdvanceGap moves to: the next open one after the gap on show,
    // wrapping round; none when every gap is locked.
    std::optional<int> nextOpenGap() const;
    void noteMistakeKind(const QString& key, const QString& kind) override {
        book_.noteMistakeKind(key, kind);
    }
    // The gaps of these keys (the history's misses of the last run) are noted for the run
    // that has just begun; the others are not. A gap's note goes when it locks.
    void noteMissedLastTime(const QStringList& keys);
    bool missedLastTime(int gap) const;

    int Person() const { return person_; }
    int CurrentItem() const { return currentItem_; }
    int DoneCount() const { return doneCount_; }
    int ItemCount() const { return itemCount_; }
    const QStringList& BaseWords() const { return baseWords_; }
    const std::array<QStringList, PersonCount>& PersonAnswers() const { return personAnswers_; }

    Common::RunState state() const { return book_.state(); }
    // Start reads "&Restart": a run of this opening has been accomplished.
    bool restarts() const { return restarts_; }
    bool isLocked(int gap) const;
    Common::RunStatus status() const override;
    // BaseWords[gap]; throws std::out_of_range where there is no such word.
    const QString& baseWord(int gap) const;
    // PersonAnswers[Person][gap]; throws std::out_of_range where there is no such answer.
    const QString& expectedAnswer(int gap) const;
    // The acceptance rule: `content` without its leading and trailing blanks equals the
    // expected answer of `gap` for the current person, or `content` itself is one of the
    // text's alternatives for that person and gap. Throws as expectedAnswer does.
    bool isAccepted(int gap, const QString& content) const;

  private:
    const Text& text_;
    int person_ = 0;
    int currentItem_ = 0;
    int doneCount_ = 0;
    int itemCount_ = 0;
    QStringList baseWords_;
    std::array<QStringList, PersonCount> personAnswers_; // empty until loaded
    std::vector<bool> locked_;
    std::vector<bool> missed_; // missed in the last run, not locked in this one yet
    bool restarts_ = false;
    // The state, the wrong answers and the record.
    Common::RunBook book_;
};

} // namespace GapText
