// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, handlers and run states of the sentence-list window.
#include "exercises/sentence_list/window/sentence_list_window.h"

#include "core/answer_check.h"
#include "core/guard.h"
#include "core/key_mapping.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/picture.h"
#include "widgets/text_helpers.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>
#include <iterator>

using namespace Common;

namespace {

// The controls, by the names the window's design gives them.
namespace Control {
// Builds the window for exercises 4 and 5 and hands what the learner does to the run, fields_,
// which decides on draws, answers and button states. A click reaches a handler, the handler calls
// the run, and showButtons() and PresentItem() then copy the run's new state to the controls.
// Controls are looked up by the names below, so the definitions and the lookups must share them.
// The run is held by reference and outlives a load of the window, which is why loading refills its
// answers and unloading closes it.
constexpr const char* Start = "Command1";
constexpr const char* Solution = "Command8";
constexpr const char* Close = "Command3";
constexpr const char* GoTo1a = "Command10";
constexpr const char* GoTo1b = "Command5";
constexpr const char* GoTo1c = "Command6";
constexpr const char* GoTo2 = "Command7";
constexpr const char* GoTo3 = "Command11";
// Exercises 4 and 5 live in this window, so these two buttons switch the run instead of opening
// another window and are missing from OtherWindows.
constexpr const char* GoTo4 = "Command12";
constexpr const char* GoTo5 = "Command13";
constexpr const char* GoTo6 = "Command14";
constexpr const char* Heading = "Label2";
constexpr const char* List = "Text4"; // the answered sentences
constexpr const char* Hint = "Label3";
constexpr const char* Before = "Text2";
constexpr const char* Answer = "Text1"; // the gap
constexpr const char* After = "Text3";
constexpr const char* Next = "Command2";
constexpr const char* PlusInvitation = "Label1";
constexpr const char* Plus = "Plus";
constexpr const char* Char = "Command9";
constexpr const char* KeyLegend = "Label5";
// The person pictograms, from the first person singular on.
constexpr const char* PersonPictures[] = {"Image1", "Image2", "Image3",
                                          "Image4", "Image5", "Image6"};
// The loops over the pictures count up to PictureCount and index this array, so a name too few
// must stop the build.
static_assert(std::size(PersonPictures) == std::size_t(SentenceList::PictureCount));
} // namespace Control

constexpr int ClientWidth = 9210;
constexpr int DesignedClientHeight = 5880;
// The colours are written with blue in the high byte and red in the low one, as bgrColour() takes
// them: 0xC0FFFF is full red and green with some blue less, a light yellow.
constexpr std::uint32_t WindowBack = 0x808000;
constexpr std::uint32_t ListBack = 0xC0FFC0;
constexpr std::uint32_t LightYellow = 0xC0FFFF;
constexpr std::uint32_t DarkBlue = 0x400000;

constexpr FontDef SerifFont{"MS Serif", 12, true};

const QString StartAfterSwitchCaption = QStringLiteral("&Start&");
constexpr ExerciseId Exercise4 = ExerciseId::Ex4;
constexpr ExerciseId Exercise5 = ExerciseId::Ex5;

// The six pictogram places share the row under the sentence.
ControlDef personPicture(int number, int left, int width) {
    // The name is left null here; ex07d4Controls() must set it before the definition is used.
    return {.name = nullptr,
            .kind = ControlKind::Picture,
            .rect = {left, 4320, width, 645},
            .visible = false,
            .border = Border::Single,
            .picture = SentenceList::pictureOf(number)};
}

std::vector<ControlDef> ex07d4Controls() {
    // The shared run buttons come first, and the list below adds what is particular to this
    // window.
    std::vector<ControlDef> defs = runButtons(1215, Control::Solution);
    const ControlDef designed[] = {
        {.name = "Label4",
         .kind = ControlKind::Label,
         .caption = QStringLiteral("Go to exercise:"),
         .rect = {4920, 120, 2055, 375},
         .font = ArialFont,
         .fore = White,
         .align = Align::Centre},
        {.name = Control::Heading,
         .kind = ControlKind::Label,
         .rect = {240, 600, 4215, 375},
         .font = ArialFont,
         .fore = White},
        {.name = Control::List,
         .kind = ControlKind::LogBox,
         .rect = {240, 960, 8775, 2415},
         .font = SerifFont,
         .back = ListBack,
         .align = Align::Centre},
        {.name = Control::Hint,
         .kind = ControlKind::Label,
         .rect = {3120, 3480, 3135, 375},
         .font = SerifFont,
         .fore = White,
         .align = Align::Centre},
        {.name = Control::Before,
         .kind = ControlKind::GapBox,
         .rect = {0, 3840, 2895, 405},
         .font = SerifFont,
         .back = White,
         .align = Align::Right},
        {.name = Control::Answer,
         .kind = ControlKind::GapBox,
         .rect = {2880, 3840, 3135, 405},
         .font = SerifFont,
         .back = White,
         .fore = Black,
         .align = Align::Centre},
        {.name = Control::After,
         .kind = ControlKind::GapBox,
         .rect = {6000, 3840, 3255, 405},
         .font = SerifFont,
         .back = White,
         .locked = true},
        {.name = Control::Next,
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Next"),
         .rect = {4200, 4320, 1215, 495},
         .font = ButtonFont,
         .enabled = false},
        {.name = Control::PlusInvitation,
         .kind = ControlKind::Label,
         .caption = QStringLiteral("If you want to practise with an extended variant of the "
                                   "selected exercise, click the \"Plus\" button."),
         .rect = {3120, 4920, 5055, 615},
         .font = ButtonFont,
         .back = DarkBlue,
         .fore = LightYellow,
         .align = Align::Centre,
         .border = Border::Single},
        {.name = Control::Plus,
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Plus"),
         .rect = {8160, 4920, 975, 495},
         .font = ButtonFont},
        {.name = Control::Char,
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Char"),
         .rect = {120, 5400, 855, 495},
         .font = ButtonFont},
        {.name = Control::KeyLegend,
         .kind = ControlKind::Label,
         .caption = keyLegendText(false),
         .rect = {960, 5520, 8175, 375},
         .font = SerifFont,
         .back = White,
         .visible = false,
         .align = Align::Centre,
         .border = Border::Single},
    };
    defs.insert(defs.end(), std::begin(designed), std::end(designed));
    for (const ControlDef& button :
         goToButtons({Control::GoTo1a, Control::GoTo1b, Control::GoTo1c, Control::GoTo2,
                      Control::GoTo3, Control::GoTo4, Control::GoTo5, Control::GoTo6}))
        defs.push_back(button);
    // The places overlap, as 120 + 630 reaches past 600, so PresentItem() hides every picture
    // before it shows one.
    const struct {
        int left;
        int width;
    } pictures[] = {{120, 630}, {600, 630}, {1080, 630}, {1560, 630}, {2040, 525}, {2400, 630}};
    for (int i = 0; i < SentenceList::PictureCount; ++i) {
        // Picture files count from 1 and the name array from 0: i = 0 gives person1.svg under the
        // name "Image1".
        ControlDef picture = personPicture(i + 1, pictures[i].left, pictures[i].width);
        picture.name = Control::PersonPictures[i];
        defs.push_back(picture);
    }
    return defs;
}

// The client height that holds every control whole: the Char button and the legend
// reach below the designed height, where the status bar would cut them.
int heightHoldingAll(const std::vector<ControlDef>& defs) {
    // The designed height is the minimum. The Char button ends at 5400 + 495 = 5895 and the legend
    // at 5520 + 375 = 5895, both past 5880, so the window grows to 5895.
    int height = DesignedClientHeight;
    for (const ControlDef& d : defs)
        height = std::max(height, d.rect.top + d.rect.height);
    return height;
}

// The order must follow Control::PersonPictures, since the constructor reads both with the same
// index. PersonTips below depends on the same order.
const QString PersonNames[] = {
    QStringLiteral("Person: I (én)"),       QStringLiteral("Person: you (te)"),
    QStringLiteral("Person: he or she"),    QStringLiteral("Person: we (mi)"),
    QStringLiteral("Person: you all (ti)"), QStringLiteral("Person: they (ők)")};
// What each pictogram stands for, and what the prompt over the gap is.
const QString PersonTips[] = {QStringLiteral("én (I)"),
                              QStringLiteral("te (you, one person)"),
                              QStringLiteral("ő (he, she)"),
                              QStringLiteral("mi (we)"),
                              QStringLiteral("ti (you, more than one person)"),
                              QStringLiteral("ők (they)")};
const QString PromptStylesTip =
    QStringLiteral("Over the gap: the word to change, as the dictionary gives it.\nWritten "
                   "\"x...\" or \"(x)\", it means the same: type the form that fits the "
                   "sentence.");

// How this window's buttons to the single-gap window have it show its suffix hint.
constexpr HintLook SingleGapHint = HintLook::BackColoured;

// The buttons that close this window and open another one.
const GoTo OtherWindows[] = {
    {Control::GoTo1a, Windows::Ex07d1, {.exercise = ExerciseId::Ex1a, .hint = SingleGapHint}},
    {Control::GoTo1b, Windows::Ex07d1, {.exercise = ExerciseId::Ex1b, .hint = SingleGapHint}},
    {Control::GoTo1c, Windows::Ex07d1, {.exercise = ExerciseId::Ex1c, .hint = SingleGapHint}},
    {Control::GoTo2, Windows::Ex07d1, {.exercise = ExerciseId::Ex2, .hint = SingleGapHint}},
    {Control::GoTo3, Windows::Ex07d3},
    {Control::GoTo6, Windows::Ex07d6},
    {Control::Close, Windows::Alap, {.returning = true}},
};

} // namespace

