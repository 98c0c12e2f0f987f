// SPDX-License-Identifier: GPL-3.0-or-later
// The run of a whole-text window: gaps, Start and Restart, checks, locks and the end.
#include "exercises/gap_text/window/gap_text_window.h"

#include "core/answer_check.h"
#include "core/blanks.h"
#include "core/guard.h"
#include "core/key_mapping.h"
#include "exercises/gap_text/window/colour_key.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/text_helpers.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Common;
using namespace GapText;

namespace {

constexpr std::uint32_t LegendBack = 0x404040;
constexpr std::uint32_t LegendFore = 0xC0FFFF;
constexpr FontDef LegendFont{"MS Serif", 13.5, true};

const QString HowToCaption = QStringLiteral("&How to...");
const QString ReadableDoneCaption = QStringLiteral("Readable &done gaps");
const QString OpenState = QStringLiteral("open");
const QString DoneState = QStringLiteral("done");
const QString MissedNote = QStringLiteral("; missed last time");

// Kept at namespace scope because the buttons refer to their Go-to rows after connectGoTo returns,
// so a row must live as long as the window.
const GoTo CloseRow[] = {
    {Control::Close, Windows::Alap, {.returning = true}},
};

// The open colour of a kind, the design colour of its gaps.
QColor openColourOf(const QString& kind) {
    // Only the background of the open look is wanted here. A kind without a look throws, and as
    // the constructor calls this for each gap box, a text with an unknown kind stops the window
    // from being built.
    if (const std::optional<GapLook> look = openGapLook(kind)) return look->back;
    throw std::out_of_range("no such kind");
}

// The client height that holds every control whole: a control that the design lets
// overhang the bottom edge would lose its lower border.
int heightHoldingAll(const Design& design) {
    // The result is never less than the designed height. With a height of 6000 and a control at
    // top 5800 that is 300 high, the window becomes 6100 high. Controls with a parent are passed
    // over, and each element of a control array counts with its own rectangle.
    int height = design.height;
    for (const ControlDef& d : design.controls) {
        if (d.parent) continue;
        height = std::max(height, d.rect.top + d.rect.height);
        for (const ArrayElement& e : d.elements)
            height = std::max(height, e.rect.top + e.rect.height);
    }
    return height;
}

// The look is taken by value and serves as a template: its name and elements are replaced, the
// rest is kept. Each element's index comes from its Place, not from the position in the list, so
// the places may stand in any order.
ControlDef withElements(ControlDef look, const char* name, std::span<const Place> places,
                        const std::function<QString(int)>& textOf) {
    look.name = name;
    look.elements.clear();
    for (const Place& place : places)
        look.elements.push_back({place.index, place.rect, textOf(place.index)});
    return look;
}

} // namespace

namespace GapText {

ControlDef gapBoxes(const Text& text, ControlDef look, std::span<const Place> places) {
    look.kind = ControlKind::GapBox;
    return withElements(std::move(look), Control::Gaps, places,
                        [&text](int index) { return text.designText(index); });
}

// Fixed boxes are GapBox controls too, so only the array name tells them from the gaps. The
// constructor collects the boxes named Control::Gaps alone, which keeps these out of the focus,
// check and lock handling.
ControlDef fixedBoxes(const Text& text, ControlDef look, std::span<const Place> places) {
    look.kind = ControlKind::GapBox;
    return withElements(std::move(look), Control::FixedBoxes, places,
                        [&text](int index) { return text.fixed.value(index); });
}

// Starts disabled, since there is nothing to check before a run; showRunState enables it while a
// run is going.
ControlDef nextButton(const TwipRect& rect) {
    return {.name = Control::Next,
            .kind = ControlKind::Button,
            .caption = QStringLiteral("&Next"),
            .rect = rect,
            .font = ButtonFont,
            .enabled = false};
}

ControlDef charButton(const TwipRect& rect) {
    return {.name = Control::Char,
            .kind = ControlKind::Button,
            .caption = QStringLiteral("&Char"),
            .rect = rect,
            .font = ButtonFont};
}

ControlDef keyLegend(const TwipRect& rect, bool leadingBlank) {
    return {.name = Control::KeyLegend,
            .kind = ControlKind::Label,
            .caption = keyLegendText(leadingBlank),
            .rect = rect,
            .font = LegendFont,
            .back = LegendBack,
            .fore = LegendFore,
            .visible = false,
            .align = Align::Centre,
            .border = Border::Single};
}

} // namespace GapText

