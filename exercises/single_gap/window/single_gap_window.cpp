// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, handlers and run states of the single-gap window.
#include "exercises/single_gap/window/single_gap_window.h"

#include "core/answer_check.h"
#include "core/guard.h"
#include "core/key_mapping.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/text_helpers.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QPushButton>

using namespace Common;
using SingleGap::Exercise;
using Outcome = CheckResult::Outcome;

namespace {

// The controls, by the names the window's design gives them.
namespace Control {
// Builds the single-gap window and translates between its controls and the run in fields_, which
// holds the exercise, the item on show and the progress. Handlers change the run first and then
// redraw from it, so the controls hold no state of their own that decides anything. Start begins a
// run and shows its first item; Next passes the gap's text to the run, and settleAnswer calls back
// to log the word and show the next item or to close the run. Switching the exercise or choosing
// Plus resets the form and leaves it waiting for Start. Controls are looked up by the names below,
// so each name must match a definition in ex07d1Controls.
constexpr const char* Start = "Command1";
constexpr const char* Next = "Command2";
constexpr const char* Close = "Command3";
constexpr const char* Solution = "Command4";
constexpr const char* Plus = "Command9";
constexpr const char* Char = "Command11";
constexpr const char* GoTo1a = "Command10";
constexpr const char* GoTo1b = "Command5";
constexpr const char* GoTo1c = "Command13";
constexpr const char* ThreeA = "Command6"; // "3&a", under 1&c
constexpr const char* GoTo2 = "Command16";
constexpr const char* GoTo3 = "Command7";
constexpr const char* GoTo4 = "Command15";
constexpr const char* GoTo5 = "Command8";
constexpr const char* GoTo6 = "Command14";
constexpr const char* ExerciseLabel = "Label7";
constexpr const char* InstructionLabel = "Label2";
constexpr const char* Log = "Text3"; // the answered words
constexpr const char* Prompt = "Label8";
constexpr const char* PlusInvitation = "Label5";
constexpr const char* SuffixHint = "Label3";
constexpr const char* Answer = "Text1"; // the gap
constexpr const char* KeyLegend = "Label6";
} // namespace Control

constexpr std::uint32_t WindowBack = 0xDDEEFF;
constexpr std::uint32_t InvitationBack = 0xDDF0E0;
constexpr std::uint32_t LegendFore = 0x004080;

constexpr FontDef SerifFont{"MS Serif", 13.5, true};

const QString Instruction = QStringLiteral("Put in the correct suffixes.");

// The window's own button of each of its exercises.
const char* ownButton(ExerciseId id) {
    // The four exercises of SingleGap::Exercises have a button here; for another id the result is
    // nullptr, which callers must not pass on to control().
    switch (id) {
    case ExerciseId::Ex1a:
        return Control::GoTo1a;
    case ExerciseId::Ex1b:
        return Control::GoTo1b;
    case ExerciseId::Ex1c:
        return Control::GoTo1c;
    case ExerciseId::Ex2:
        return Control::GoTo2;
    default:
        return nullptr;
    }
}

std::vector<ControlDef> ex07d1Controls() {
    std::vector<ControlDef> defs = runButtons(1095, Control::Solution);
    // The insertion at index 2 below counts on this order: it puts 3a after 1a and 1b and directly
    // before 1c.
    std::vector<ControlDef> goTo =
        goToButtons({Control::GoTo1a, Control::GoTo1b, Control::GoTo1c, Control::GoTo2,
                     Control::GoTo3, Control::GoTo4, Control::GoTo5, Control::GoTo6});
    // 3&a lies under 1&c, which takes the clicks; the keyboard reaches both.
    goTo.insert(goTo.begin() + 2, exerciseButton(Control::ThreeA, "3&a", 8040, 0));
    // Captions that depend on the exercise or the item are left out here. The exercise label, the
    // prompt and the suffix hint get their text later, from prepareEntry, showStarted, showItem or
    // GoToExercise.
    const ControlDef designed[] = {
        {.name = "Label4",
         .kind = ControlKind::Label,
         .caption = QStringLiteral("Go to exercise:"),
         .rect = {4680, 120, 2055, 375},
         .font = ArialFont,
         .align = Align::Centre},
        {.name = Control::ExerciseLabel,
         .kind = ControlKind::Label,
         .rect = {120, 600, 375, 375},
         .font = ArialFont},
        {.name = Control::InstructionLabel,
         .kind = ControlKind::Label,
         .caption = Instruction,
         .rect = {600, 600, 4095, 375},
         .font = ArialFont},
        {.name = Control::Log,
         .kind = ControlKind::LogBox,
         .rect = {240, 1080, 8655, 2535},
         .font = SerifFont,
         .locked = true},
        {.name = Control::Prompt,
         .kind = ControlKind::Label,
         .rect = {2880, 3720, 2655, 375},
         .font = {"MS Sans Serif", 12, true}},
        {.name = Control::PlusInvitation,
         .kind = ControlKind::Label,
         .caption = QStringLiteral(" If you want to practise with an extended variant  of this "
                                   "exercise, click the \"Plus\" button:"),
         .rect = {6120, 3720, 3015, 1095},
         .font = ButtonFont,
         .back = InvitationBack,
         .align = Align::Centre,
         .border = Border::Single},
        // Load gives the hint its colours.
        {.name = Control::SuffixHint,
         .kind = ControlKind::Label,
         .rect = {480, 4200, 2175, 495},
         .font = {"MS Sans Serif", 13.5, true},
         .visible = false,
         .align = Align::Centre,
         .border = Border::Single,
         .opaque = true},
        {.name = Control::Answer,
         .kind = ControlKind::TextBox,
         .rect = {2880, 4200, 3015, 495},
         .font = SerifFont,
         .fore = Black},
        {.name = Control::Next,
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Next"),
         .rect = {3840, 4800, 1215, 495},
         .font = ButtonFont,
         .enabled = false},
        {.name = Control::Plus,
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Plus"),
         .rect = {7320, 4800, 735, 495},
         .font = ButtonFont},
        {.name = Control::Char,
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Char"),
         .rect = {120, 5280, 735, 495},
         .font = ButtonFont},
        {.name = Control::KeyLegend,
         .kind = ControlKind::Label,
         .caption = keyLegendText(true),
         .rect = {960, 5400, 8175, 375},
         .font = {"MS Sans Serif", 12, true},
         .back = White,
         .fore = LegendFore,
         .visible = false,
         .align = Align::Centre,
         .border = Border::Single},
    };
    defs.insert(defs.end(), std::begin(designed), std::end(designed));
    defs.insert(defs.end(), goTo.begin(), goTo.end());
    return defs;
}

// The buttons that close this window and open another one.
const GoTo OtherWindows[] = {
    {Control::GoTo3, Windows::Ex07d3},
    {Control::GoTo4, Windows::Ex07d4, {.exercise = ExerciseId::Ex4, .colonHeading = true}},
    {Control::GoTo5, Windows::Ex07d4, {.exercise = ExerciseId::Ex5}},
    {Control::GoTo6, Windows::Ex07d6},
    {Control::Close, Windows::Alap, {.returning = true}},
};

} // namespace