Ex07d4::Ex07d4(WindowRegistry& registry, const QString& name, Fields& fields)
    : ExerciseWindow(registry, name, fields), fields_(fields) {
    // The height and the controls come from this one list, so a control moved further down also
    // makes the window taller.
    const std::vector<ControlDef> defs = ex07d4Controls();
    setClientSize(ClientWidth, heightHoldingAll(defs));
    setFont(ButtonFont.toFont());
    setClientColour(bgrColour(WindowBack));
    // Everything after this looks controls up by name, so they have to be built before the
    // connections, the tab order and the accessible names.
    buildControls(defs);
    buildMenus(QStringLiteral("&How to"),
               QStringLiteral("Click the \"Start\" button and put your solution in the gap. Then "
                              "click on the \"Next\" button or press the \"Enter\" key. Go on."),
               true);
    // The learner can type straight away once the instructions have been read.
    setAfterHowTo([this] { control(Control::Answer)->setFocus(); });

    // Passing this as the context object makes Qt drop the connection when the window is
    // destroyed.
    auto onClick = [this](const char* button, auto handler) {
        connect(control<QPushButton>(button), &QPushButton::clicked, this, handler);
    };
    onClick(Control::Start, [this] { Start(); });
    onClick(Control::Next, [this] { CheckAnswer(); });
    onClick(Control::Solution, [this] { Solution(); });
    onClick(Control::Plus, [this] { Plus(); });
    onClick(Control::GoTo4, [this] { SwitchExercise(Exercise4); });
    onClick(Control::GoTo5, [this] { SwitchExercise(Exercise5); });
    connectGoTo(OtherWindows);
    connectCharButton(Control::Char, Control::KeyLegend);

    // The gap turns its text black, then puts the caret at the end.
    auto* gap = control<GapBox>(Control::Answer);
    connect(gap, &GapBox::gotFocus, this, [gap] { setForeColour(gap, bgrColour(Black)); });
    // Qt runs the slots of one signal in the order they were connected, so this call has to follow
    // the colour handler to keep the order described above.
    connectAnswerField(gap, false);
    auto* before = control<GapBox>(Control::Before);
    connect(before, &GapBox::gotFocus, this, [before] { CaretToEnd(before); });
    auto* list = control<TextBox>(Control::List);
    // Any change to the list moves the caret to its end, so it follows the newest sentence; a
    // learner's own edit does the same.
    connect(list, &TextBox::textChanged, this, [list] { CaretToEnd(list); });

    // The tab order is spelled out because it differs from the order of the definitions: the gap
    // leads straight to Next, so an answer can be typed and confirmed in sequence.
    chainTabOrder(controls(),
                  {Control::Start, Control::Before, Control::Answer, Control::Next, Control::Close,
                   Control::GoTo1b, Control::GoTo1c, Control::GoTo2, Control::GoTo1a,
                   Control::After, Control::Plus, Control::Char, Control::Solution, Control::List,
                   Control::GoTo3, Control::GoTo4, Control::GoTo5, Control::GoTo6});

    nameControls({{Control::Start, QStringLiteral("Start")},
                  {Control::Solution, QStringLiteral("Solution")},
                  {Control::Close, QStringLiteral("Close")},
                  {Control::GoTo1a, QStringLiteral("Go to exercise 1a")},
                  {Control::GoTo1b, QStringLiteral("Go to exercise 1b")},
                  {Control::GoTo1c, QStringLiteral("Go to exercise 1c")},
                  {Control::GoTo2, QStringLiteral("Go to exercise 2")},
                  {Control::GoTo3, QStringLiteral("Go to exercise 3")},
                  {Control::GoTo4, QStringLiteral("Go to exercise 4")},
                  {Control::GoTo5, QStringLiteral("Go to exercise 5")},
                  {Control::GoTo6, QStringLiteral("Go to exercise 6")},
                  {Control::List, QStringLiteral("Answered sentences")},
                  {Control::Before, QStringLiteral("Sentence before the gap")},
                  {Control::Answer, QStringLiteral("Answer")},
                  {Control::After, QStringLiteral("Sentence after the gap")},
                  {Control::Next, QStringLiteral("Next")},
                  {Control::Plus, QStringLiteral("Plus")},
                  {Control::Char, QStringLiteral("Char")}});
    // A picture has no caption for a screen reader to speak, so it gets the person it shows as its
    // name.
    for (int i = 0; i < SentenceList::PictureCount; ++i)
        control(Control::PersonPictures[i])->setAccessibleName(PersonNames[i]);
    addLearnerAids(Control::KeyLegend);
}