// The run is held by reference and must outlive the window, and so must the selector name, of
// which only the pointer is kept. The policy is copied. The controls have to be built before
// anything looks them up by name, and gaps_ has to be filled before gapCount() is used for the
// connections, the tab order and the accessible names.
GapTextWindow::GapTextWindow(WindowRegistry& registry, const QString& name, Run& run,
                             const Policy& policy, const Design& design)
    : ExerciseWindow(registry, name, run), run_(run), policy_(policy), selector_(design.selector) {
    setClientSize(design.width, heightHoldingAll(design));
    setFont(ButtonFont.toFont());
    setClientColour(bgrColour(design.background));
    buildControls(design.controls);
    // The gaps' design colours are the open colours of their kinds.
    InitGapColours();
    // Collects the boxes from index 0 up to the first index that is missing, so the design must
    // number its gaps without holes. The position in gaps_ is then the gap's index in the text,
    // which kindOf, the run and the gap keys rely on. A box beyond the text's gaps makes kindOf
    // throw.
    for (int i = 0; controls().has(arrayName(Control::Gaps, i)); ++i) {
        auto* box = control<GapBox>(arrayName(Control::Gaps, i));
        setBackColour(box, openColourOf(kindOf(i)));
        gaps_.push_back(box);
    }
    buildMenus(HowToCaption, design.howTo, design.aboutOpens);

    auto onClick = [this](const char* button, auto handler) {
        connect(control<QPushButton>(button), &QPushButton::clicked, this, handler);
    };
    onClick(Control::Start, [this] { Start(); });
    onClick(Control::Next, [this] { CheckAnswer(); });
    onClick(Control::Solution, [this] { Solution(); });
    // The activated signal comes from the user's choice only, so the setCurrentIndex call in
    // onLoad does not reach SelectPerson.
    connect(control<QComboBox>(selector_), &QComboBox::activated, this,
            [this](int person) { SelectPerson(person); });
    connectGoTo(design.goTo);
    connectGoTo(CloseRow);
    connectCharButton(Control::Char, Control::KeyLegend);

    QStringList tabOrder;
    for (int i = 0; i < gapCount(); ++i) {
        GapBox* box = gaps_[std::size_t(i)];
        // The window's own focus handling first; the caret goes to the end after it.
        connect(box, &GapBox::gotFocus, this, [this, i] { GapFocus(i); });
        connectAnswerField(box, false);
        tabOrder << box->objectName();
    }
    // After the gaps, both windows' focus runs alike up to their fixed boxes.
    tabOrder << Control::Next << Control::Start << Control::Solution << Control::Close << selector_;
    for (const char* button : design.goToButtons)
        tabOrder << button;
    tabOrder << Control::Char;
    chainTabOrder(controls(), tabOrder + design.fixedTabOrder);
    setDefaultButton(control<QPushButton>(Control::Next));

    nameControls({{Control::Start, QStringLiteral("Start")},
                  {Control::Solution, QStringLiteral("Solution")},
                  {Control::Close, QStringLiteral("Close")},
                  {Control::Next, QStringLiteral("Next")},
                  {Control::Char, QStringLiteral("Char")},
                  {selector_, QStringLiteral("Person of the subject")}});
    // The mnemonic mark is taken out so that it does not end up in the spoken name: a button
    // captioned "1&a" is announced as "Go to exercise 1a".
    for (const GoTo& row : design.goTo)
        control(row.button)
            ->setAccessibleName(QStringLiteral("Go to exercise ") +
                                controlText(control(row.button)).remove(u'&'));
    for (int i = 0; i < gapCount(); ++i)
        gaps_[std::size_t(i)]->setAccessibleName(
            QStringLiteral("Gap %1 of %2").arg(i + 1).arg(gapCount()));
    addLearnerAids(Control::KeyLegend);

    // The key to the colours sits left of the progress, while a run goes on.
    key_ = new ColourKey(this);
    // One entry for each gap, repeats included; setKinds reduces them to each kind once, in the
    // key's own order, so the key shows only roles that occur in this text.
    QStringList kinds;
    for (const Gap& g : run.text().gaps)
        kinds << g.kind;
    key_->setKinds(kinds);
    key_->hide();
    auto* bar = findChild<QStatusBar*>(StatusBarName);
    auto* progress = bar ? bar->findChild<QLabel*>(ProgressName) : nullptr;
    // Permanent widgets line up in the order they are added, so the progress label is taken out
    // and added again behind the key. QStatusBar::removeWidget hides the widget it removes, hence
    // the show() at the end.
    if (progress) {
        bar->removeWidget(progress);
        bar->addPermanentWidget(key_);
        bar->addPermanentWidget(progress);
        progress->show();
    }

    QAction* readable = optionsMenu()->addAction(ReadableDoneCaption);
    readable->setObjectName(QStringLiteral("mnuReadableDone"));
    readable->setCheckable(true);
    // Set before the signal is connected, so that showing the stored choice does not count as a
    // change and write the option back.
    readable->setChecked(readableDoneGaps());
    connect(readable, &QAction::toggled, this, [this](bool on) {
        // The option is stored first because restyleDoneGaps reads it back through
        // readableDoneGaps().
        this->registry().setOption(&LearnerOptions::readableDoneGaps, on);
        restyleDoneGaps();
        refreshStatus();
    });
    refreshStatus();
}

