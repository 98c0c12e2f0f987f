// SPDX-License-Identifier: GPL-3.0-or-later
// Controls of the paragraph window and the points where it runs otherwise than the
// picture-story window.
#include "exercises/paragraph/window/paragraph_window.h"

#include "exercises/paragraph/model/paragraph_model.h"
#include "widgets/colours.h"
#include "widgets/window_names.h"

using namespace Common;
using GapText::Place;

namespace {

// The window's own controls, by the names its design gives them.
namespace Control {
// Describes the paragraph window as data and leaves running it to GapTextWindow. The tables at the
// top give places, looks and targets by control name or box number; paragraphControls turns them,
// with the loaded text, into control definitions, and paragraphDesign adds the size, the tab order
// and the how-to text. The constructor passes that design and ParagraphPolicy to the base class.
// Box numbers tie the tables to the paragraph's definition, so the two have to be changed
// together.
constexpr const char* PersonSelector = "Anna";
constexpr const char* GoTo1a = "Command5";
constexpr const char* GoTo1b = "Command6";
constexpr const char* GoTo1c = "Command7";
constexpr const char* GoTo2 = "Command8";
constexpr const char* GoTo3 = "Command11";
constexpr const char* GoTo4 = "Command12";
constexpr const char* GoTo5 = "Command13";
constexpr const char* GoTo6 = "Command14"; // this window's own
} // namespace Control

// The Go-to buttons, "1&a" to "&6", as the rows show them.
constexpr std::array<const char*, 8> GoToButtons{Control::GoTo1a, Control::GoTo1b, Control::GoTo1c,
                                                 Control::GoTo2,  Control::GoTo3,  Control::GoTo4,
                                                 Control::GoTo5,  Control::GoTo6};

constexpr std::uint32_t WindowBack = 0x808080;
// The how-to text below speaks of the green selection field, so this colour and that wording
// belong together.
constexpr std::uint32_t SelectorBack = 0x00C000;
constexpr FontDef GapFont{"MS Serif", 12, true};
constexpr FontDef FixedFont{"MS Serif", 13.5, true};

// The lines are 600 apart, so a box of this height leaves 165 free below it: 1200 + 435 = 1635,
// and the next line starts at 1800.
constexpr int BoxHeight = 435;
constexpr int Line1 = 1200;
constexpr int Line2 = 1800;
constexpr int Line3 = 2400;
constexpr int Line4 = 3000;
constexpr int Line5 = 3600;
constexpr int Line6 = 4200;

// Each entry is a gap number and its rectangle, 22 in all to match ParagraphGapCount. Neighbours
// overlap by 15: gap 0 ends at 1920 + 855 = 2775, while fixed box 1 starts at 2760.
const Place GapPlaces[] = {
    {0, {1920, Line1, 855, BoxHeight}},   {1, {3840, Line1, 1335, BoxHeight}},
    {2, {5160, Line1, 1455, BoxHeight}},  {3, {6840, Line1, 2295, BoxHeight}},
    {4, {960, Line2, 1215, BoxHeight}},   {5, {2520, Line2, 1575, BoxHeight}},
    {6, {5880, Line2, 1455, BoxHeight}},  {7, {7320, Line2, 1455, BoxHeight}},
    {8, {1080, Line3, 1215, BoxHeight}},  {9, {2880, Line3, 1935, BoxHeight}},
    {10, {4800, Line3, 1215, BoxHeight}}, {11, {7320, Line3, 1695, BoxHeight}},
    {12, {120, Line4, 1575, BoxHeight}},  {13, {2400, Line4, 1095, BoxHeight}},
    {14, {3480, Line4, 1455, BoxHeight}}, {15, {5280, Line4, 1815, BoxHeight}},
    {16, {7080, Line4, 1575, BoxHeight}}, {17, {120, Line5, 1455, BoxHeight}},
    {18, {1560, Line5, 2055, BoxHeight}}, {19, {4200, Line5, 1335, BoxHeight}},
    {20, {6480, Line5, 1455, BoxHeight}}, {21, {1200, Line6, 1335, BoxHeight}},
};

// This table and the two after it divide the fixed boxes by look. Together they hold the numbers 0
// to 17 once each, as listed in the definition's fixedBoxes.
const Place CentredFixedPlaces[] = {
    {1, {2760, Line1, 1095, BoxHeight}}, {3, {120, Line2, 855, BoxHeight}},
    {5, {4080, Line2, 1815, BoxHeight}}, {7, {120, Line3, 975, BoxHeight}},
    {8, {2280, Line3, 615, BoxHeight}},  {9, {6000, Line3, 1335, BoxHeight}},
    {10, {1680, Line4, 735, BoxHeight}}, {11, {4920, Line4, 375, BoxHeight}},
    {13, {3600, Line5, 615, BoxHeight}},
};
const Place WhiteFixedPlaces[] = {
    {0, {120, Line1, 1815, BoxHeight}},   {14, {5520, Line5, 975, BoxHeight}},
    {15, {7920, Line5, 1095, BoxHeight}}, {16, {120, Line6, 1095, BoxHeight}},
    {17, {2520, Line6, 1215, BoxHeight}},
};
const Place LeftFixedPlaces[] = {
    {2, {6600, Line1, 270, BoxHeight}},
    {4, {2160, Line2, 375, BoxHeight}},
    {6, {8760, Line2, 270, BoxHeight}},
    {12, {8640, Line4, 375, BoxHeight}},
};

// How this window's buttons to the single-gap window have it show its suffix hint.
constexpr HintLook SingleGapHint = HintLook::CaptionOnly;

// Four buttons open the same single-gap window and differ only in the exercise they pass; the
// buttons for 4 and 5 share a window in the same way. GoTo6 has no entry, as it stands for this
// window.
const GoTo OtherWindows[] = {
    {Control::GoTo1a, Windows::Ex07d1, {.exercise = ExerciseId::Ex1a, .hint = SingleGapHint}},
    {Control::GoTo1b, Windows::Ex07d1, {.exercise = ExerciseId::Ex1b, .hint = SingleGapHint}},
    {Control::GoTo1c, Windows::Ex07d1, {.exercise = ExerciseId::Ex1c, .hint = SingleGapHint}},
    {Control::GoTo2, Windows::Ex07d1, {.exercise = ExerciseId::Ex2, .hint = SingleGapHint}},
    {Control::GoTo3, Windows::Ex07d3},
    {Control::GoTo4, Windows::Ex07d4, {.exercise = ExerciseId::Ex4, .colonHeading = true}},
    {Control::GoTo5, Windows::Ex07d4, {.exercise = ExerciseId::Ex5}},
};

// Each field is set otherwise than in the picture-story window's StoryPolicy, which is where the
// two windows part although they share a base class.
const GapText::Policy ParagraphPolicy{
    .collapsesBlanks = false,
    .selectorLockedDuringRun = true,
    .nextStaysDefault = true,
    .baseWordsAtRestart = true,
    .itemCount = Paragraph::ParagraphGapCount,
};

// Puts the list together in three steps: the run buttons, the controls particular to this window,
// then the Go-to buttons. The heading and the boxes take their content from the text.
std::vector<ControlDef> paragraphControls(const GapText::Text& text) {
    std::vector<ControlDef> defs = runButtons(1095, GapText::Control::Solution);
    // Ordinary text boxes: the learner may type into them, nothing reads them.
    const ControlDef fixedLook{.font = FixedFont, .align = Align::Centre};
    // The two variants are copies that change one property each, so a new font in fixedLook
    // reaches all three looks.
    ControlDef whiteFixedLook = fixedLook;
    whiteFixedLook.back = White;
    ControlDef leftFixedLook = fixedLook;
    leftFixedLook.align = Align::Left;

    const ControlDef rest[] = {
        {.name = "Label4",
         .kind = ControlKind::Label,
         .caption = QStringLiteral("Go to exercise:"),
         .rect = {4440, 120, 2055, 375},
         .font = ArialFont,
         .fore = White,
         .align = Align::Centre},
        {.name = Control::PersonSelector,
         .kind = ControlKind::ComboBox,
         .rect = {5160, 600, 1455, 420},
         .font = ButtonFont,
         .back = SelectorBack},
        {.name = "Label2",
         .kind = ControlKind::Label,
         .font = ArialFont,
         .fore = White,
         .elements = {{0, {120, 720, 5055, 375}, text.heading}}},
        GapText::gapBoxes(text, {.font = GapFont, .fore = Black, .align = Align::Centre},
                          GapPlaces),
        GapText::fixedBoxes(text, fixedLook, CentredFixedPlaces),
        GapText::fixedBoxes(text, whiteFixedLook, WhiteFixedPlaces),
        GapText::fixedBoxes(text, leftFixedLook, LeftFixedPlaces),
        GapText::nextButton({4080, 4800, 1095, 495}),
        GapText::charButton({240, 4920, 735, 495}),
        GapText::keyLegend({240, 5400, 8895, 375}, true),
    };
    defs.insert(defs.end(), std::begin(rest), std::end(rest));
    // The window's own exercise "&6": nothing to go to.
    for (ControlDef& button : goToButtons(GoToButtons)) {
        // Wrapping the name in a string_view compares the characters; two plain char pointers
        // would be compared by address.
        button.enabled = std::string_view(button.name) != Control::GoTo6;
        defs.push_back(button);
    }
    return defs;
}

// Gathers everything GapTextWindow needs to build this window from the given text.
GapText::Design paragraphDesign(const GapText::Text& text) {
    QStringList fixedTabOrder;
    // The tab order follows the definition, 0 to 17 in reading order, and not the place tables,
    // which are grouped by look and would make the focus jump about.
    for (int box : text.definition->fixedBoxes)
        fixedTabOrder << arrayName(GapText::Control::FixedBoxes, box);
    return {
        .width = 9210,
        .height = 5880,
        .background = WindowBack,
        .controls = paragraphControls(text),
        .goTo = OtherWindows,
        .goToButtons = GoToButtons,
        .selector = Control::PersonSelector,
        .howTo = QStringLiteral("Select the person of the subject (Anna/én/te) in the green "
                                "selection field and click the \"Start\" button. Put your "
                                "solution in any of the gaps. Click on the \"Next\" button or "
                                "press the \"Enter\" key. Go on."),
        .aboutOpens = true,
        .fixedTabOrder = fixedTabOrder,
    };
}

} // namespace

// The design is built among the base class arguments, before any part of the window exists, so it
// can draw only on the text in fields, which must be loaded by then.
Ex07d6::Ex07d6(WindowRegistry& registry, const QString& name, Fields& fields)
    : GapTextWindow(registry, name, fields, ParagraphPolicy, paragraphDesign(fields.text())) {}