// ComposeTitle() and prepareEntry() read the exercise stored here, so it has to be set before they
// run.
void Ex07d4::enterExercise(std::optional<ExerciseId> exercise) {
    fields_.enter(exercise);
}

void Ex07d4::onLoad() {
    CenterForm(this);
    ToggleOnTop(this, onTopItem());
    // A run broken off by closing the window leaves its accepted answers blanked; they are
    // restored here.
    fields_.LoadItemBanks();
    ComposeTitle();
    showButtons();
}

void Ex07d4::onUnload() {
    // Without this the run, which outlives the window, would still count as going at the next
    // load.
    fields_.close();
}

void Ex07d4::prepareEntry(const Entry& entry) {
    // The button of the exercise on show is disabled, so a click cannot restart the exercise the
    // learner is already in.
    if (fields_.exercise() == Exercise4) control(Control::GoTo4)->setEnabled(false);
    if (fields_.exercise() == Exercise5) control(Control::GoTo5)->setEnabled(false);
    const SentenceList::Exercise* exercise = fields_.sentences().exercise(fields_.exercise());
    // This replaces the plain heading that ComposeTitle() writes, so it only lasts if it comes
    // after that call.
    if (entry.colonHeading && exercise)
        setText(Control::Heading, SentenceList::colonHeading(exercise->heading));
}