// Creates and connects everything once, without reading the run; the state of the run first
// reaches the controls in onLoad. buildControls has to come before the connections, the tab order
// and the accessible names, since these find the controls by name.
Ex07d1::Ex07d1(WindowRegistry& registry, const QString& name, Fields& fields)
    : ExerciseWindow(registry, name, fields), fields_(fields) {
    setClientSize(9210, 5880);
    setFont(ButtonFont.toFont());
    setClientColour(bgrColour(WindowBack));
    buildControls(ex07d1Controls());
    buildMenus(QStringLiteral("&How to..."),
               QStringLiteral("Click the \"Start\" button and put your solution in the gap. "
                              "Then press the \"Enter\" key. Go on."),
               true);

    // Passing this as the context object ends the connection together with the window, so no
    // handler can run on a destroyed form.
    auto onClick = [this](const char* button, auto handler) {
        connect(control<QPushButton>(button), &QPushButton::clicked, this, handler);
    };
    onClick(Control::Start, [this] { Start(); });
    // CheckAnswer has steps outside its own guarded callbacks, among them the call of check, so
    // the whole of it is guarded here.
    onClick(Control::Next, [this] { Guarded([this] { CheckAnswer(); }); });
    onClick(Control::Solution, [this] { Solution(); });
    onClick(Control::Plus, [this] { Plus(); });
    onClick(Control::ThreeA, [this] { ThreeA(); });
    // The id is captured by value, because the loop variable no longer exists when the button is
    // clicked.
    for (ExerciseId id : SingleGap::Exercises)
        onClick(ownButton(id), [this, id] { GoToExercise(id); });
    connectGoTo(OtherWindows);
    connectCharButton(Control::Char, Control::KeyLegend, Control::Answer);

    connectAnswerField(control(Control::Answer), true);
    auto* log = control<TextBox>(Control::Log);
    // Reacts to each change of the log's text, so the newest entry stays in view without
    // AcceptAnswer having to move the caret.
    connect(log, &TextBox::textChanged, this, [log] { CaretToEnd(log); });

    // The same 17 controls are listed here and in nameControls below. A new button or text box
    // needs an entry in both; the labels have none.
    chainTabOrder(controls(),
                  {Control::Start, Control::Answer, Control::Next, Control::Close,
                   Control::Solution, Control::GoTo1b, Control::ThreeA, Control::GoTo3,
                   Control::GoTo5, Control::GoTo1a, Control::Plus, Control::Char, Control::Log,
                   Control::GoTo6, Control::GoTo4, Control::GoTo1c, Control::GoTo2});
    // Enter in the gap is meant to act as a click on Next, as the help text above tells the
    // learner.
    setDefaultButton(control<QPushButton>(Control::Next));

    nameControls({{Control::Start, QStringLiteral("Start")},
                  {Control::Solution, QStringLiteral("Solution")},
                  {Control::Close, QStringLiteral("Close")},
                  {Control::GoTo1a, QStringLiteral("Go to exercise 1a")},
                  {Control::GoTo1b, QStringLiteral("Go to exercise 1b")},
                  {Control::GoTo1c, QStringLiteral("Go to exercise 1c")},
                  {Control::ThreeA, QStringLiteral("Exercise 3a")},
                  {Control::GoTo2, QStringLiteral("Go to exercise 2")},
                  {Control::GoTo3, QStringLiteral("Go to exercise 3")},
                  {Control::GoTo4, QStringLiteral("Go to exercise 4")},
                  {Control::GoTo5, QStringLiteral("Go to exercise 5")},
                  {Control::GoTo6, QStringLiteral("Go to exercise 6")},
                  {Control::Log, QStringLiteral("Answered words")},
                  {Control::Answer, QStringLiteral("Answer")},
                  {Control::Next, QStringLiteral("Next")},
                  {Control::Plus, QStringLiteral("Plus")},
                  {Control::Char, QStringLiteral("Char")}});
    addLearnerAids(Control::KeyLegend);
}