bool GapTextWindow::readableDoneGaps() const {
    return registry().options.readableDoneGaps;
}

void GapTextWindow::describeState() {
    // The colours say a gap's role and whether it is done to a learner who knows them;
    // the tooltip says it to one who does not, the description to a screen reader.
    const Text& text = run().text();
    // Builds the tip from role and state: an open gap of kind "al" that was missed gives "verb,
    // open; missed last time", and once it is locked "verb, done", as the note goes with the lock.
    for (int i = 0; i < gapCount() && i < int(text.gaps.size()); ++i) {
        const Gap& g = text.gaps[std::size_t(i)];
        const bool locked = run().isLocked(i);
        QString tip =
            QStringLiteral("%1, %2").arg(roleWord(g.kind), locked ? DoneState : OpenState);
        if (run().missedLastTime(i)) tip += MissedNote;
        const bool blank = text.definition->blankGap == i;
        GapBox* box = gaps_[std::size_t(i)];
        // What the gap's sentence means, told for the person chosen.
        const Meaning* meaning = meaningOf(gapKey(text, i, run().Person()));
        const QString sentence = meaning ? meaning->prompt : QString();
        replaceToolTip(box, sentence.isEmpty() ? tip : tip + u'\n' + meaningTip(sentence));
        // The locked case is tested first: a done gap holds the learner's answer, so neither its
        // base word nor the missing word is mentioned any more. The gap's meaning, where there is
        // one, is added in each case.
        box->setAccessibleDescription(
            withMeaning(locked  ? tip
                        : blank ? tip + QStringLiteral(". A missing word.")
                                : tip + QStringLiteral(". Base word: %1").arg(g.base),
                        sentence));
    }
    // key_ is null until late in the constructor, so a call before that point has to pass it by.
    if (key_) {
        key_->setReadable(readableDoneGaps());
        key_->setVisible(run().state() == RunState::Going);
    }
}

GapBox* GapTextWindow::gap(int index) const {
    return gaps_.at(std::size_t(index));
}

const QString& GapTextWindow::kindOf(int index) const {
    return run().text().gaps.at(std::size_t(index)).kind;
}