void Ex07d4::ComposeTitle() {
    QString suffix;
    // Without a known exercise the heading stays as it is and the title gets an empty suffix.
    if (const SentenceList::Exercise* exercise = fields_.sentences().exercise(fields_.exercise())) {
        setText(Control::Heading, exercise->heading);
        suffix = exercise->titleSuffix;
    }
    setWindowTitle(AppTitle(suffix));
}

void Ex07d4::Start() {
    // Read before the run starts, because starting changes the state and a restart could then no
    // longer be told from a first start.
    const bool restart = fields_.state() == RunState::Complete;
    bool started = false;
    // The flag turns true only when the run reports success. If the guarded call breaks off, it
    // stays false and the display is left alone.
    Guarded([this, &started] {
        started = fields_.start(registry().random(),
                                comingBackAmong(fields_.exercise(), fields_.candidates()));
    });
    if (started) showStarted(restart);
}

// Takes the same path as Start() with the sentences given by the caller. When the exercise holds
// none of the keys, the display and a run still going stay untouched.
bool Ex07d4::practiseAgain(const QStringList& keys) {
    const bool restart = fields_.state() == RunState::Complete;
    bool begun = false;
    Guarded([this, &keys, &begun] { begun = fields_.startReview(keys); });
    if (begun) showStarted(restart);
    return begun;
}