// Derives the buttons and the Plus invitation from the run alone and changes nothing in it, so it
// can be called after any change of state. Start and Next are opposites: exactly one of them is
// enabled, depending on whether the run is going.
void Ex07d1::showRun() {
    const bool going = fields_.state() == RunState::Going;
    auto* start = control<QPushButton>(Control::Start);
    start->setText(fields_.startReadsRestart() ? RestartCaption : StartCaption);
    start->setEnabled(!going);
    control(Control::Next)->setEnabled(going);
    control(Control::Solution)->setEnabled(fields_.solutionEnabled());
    control(Control::PlusInvitation)->setVisible(fields_.plusShown());
    auto* plus = control(Control::Plus);
    plus->setVisible(fields_.plusShown());
    plus->setEnabled(fields_.plusEnabled());
}

// Puts the prompt into the gap itself, with one leading blank, so that the learner types the
// suffix directly after the word. The label above repeats it with two blanks.
void Ex07d1::showItem() {
    Guarded([this] {
        const QString& prompt = fields_.prompt();
        setText(Control::Answer, SingleGap::gapText(prompt));
        setText(Control::Prompt, SingleGap::promptLabelText(prompt));
        const Exercise* ex = fields_.exercise();
        // Kept in a member so that describeState can add the meaning to it later without building
        // it again. The two-argument arg() fills both places in one pass, so a percent marker
        // inside the hint would stay as it is. In 1a the word "ház" gives "Hint: -nál/-nél. Word:
        // ház".
        itemDescription_ =
            QStringLiteral("Hint: %1. Word: %2").arg(ex ? ex->hint : QString(), prompt);
        control(Control::Answer)->setAccessibleDescription(itemDescription_);
    });
}

