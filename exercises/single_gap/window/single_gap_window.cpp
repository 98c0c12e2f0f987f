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

constexpr std::uint32_t WindowBack = 0xDDEEFF;
constexpr std::uint32_t InvitationBack = 0xDDF0E0;
constexpr std::uint32_t LegendFore = 0x004080;

constexpr FontDef SerifFont{"MS Serif", 13.5, true};

const QString Instruction = QStringLiteral("Put in the correct suffixes.");

// The window's own button of each of its exercises.
const char* ownButton(ExerciseId id) {
    switch (id) {
    case ExerciseId::Ex1a:
        return "Command10";
    case ExerciseId::Ex1b:
        return "Command5";
    case ExerciseId::Ex1c:
        return "Command13";
    case ExerciseId::Ex2:
        return "Command16";
    default:
        return nullptr;
    }
}

std::vector<ControlDef> ex07d1Controls() {
    std::vector<ControlDef> defs = runButtons(1095);
    std::vector<ControlDef> goTo = goToButtons({"Command10", "Command5", "Command13", "Command16",
                                                "Command7", "Command15", "Command8", "Command14"});
    // 3&a lies under 1&c, which takes the clicks; the keyboard reaches both.
    goTo.insert(goTo.begin() + 2, exerciseButton("Command6", "3&a", 8040, 0));
    const ControlDef designed[] = {
        {.name = "Label4",
         .kind = ControlKind::Label,
         .caption = QStringLiteral("Go to exercise:"),
         .rect = {4680, 120, 2055, 375},
         .font = ArialFont,
         .align = Align::Centre},
        {.name = "Label7",
         .kind = ControlKind::Label,
         .rect = {120, 600, 375, 375},
         .font = ArialFont},
        {.name = "Label2",
         .kind = ControlKind::Label,
         .caption = Instruction,
         .rect = {600, 600, 4095, 375},
         .font = ArialFont},
        {.name = "Text3",
         .kind = ControlKind::LogBox,
         .rect = {240, 1080, 8655, 2535},
         .font = SerifFont,
         .locked = true},
        {.name = "Label8",
         .kind = ControlKind::Label,
         .rect = {2880, 3720, 2655, 375},
         .font = {"MS Sans Serif", 12, true}},
        {.name = "Label5",
         .kind = ControlKind::Label,
         .caption = QStringLiteral(" If you want to practise with an extended variant  of this "
                                   "exercise, click the \"Plus\" button:"),
         .rect = {6120, 3720, 3015, 1095},
         .font = ButtonFont,
         .back = InvitationBack,
         .align = Align::Centre,
         .border = Border::Single},
        // Load gives the hint its colours.
        {.name = "Label3",
         .kind = ControlKind::Label,
         .rect = {480, 4200, 2175, 495},
         .font = {"MS Sans Serif", 13.5, true},
         .visible = false,
         .align = Align::Centre,
         .border = Border::Single,
         .opaque = true},
        {.name = "Text1",
         .kind = ControlKind::TextBox,
         .rect = {2880, 4200, 3015, 495},
         .font = SerifFont,
         .fore = Black},
        {.name = "Command2",
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Next"),
         .rect = {3840, 4800, 1215, 495},
         .font = ButtonFont,
         .enabled = false},
        {.name = "Command9",
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Plus"),
         .rect = {7320, 4800, 735, 495},
         .font = ButtonFont},
        {.name = "Command11",
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Char"),
         .rect = {120, 5280, 735, 495},
         .font = ButtonFont},
        {.name = "Label6",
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
    {"Command7", Windows::Ex07d3},
    {"Command15", Windows::Ex07d4, {.exercise = ExerciseId::Ex4, .colonHeading = true}},
    {"Command8", Windows::Ex07d4, {.exercise = ExerciseId::Ex5}},
    {"Command14", Windows::Ex07d6},
    {"Command3", Windows::Alap, {.returning = true}},
};

} // namespace

Ex07d1::Ex07d1(WindowRegistry& registry, const QString& name, Fields& run)
    : ExerciseWindow(registry, name, run), run_(run) {
    setClientSize(9210, 5880);
    setFont(ButtonFont.toFont());
    setClientColour(bgrColour(WindowBack));
    buildControls(ex07d1Controls());
    buildMenus(QStringLiteral("&How to..."),
               QStringLiteral("Click the \"Start\" button and put your solution in the gap. "
                              "Then press the \"Enter\" key. Go on."),
               true);

    auto onClick = [this](const char* button, auto handler) {
        connect(control<QPushButton>(button), &QPushButton::clicked, this, handler);
    };
    onClick("Command1", [this] { Start(); });
    onClick("Command2", [this] { Guarded([this] { CheckAnswer(); }); });
    onClick("Command4", [this] { Solution(); });
    onClick("Command9", [this] { Plus(); });
    onClick("Command6", [this] { ThreeA(); });
    for (ExerciseId id : SingleGap::Exercises)
        onClick(ownButton(id), [this, id] { GoToExercise(id); });
    connectGoTo(OtherWindows);
    connectCharButton("Command11", "Label6", "Text1");

    connectAnswerField(control("Text1"), true);
    auto* log = control<TextBox>("Text3");
    connect(log, &TextBox::textChanged, this, [log] { CaretToEnd(log); });

    chainTabOrder(controls(),
                  {"Command1", "Text1", "Command2", "Command3", "Command4", "Command5", "Command6",
                   "Command7", "Command8", "Command10", "Command9", "Command11", "Text3",
                   "Command14", "Command15", "Command13", "Command16"});
    setDefaultButton(control<QPushButton>("Command2"));

    nameControls({{"Command1", QStringLiteral("Start")},
                  {"Command4", QStringLiteral("Solution")},
                  {"Command3", QStringLiteral("Close")},
                  {"Command10", QStringLiteral("Go to exercise 1a")},
                  {"Command5", QStringLiteral("Go to exercise 1b")},
                  {"Command13", QStringLiteral("Go to exercise 1c")},
                  {"Command6", QStringLiteral("Exercise 3a")},
                  {"Command16", QStringLiteral("Go to exercise 2")},
                  {"Command7", QStringLiteral("Go to exercise 3")},
                  {"Command15", QStringLiteral("Go to exercise 4")},
                  {"Command8", QStringLiteral("Go to exercise 5")},
                  {"Command14", QStringLiteral("Go to exercise 6")},
                  {"Text3", QStringLiteral("Answered words")},
                  {"Text1", QStringLiteral("Answer")},
                  {"Command2", QStringLiteral("Next")},
                  {"Command9", QStringLiteral("Plus")},
                  {"Command11", QStringLiteral("Char")}});
    addLearnerAids("Label6");
}

void Ex07d1::showRun() {
    const bool going = run_.state() == RunState::Going;
    auto* start = control<QPushButton>("Command1");
    start->setText(run_.startReadsRestart() ? RestartCaption : StartCaption);
    start->setEnabled(!going);
    control("Command2")->setEnabled(going);
    control("Command4")->setEnabled(run_.solutionEnabled());
    control("Label5")->setVisible(run_.plusShown());
    auto* plus = control("Command9");
    plus->setVisible(run_.plusShown());
    plus->setEnabled(run_.plusEnabled());
}

void Ex07d1::showItem() {
    Guarded([this] {
        const QString& prompt = run_.prompt();
        setText("Text1", SingleGap::gapText(prompt));
        setText("Label8", SingleGap::promptLabelText(prompt));
        const Exercise* ex = run_.exercise();
        itemDescription_ =
            QStringLiteral("Hint: %1. Word: %2").arg(ex ? ex->hint : QString(), prompt);
        control("Text1")->setAccessibleDescription(itemDescription_);
    });
}

void Ex07d1::describeState() {
    const RunStatus now = run_.status();
    const Meaning* meaning = now.state == RunState::Going ? meaningOf(now.currentKey) : nullptr;
    const QString word = meaning ? meaning->prompt : QString();
    showMeaningOn(control("Label8"), word);
    QWidget* gap = control("Text1");
    replaceToolTip(gap, word.isEmpty() ? QString() : meaningTip(word));
    if (!itemDescription_.isEmpty())
        gap->setAccessibleDescription(withMeaning(itemDescription_, word));
}

void Ex07d1::enterExercise(std::optional<ExerciseId> exercise) {
    run_.load(exercise);
}

void Ex07d1::onLoad() {
    CenterForm(this);
    ToggleOnTop(this, onTopItem());
    InitGapColours();
    ComposeTitle();
    setText("Label2", Instruction);
    StyleControl(control("Label3"), QString(), LockedAdverbialColour, bgrColour(White));
    showRun();
}

void Ex07d1::onUnload() {
    run_.unload();
}

void Ex07d1::prepareEntry(const Entry& entry) {
    const Exercise* ex = run_.content().exercise(entry.exercise);
    if (!ex) return;
    control(ownButton(ex->id))->setEnabled(false);
    setText("Label7", ex->label);
    auto* hint = control("Label3");
    hint->setVisible(true);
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

void Ex07d1::ComposeTitle() {
    const Exercise* ex = run_.exercise();
    setWindowTitle(AppTitle(ex ? ex->titleSuffix : QString()));
}

void Ex07d1::Start() {
    Guarded([this] {
        if (run_.start(registry().random(), itemsComingBack())) showStarted();
    });
}

bool Ex07d1::practiseAgain(const QStringList& keys) {
    bool begun = false;
    Guarded([this, &keys, &begun] {
        begun = run_.startReview(keys, registry().random());
        if (begun) showStarted();
    });
    return begun;
}

QStringList Ex07d1::waitingKeys(const PracticeLog& log) const {
    const std::optional<ExerciseId> exercise = run_.exerciseId();
    return exercise ? log.comingBack(*exercise, run_.allCandidates()) : QStringList();
}

void Ex07d1::showStarted() {
    Guarded([this] {
        setText("Text3", QString());
        const Exercise* ex = run_.exercise();
        setText("Label7", ex->label);
        auto* hint = control("Label3");
        hint->setVisible(true);
        setControlText(hint, ex->hint);
        showItem();
        showRun();
        control("Text1")->setFocus();
    });
}

QStringList Ex07d1::itemsComingBack() const {
    const PracticeLog* log = registry().practice;
    const std::optional<ExerciseId> exercise = run_.exerciseId();
    if (!log || !registry().options.rememberPractice || !exercise) return {};
    return log->comingBack(*exercise, run_.candidates());
}

void Ex07d1::CheckAnswer() {
    // What looks like the answer is read as the answer, and the gap shows it so.
    const QString typed = controlText(control("Text1"));
    if (const QString normal = normaliseAnswer(typed); normal != typed) setText("Text1", normal);
    const SingleGap::Answered answered =
        run_.check(controlText(control("Text1")), registry().random());
    const bool drawn = answered.result.outcome == Outcome::Accepted;
    settleAnswer(
        answered.result,
        {.afterWrong = {},
         .showAccepted = [this, &answered, drawn] { AcceptAnswer(answered.logEntry, drawn); },
         .showComplete =
             [this] {
                 Guarded([this] {
                     showRun();
                     control("Command1")->setFocus();
                 });
             }});
}

void Ex07d1::AcceptAnswer(const QString& entry, bool drawn) {
    Guarded([this, &entry, drawn] {
        // The hint was about the answer just accepted, even when the same item is drawn
        // again at once.
        clearHint();
        control<TextBox>("Text3")->appendText(entry);
        setText("Text1", QString());
        setText("Label8", QString());
        control("Text1")->setFocus();
        if (drawn) showItem();
    });
}

void Ex07d1::Solution() {
    if (!run_.solutionEnabled()) return;
    showMessage(MessageIcon::Exclamation, solutionText(run_.Expected()));
}

void Ex07d1::Plus() {
    run_.choosePlus();
    recordRun(false);
    ResetExercise();
    control("Command1")->setFocus();
}

void Ex07d1::ResetExercise() {
    Guarded([this] {
        showRun();
        control("Label3")->hide();
        setText("Text1", QString());
        setText("Label8", QString());
        setText("Text3", QString());
    });
}

void Ex07d1::EnableSwitchButtons() {
    for (ExerciseId id : SingleGap::Exercises)
        control(ownButton(id))->setEnabled(true);
}

void Ex07d1::GoToExercise(ExerciseId id) {
    run_.switchTo(id);
    recordRun(false);
    const Exercise* ex = run_.exercise();
    EnableSwitchButtons();
    ComposeTitle();
    ResetExercise();
    setText("Label7", ex->label);
    auto* hint = control("Label3");
    hint->setVisible(true);
    StyleControl(hint, ex->hint, LockedAdverbialColour, bgrColour(White));
    control(ownButton(id))->setEnabled(false);
}

void Ex07d1::ThreeA() {
    const SingleGap::ThreeA& threeA = run_.content().threeA;
    EnableSwitchButtons();
    run_.chooseThreeA();
    recordRun(false);
    ResetExercise();
    setText("Label7", threeA.label);
    StyleControl(control("Label3"), threeA.hint, LockedObjectColour, bgrColour(White));
    control("Command6")->setEnabled(false);
}