QStringList Ex07d4::waitingKeys(const PracticeLog& log) const {
    const std::optional<ExerciseId> exercise = fields_.exercise();
    // This asks about all items of the exercise, Plus ones included, whereas Start() asks only
    // about those of the chosen variant.
    return exercise ? log.comingBack(*exercise, fields_.allCandidates()) : QStringList();
}

void Ex07d4::showStarted(bool restart) {
    // With Next as the default button the Enter key confirms the answer; AcceptAnswer() takes this
    // back after the last item.
    setDefaultButton(control<QPushButton>(Control::Next));
    // Only a completed run has its list cleared here. A review begun in the middle of a run goes
    // on adding to the lines already there.
    if (restart) setText(Control::List, QString());
    if (fields_.RangeMode() == SentenceList::Exercise5PlusMode)
        setBackColour(control(Control::Answer), bgrColour(LightYellow));
    PresentItem();
    showButtons();
}

// The run changes its flags without telling the window, so this has to be called after each step
// that may alter them.
void Ex07d4::showButtons() {
    auto* start = control<QPushButton>(Control::Start);
    switch (fields_.startCaption()) {
    case SentenceList::Run::StartCaption::Start:
        start->setText(StartCaption);
        break;
    case SentenceList::Run::StartCaption::Restart:
        start->setText(RestartCaption);
        break;
    case SentenceList::Run::StartCaption::AfterSwitch:
        start->setText(StartAfterSwitchCaption);
        break;
    }
    start->setEnabled(fields_.startEnabled());
    // Next and Solution share one flag, since both need an item that is still to be answered.
    control(Control::Next)->setEnabled(fields_.answerEnabled());
    control(Control::Solution)->setEnabled(fields_.answerEnabled());
    control(Control::Plus)->setEnabled(fields_.plusEnabled());
}

void Ex07d4::PresentItem() {
    const SentenceList::Item& item = fields_.itemOnShow();
    setText(Control::Before, item.before);
    setText(Control::Answer, item.preset);
    setText(Control::After, SentenceList::afterFieldText(item.after));
    setText(Control::Hint, SentenceList::hintLabelText(item.hint));
    auto* gap = control(Control::Answer);
    // Kept in a member because describeState() later adds the meaning to it; the description on
    // the control itself may already be extended.
    itemDescription_ =
        QStringLiteral("Hint: %1. Sentence: %2 … %3").arg(item.hint, item.before, item.after);
    gap->setAccessibleDescription(itemDescription_);
    // The caret goes behind the preset text, so typing continues it.
    CaretToEnd(gap);
    gap->setFocus();
    // The picture of the previous item may still be visible, and an item without a picture shows
    // none.
    hidePictures();
    // Pictures count from 1 and 0 means none. The test keeps the index inside the array: picture 3
    // reads index 2.
    if (item.picture >= 1 && item.picture <= SentenceList::PictureCount)
        control(Control::PersonPictures[item.picture - 1])->show();
}