void Ex07d1::describeState() {
    const RunStatus now = fields_.status();
    // Outside a going run, or for a key without a known meaning, the word stays empty, and the
    // steps below then take the old meaning and tooltip away.
    const Meaning* meaning = now.state == RunState::Going ? meaningOf(now.currentKey) : nullptr;
    const QString word = meaning ? meaning->prompt : QString();
    showMeaningOn(control(Control::Prompt), word);
    QWidget* gap = control(Control::Answer);
    replaceToolTip(gap, word.isEmpty() ? QString() : meaningTip(word));
    // Until showItem has run once there is no description to extend, and the gap keeps the one it
    // has.
    if (!itemDescription_.isEmpty())
        gap->setAccessibleDescription(withMeaning(itemDescription_, word));
}

// Changes the run only; the controls follow in onLoad and prepareEntry.
void Ex07d1::enterExercise(std::optional<ExerciseId> exercise) {
    fields_.load(exercise);
}

// The title and the button states come from the run as it stands, so the run must be in its new
// state before this is called. The suffix hint gets its colours here but no text, and stays hidden
// until an exercise is shown.
void Ex07d1::onLoad() {
    CenterForm(this);
    ToggleOnTop(this, onTopItem());
    InitGapColours();
    ComposeTitle();
    setText(Control::InstructionLabel, Instruction);
    StyleControl(control(Control::SuffixHint), QString(), LockedAdverbialColour, bgrColour(White));
    showRun();
}

void Ex07d1::onUnload() {
    fields_.unload();
}

void Ex07d1::prepareEntry(const Entry& entry) {
    const Exercise* ex = fields_.content().exercise(entry.exercise);
    // An entry for no exercise, or for one that this window does not have, leaves the form as
    // onLoad set it.
    if (!ex) return;
    // The exercise on show cannot be chosen again; EnableSwitchButtons lifts this when another one
    // is chosen.
    control(ownButton(ex->id))->setEnabled(false);
    setText(Control::ExerciseLabel, ex->label);
    auto* hint = control(Control::SuffixHint);
    hint->setVisible(true);
    // The three looks differ in what they touch: Styled sets the text and both colours,
    // BackColoured the text and the background, and CaptionOnly the text alone, which keeps the
    // colours from onLoad.
    switch (entry.hint) {
    case HintLook::Styled:
        StyleControl(hint, ex->hint, LockedAdverbialColour, bgrColour(White));
        break;
    case HintLook::BackColoured:
        setControlText(hint, ex->hint);
        setBackColour(hint, LockedAdverbialColour);
        break;
    case HintLook::CaptionOnly:
        setControlText(hint, ex->hint);
        break;
    }
}

// Reads the exercise from the run, so it has to follow a switch and not precede it. Without an
// exercise the title has no suffix.
void Ex07d1::ComposeTitle() {
    const Exercise* ex = fields_.exercise();
    setWindowTitle(AppTitle(ex ? ex->titleSuffix : QString()));
}

void Ex07d1::Start() {
    Guarded([this] {
        // When the run refuses to start, the form stays exactly as it was.
        if (fields_.start(registry().random(),
                          comingBackAmong(fields_.exerciseId(), fields_.candidates())))
            showStarted();
    });
}

bool Ex07d1::practiseAgain(const QStringList& keys) {
    // The guarded callback hands its result out through this variable. It stays false unless
    // startReview has returned true.
    bool begun = false;
    Guarded([this, &keys, &begun] {
        begun = fields_.startReview(keys, registry().random());
        if (begun) showStarted();
    });
    return begun;
}

QStringList Ex07d1::waitingKeys(const PracticeLog& log) const {
    const std::optional<ExerciseId> exercise = fields_.exerciseId();
    // Without an exercise there is nothing to look up in the log, so the list is empty.
    return exercise ? log.comingBack(*exercise, fields_.allCandidates()) : QStringList();
}

// Expects a run that has just begun, and so an exercise in it: ex is used without a null check.
// Both ways of starting, Start and practiseAgain, end here and so look the same to the learner.
void Ex07d1::showStarted() {
    Guarded([this] {
        setText(Control::Log, QString());
        const Exercise* ex = fields_.exercise();
        setText(Control::ExerciseLabel, ex->label);
        auto* hint = control(Control::SuffixHint);
        hint->setVisible(true);
        setControlText(hint, ex->hint);
        showItem();
        showRun();
        // The focus is set last. showRun has just disabled Start, and Qt takes the focus from a
        // disabled widget, so an earlier call could leave the learner outside the gap.
        control(Control::Answer)->setFocus();
    });
}