void GapTextWindow::onLoad() {
    Guarded([this] {
        CenterForm(this);
        ToggleOnTop(this, onTopItem());
        auto* selector = control<QComboBox>(selector_);
        for (const PersonText& person : run().text().persons)
            selector->addItem(person.selector);
        selector->setCurrentIndex(0);
        // Opening the run chooses the first person, which matches the selector entry set just
        // above. Without a constant in the policy, the number of gap boxes found is the number to
        // be done.
        run().open(policy_.itemCount.value_or(gapCount()));
        ComposeTitle();
        InitGapColours();
        // The other half of this choice is in ResetExercise, which loads the words when the policy
        // puts them off until Restart.
        if (!policy_.baseWordsAtRestart) run().LoadBaseWords();
        // Gap 0 holds the focus when the window is shown.
        gap(0)->setFocus();
        refreshStatus();
    });
}

void GapTextWindow::ComposeTitle() {
    setWindowTitle(AppTitle(run().text().titleSuffix));
}

void GapTextWindow::showRunState() {
    const RunState state = run().state();
    const bool going = state == RunState::Going;
    // The caption follows restarts(), not the state: once a run of this opening has been
    // accomplished it stays "Restart", also while the next run is going.
    setText(Control::Start, run().restarts() ? RestartCaption : StartCaption);
    auto* next = control<QPushButton>(Control::Next);
    next->setEnabled(going);
    control(Control::Solution)->setEnabled(going);
    if (policy_.selectorLockedDuringRun) control(selector_)->setEnabled(!going);
    // Next is the default button from the design on, and stops being it at the end of a
    // run where the window says so.
    const bool nextIsDefault = policy_.nextStaysDefault || state != RunState::Complete;
    setDefaultButton(nextIsDefault ? next : nullptr);
}

// Reached from a box's focus signal and from focusGap. The run remembers the gap, which is how
// CheckAnswer and Solution still know it after a click has moved the focus to their button.
void GapTextWindow::GapFocus(int index) {
    Guarded([this, index] {
        run().focus(index);
        onGapFocus(index);
        // A hint about another gap goes.
        refreshStatus();
    });
}

void GapTextWindow::focusGap(int index) {
    GapBox* box = gap(index);
    if (!box->hasFocus()) {
        box->setFocus();
        return;
    }
    // A gap that has the focus already gets no focus event, yet taking the focus is what
    // the caller asks for.
    GapFocus(index);
    CaretToEnd(box);
}

void GapTextWindow::Start() {
    startRun(false);
}

// Keys of other exercises give no gap and are skipped. The gap chosen is the first usable one in
// the order of the list, not the one with the lowest index. With no usable key, nothing is started
// and the run stays as it is.
bool GapTextWindow::practiseAgain(const QStringList& keys) {
    std::optional<int> first;
    for (const QString& key : keys)
        if (!first) first = GapText::gapOfKey(run().text(), key);
    if (!first) return false;
    // A new run of the same text for the same person, with the focus on the first gap
    // that was missed.
    startRun(true);
    // startRun has put the focus on gap 0, so the move to the missed gap must come after it.
    if (run().state() != RunState::Going) return false;
    focusGap(*first);
    return true;
}

QStringList GapTextWindow::waitingKeys(const PracticeLog& log) const {
    return log.missedLastTime(run().text().definition->exercise);
}

void GapTextWindow::startRun(bool review) {
    Guarded([this, review] {
        // The model changes first and reports what it did; the window then only follows. A Start
        // that goes on with the current run has neither reset nor begun set, so locks, typed texts
        // and missed notes stay, apart from what ShowPerson writes.
        const Started started = run().start(review);
        if (started.abandoned) recordRun(false);
        // After the record of a run given up, which is then the last run.
        if (started.begun) noteMissedLastTime();
        showRunState();
        if (started.reset) ResetExercise(started.reopened);
        focusGap(0);
        // Must follow ResetExercise, which writes the base word into the opening gap as into the
        // others and would overwrite the person's text.
        ShowPerson();
    });
}

void GapTextWindow::ShowPerson() {
    const Text& text = run().text();
    const PersonText& person = text.persons.at(std::size_t(run().Person()));
    setControlText(control(arrayName(Control::FixedBoxes, text.definition->subjectBox)),
                   person.subject);
    if (!person.opening) return;
    // A gap locked with the learner's right answer keeps it.
    if (!run().isLocked(person.opening->gap))
        setControlText(gap(person.opening->gap), person.opening->text);
}