void Ex07d4::CheckAnswer() {
    Guarded([this] {
        QWidget* gap = control(Control::Answer);
        // What looks like the answer is read as the answer, and the gap shows it so.
        if (const QString normal = normaliseAnswer(controlText(gap)); normal != controlText(gap))
            setControlText(gap, normal);
        // This edits the control itself, so check() below has to read the gap again and not an
        // earlier copy of its text.
        CollapseDoubleSpaces(gap);
        // An accepted answer makes check() move on to the next item, so the index of the answered
        // one is saved first for the list.
        const int answered = fields_.CurrentItem();
        // A QPointer becomes null when its widget is destroyed, so the callback below can test
        // whether there is still something to give the focus back to.
        QPointer<QWidget> focused = QApplication::focusWidget();
        const CheckResult result = fields_.check(controlText(gap), registry().random());
        const bool last = result.outcome == CheckResult::Outcome::Finished;
        // The run has already moved on when these callbacks are called, so they work from the
        // captured index and flag instead of asking the run.
        settleAnswer(result,
                     {.afterWrong =
                          [this, focused] {
                              if (focused && focused->window() == this) focused->setFocus();
                          },
                      .showAccepted = [this, answered, last] { AcceptAnswer(answered, last); },
                      .showComplete = [this] { Accomplished(); }});
    });
}

// The answered sentence joins the list; the run has drawn the next one, or it is over and
// the learner hears so before the box.
void Ex07d4::AcceptAnswer(int answered, bool last) {
    Guarded([this, answered, last] {
        // Looked up by the saved index, because itemOnShow() may already be the next sentence. The
        // bank's own answer is still there; the run blanks only its copy.
        const SentenceList::Item& item = fields_.sentences().item(answered);
        auto* list = control<TextBox>(Control::List);
        QString line = SentenceList::loggedSentence(item.before, item.answer, item.after);
        // The list box writes its line breaks as new lines. The line goes after whatever
        // the list holds, the learner's own edits included, without reading it back.
        line.replace(CrLf, QStringLiteral("\n"));
        // A separate cursor appends without replacing text the learner may have selected in the
        // list.
        QTextCursor end(list->document());
        end.movePosition(QTextCursor::End);
        end.insertText(line);
        emptySentence();
        // Between two items the button states stay the same, so only the last answer goes on to
        // showButtons().
        if (!last) {
            PresentItem();
            return;
        }
        registry().feedback().beep();
        // No item is left to confirm, so Enter must no longer press Next.
        setDefaultButton(nullptr);
        // Next and Solution go off here; Start stays disabled until Accomplished() offers the
        // restart.
        showButtons();
    });
}

// After the accomplished message: the list and the last picture stay.
void Ex07d4::Accomplished() {
    Guarded([this] {
        fields_.offerRestart();
        // Start has to be enabled before the last line of this block, since Qt gives no focus to a
        // disabled button.
        showButtons();
        emptySentence();
        control(Control::Start)->setFocus();
    });
}

void Ex07d4::Solution() {
    // Telling the answer does not change the run: the item stays on show and still has to be
    // typed.
    showMessage(MessageIcon::Information, solutionText(fields_.solution()));
    control(Control::Answer)->setFocus();
}

void Ex07d4::Plus() {
    // This only marks the next run; the range is chosen when that run starts.
    fields_.choosePlus();
    // The pictograms of the singular persons go; those of the plural stay.
    for (int person = 0; person < 3; ++person)
        control(Control::PersonPictures[person])->hide();
    control(Control::PlusInvitation)->hide();
}

