// SPDX-License-Identifier: GPL-3.0-or-later
// The draws, the sentence texts and the run.
#include "exercises/sentence_list/model/sentence_list_model.h"

#include "core/blanks.h"
#include "core/draw.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace SentenceList {

using Common::CheckResult;
using Common::ExerciseId;
using Common::RunState;

namespace {
// Holds one run at a time over the sentence bank: start() or startReview() picks a range and a
// first item, check() judges each answer and moves on, and the last acceptance completes the run.
// Progress lives in answers_, a copy of the bank's answers in which an accepted item is blanked so
// that the next draw passes it over. The run book keeps the state, the misses and the queue of
// items to bring back, while Run keeps the counts and button flags. One index serves the bank, the
// keys and answers_ alike.
const QString LineBreak = QStringLiteral("\r\n");
} // namespace

// At most one full stop goes: "Verbs." and "Verbs" both become "Verbs:", and an empty heading
// becomes a lone colon.
QString colonHeading(const QString& heading) {
    return heading.endsWith(u'.') ? heading.chopped(1) + u':' : heading + u':';
}

// Plus adds 3 to the normal mode, and any plusMode other than 1 counts as normal. An exercise
// other than 4 is treated as exercise 5.
int rangeModeOf(ExerciseId exercise, int plusMode) {
    const int normal = exercise == ExerciseId::Ex4 ? 1 : 2;
    return plusMode == 1 ? normal + 3 : normal;
}

int drawFirstItem(const Range& range, Common::RandomSource& random) {
    return Common::drawSlot(range.low, range.high, random);
}

std::optional<int> drawItem(const QStringList& answers, const Range& range,
                            Common::RandomSource& random) {
    return Common::drawFilledSlot(
        range.low, range.high,
        [&answers](int item) {
            // The bounds are tested first, so a range reaching past the answers finds no open slot
            // there instead of indexing outside the list.
            return item >= 0 && item < answers.size() && !answers[item].isEmpty();
        },
        random);
}

// The comparison is exact, case included; the gap's text is trimmed but the stored answer is not.
bool isRightAnswer(const QString& gapText, const QString& answer) {
    return !answer.isEmpty() && Common::trimBlanks(gapText) == answer;
}

QString afterFieldText(const QString& after) {
    return u' ' + after;
}

QString hintLabelText(const QString& hint) {
    return u' ' + hint;
}

QString loggedSentence(const QString& before, const QString& answer, const QString& after) {
    const QChar lead = after.isEmpty() ? QChar() : after.front();
    const bool joined = lead == u'.' || lead == u'?' || lead == u',';
    return before + u' ' + answer + (joined ? QString() : QStringLiteral(" ")) + after + LineBreak;
}

QString pictureOf(int picture) {
    return QStringLiteral(":/pictures/persons/person%1.svg").arg(picture);
}

// The sentences are held by reference, so they must outlive the run.
Run::Run(const Sentences& sentences) : sentences_(sentences) {
    RefillAnswers();
}

QString Run::currentKey() const {
    if (!isGoing()) return {};
    return sentences_.keys.at(std::size_t(currentItem_));
}

Common::RunStatus Run::status() const {
    Common::RunStatus s;
    s.state = book_.state();
    if (s.state == RunState::NotStarted) return s;
    s.total = runCount();
    // The item on show is drawn but not yet answered.
    s.done = s.state == RunState::Complete ? s.total : doneCount_ - 1;
    s.wrongAnswers = book_.wrongAnswers();
    // The item on show comes back until it is answered.
    if (s.state == RunState::Going) s.comingBack = book_.comingBack();
    s.currentKey = currentKey();
    s.currentAnswer = solution();
    return s;
}

void Run::LoadItemBanks() {
    RefillAnswers();
}

// Bank order makes answers_[i] the answer of item i, which check() relies on when it blanks one.
void Run::RefillAnswers() {
    answers_.clear();
    for (const Item& item : sentences_.bank)
        answers_ << item.answer;
}

void Run::goOn() {
    startEnabled_ = false;
    answerEnabled_ = true;
    plusEnabled_ = false;
}

void Run::close() {
    book_.abandon();
    rangeMode_ = 0;
    // The window's next load builds its buttons afresh from the design.
    startEnabled_ = true;
    startCaption_ = StartCaption::Start;
    answerEnabled_ = false;
    plusEnabled_ = true;
}

// check() leaves Start disabled when it finishes a run; this call enables it again.
void Run::offerRestart() {
    startEnabled_ = true;
    startCaption_ = StartCaption::Restart;
    plusEnabled_ = true;
}

void Run::enter(std::optional<ExerciseId> exercise) {
    // An unknown or absent exercise is ignored, and the earlier choice stays in force.
    if (sentences_.exercise(exercise)) exercise_ = exercise;
}

bool Run::switchTo(ExerciseId exercise) {
    // Read first, because abandon() ends the run.
    const bool wasGoing = isGoing();
    book_.abandon();
    exercise_ = exercise;
    plusMode_ = 0;
    // Plus keeps its state: a switch neither offers nor withdraws it.
    startEnabled_ = true;
    startCaption_ = StartCaption::AfterSwitch;
    answerEnabled_ = false;
    return wasGoing;
}

