// SPDX-License-Identifier: GPL-3.0-or-later
// The gap keys, the acceptance rule and the run.
#include "exercises/gap_text/model/gap_text_model.h"

#include "core/blanks.h"
#include "exercises/gap_text/model/gap_sentence.h"

#include <algorithm>
#include <stdexcept>

namespace GapText {

// Gap 4 for person 1 gives the exercise code followed by :4:1. gapOfKey takes this apart again, so
// the two must change together.
QString gapKey(const Text& text, int gap, int person) {
    return QStringLiteral("%1:%2:%3")
        .arg(Common::exerciseCode(text.definition->exercise))
        .arg(gap)
        .arg(person);
}

// Takes back a key of this exercise only; another code, a wrong number of parts or a gap outside
// the text gives nullopt. The person part is not looked at, so a key made for one person finds the
// gap for each of them.
std::optional<int> gapOfKey(const Text& text, const QString& key) {
    const QStringList parts = key.split(u':');
    if (parts.size() != 3 || parts[0] != Common::exerciseCode(text.definition->exercise))
        return std::nullopt;
    bool number = false;
    const int gap = parts[1].toInt(&number);
    if (!number || gap < 0 || gap >= int(text.gaps.size())) return std::nullopt;
    return gap;
}

namespace {
// Returns a reference into the list, so it holds only until the list is refilled, as
// LoadPersonAnswers does.
const QString& entry(const QStringList& list, int index) {
    if (index < 0 || index >= list.size()) throw std::out_of_range("no entry for this gap");
    return list[index];
}
} // namespace

// Puts the run back to person 0 with nothing locked or missed. Clearing restarts_ makes the next
// start count as a first one. The base words are not touched here.
void Run::open(int itemCount) {
    book_.reset();
    LoadPersonAnswers(0);
    person_ = 0;
    doneCount_ = 0;
    itemCount_ = itemCount;
    currentItem_ = 0;
    locked_.assign(text_.gaps.size(), false);
    missed_.assign(text_.gaps.size(), false);
    restarts_ = false;
}

void Run::LoadBaseWords() {
    baseWords_.clear();
    for (const Gap& gap : text_.gaps)
        baseWords_ << gap.base;
}

void Run::LoadPersonAnswers(int person) {
    QStringList& answers = personAnswers_.at(std::size_t(person));
    answers.clear();
    for (const Gap& gap : text_.gaps)
        answers << gap.answers[std::size_t(person)];
}

// The range is tested before anything changes, so a refused person leaves the run as it was. Locks
// and the count stay; expected answers, alternatives and gap keys follow the new person from here
// on.
bool Run::SelectPerson(int person) {
    if (person < 0 || person >= PersonCount) return false;
    LoadPersonAnswers(person);
    person_ = person;
    return true;
}

// Once a run has been completed, restarts_ stays set until open, so each later start resets the
// gaps. Before that, a start either begins the run or, if one is going, returns with all flags
// unset.
Started Run::start(bool review) {
    Started started;
    if (restarts_) {
        // ResetExercise: every gap open again and nothing counted; a run that was going
        // is given up for the new one.
        if (book_.isGoing()) {
            book_.abandon();
            started.abandoned = true;
        }
        // The locked gaps are collected before the locks are cleared, since afterwards nothing
        // would tell which ones were reopened.
        for (std::size_t i = 0; i < locked_.size(); ++i)
            if (locked_[i]) started.reopened.push_back(int(i));
        locked_.assign(locked_.size(), false);
        doneCount_ = 0;
        started.reset = true;
    } else if (book_.isGoing()) {
        // A Start in the middle of the first run goes on with it.
        return started;
    }
    started.begun = true;
    // Marks from noteMissedLastTime are wiped here, so they have to be set after the start that
    // begins the run.
    missed_.assign(text_.gaps.size(), false);
    book_.begin(text_.definition->exercise, false, person_, itemCount_, review);
    return started;
}

void Run::focus(int gap) {
    currentItem_ = gap;
}

// Judges the focused gap and does nothing unless a run is going. A gap index outside the text
// throws from expectedAnswer before anything is booked.
Checked Run::check(const QString& content) {
    Checked checked;
    if (!book_.isGoing()) return checked;
    const int gap = currentItem_;
    Common::CheckResult& result = checked.result;
    result.expected = expectedAnswer(gap);
    result.typed = Common::trimBlanks(content);
    result.itemKey = gapKey(text_, gap, person_);
    result.gap = gap;
    result.person = person_;
    // The content goes in as typed, because the alternatives are compared untrimmed. A wrong
    // answer in a gap that is already locked is still booked, but the gap stays locked.
    if (!isAccepted(gap, content)) {
        book_.wrong(result.itemKey, result.expected, result.typed);
        book_.context(result.itemKey, gapSentence(text_, gap, person_));
        result.outcome = Common::CheckResult::Outcome::Wrong;
        return checked;
    }
    // A gap locked already is confirmed again without being counted again.
    checked.lockedNow = !isLocked(gap);
    if (checked.lockedNow) {
        locked_.at(std::size_t(gap)) = true;
        missed_.at(std::size_t(gap)) = false;
        ++doneCount_;
        book_.accepted(result.itemKey, result.expected, true);
    }
    result.outcome = Common::CheckResult::Outcome::Accepted;
    // Completion hangs on a new lock: confirming a locked gap again while the count equals the
    // total must not complete the run twice.
    if (checked.lockedNow && doneCount_ == itemCount_) {
        restarts_ = true;
        book_.complete();
        result.outcome = Common::CheckResult::Outcome::Finished;
    }
    return checked;
}

// Searches forward from the current gap and wraps round. With five gaps and gap 3 current it tries
// 4, 0, 1, 2 and last 3 itself, so the current gap is returned only when it is the sole open one.
// Without gaps the loop never runs and the modulo by zero is not reached.
std::optional<int> Run::nextOpenGap() const {
    const int count = int(locked_.size());
    for (int step = 1; step <= count; ++step) {
        const int candidate = (currentItem_ + step) % count;
        if (!isLocked(candidate)) return candidate;
    }
    return std::nullopt;
}

// Keys that do not fit this text are passed over, and so are gaps already locked.
void Run::noteMissedLastTime(const QStringList& keys) {
    for (const QString& key : keys)
        if (const std::optional<int> gap = gapOfKey(text_, key); gap && !isLocked(*gap))
            missed_.at(std::size_t(*gap)) = true;
}

bool Run::missedLastTime(int gap) const {
    return gap >= 0 && std::size_t(gap) < missed_.size() && missed_[std::size_t(gap)];
}

bool Run::isLocked(int gap) const {
    return gap >= 0 && std::size_t(gap) < locked_.size() && locked_[std::size_t(gap)];
}

Common::RunStatus Run::status() const {
    Common::RunStatus status;
    status.state = book_.state();
    status.done = doneCount_;
    status.total = itemCount_;
    status.wrongAnswers = book_.wrongAnswers();
    status.gaps = true;
    status.currentKey = gapKey(text_, currentItem_, person_);
    const QStringList& answers = personAnswers_.at(std::size_t(person_));
    // Unlike expectedAnswer, value() gives an empty string for an index outside the list, so
    // asking for the status does not throw there.
    status.currentAnswer = answers.value(currentItem_);
    return status;
}

const QString& Run::baseWord(int gap) const {
    return entry(baseWords_, gap);
}

const QString& Run::expectedAnswer(int gap) const {
    return entry(personAnswers_.at(std::size_t(person_)), gap);
}

// The expected answer is compared after trimBlanks, an alternative exactly as typed, so blanks at
// its ends count. An alternative holds only for its own person and gap.
bool Run::isAccepted(int gap, const QString& content) const {
    if (Common::trimBlanks(content) == expectedAnswer(gap)) return true;
    return std::any_of(text_.alternatives.begin(), text_.alternatives.end(),
                       [&](const Alternative& alternative) {
                           return alternative.person == person_ && alternative.gap == gap &&
                                  content == alternative.text;
                       });
}

} // namespace GapText
