// SPDX-License-Identifier: GPL-3.0-or-later
// The draw, the acceptance rule and the run of the window.
#include "exercises/single_gap/model/single_gap_model.h"

#include "core/blanks.h"
#include "core/draw.h"

#include <algorithm>

namespace SingleGap {

RunRange runRange(const Exercise& ex, int plusMode) {
    const int items = plusMode == PlusVariant ? ex.plusItems : ex.normalItems;
    return {items - 1, items};
}

QString itemKey(Common::ExerciseId id, const QString& expected) {
    return Common::exerciseCode(id) + u':' + expected;
}

std::optional<int> drawSlot(const QStringList& prompts, int low, int high,
                            Common::RandomSource& random) {
    return Common::drawFilledSlot(
        low, high,
        [&prompts](int slot) {
            return slot >= 0 && slot < prompts.size() && !prompts[slot].isEmpty();
        },
        random);
}

bool isAccepted(const QString& typed, const QString& expected) {
    return Common::trimBlanks(typed) == expected;
}

QString logEntry(const QString& expected, bool missed) {
    return expected + (missed ? QStringLiteral("*") : QString()) + QStringLiteral("; ");
}

QString gapText(const QString& prompt) {
    return QStringLiteral(" ") + prompt;
}

QString promptLabelText(const QString& prompt) {
    return QStringLiteral("  ") + prompt;
}

Run::Run(const Bundled& content) : content_(content) {
    // Every bank has all its slots, empty until Start loads it.
    for (Common::ExerciseId id : Exercises) {
        Bank& b = banks_.at(std::size_t(id));
        b.prompts.resize(content_.exercise(id)->slotCount);
        b.answers.resize(content_.exercise(id)->slotCount);
    }
}

void Run::load(std::optional<Common::ExerciseId> selected) {
    book_.abandon();
    exercise_ = selected;
    // The window's fields keep their values across openings, except these two; the
    // controls start again from their design.
    DoneCount_ = 0;
    CurrentItem_ = 0;
    restart_ = false;
    plusShown_ = true;
    plusEnabled_ = true;
    solutionEnabled_ = false;
}

void Run::unload() {
    book_.abandon();
}

void Run::LoadItemBanks() {
    banks_.at(std::size_t(*exercise_)) = loadedBank(content_, *exercise_);
}

QStringList Run::candidates() const {
    const Exercise* ex = exercise();
    if (!ex) return {};
    const Bank& source = content_.banks.at(std::size_t(ex->id));
    const int lastSlot = runRange(*ex, PlusMode_).lastSlot;
    QStringList keys;
    for (int slot = 0; slot <= lastSlot && slot < source.prompts.size(); ++slot) {
        if (source.prompts[slot].isEmpty()) continue;
        const QString key = itemKey(ex->id, source.answers[slot]);
        if (!keys.contains(key)) keys << key;
    }
    return keys;
}

QStringList Run::allCandidates() const {
    const Exercise* ex = exercise();
    if (!ex) return {};
    const Bank& source = content_.banks.at(std::size_t(ex->id));
    QStringList keys;
    for (qsizetype slot = 0; slot < source.prompts.size(); ++slot) {
        if (source.prompts[slot].isEmpty()) continue;
        const QString key = itemKey(ex->id, source.answers[slot]);
        if (!keys.contains(key)) keys << key;
    }
    return keys;
}

std::deque<int> Run::slotsComingBack(const QStringList& keys, int lastSlot, int most) const {
    const Bank& b = bank(*exercise_);
    std::deque<int> back;
    QStringList taken;
    for (const QString& key : keys) {
        if (int(back.size()) >= most) break;
        if (taken.contains(key)) continue;
        // Items that share an answer share a key: the first of them comes back.
        for (int slot = 0; slot <= lastSlot && slot < b.prompts.size(); ++slot) {
            if (b.prompts[slot].isEmpty() || itemKey(*exercise_, b.answers[slot]) != key) continue;
            back.push_back(slot);
            taken << key;
            break;
        }
    }
    return back;
}

bool Run::start(Common::RandomSource& random, const QStringList& comingBack) {
    const Exercise* ex = exercise();
    if (!ex) return false;
    solutionEnabled_ = true;
    if (plusShown_) plusEnabled_ = false;
    LoadItemBanks();
    const RunRange range = runRange(*ex, PlusMode_);
    ItemCount_ = range.itemCount;
    DoneCount_ = 0;
    runTotal_ = range.itemCount;
    toRepeat_.clear();
    // A run still going ends unfinished here.
    book_.begin(ex->id, PlusMode_ == PlusVariant, std::nullopt, range.itemCount, false,
                slotsComingBack(comingBack, range.lastSlot, ItemCount_));
    DrawItem(0, range.lastSlot, random);
    return true;
}

bool Run::startReview(const QStringList& keys, Common::RandomSource& random) {
    const Exercise* ex = exercise();
    if (!ex) return false;
    const Bank whole = loadedBank(content_, ex->id);
    const int lastSlot = int(whole.prompts.size()) - 1;
    Bank& b = banks_.at(std::size_t(ex->id));
    const Bank before = b;
    b = whole;
    const std::deque<int> chosen = slotsComingBack(keys, lastSlot, int(keys.size()));
    if (chosen.empty()) {
        b = before;
        return false;
    }
    solutionEnabled_ = true;
    if (plusShown_) plusEnabled_ = false;
    // Only the items under review are left in the bank: a missed one is drawn again
    // among them, never another item.
    for (int slot = 0; slot <= lastSlot; ++slot)
        if (std::find(chosen.begin(), chosen.end(), slot) == chosen.end()) b.prompts[slot].clear();
    ItemCount_ = int(chosen.size());
    DoneCount_ = 0;
    runTotal_ = ItemCount_;
    toRepeat_.clear();
    book_.begin(ex->id, PlusMode_ == PlusVariant, std::nullopt, ItemCount_, true, chosen);
    DrawItem(0, lastSlot, random);
    return true;
}

int Run::lastDrawnSlot() const {
    if (book_.isReview()) return int(bank(*exercise_).prompts.size()) - 1;
    return runRange(*exercise(), PlusMode_).lastSlot;
}

bool Run::DrawItem(int low, int high, Common::RandomSource& random) {
    if (DoneCount_ >= ItemCount_) {
        if (plusShown_) plusEnabled_ = true;
        DoneCount_ = 0;
        ItemCount_ = 0;
        restart_ = true;
        book_.complete();
        return true;
    }
    const Bank& b = bank(exercise_.value());
    // An item that comes back is drawn once, before any other and before it could be
    // answered, so its slot still holds it.
    std::optional<int> slot = book_.nextComingBack();
    if (!slot) slot = drawSlot(b.prompts, low, high, random);
    // The content check makes every run find its items; a bank without one left ends
    // nothing and shows nothing new.
    if (!slot) return false;
    CurrentItem_ = *slot;
    prompt_ = b.prompts.at(*slot);
    Expected_ = b.answers.at(*slot);
    return false;
}

Answered Run::check(const QString& typed, Common::RandomSource& random) {
    using Outcome = Common::CheckResult::Outcome;
    Answered answered;
    Common::CheckResult& result = answered.result;
    if (!book_.isGoing()) return answered;
    // Only the blanks around the answer are left out; other characters count.
    result.typed = Common::trimBlanks(typed);
    result.expected = Expected_;
    result.itemKey = currentKey();
    if (!isAccepted(typed, Expected_)) {
        Missed_ = 1;
        toRepeat_.insert(CurrentItem_);
        book_.wrong(result.itemKey, Expected_, result.typed);
        result.outcome = Outcome::Wrong;
        return answered;
    }
    const bool missed = Missed_ != 0;
    answered.logEntry = logEntry(Expected_, missed);
    if (!missed) {
        banks_.at(std::size_t(*exercise_)).emptySlot(CurrentItem_);
        DoneCount_ += 1;
        toRepeat_.erase(CurrentItem_);
    } else {
        // The item stays in the run and counts only when drawn anew and right at once.
        Missed_ = 0;
        toRepeat_.insert(CurrentItem_);
    }
    book_.accepted(result.itemKey, Expected_, !missed);
    const bool finished = DrawItem(0, lastDrawnSlot(), random);
    result.outcome = finished ? Outcome::Finished : Outcome::Accepted;
    return answered;
}

void Run::ResetExercise() {
    restart_ = false;
    plusShown_ = true;
    CurrentItem_ = 0;
    DoneCount_ = 0;
    ItemCount_ = 0;
    PlusMode_ = NormalMode;
}

void Run::choosePlus() {
    book_.abandon();
    ResetExercise();
    PlusMode_ = PlusVariant;
    plusShown_ = false;
}

void Run::switchTo(Common::ExerciseId id) {
    // The run ends with the switch: nothing of it stays answerable or pending.
    book_.abandon();
    ResetExercise();
    exercise_ = id;
    solutionEnabled_ = false;
    Missed_ = 0;
}

void Run::chooseThreeA() {
    switchTo(content_.threeA.runs);
}

QString Run::currentKey() const {
    return exercise_ ? itemKey(*exercise_, Expected_) : QString();
}

Common::RunStatus Run::status() const {
    Common::RunStatus s;
    s.state = book_.state();
    s.wrongAnswers = book_.wrongAnswers();
    s.total = runTotal_;
    switch (s.state) {
    case Common::RunState::NotStarted:
        s.total = 0;
        s.wrongAnswers = 0;
        break;
    case Common::RunState::Going:
        s.done = DoneCount_;
        s.toRepeat = int(toRepeat_.size());
        // The item on show comes back until it is answered.
        s.comingBack = book_.comingBack();
        s.currentKey = currentKey();
        s.currentAnswer = Expected_;
        break;
    case Common::RunState::Complete:
        s.done = runTotal_;
        break;
    }
    return s;
}

} // namespace SingleGap