const Range& Run::rangeOfNextRun(const Exercise& exercise) const {
    return plusMode_ == 1 ? exercise.plus : exercise.normal;
}

QStringList Run::candidates() const {
    const Exercise* exercise = sentences_.exercise(exercise_);
    if (!exercise) return {};
    const Range& range = rangeOfNextRun(*exercise);
    QStringList keys;
    for (int i = range.low; i <= range.high; ++i)
        keys << sentences_.keys.at(std::size_t(i));
    return keys;
}

QStringList Run::allCandidates() const {
    const Exercise* exercise = sentences_.exercise(exercise_);
    if (!exercise) return {};
    QStringList keys;
    for (int i = exercise->plus.low; i <= exercise->plus.high; ++i)
        keys << sentences_.keys.at(std::size_t(i));
    return keys;
}

bool Run::start(Common::RandomSource& random, const QStringList& comingBack) {
    const Exercise* exercise = sentences_.exercise(exercise_);
    if (!exercise) return false;
    // Every run starts from the whole bank, also after a switch in the middle of another.
    RefillAnswers();
    rangeMode_ = rangeModeOf(exercise->id, plusMode_);
    range_ = rangeOfNextRun(*exercise);
    reviewCount_ = 0;
    std::deque<int> back;
    for (const QString& key : comingBack) {
        // A run ends after range_.count() items, so the queue may not grow longer than that;
        // further keys are dropped.
        if (int(back.size()) >= range_.count()) break;
        // The keys of a run's items are unique: a key names one item, taken once.
        for (int i = range_.low; i <= range_.high; ++i) {
            if (sentences_.keys.at(std::size_t(i)) != key) continue;
            if (std::find(back.begin(), back.end(), i) == back.end()) back.push_back(i);
            break;
        }
    }
    // A run still going ends unfinished here.
    book_.begin(exercise->id, plusMode_ == 1, std::nullopt, range_.count(), false, std::move(back));
    const std::optional<int> first = book_.nextComingBack();
    currentItem_ = first ? *first : drawFirstItem(range_, random);
    // The first item counts as drawn at once, as status() and check() assume.
    doneCount_ = 1;
    goOn();
    return true;
}

bool Run::startReview(const QStringList& keys) {
    const Exercise* exercise = sentences_.exercise(exercise_);
    if (!exercise) return false;
    std::deque<int> items;
    for (const QString& key : keys)
        for (int i = exercise->plus.low; i <= exercise->plus.high; ++i)
            if (sentences_.keys.at(std::size_t(i)) == key &&
                std::find(items.begin(), items.end(), i) == items.end())
                items.push_back(i);
    // Leaving before anything is changed keeps a refused review from disturbing a run still going.
    if (items.empty()) return false;
    RefillAnswers();
    rangeMode_ = rangeModeOf(exercise->id, plusMode_);
    // A review may hold Plus items in either variant, so it takes the wide range, while rangeMode_
    // still follows plusMode_.
    range_ = exercise->plus;
    // A count above 0 makes runCount() use it in place of the range's size. It has to be read
    // before items is moved away below.
    reviewCount_ = int(items.size());
    book_.begin(exercise->id, plusMode_ == 1, std::nullopt, reviewCount_, true, std::move(items));
    currentItem_ = *book_.nextComingBack();
    doneCount_ = 1;
    goOn();
    return true;
}

CheckResult Run::check(const QString& gapText, Common::RandomSource& random) {
    CheckResult result;
    if (!isGoing()) return result;
    result.typed = Common::trimBlanks(gapText);
    result.expected = answers_.value(currentItem_);
    result.itemKey = currentKey();
    // A refused answer leaves currentItem_ and doneCount_ as they are, so the same item stays on
    // show.
    if (!isRightAnswer(gapText, result.expected)) {
        book_.wrong(result.itemKey, result.expected, result.typed);
        const Item& item = itemOnShow();
        book_.context(result.itemKey,
                      loggedSentence(item.before, result.expected, item.after).trimmed());
        result.outcome = CheckResult::Outcome::Wrong;
        return result;
    }
    book_.accepted(result.itemKey, result.expected, true);
    // Blanked before the next draw, or drawItem() could pick the same sentence again.
    answers_[currentItem_].clear();
    // In a run of 17 items the first 16 acceptances look for another item; at the 17th doneCount_
    // is 17 and the run finishes.
    if (doneCount_ < runCount()) {
        std::optional<int> next = book_.nextComingBack();
        // Queued items go first; the random draw serves once the queue gives none.
        if (!next) next = drawItem(answers_, range_, random);
        if (next) {
            currentItem_ = *next;
            ++doneCount_;
            result.outcome = CheckResult::Outcome::Accepted;
            return result;
        }
    }
    // Also reached when the draw finds no open item, so the run ends rather than going on without
    // a sentence.
    answerEnabled_ = false;
    RefillAnswers();
    doneCount_ = 0;
    book_.complete();
    result.outcome = CheckResult::Outcome::Finished;
    return result;
}

} // namespace SentenceList
