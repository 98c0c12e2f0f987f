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

using namespace Common;

namespace {

constexpr int ClientWidth = 9210;
constexpr int DesignedClientHeight = 5880;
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
    return {.name = nullptr,
            .kind = ControlKind::Picture,
            .rect = {left, 4320, width, 645},
            .visible = false,
            .border = Border::Single,
            .picture = SentenceList::pictureOf(number)};
}

std::vector<ControlDef> ex07d4Controls() {
    std::vector<ControlDef> defs = runButtons(1215, "Command8");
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
    const struct {
        const char* name;
        int left;
        int width;
    } pictures[] = {{"Image1", 120, 630},  {"Image2", 600, 630},  {"Image3", 1080, 630},
                    {"Image4", 1560, 630}, {"Image5", 2040, 525}, {"Image6", 2400, 630}};
    for (int i = 0; i < SentenceList::PictureCount; ++i) {
        ControlDef picture = personPicture(i + 1, pictures[i].left, pictures[i].width);
        picture.name = pictures[i].name;
        defs.push_back(picture);
    }
    return defs;
}

// The client height that holds every control whole: the Char button and the legend
// reach below the designed height, where the status bar would cut them.
int heightHoldingAll(const std::vector<ControlDef>& defs) {
    int height = DesignedClientHeight;
    for (const ControlDef& d : defs)
        height = std::max(height, d.rect.top + d.rect.height);
    return height;
}

const char* const PictureNames[] = {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6"};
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

// The buttons that close this window and open another one.
const GoTo OtherWindows[] = {
    {"Command10", Windows::Ex07d1, {.exercise = ExerciseId::Ex1a, .hint = HintLook::BackColoured}},
    {"Command5", Windows::Ex07d1, {.exercise = ExerciseId::Ex1b, .hint = HintLook::BackColoured}},
    {"Command6", Windows::Ex07d1, {.exercise = ExerciseId::Ex1c, .hint = HintLook::BackColoured}},
    {"Command7", Windows::Ex07d1, {.exercise = ExerciseId::Ex2, .hint = HintLook::BackColoured}},
    {"Command11", Windows::Ex07d3},
    {"Command14", Windows::Ex07d6},
    {"Command3", Windows::Alap, {.returning = true}},
};

} // namespace

