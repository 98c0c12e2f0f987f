// SPDX-License-Identifier: GPL-3.0-or-later
// The run of a whole-text window: gaps, Start and Restart, checks, locks and the end.
#include "exercises/gap_text/gap_text_window.h"

#include "common/answer_check.h"
#include "common/blanks.h"
#include "common/colours.h"
#include "common/control_access.h"
#include "common/globals.h"
#include "common/guard.h"
#include "common/key_mapping.h"
#include "common/text_helpers.h"
#include "common/window_helpers.h"
#include "common/window_names.h"
#include "common/window_registry.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Common;
using namespace GapText;

namespace {

// Runs a whole-text exercise in its window: the constructor builds the controls from a design, and
// the handlers lead the learner from gap to gap. Start opens a run; Next goes to CheckAnswer,
// which calls AcceptAnswer or ReportWrong; an accepted gap is locked, and then either the focus
// moves to the next open gap or Accomplished ends the run. No single variable holds the run's
// state: it is read back from the caption of Command1, from whether Command2 is enabled, and from
// the back colour of each gap, so a change to these controls changes the run.
constexpr std::uint32_t LegendBack = 0x404040;
constexpr std::uint32_t LegendFore = 0xC0FFFF;
constexpr FontDef LegendFont{"MS Serif", 13.5, true};

const QString HowToCaption = QStringLiteral("&How to...");

const GoTo CloseRow[] = {
    {"Command3", std::nullopt, Windows::Alap, {.returning = true}},
};

// A gap's kind is known by its colour alone: the open and locked colour of each kind.
struct KindColours {
    // Held as references, so that a lookup compares with the colours as they are at that moment,
    // even if they were set after this table was built.
    const QString& kind;
    const QColor& open;
    const QColor& locked;
};
const KindColours Kinds[] = {
    {Adverbial, OpenAdverbialColour, LockedAdverbialColour},
    {Object, OpenObjectColour, LockedObjectColour},
    {Predicate, OpenPredicateColour, LockedPredicateColour},
};

// Goes from a colour back to its kind. The first match wins, so this works only while the open
// colours differ from one another. A colour that is none of them, such as a locked one, gives
// nothing.
std::optional<QString> kindOpenIn(const QColor& colour) {
    for (const KindColours& k : Kinds)
        if (colour == k.open) return k.kind;
    return std::nullopt;
}

// The counterpart for locked colours, by which ResetExercise finds the gaps that it has to open
// again.
std::optional<QString> kindLockedIn(const QColor& colour) {
    for (const KindColours& k : Kinds)
        if (colour == k.locked) return k.kind;
    return std::nullopt;
}

const QColor& openColourOf(const QString& kind) {
    for (const KindColours& k : Kinds)
        if (kind == k.kind) return k.open;
    throw std::out_of_range("no such kind");
}

// The client height that holds every control whole: a control that the design lets
// overhang the bottom edge would lose its lower border.
int heightHoldingAll(const Design& design) {
    int height = design.height;
    for (const ControlDef& d : design.controls) {
        if (d.parent) continue;
        // Grows the height and never shrinks it: with a design height of 400, a control at 390
        // that is 30 high makes it 420, and one that ends at 395 leaves it at 400.
        height = std::max(height, d.rect.top + d.rect.height);
        for (const ArrayElement& e : d.elements)
            height = std::max(height, e.rect.top + e.rect.height);
    }
    return height;
}

// `look` is a copy, so the caller's definition stays as it was. Its name and elements are replaced
// here, one element for each place; the other settings are shared by the whole array.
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
    // The lambda is called only while withElements runs and is not kept, so its reference to
    // `text` cannot outlast the text.
    return withElements(std::move(look), GapArray, places,
                        [&text](int index) { return text.designText(index); });
}

ControlDef fixedBoxes(const Text& text, ControlDef look, std::span<const Place> places) {
    look.kind = ControlKind::GapBox;
    // QMap::value gives an empty string for a number it does not hold, so a place without a fixed
    // text opens empty instead of failing.
    return withElements(std::move(look), FixedArray, places,
                        [&text](int index) { return text.fixed.value(index); });
}

// Has to begin disabled: progress and Start take an enabled Next as the sign that a run is going.
ControlDef nextButton(const TwipRect& rect) {
    return {.name = "Command2",
            .kind = ControlKind::Button,
            .caption = QStringLiteral("&Next"),
            .rect = rect,
            .font = ButtonFont,
            .enabled = false};
}

