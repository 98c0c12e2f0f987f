// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, handlers and run states of the sentence-list window.
#include "exercises/sentence_list/ex07d4.h"

#include "common/answer_check.h"
#include "common/colours.h"
#include "common/control_access.h"
#include "common/globals.h"
#include "common/guard.h"
#include "common/key_mapping.h"
#include "common/picture.h"
#include "common/text_helpers.h"
#include "common/window_helpers.h"
#include "common/window_names.h"
#include "common/window_registry.h"

#include <QApplication>
#include <QPushButton>

using namespace Common;
using SentenceList::Range;

namespace {

// These values carry blue in the high byte and red in the low byte, and bgrColour turns them into
// Qt colours. 0xC0FFFF therefore reads as blue C0, green FF, red FF, a light yellow, and 0x400000
// is a pure dark blue. Written in the usual RGB order, they would swap red and blue.
constexpr std::uint32_t WindowBack = 0x808000;
constexpr std::uint32_t ListBack = 0xC0FFC0;
constexpr std::uint32_t LightYellow = 0xC0FFFF;
constexpr std::uint32_t DarkBlue = 0x400000;

constexpr FontDef SerifFont{"MS Serif", 12, true};

const QString StartAfterSwitchCaption = QStringLiteral("&Start&");
const QString ColonHeading = QStringLiteral("4. Put in the missing suffixes:");
constexpr ExerciseId Exercise4 = ExerciseId::Ex4;
constexpr ExerciseId Exercise5 = ExerciseId::Ex5;

// The six pictogram places share the row under the sentence.
ControlDef personPicture(int number, int left, int width) {
    // The name stays null here because ex07d4Controls fills it in before the definition is used.
    // The designated initialisers have to follow the order in which ControlDef declares its
    // members, or C++20 rejects them.
    return {.name = nullptr,
            .kind = ControlKind::Picture,
            .rect = {left, 4320, width, 645},
            .visible = false,
            .border = Border::Single,
            .picture = SentenceList::pictureOf(number)};
}

std::vector<ControlDef> ex07d4Controls() {
    std::vector<ControlDef> defs = runButtons(1215, "Command8");
    // The three gap boxes sit on one row so that they read as a single sentence. Text2 ends at
    // 2895 while Text1 starts at 2880, and Text1 ends at 6015 while Text3 starts at 6000, so
    // neighbours overlap by 15 units and leave no space between them.
    const ControlDef designed[] = {
        {.name = "Label4",
         .kind = ControlKind::Label,
         .caption = QStringLiteral("Go to exercise:"),
         .rect = {4920, 120, 2055, 375},
         .font = ArialFont,
         .fore = White,
         .align = Align::Centre},
        {.name = "Label2",
         .kind = ControlKind::Label,
         .rect = {240, 600, 4215, 375},
         .font = ArialFont,
         .fore = White},
        {.name = "Text4",
         .kind = ControlKind::LogBox,
         .rect = {240, 960, 8775, 2415},
         .font = SerifFont,
         .back = ListBack,
         .align = Align::Centre},
        {.name = "Label3",
         .kind = ControlKind::Label,
         .rect = {3120, 3480, 3135, 375},
         .font = SerifFont,
         .fore = White,
         .align = Align::Centre},
        {.name = "Text2",
         .kind = ControlKind::GapBox,
         .rect = {0, 3840, 2895, 405},
         .font = SerifFont,
         .back = White,
         .align = Align::Right},
        {.name = "Text1",
         .kind = ControlKind::GapBox,
         .rect = {2880, 3840, 3135, 405},
         .font = SerifFont,
         .back = White,
         .fore = Black,
         .align = Align::Centre},
        {.name = "Text3",
         .kind = ControlKind::GapBox,
         .rect = {6000, 3840, 3255, 405},
         .font = SerifFont,
         .back = White,
         .locked = true},
        {.name = "Command2",
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Next"),
         .rect = {4200, 4320, 1215, 495},
         .font = ButtonFont,
         .enabled = false},
        {.name = "Label1",
         .kind = ControlKind::Label,
         .caption = QStringLiteral("If you want to practise with an extended variant of the "
                                   "selected exercise, click the \"Plus\" button."),
         .rect = {3120, 4920, 5055, 615},
         .font = ButtonFont,
         .back = DarkBlue,
         .fore = LightYellow,
         .align = Align::Centre,
         .border = Border::Single},
        {.name = "Plus",
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Plus"),
         .rect = {8160, 4920, 975, 495},
         .font = ButtonFont},
        {.name = "Command9",
         .kind = ControlKind::Button,
         .caption = QStringLiteral("&Char"),
         .rect = {120, 5400, 855, 495},
         .font = ButtonFont},
        {.name = "Label5",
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
         goToButtons({"Command10", "Command5", "Command6", "Command7", "Command11", "Command12",
                      "Command13", "Command14"}))
        defs.push_back(button);
    // The frames overlap: Image1 runs from 120 to 750 and Image2 already starts at 600. That does
    // not show, because PresentItem hides all six before it shows one.
    const struct {
        const char* name;
        int left;
        int width;
    } pictures[] = {{"Image1", 120, 630},  {"Image2", 600, 630},  {"Image3", 1080, 630},
                    {"Image4", 1560, 630}, {"Image5", 2040, 525}, {"Image6", 2400, 630}};
    // The table above needs as many rows as PictureCount, since the loop indexes it directly.
    // Picture numbers start at 1 and the index at 0, hence i + 1.
    for (int i = 0; i < SentenceList::PictureCount; ++i) {
        ControlDef picture = personPicture(i + 1, pictures[i].left, pictures[i].width);
        picture.name = pictures[i].name;
        defs.push_back(picture);
    }
    return defs;
}

// Index n - 1 holds the control for picture number n, and PersonNames follows the same order.
// Reordering one array without the other would give a picture the wrong spoken name.
const char* const PictureNames[] = {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6"};
const QString PersonNames[] = {
    QStringLiteral("Person: I (én)"),       QStringLiteral("Person: you (te)"),
    QStringLiteral("Person: he or she"),    QStringLiteral("Person: we (mi)"),
    QStringLiteral("Person: you all (ti)"), QStringLiteral("Person: they (ők)")};

// The buttons that close this window and open another one.
const GoTo OtherWindows[] = {
    {"Command10", ExerciseId::Ex1a, Windows::Ex07d1, {.exercise = ExerciseId::Ex1a, .hint = HintLook::BackColoured}},
    {"Command5", ExerciseId::Ex1b, Windows::Ex07d1, {.exercise = ExerciseId::Ex1b, .hint = HintLook::BackColoured}},
    {"Command6", ExerciseId::Ex1c, Windows::Ex07d1, {.exercise = ExerciseId::Ex1c, .hint = HintLook::BackColoured}},
    {"Command7", ExerciseId::Ex2, Windows::Ex07d1, {.exercise = ExerciseId::Ex2, .hint = HintLook::BackColoured}},
    {"Command11", std::nullopt, Windows::Ex07d3},
    {"Command14", std::nullopt, Windows::Ex07d6},
    {"Command3", std::nullopt, Windows::Alap, {.returning = true}},
};

} // namespace

// Builds the widgets, then wires them. A run goes from Start through CheckAnswer and AcceptAnswer
// to DrawItem, which either presents another item or ends the run; a wrong answer goes to
// ReportWrong and leaves the item in place.
Ex07d4::Ex07d4(WindowRegistry& registry, const QString& name, Fields& fields)
    : ExerciseWindow(registry, name), fields_(fields) {
    setClientSize(9210, 5880);
    setFont(ButtonFont.toFont());
    setClientColour(bgrColour(WindowBack));
    // Everything below finds widgets by name, so the controls have to exist before the signals,
    // the tab order and the accessible names are set up.
    buildControls(ex07d4Controls());
    buildMenus(QStringLiteral("&How to"),
               QStringLiteral("Click the \"Start\" button and put your solution in the gap. Then "
                              "click on the \"Next\" button or press the \"Enter\" key. Go on."),
               true);
    setAfterHowTo([this] { control("Text1")->setFocus(); });

    // Passing this as the context object makes Qt drop the connections when the window is
    // destroyed, so a handler cannot run on a dead window.
    auto onClick = [this](const char* button, auto handler) {
        connect(control<QPushButton>(button), &QPushButton::clicked, this, handler);
    };
    onClick("Command1", [this] { Start(); });
    onClick("Command2", [this] { CheckAnswer(); });
    onClick("Command8", [this] { Solution(); });
    onClick("Plus", [this] { Plus(); });
    onClick("Command12", [this] { SwitchExercise(Exercise4); });
    onClick("Command13", [this] { SwitchExercise(Exercise5); });
    connectGoTo(OtherWindows);
    connectCharButton("Command9", "Label5");

    // The gap turns its text black, then puts the caret at the end.
    auto* gap = control<GapBox>("Text1");
    connect(gap, &GapBox::gotFocus, this, [gap] { setForeColour(gap, bgrColour(Black)); });
    connectAnswerField(gap, false);
    auto* before = control<GapBox>("Text2");
    connect(before, &GapBox::gotFocus, this, [before] { CaretToEnd(before); });
    auto* list = control<TextBox>("Text4");
    // AcceptAnswer replaces the whole text of the list for each sentence, so the caret is moved to
    // the end after every change to stay with the newest line.
    connect(list, &TextBox::textChanged, this, [list] { CaretToEnd(list); });

    chainTabOrder(controls(),
                  {"Command1", "Text2", "Text1", "Command2", "Command3", "Command5", "Command6",
                   "Command7", "Command10", "Text3", "Plus", "Command9", "Command8", "Text4",
                   "Command11", "Command12", "Command13", "Command14"});

    nameControls({{"Command1", QStringLiteral("Start")},
                  {"Command8", QStringLiteral("Solution")},
                  {"Command3", QStringLiteral("Close")},
                  {"Command10", QStringLiteral("Go to exercise 1a")},
                  {"Command5", QStringLiteral("Go to exercise 1b")},
                  {"Command6", QStringLiteral("Go to exercise 1c")},
                  {"Command7", QStringLiteral("Go to exercise 2")},
                  {"Command11", QStringLiteral("Go to exercise 3")},
                  {"Command12", QStringLiteral("Go to exercise 4")},
                  {"Command13", QStringLiteral("Go to exercise 5")},
                  {"Command14", QStringLiteral("Go to exercise 6")},
                  {"Text4", QStringLiteral("Answered sentences")},
                  {"Text2", QStringLiteral("Sentence before the gap")},
                  {"Text1", QStringLiteral("Answer")},
                  {"Text3", QStringLiteral("Sentence after the gap")},
                  {"Command2", QStringLiteral("Next")},
                  {"Plus", QStringLiteral("Plus")},
                  {"Command9", QStringLiteral("Char")}});
    for (int i = 0; i < SentenceList::PictureCount; ++i)
        control(PictureNames[i])->setAccessibleName(PersonNames[i]);
    addLearnerAids("Label5");
}

// DoneCount includes the item on screen, so the third item of a 50-item range is reported as 3 of
// 50. The running test has to come first: Start leaves the restart caption in place, and a second
// run would otherwise be reported as complete.
RunProgress Ex07d4::progress() const {
    const std::optional<Range> range = SentenceList::rangeOf(fields_.RangeMode);
    if (range && fields_.DoneCount > 0)
        return {RunProgress::State::Running, fields_.DoneCount, range->count()};
    if (controlText(control("Command1")) == RestartCaption) return {RunProgress::State::Complete};
    return {};
}

void Ex07d4::onLoad() {
    CenterForm(this);
    ToggleOnTop(this, onTopItem());
    SentenceList::LoadItemBanks(fields_);
    ComposeTitle();
}

// Clears the range mode and leaves the count, the Plus mode and the answers as they are. Start
// copes with answers used up earlier by refilling the bank.
void Ex07d4::onUnload() {
    fields_.RangeMode = 0;
}

// The disabled state of Command12 or Command13 is more than decoration: Start reads it to learn
// which exercise is selected. Enabling both buttons here would lose that choice.
void Ex07d4::prepareEntry(const Entry& entry) {
    if (entry.exercise == Exercise4) control("Command12")->setEnabled(false);
    if (entry.exercise == Exercise5) control("Command13")->setEnabled(false);
    if (entry.colonHeading) setText("Label2", ColonHeading);
}

// With any other current exercise the heading keeps its text and the title gets an empty suffix.
void Ex07d4::ComposeTitle() {
    QString suffix;
    if (registry().CurrentExercise == Exercise4) {
        setText("Label2", QStringLiteral("4. Put in the missing suffixes."));
        suffix = QStringLiteral(": 4.");
    } else if (registry().CurrentExercise == Exercise5) {
        setText("Label2", QStringLiteral("5. Put in the missing suffixes."));
        suffix = QStringLiteral(": 5.");
    }
    setWindowTitle(ComposeAppTitle(suffix));
}

// Moves the window into its running state: selects the range from the chosen exercise and the Plus
// mode, makes sure the bank is whole, then draws and presents the first item.
void Ex07d4::Start() {
    countRunFromStart();
    auto* next = control<QPushButton>("Command2");
    next->setEnabled(true);
    // As the default button, Next also answers the Enter key, which is what the how-to text
    // promises.
    setDefaultButton(next);
    control("Command8")->setEnabled(true);
    control("Plus")->setEnabled(false);
    auto* start = control<QPushButton>("Command1");
    // The caption doubles as a state flag. DrawItem sets it when a run is finished, so finding it
    // here means that the old answers and the list of sentences have to be reset.
    if (start->text() == RestartCaption) {
        SentenceList::RefillAnswers(fields_);
        setText("Text4", QString());
    }
    const std::optional<int> mode = SentenceList::rangeModeFor(
        !control("Command12")->isEnabled(), !control("Command13")->isEnabled(), fields_.PlusMode);
    if (!mode) return;
    fields_.RangeMode = *mode;
    // The dereference relies on rangeOf knowing every mode that rangeModeFor can return. A new
    // mode has to be added to both.
    const Range range = *SentenceList::rangeOf(fields_.RangeMode);
    // A run after a switch in the middle of another would meet the items answered there:
    // every run starts from a whole bank, as a restarted one does.
    if (SentenceList::hasAnsweredItems(fields_, range)) SentenceList::RefillAnswers(fields_);
    // PresentItem reads CurrentItem, so the draw has to come first.
    DrawFirstItem(range.low, range.high);
    if (fields_.RangeMode == 5) setBackColour(control("Text1"), bgrColour(LightYellow));
    PresentItem();
    // Start stays disabled during the run. DrawItem enables it again at the end, and ResetExercise
    // does so after a switch of exercise.
    start->setEnabled(false);
}

void Ex07d4::DrawFirstItem(int low, int high) {
    Guarded([this, low, high] {
        fields_.CurrentItem = SentenceList::drawFirstItem({low, high}, registry().random());
        // The count starts at 1 because the item just drawn is already counted, before it has been
        // answered. DrawItem depends on this to stop at the right moment.
        fields_.DoneCount = 1;
    });
}

// Presents a further item or, when the range is used up, ends the run. With the range 10 to 12 the
// count is 3: the first item sets DoneCount to 1, two calls raise it to 3, and the third call
// finds 3 < 3 false and goes on to the closing steps.
void Ex07d4::DrawItem(int low, int high) {
    Guarded([this, low, high] {
        const Range range{low, high};
        if (fields_.DoneCount < range.count()) {
            const std::optional<int> item =
                SentenceList::drawItem(fields_.Answers, range, registry().random());
            // If no item could be drawn, control falls through to the closing steps, so the run
            // ends even though the count has not reached its limit.
            if (item) {
                fields_.CurrentItem = *item;
                fields_.DoneCount += 1;
                PresentItem();
                return;
            }
        }
        registry().feedback().beep();
        auto* next = control("Command2");
        setDefaultButton(nullptr);
        next->setEnabled(false);
        control("Command8")->setEnabled(false);
        showMessage(MessageIcon::Exclamation, MsgAccomplished);
        auto* start = control<QPushButton>("Command1");
        start->setEnabled(true);
        // This caption is what Start and progress later look for to recognise a finished run.
        start->setText(RestartCaption);
        control("Plus")->setEnabled(true);
        for (const char* name : {"Text2", "Text1", "Text3", "Label3"})
            setText(name, QString());
        start->setFocus();
        // The answers were blanked one by one during the run, so the bank is restored here.
        // Setting the count to zero lets progress pass its running test and report completion.
        SentenceList::RefillAnswers(fields_);
        fields_.DoneCount = 0;
    });
}

void Ex07d4::PresentItem() {
    const int item = fields_.CurrentItem;
    setText("Text2", fields_.BeforeGap.at(item));
    setText("Text1", fields_.GapPreset.at(item));
    setText("Text3", SentenceList::afterFieldText(fields_.AfterGap.at(item)));
    setText("Label3", SentenceList::hintLabelText(fields_.Hints.at(item)));
    auto* gap = control("Text1");
    // Gives screen readers the hint and the whole sentence with an ellipsis for the gap. The
    // single arg call with three values substitutes them in one pass, so a percent sign inside a
    // sentence is not taken for a placeholder.
    gap->setAccessibleDescription(
        QStringLiteral("Hint: %1. Sentence: %2 … %3")
            .arg(fields_.Hints.at(item), fields_.BeforeGap.at(item), fields_.AfterGap.at(item)));
    // The gap may open with preset text, so the caret goes behind it and the learner types on from
    // there.
    CaretToEnd(gap);
    gap->setFocus();
    // The picture of the previous item has to go first, because the next item may have none.
    // Number 4 shows index 3, Image4; 0 or a number above 6 leaves the row empty.
    hidePictures();
    const int picture = fields_.PersonPicture(item);
    if (picture >= 1 && picture <= SentenceList::PictureCount)
        control(PictureNames[picture - 1])->show();
}

void Ex07d4::CheckAnswer() {
    Guarded([this] {
        QWidget* gap = control("Text1");
        // What looks like the answer is read as the answer, and the gap shows it so.
        if (const QString normal = normaliseAnswer(controlText(gap)); normal != controlText(gap))
            setControlText(gap, normal);
        // The box itself is tidied, and the comparison below reads its text again, so both
        // clean-up steps have to come before it.
        CollapseDoubleSpaces(gap);
        if (SentenceList::isRightAnswer(controlText(gap), fields_.Answers.at(fields_.CurrentItem)))
            AcceptAnswer();
        else
            ReportWrong();
    });
}

// The item, its answer and the count stay unchanged, so the learner can try the same gap again.
void Ex07d4::ReportWrong() {
    Guarded([this] {
        registry().feedback().beep();
        // The message box takes the focus, so the focused widget is noted beforehand. It gets the
        // focus back if it exists and belongs to this window.
        QWidget* focused = QApplication::focusWidget();
        showMessage(MessageIcon::Exclamation, MsgWrong);
        noteWrongAnswer(SentenceList::comparedText(controlText(control("Text1"))),
                        fields_.Answers.at(fields_.CurrentItem));
        if (focused && focused->window() == this) focused->setFocus();
    });
}

void Ex07d4::AcceptAnswer() {
    Guarded([this] {
        const int item = fields_.CurrentItem;
        auto* list = control<TextBox>("Text4");
        // The sentence is put together before the answer is cleared below; in the reverse order it
        // would be logged without its answer.
        QString line = SentenceList::loggedSentence(
            fields_.BeforeGap.at(item), fields_.Answers.at(item), fields_.AfterGap.at(item));
        // The list box writes its line breaks as new lines.
        line.replace(CrLf.isEmpty() ? QStringLiteral("\r\n") : CrLf, QStringLiteral("\n"));
        list->setPlainText(list->toPlainText() + line);
        // An emptied answer marks the item as used. DrawItem passes this list to the draw, so the
        // clearing has to happen before that call.
        fields_.Answers[item].clear();
        for (const char* name : {"Text1", "Text2", "Text3", "Label3"})
            setText(name, QString());
        // Without a valid range the fallback 0 to -1 has a count of -1 - 0 + 1 = 0, which sends
        // DrawItem straight to its closing steps.
        const Range range = SentenceList::rangeOf(fields_.RangeMode).value_or(Range{0, -1});
        DrawItem(range.low, range.high);
    });
}

// Shows the answer without accepting the item: neither the count nor the answer changes, so it
// still has to be typed in. An index outside the list yields an empty text from value() instead of
// a failed access.
void Ex07d4::Solution() {
    showMessage(MessageIcon::Information, solutionText(fields_.Answers.value(fields_.CurrentItem)));
    control("Text1")->setFocus();
}

// The mode takes effect at the next Start, which passes it on when choosing the range. Start also
// disables this button, so the range cannot be extended in the middle of a run.
void Ex07d4::Plus() {
    fields_.PlusMode = 1;
    for (const char* name : {"Image1", "Image2", "Image3"})
        control(name)->hide();
    control("Label1")->hide();
}

// CurrentExercise has to be set before ComposeTitle reads it. The heading is written last because
// ComposeTitle puts its own text into Label2, and for exercise 5 the two texts differ.
void Ex07d4::SwitchExercise(ExerciseId exercise) {
    ResetExercise();
    registry().CurrentExercise = exercise;
    ComposeTitle();
    EnableGoToButtons();
    // EnableGoToButtons has just enabled both exercise buttons, so the chosen one is disabled
    // afterwards. For exercise 5 that leaves Command13 disabled, which is how Start recognises it.
    control(exercise == Exercise4 ? "Command12" : "Command13")->setEnabled(false);
    setText("Label2", exercise == Exercise4 ? QStringLiteral("4. Put in the missing suffixes.")
                                            : QStringLiteral("5. Put in the right verb forms."));
}

// Overwrites the caption a finished run may have left and returns to the normal variant, so Plus
// has to be clicked again. The answers are not refilled here; Start does that when it finds used
// items in the new range.
void Ex07d4::ResetExercise() {
    for (const char* name : {"Text4", "Text1", "Text2", "Text3"})
        setText(name, QString());
    auto* start = control<QPushButton>("Command1");
    start->setText(StartAfterSwitchCaption);
    start->setEnabled(true);
    hidePictures();
    fields_.PlusMode = 0;
}

// Enables the buttons of both exercises, including the one in use, so a caller has to disable the
// selected one again afterwards.
void Ex07d4::EnableGoToButtons() {
    control("Command12")->setEnabled(true);
    control("Command13")->setEnabled(true);
    // The buttons to windows that are not part of the program stay disabled.
    for (const GoTo& row : OtherWindows)
        control(row.button)->setEnabled(registry().has(row.target));
}

void Ex07d4::hidePictures() {
    for (const char* name : PictureNames)
        control(name)->hide();
}