Ex07d4::Ex07d4(WindowRegistry& registry, const QString& name, Fields& fields)
    : ExerciseWindow(registry, name, fields), fields_(fields) {
    const std::vector<ControlDef> defs = ex07d4Controls();
    setClientSize(ClientWidth, heightHoldingAll(defs));
    setFont(ButtonFont.toFont());
    setClientColour(bgrColour(WindowBack));
    buildControls(defs);
    buildMenus(QStringLiteral("&How to"),
               QStringLiteral("Click the \"Start\" button and put your solution in the gap. Then "
                              "click on the \"Next\" button or press the \"Enter\" key. Go on."),
               true);
    setAfterHowTo([this] { control("Text1")->setFocus(); });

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

void Ex07d4::enterExercise(std::optional<ExerciseId> exercise) {
    fields_.enter(exercise);
}

void Ex07d4::onLoad() {
    CenterForm(this);
    ToggleOnTop(this, onTopItem());
    fields_.LoadItemBanks();
    ComposeTitle();
    showButtons();
}

void Ex07d4::onUnload() {
    fields_.close();
}

void Ex07d4::prepareEntry(const Entry& entry) {
    if (fields_.exercise() == Exercise4) control("Command12")->setEnabled(false);
    if (fields_.exercise() == Exercise5) control("Command13")->setEnabled(false);
    const SentenceList::Exercise* exercise = fields_.sentences().exercise(fields_.exercise());
    if (entry.colonHeading && exercise)
        setText("Label2", SentenceList::colonHeading(exercise->heading));
}

void Ex07d4::ComposeTitle() {
    QString suffix;
    if (const SentenceList::Exercise* exercise = fields_.sentences().exercise(fields_.exercise())) {
        setText("Label2", exercise->heading);
        suffix = exercise->titleSuffix;
    }
    setWindowTitle(AppTitle(suffix));
}

void Ex07d4::Start() {
    const bool restart = fields_.state() == RunState::Complete;
    bool started = false;
    Guarded([this, &started] { started = fields_.start(registry().random(), itemsComingBack()); });
    if (started) showStarted(restart);
}

bool Ex07d4::practiseAgain(const QStringList& keys) {
    const bool restart = fields_.state() == RunState::Complete;
    bool begun = false;
    Guarded([this, &keys, &begun] { begun = fields_.startReview(keys); });
    if (begun) showStarted(restart);
    return begun;
}

QStringList Ex07d4::waitingKeys(const PracticeLog& log) const {
    const std::optional<ExerciseId> exercise = fields_.exercise();
    return exercise ? log.comingBack(*exercise, fields_.allCandidates()) : QStringList();
}

void Ex07d4::showStarted(bool restart) {
    setDefaultButton(control<QPushButton>("Command2"));
    if (restart) setText("Text4", QString());
    if (fields_.RangeMode() == SentenceList::Exercise5PlusMode)
        setBackColour(control("Text1"), bgrColour(LightYellow));
    PresentItem();
    showButtons();
}

void Ex07d4::showButtons() {
    auto* start = control<QPushButton>("Command1");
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
    control("Command2")->setEnabled(fields_.answerEnabled());
    control("Command8")->setEnabled(fields_.answerEnabled());
    control("Plus")->setEnabled(fields_.plusEnabled());
}

QStringList Ex07d4::itemsComingBack() const {
    const PracticeLog* log = registry().practice;
    const std::optional<ExerciseId> exercise = fields_.exercise();
    if (!log || !registry().options.rememberPractice || !exercise) return {};
    return log->comingBack(*exercise, fields_.candidates());
}

void Ex07d4::PresentItem() {
    const SentenceList::Item& item = fields_.itemOnShow();
    setText("Text2", item.before);
    setText("Text1", item.preset);
    setText("Text3", SentenceList::afterFieldText(item.after));
    setText("Label3", SentenceList::hintLabelText(item.hint));
    auto* gap = control("Text1");
    itemDescription_ =
        QStringLiteral("Hint: %1. Sentence: %2 … %3").arg(item.hint, item.before, item.after);
    gap->setAccessibleDescription(itemDescription_);
    CaretToEnd(gap);
    gap->setFocus();
    hidePictures();
    if (item.picture >= 1 && item.picture <= SentenceList::PictureCount)
        control(PictureNames[item.picture - 1])->show();
}

void Ex07d4::CheckAnswer() {
    Guarded([this] {
        QWidget* gap = control("Text1");
        // What looks like the answer is read as the answer, and the gap shows it so.
        if (const QString normal = normaliseAnswer(controlText(gap)); normal != controlText(gap))
            setControlText(gap, normal);
        CollapseDoubleSpaces(gap);
        const int answered = fields_.CurrentItem();
        QPointer<QWidget> focused = QApplication::focusWidget();
        const CheckResult result = fields_.check(controlText(gap), registry().random());
        const bool last = result.outcome == CheckResult::Outcome::Finished;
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
        const SentenceList::Item& item = fields_.sentences().item(answered);
        auto* list = control<TextBox>("Text4");
        QString line = SentenceList::loggedSentence(item.before, item.answer, item.after);
        // The list box writes its line breaks as new lines. The line goes after whatever
        // the list holds, the learner's own edits included, without reading it back.
        line.replace(CrLf, QStringLiteral("\n"));
        QTextCursor end(list->document());
        end.movePosition(QTextCursor::End);
        end.insertText(line);
        emptySentence();
        if (!last) {
            PresentItem();
            return;
        }
        registry().feedback().beep();
        setDefaultButton(nullptr);
        showButtons();
    });
}

// After the accomplished message: the list and the last picture stay.
void Ex07d4::Accomplished() {
    Guarded([this] {
        fields_.offerRestart();
        showButtons();
        emptySentence();
        control("Command1")->setFocus();
    });
}

void Ex07d4::Solution() {
    showMessage(MessageIcon::Information, solutionText(fields_.solution()));
    control("Text1")->setFocus();
}

void Ex07d4::Plus() {
    fields_.choosePlus();
    for (const char* name : {"Image1", "Image2", "Image3"})
        control(name)->hide();
    control("Label1")->hide();
}

// A switch ends the run going: its item can no longer be answered or shown.
void Ex07d4::SwitchExercise(ExerciseId exercise) {
    const bool endedRun = fields_.switchTo(exercise);
    recordRun(false);
    ResetExercise();
    if (endedRun) emptySentence();
    ComposeTitle();
    EnableGoToButtons();
    control(exercise == Exercise4 ? "Command12" : "Command13")->setEnabled(false);
    if (const SentenceList::Exercise* shown = fields_.sentences().exercise(exercise))
        setText("Label2", shown->switchedHeading);
}

void Ex07d4::ResetExercise() {
    for (const char* name : {"Text4", "Text1", "Text2", "Text3"})
        setText(name, QString());
    showButtons();
    hidePictures();
}

void Ex07d4::EnableGoToButtons() {
    control("Command12")->setEnabled(true);
    control("Command13")->setEnabled(true);
    // The buttons to windows that are not part of the program stay disabled.
    for (const GoTo& row : OtherWindows)
        control(row.button)->setEnabled(registry().has(row.target));
}

void Ex07d4::emptySentence() {
    for (const char* name : {"Text1", "Text2", "Text3", "Label3"})
        setText(name, QString());
    itemDescription_.clear();
    control("Text1")->setAccessibleDescription(QString());
}

void Ex07d4::describeState() {
    const bool shown = registry().shownMeanings() != nullptr;
    for (int i = 0; i < SentenceList::PictureCount; ++i) {
        QWidget* picture = control(PictureNames[i]);
        replaceToolTip(picture, shown ? PersonTips[i] : QString());
        picture->setAccessibleDescription(shown ? PersonTips[i] : QString());
    }
    const bool going = fields_.isGoing();
    QWidget* hint = control("Label3");
    replaceToolTip(hint, shown && going ? PromptStylesTip : QString());
    hint->setAccessibleDescription(shown && going ? PromptStylesTip : QString());

    const Meaning* meaning = going ? meaningOf(fields_.currentKey()) : nullptr;
    const QString sentence = meaning ? meaning->prompt : QString();
    showMeaningOn(control("Text2"), sentence);
    showMeaningOn(control("Text3"), sentence);
    QWidget* gap = control("Text1");
    replaceToolTip(gap, sentence.isEmpty() ? QString() : meaningTip(sentence));
    if (!itemDescription_.isEmpty())
        gap->setAccessibleDescription(withMeaning(itemDescription_, sentence));
}

void Ex07d4::hidePictures() {
    for (const char* name : PictureNames)
        control(name)->hide();
}