ControlDef charButton(const TwipRect& rect) {
    return {.name = "Command10",
            .kind = ControlKind::Button,
            .caption = QStringLiteral("&Char"),
            .rect = rect,
            .font = ButtonFont};
}

// Hidden at first; the constructor hands it to connectCharButton together with the button
// Command10.
ControlDef keyLegend(const TwipRect& rect, bool leadingBlank) {
    return {.name = "Label3",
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

// The fields and the current gap are kept as references, so both have to outlive the window. The
// controls are built before anything else here looks one up by name.
GapTextWindow::GapTextWindow(WindowRegistry& registry, const QString& name, Fields& fields,
                             int& currentGap, const Policy& policy, const Design& design)
    : ExerciseWindow(registry, name), fields_(fields), currentGap_(currentGap), policy_(policy),
      selector_(design.selector), titleSuffix_(design.titleSuffix) {
    setClientSize(design.width, heightHoldingAll(design));
    setFont(ButtonFont.toFont());
    setClientColour(bgrColour(design.background));
    buildControls(design.controls);
    // The gaps' design colours are the open colours of their kinds.
    InitGapColours();
    // Collects the boxes by number until one is missing, so the numbers have to run from 0 without
    // a hole. gaps_[i] is then the box of the text's gap i; a design with more boxes than the text
    // has gaps makes at() throw.
    for (int i = 0; controls().has(arrayName(GapArray, i)); ++i) {
        auto* box = control<GapBox>(arrayName(GapArray, i));
        setBackColour(box, openColourOf(fields_.text.gaps.at(std::size_t(i)).kind));
        gaps_.push_back(box);
    }
    buildMenus(HowToCaption, design.howTo, design.aboutOpens);

    auto onClick = [this](const char* button, auto handler) {
        connect(control<QPushButton>(button), &QPushButton::clicked, this, handler);
    };
    onClick("Command1", [this] { Start(); });
    onClick("Command2", [this] { CheckAnswer(); });
    onClick("Command4", [this] { Solution(); });
    // QComboBox sends activated only for a choice made by the user, not for an index set by the
    // program, which is why onLoad loads the first person itself.
    connect(control<QComboBox>(selector_), &QComboBox::activated, this, [this] { SelectPerson(); });
    connectGoTo(design.goTo);
    connectGoTo(CloseRow);
    connectCharButton("Command10", "Label3");

    QStringList tabOrder;
    for (int i = 0; i < gapCount(); ++i) {
        GapBox* box = gaps_[std::size_t(i)];
        // The window's own focus handling first; the caret goes to the end after it.
        connect(box, &GapBox::gotFocus, this, [this, i] { GapFocus(i); });
        connectAnswerField(box, false);
        tabOrder << box->objectName();
    }
    chainTabOrder(controls(), tabOrder + design.tabOrder);
    setDefaultButton(control<QPushButton>("Command2"));

    nameControls({{"Command1", QStringLiteral("Start")},
                  {"Command4", QStringLiteral("Solution")},
                  {"Command3", QStringLiteral("Close")},
                  {"Command2", QStringLiteral("Next")},
                  {"Command10", QStringLiteral("Char")},
                  {selector_, QStringLiteral("Person of the subject")}});
    // The ampersand marks the access key in a caption and has no place in a spoken name: "&5"
    // becomes "Go to exercise 5".
    for (const GoTo& row : design.goTo)
        control(row.button)
            ->setAccessibleName(QStringLiteral("Go to exercise ") +
                                controlText(control(row.button)).remove(u'&'));
    // Spoken numbers start at 1, while the code counts from 0: gap 0 of 23 is "Gap 1 of 23".
    for (int i = 0; i < gapCount(); ++i)
        gaps_[std::size_t(i)]->setAccessibleName(
            QStringLiteral("Gap %1 of %2").arg(i + 1).arg(gapCount()));
    addLearnerAids("Label3");
}

void GapTextWindow::describeState() {
    // The colour tells a seeing learner whether a gap is done; the description tells the
    // others.
    for (int i = 0; i < gapCount(); ++i) {
        GapBox* box = gaps_[std::size_t(i)];
        const QString base = i < int(fields_.text.gaps.size())
                                 ? fields_.text.gaps[std::size_t(i)].base
                                 : QString();
        const bool blank = fields_.text.definition->blankGap == i;
        // The lock is asked first, so that the gap without a base word is also described as
        // answered once it is locked.
        box->setAccessibleDescription(
            isLocked(box) ? QStringLiteral("Locked: answered right.")
            : blank       ? QStringLiteral("Open: a missing word.")
                          : QStringLiteral("Open. Base word: %1").arg(base));
    }
}

// Next has to be asked before the caption. Start does not change the Restart caption back, so in a
// second run both signs are there at once, and the enabled Next is the one that tells that the run
// is going.
RunProgress GapTextWindow::progress() const {
    if (control("Command2")->isEnabled())
        return {RunProgress::State::Running, fields_.DoneCount, fields_.ItemCount, true};
    if (controlText(control("Command1")) == RestartCaption) return {RunProgress::State::Complete};
    return {};
}

GapBox* GapTextWindow::gap(int index) const {
    return gaps_.at(std::size_t(index));
}

void GapTextWindow::onLoad() {
    Guarded([this] {
        CenterForm(this);
        ToggleOnTop(this, onTopItem());
        auto* selector = control<QComboBox>(selector_);
        for (const PersonText& person : fields_.text.definition->persons)
            selector->addItem(person.selector);
        selector->setCurrentIndex(0);
        // The fields live longer than the window, so what an earlier opening left in them, the
        // person and the count, is set back here.
        fields_.Person = 0;
        LoadPersonAnswers(fields_, 0);
        fields_.DoneCount = 0;
        ComposeTitle();
        InitGapColours();
        // The base words are loaded either here or at each reset, as the policy says.
        // ResetExercise reads them in both cases and would throw on an empty list.
        if (!policy_.baseWordsAtRestart) LoadBaseWords(fields_);
        // The policy may set a number of its own. This number, not the count of boxes, decides
        // when the run is complete and how many gaps a reset goes through.
        fields_.ItemCount = policy_.itemCount.value_or(gapCount());
        // Gap 0 holds the focus when the window is shown.
        gap(0)->setFocus();
    });
}

void GapTextWindow::ComposeTitle() {
    setWindowTitle(ComposeAppTitle(titleSuffix_));
}

// Remembers the gap that Next and Solution work on. They cannot ask which gap has the focus, since
// a click on a button may have taken it away.
void GapTextWindow::GapFocus(int index) {
    Guarded([this, index] {
        currentGap_ = index;
        onGapFocus(index);
    });
}

void GapTextWindow::focusGap(int index) {
    GapBox* box = gap(index);
    if (!box->hasFocus()) {
        // GapFocus follows by way of the gotFocus signal connected in the constructor; the return
        // keeps it from being called a second time.
        box->setFocus();
        return;
    }
    // A gap that has the focus already gets no focus event, yet taking the focus is what
    // the caller asks for.
    GapFocus(index);
    CaretToEnd(box);
}

void GapTextWindow::Start() {
    Guarded([this] {
        if (policy_.selectorLockedDuringRun) control(selector_)->setEnabled(false);
        auto* next = control<QPushButton>("Command2");
        // Accomplished sets this caption and Start leaves it in place, so once a run has been
        // completed, each later Start clears the gaps first.
        const bool restart = controlText(control("Command1")) == RestartCaption;
        // A Start in the middle of a run goes on with it.
        if (restart || !next->isEnabled()) countRunFromStart();
        // Enabled only after the test above, which needs the button's former state to tell a new
        // run from one under way.
        next->setEnabled(true);
        setDefaultButton(next);
        control("Command4")->setEnabled(true);
        if (restart) ResetExercise();
        focusGap(0);
        // Comes after ResetExercise, which writes base words into the gaps and would wipe out the
        // person's opening text.
        ShowPerson();
    });
}

// Only Start calls this. A person picked in the selector changes the expected answers at once, but
// the subject and the opening text on show change with the next Start.
void GapTextWindow::ShowPerson() {
    const Definition& text = *fields_.text.definition;
    const PersonText& person = text.persons.at(std::size_t(fields_.Person));
    setControlText(control(arrayName(FixedArray, text.subjectBox)), person.subject);
    if (!person.opening) return;
    // A gap locked with the learner's right answer keeps it.
    GapBox* opening = gap(person.opening->gap);
    if (!isLocked(opening)) setControlText(opening, person.opening->text);
}

void GapTextWindow::ResetExercise() {
    Guarded([this] {
        if (policy_.baseWordsAtRestart) LoadBaseWords(fields_);
        for (int i = 0; i < fields_.ItemCount; ++i) {
            GapBox* box = gap(i);
            setControlText(box, baseWord(fields_, i));
            // AcceptAnswer locks a gap with this same toggle, so it is called here only for a gap
            // that shows a locked colour; an open gap must not be toggled.
            if (const std::optional<QString> kind = kindLockedIn(backColour(box)))
                ToggleGapLock(box, *kind);
        }
        // Has to follow the loop, which writes a base word into this gap as into the others.
        if (const std::optional<int> blank = fields_.text.definition->blankGap)
            setControlText(gap(*blank), QString());
        fields_.DoneCount = 0;
    });
}

void GapTextWindow::CheckAnswer() {
    Guarded([this] {
        GapBox* box = gap(currentGap_);
        // What looks like the answer is read as the answer, and the gap shows it so.
        const QString typed = controlText(box);
        if (const QString normal = normaliseAnswer(typed); normal != typed)
            setControlText(box, normal);
        if (policy_.collapsesBlanks) CollapseDoubleSpaces(box);
        // Read from the box again and not from `typed`, since both steps above may have changed
        // the text.
        if (isAccepted(fields_, currentGap_, controlText(box)))
            AcceptAnswer();
        else
            ReportWrong();
    });
}

void GapTextWindow::ReportWrong() {
    Guarded([this] {
        registry().feedback().beep();
        showMessage(MessageIcon::Exclamation, MsgWrong);
        // Trimmed as isAccepted trims it for the expected answer, so the wrong answer is noted in
        // the form that was compared.
        noteWrongAnswer(trimBlanks(controlText(gap(currentGap_))),
                        expectedAnswer(fields_, currentGap_));
        focusGap(currentGap_);
    });
}

void GapTextWindow::AcceptAnswer() {
    Guarded([this] {
        GapBox* box = gap(currentGap_);
        // An already locked gap has no open colour and is neither toggled nor counted, so pressing
        // Next on it again cannot raise DoneCount twice for one gap. Without this the run could
        // end with gaps still open.
        const std::optional<QString> kind = kindOpenIn(backColour(box));
        bool lockedNow = false;
        if (kind && !isLocked(box)) {
            ToggleGapLock(box, *kind);
            fields_.DoneCount += 1;
            lockedNow = true;
        }
        // Only the gap that completes the run announces it: a Next that reaches a locked
        // gap while that announcement is still up (an access key) says nothing again.
        if (fields_.DoneCount == fields_.ItemCount) {
            if (lockedNow) Accomplished();
        } else {
            AdvanceGap();
        }
    });
}

// Leaves the controls as progress and Start expect them after a run: the Restart caption together
// with a disabled Next means complete. DoneCount keeps its full value until ResetExercise sets it
// to 0.
void GapTextWindow::Accomplished() {
    showMessage(MessageIcon::Exclamation, MsgAccomplished);
    setText("Command1", RestartCaption);
    if (policy_.selectorLockedDuringRun) control(selector_)->setEnabled(true);
    if (!policy_.nextStaysDefault) setDefaultButton(nullptr);
    control("Command2")->setEnabled(false);
    control("Command4")->setEnabled(false);
}

void GapTextWindow::AdvanceGap() {
    Guarded([this] {
        // The next open gap after the current one, wrapping round; bounded, so that it
        // ends even if every gap were locked.
        for (int step = 1; step <= gapCount(); ++step) {
            // With 23 gaps and gap 21 current, the steps try 22, then 0, 1 and so on; the last
            // step comes back to 21 itself. With no gaps the loop does not run, so there is no
            // division by zero.
            const int candidate = (currentGap_ + step) % gapCount();
            if (!isLocked(gap(candidate))) {
                focusGap(candidate);
                return;
            }
        }
    });
}

// Shows the answer without writing it into the gap or locking it, so the learner still has to
// enter it for the gap to count.
void GapTextWindow::Solution() {
    Guarded([this] {
        showMessage(MessageIcon::Exclamation, solutionText(expectedAnswer(fields_, currentGap_)));
        focusGap(currentGap_);
    });
}

void GapTextWindow::SelectPerson() {
    const std::optional<int> person =
        personOf(*fields_.text.definition, controlText(control(selector_)));
    // A text that names no person leaves the current person and the answers as they were.
    if (!person) return;
    // Loaded before Person changes, so that Person does not point to a list still empty. Locks and
    // DoneCount are left alone: gaps answered for one person stay done when another is picked.
    LoadPersonAnswers(fields_, *person);
    fields_.Person = *person;
}