// The run has already opened its locks by now, so isLocked can no longer tell which boxes need
// unlocking; that is why the list is handed in. With {2, 5}, all gaps get their base word but only
// boxes 2 and 5 are toggled.
void GapTextWindow::ResetExercise(const std::vector<int>& reopened) {
    Guarded([this, &reopened] {
        if (policy_.baseWordsAtRestart) run().LoadBaseWords();
        for (int i = 0; i < run().ItemCount(); ++i) {
            GapBox* box = gap(i);
            setControlText(box, run().baseWord(i));
            if (std::find(reopened.begin(), reopened.end(), i) != reopened.end())
                ToggleGapLock(box, kindOf(i), false);
        }
        // Comes after the loop, which has just put a base word into this gap as well.
        if (const std::optional<int> blank = run().text().definition->blankGap)
            setControlText(gap(*blank), QString());
    });
}

void GapTextWindow::CheckAnswer() {
    Guarded([this] {
        // Taken once and captured by value below, so that the callbacks act on the gap that was
        // checked even if the focus moves meanwhile.
        const int index = run().CurrentItem();
        GapBox* box = gap(index);
        // What looks like the answer is read as the answer, and the gap shows it so.
        const QString typed = controlText(box);
        if (const QString normal = normaliseAnswer(typed); normal != typed)
            setControlText(box, normal);
        if (policy_.collapsesBlanks) CollapseDoubleSpaces(box);
        // The box is read again because normalising and collapsing may both have changed its text;
        // the run expects the content in that final form.
        const Checked checked = run().check(controlText(box));
        const bool advances = checked.result.outcome == CheckResult::Outcome::Accepted;
        settleAnswer(checked.result,
                     {.afterWrong = [this, index] { focusGap(index); },
                      .showAccepted = [this, index, lockedNow = checked.lockedNow,
                                       advances] { AcceptAnswer(index, lockedNow, advances); },
                      .showComplete = [this] { Accomplished(); }});
    });
}

// The two flags are independent. A right answer given again in a locked gap has nothing new to
// lock but can still move on, while the answer that completes the run locks its gap without
// advancing.
void GapTextWindow::AcceptAnswer(int index, bool lockedNow, bool advances) {
    Guarded([this, index, lockedNow, advances] {
        if (lockedNow) {
            ToggleGapLock(gap(index), kindOf(index), true);
            if (readableDoneGaps()) styleDoneGap(gap(index), kindOf(index), true);
        }
        if (advances) AdvanceGap();
    });
}

void GapTextWindow::Accomplished() {
    // The focus stays where it is.
    showRunState();
}

void GapTextWindow::AdvanceGap() {
    Guarded([this] {
        // The search wraps round: of five gaps with 0 and 4 locked and 3 on show, the next is 1.
        // With every gap locked there is no next one and the focus stays.
        if (const std::optional<int> next = run().nextOpenGap()) focusGap(*next);
    });
}

// Only reads the expected answer for the person chosen: nothing is checked, locked or counted. The
// focus then goes back to the gap, since the button and the message took it.
void GapTextWindow::Solution() {
    Guarded([this] {
        const int index = run().CurrentItem();
        showMessage(MessageIcon::Exclamation, solutionText(run().expectedAnswer(index)));
        focusGap(index);
    });
}

void GapTextWindow::noteMissedLastTime() {
    // Without a kept practice log there is nothing to note, and the run goes on without marks.
    if (PracticeLog* practice = registry().keptPractice())
        run().noteMissedLastTime(practice->missedLastTime(run().text().definition->exercise));
}

void GapTextWindow::restyleDoneGaps() {
    // Passes the option on either way, so switching it off gives the done gaps their designed look
    // back; open gaps are not touched.
    for (int i = 0; i < gapCount(); ++i)
        if (run().isLocked(i)) styleDoneGap(gap(i), kindOf(i), readableDoneGaps());
}

// An entry that the run turns down changes nothing on screen. Otherwise the expected answers and
// the tips follow the new person at once, while the subject box and the opening text are written
// by ShowPerson at the next Start.
void GapTextWindow::SelectPerson(int person) {
    if (run().SelectPerson(person)) refreshStatus();
}