void Ex07d1::CheckAnswer() {
    // What looks like the answer is read as the answer, and the gap shows it so.
    const QString typed = controlText(control(Control::Answer));
    // The gap is rewritten only when normalising has changed the text, so an answer already in
    // normal form is left untouched.
    if (const QString normal = normaliseAnswer(typed); normal != typed)
        setText(Control::Answer, normal);
    // Reads the gap again instead of using typed, so that the run judges the text the learner now
    // sees.
    const SingleGap::Answered answered =
        fields_.check(controlText(control(Control::Answer)), registry().random());
    // Accepted means that the run has gone on to another item. After the last item the outcome is
    // a different one and there is no next prompt to show.
    const bool drawn = answered.result.outcome == Outcome::Accepted;
    // The callbacks hold answered by reference, so settleAnswer must call them before it returns
    // and must not store them.
    settleAnswer(
        answered.result,
        {.afterWrong = {},
         .showAccepted = [this, &answered, drawn] { AcceptAnswer(answered.logEntry, drawn); },
         .showComplete =
             [this] {
                 Guarded([this] {
                     // The order matters: showRun enables Start again, and Qt ignores setFocus on
                     // a disabled widget.
                     showRun();
                     control(Control::Start)->setFocus();
                 });
             }});
}

void Ex07d1::AcceptAnswer(const QString& entry, bool drawn) {
    Guarded([this, &entry, drawn] {
        // The hint was about the answer just accepted, even when the same item is drawn
        // again at once.
        clearHint();
        control<TextBox>(Control::Log)->appendText(entry);
        // The gap and the prompt are emptied even when a next item follows. After the last item
        // nothing refills them, so the finished form shows no leftover word.
        setText(Control::Answer, QString());
        setText(Control::Prompt, QString());
        control(Control::Answer)->setFocus();
        if (drawn) showItem();
    });
}

void Ex07d1::Solution() {
    // The same test enables the button in showRun; repeated here, it also holds for a call that
    // does not come from an enabled button.
    if (!fields_.solutionEnabled()) return;
    showMessage(MessageIcon::Exclamation, solutionText(fields_.Expected()));
}

void Ex07d1::Plus() {
    // The run changes first, because ResetExercise calls showRun, which must already see the Plus
    // variant.
    fields_.choosePlus();
    recordRun(false);
    ResetExercise();
    control(Control::Start)->setFocus();
}

// Clears the display and leaves the run alone. It also hides the suffix hint, so a caller that
// wants the hint on show must make it visible afterwards, as GoToExercise does.
void Ex07d1::ResetExercise() {
    Guarded([this] {
        showRun();
        control(Control::SuffixHint)->hide();
        setText(Control::Answer, QString());
        setText(Control::Prompt, QString());
        setText(Control::Log, QString());
    });
}

// Has to run before the button of the new exercise is disabled, or it would enable that one again.
void Ex07d1::EnableSwitchButtons() {
    for (ExerciseId id : SingleGap::Exercises)
        control(ownButton(id))->setEnabled(true);
}

void Ex07d1::GoToExercise(ExerciseId id) {
    // The switch comes first: the exercise read below, the title and the button states in
    // ResetExercise all come from the run. The id is one of the window's four, so ex is used
    // without a null check.
    fields_.switchTo(id);
    recordRun(false);
    const Exercise* ex = fields_.exercise();
    EnableSwitchButtons();
    ComposeTitle();
    ResetExercise();
    setText(Control::ExerciseLabel, ex->label);
    auto* hint = control(Control::SuffixHint);
    hint->setVisible(true);
    StyleControl(hint, ex->hint, LockedAdverbialColour, bgrColour(White));
    control(ownButton(id))->setEnabled(false);
}

void Ex07d1::ThreeA() {
    // The label and hint come from a separate entry of the content, not from the exercise table,
    // and the hint gets the object colour where the four exercises use the adverbial one.
    const SingleGap::ThreeA& threeA = fields_.content().threeA;
    EnableSwitchButtons();
    fields_.chooseThreeA();
    recordRun(false);
    ResetExercise();
    setText(Control::ExerciseLabel, threeA.label);
    StyleControl(control(Control::SuffixHint), threeA.hint, LockedObjectColour, bgrColour(White));
    control(Control::ThreeA)->setEnabled(false);
}