// A switch ends the run going: its item can no longer be answered or shown.
void Ex07d4::SwitchExercise(ExerciseId exercise) {
    const bool endedRun = fields_.switchTo(exercise);
    // Comes after switchTo(), which has already abandoned the run, so it is recorded as
    // unfinished.
    recordRun(false);
    ResetExercise();
    // ResetExercise() does not clear the hint or the gap's description, so a sentence that was on
    // show needs this call as well.
    if (endedRun) emptySentence();
    ComposeTitle();
    EnableGoToButtons();
    // EnableGoToButtons() has just enabled both buttons, so the one of the current exercise must
    // be disabled afterwards.
    control(exercise == Exercise4 ? Control::GoTo4 : Control::GoTo5)->setEnabled(false);
    // ComposeTitle() has written the normal heading; the one used after a switch has to be set
    // later to replace it.
    if (const SentenceList::Exercise* shown = fields_.sentences().exercise(exercise))
        setText(Control::Heading, shown->switchedHeading);
}

// Unlike emptySentence(), this also clears the list, because its sentences belong to the exercise
// being left.
void Ex07d4::ResetExercise() {
    for (const char* name : {Control::List, Control::Answer, Control::Before, Control::After})
        setText(name, QString());
    showButtons();
    hidePictures();
}

void Ex07d4::EnableGoToButtons() {
    control(Control::GoTo4)->setEnabled(true);
    control(Control::GoTo5)->setEnabled(true);
    // The buttons to windows that are not part of the program stay disabled.
    for (const GoTo& row : OtherWindows)
        control(row.button)->setEnabled(registry().has(row.target));
}

void Ex07d4::emptySentence() {
    for (const char* name : {Control::Answer, Control::Before, Control::After, Control::Hint})
        setText(name, QString());
    // Left in place, the old description would be put back on the empty gap by describeState().
    itemDescription_.clear();
    control(Control::Answer)->setAccessibleDescription(QString());
}

void Ex07d4::describeState() {
    // A null pointer means that no meanings are shown. The texts are then set to empty ones, which
    // removes those of an earlier call.
    const bool shown = registry().shownMeanings() != nullptr;
    for (int i = 0; i < SentenceList::PictureCount; ++i) {
        QWidget* picture = control(Control::PersonPictures[i]);
        replaceToolTip(picture, shown ? PersonTips[i] : QString());
        picture->setAccessibleDescription(shown ? PersonTips[i] : QString());
    }
    // The tip on the prompt needs both conditions, meanings switched on and an item on show, since
    // the hint is empty between runs.
    const bool going = fields_.isGoing();
    QWidget* hint = control(Control::Hint);
    replaceToolTip(hint, shown && going ? PromptStylesTip : QString());
    hint->setAccessibleDescription(shown && going ? PromptStylesTip : QString());

    // Outside a run there is no key to look up. A missing meaning gives an empty sentence, and the
    // calls below are made with it all the same, so no earlier meaning lingers.
    const Meaning* meaning = going ? meaningOf(fields_.currentKey()) : nullptr;
    const QString sentence = meaning ? meaning->prompt : QString();
    // Both parts around the gap get the meaning of the whole sentence, so it can be found on
    // either side.
    showMeaningOn(control(Control::Before), sentence);
    showMeaningOn(control(Control::After), sentence);
    QWidget* gap = control(Control::Answer);
    replaceToolTip(gap, sentence.isEmpty() ? QString() : meaningTip(sentence));
    // Built from the stored description each time, so repeated calls do not append the meaning
    // twice; with no sentence on show the description is left empty.
    if (!itemDescription_.isEmpty())
        gap->setAccessibleDescription(withMeaning(itemDescription_, sentence));
}

void Ex07d4::hidePictures() {
    for (const char* name : Control::PersonPictures)
        control(name)->hide();
}
