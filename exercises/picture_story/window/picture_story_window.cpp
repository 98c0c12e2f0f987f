// SPDX-License-Identifier: GPL-3.0-or-later
// Controls of the picture-story window, its scenes and its arrows.
#include "exercises/picture_story/window/picture_story_window.h"

#include "core/guard.h"
#include "exercises/picture_story/model/story_model.h"
#include "widgets/colours.h"
#include "widgets/globals.h"
#include "widgets/picture.h"
#include "widgets/window_names.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

using namespace Common;
using GapText::Place;

namespace {

// The window's own controls, by the names its design gives them.
namespace Control {
// Describes the picture-story window as data for GapTextWindow and adds the strip of three
// pictures above the text. storyControls and storyDesign turn the tables at the top and the loaded
// text into the design handed to the base class. Afterwards both a focused gap and a clicked arrow
// set ShownPicture and call ShowScene, which copies up to three of the hidden story pictures into
// the visible places. The arrows also keep a position of their own, ArrowPosition, which focusing
// a gap leaves alone.
constexpr const char* PersonSelector = "Combo1";
constexpr const char* LeftArrow = "Image4";
constexpr const char* LeftPicture = "Image1";
constexpr const char* CentreBox = "Picture2";
constexpr const char* CentrePicture = "Image2"; // inside the centre box
constexpr const char* RightPicture = "Image3";
constexpr const char* RightArrow = "Image5";
constexpr const char* StoryPictures = "Image6"; // a control array
constexpr const char* GoTo1a = "Command5";
constexpr const char* GoTo1b = "Command8";
constexpr const char* GoTo1c = "Command9";
constexpr const char* GoTo2 = "Command6";
constexpr const char* GoTo3 = "Command7"; // this window's own
constexpr const char* GoTo4 = "Command11";
constexpr const char* GoTo5 = "Command12";
constexpr const char* GoTo6 = "Command13";
} // namespace Control

// The Go-to buttons, "1&a" to "&6", as the rows show them.
constexpr std::array<const char*, 8> GoToButtons{Control::GoTo1a, Control::GoTo1b, Control::GoTo1c,
                                                 Control::GoTo2,  Control::GoTo3,  Control::GoTo4,
                                                 Control::GoTo5,  Control::GoTo6};

constexpr std::uint32_t WindowBack = 0xF0F0F0;
constexpr std::uint32_t SelectorBack = 0x00C000;
constexpr FontDef StoryFont{"Times New Roman", 12, true};
constexpr FontDef SerifFont{"MS Serif", 12, true};

// The arrows keep ArrowPosition within these bounds; the right one reaches the last scene.
constexpr int LowestArrowPosition = 1;
// With ten scenes this is 9, the index of the last one. The lower bound is 1, so the arrows do not
// centre scene 0; focusing a gap of that scene does.
constexpr int HighestArrowPosition = PictureStory::SceneCount - 1;

// The story lines are 480 apart, which leaves 75 between rows of gaps: 2280 + 405 = 2685, and the
// next row starts at 2760.
constexpr int GapHeight = 405;
constexpr int FixedHeight = 375;

// Each entry is a gap number and its rectangle, 23 in all to match StoryGapCount. Gaps side by
// side overlap by 15: gap 0 ends at 1560 + 1455 = 3015 and gap 1 starts at 3000.
const Place GapPlaces[] = {
    {0, {1560, 2280, 1455, GapHeight}},  {1, {3000, 2280, 1215, GapHeight}},
    {2, {4200, 2280, 1215, GapHeight}},  {3, {7080, 2280, 1215, GapHeight}},
    {4, {240, 2760, 2055, GapHeight}},   {5, {2520, 2760, 1455, GapHeight}},
    {6, {3960, 2760, 1215, GapHeight}},  {7, {5160, 2760, 1575, GapHeight}},
    {8, {6960, 2760, 1455, GapHeight}},  {9, {240, 3240, 1095, GapHeight}},
    {10, {1800, 3240, 1815, GapHeight}}, {11, {3600, 3240, 1215, GapHeight}},
    {12, {4800, 3240, 2055, GapHeight}}, {13, {7080, 3240, 1215, GapHeight}},
    {14, {2040, 3720, 1335, GapHeight}}, {15, {3360, 3720, 1335, GapHeight}},
    {16, {5280, 3720, 1215, GapHeight}}, {17, {6480, 3720, 1575, GapHeight}},
    {18, {240, 4200, 1455, GapHeight}},  {19, {1680, 4200, 1215, GapHeight}},
    {20, {2880, 4200, 1695, GapHeight}}, {21, {5160, 4200, 1455, GapHeight}},
    {22, {6600, 4200, 2295, GapHeight}},
};

// Together with the two tables below this covers the eleven fixed boxes of the story's definition,
// 0 to 9 and 19, once each. The order of the entries matters too, as storyDesign takes the tab
// order from it.
const Place CentredFixedPlaces[] = {
    {0, {240, 2325, 1365, FixedHeight}}, {2, {2280, 2820, 255, FixedHeight}},
    {3, {6720, 2805, 255, FixedHeight}}, {4, {1320, 3285, 495, FixedHeight}},
    {5, {255, 3765, 1815, 390}},         {6, {8160, 3720, 255, FixedHeight}},
    {7, {4680, 3720, 615, FixedHeight}}, {8, {4560, 4200, 495, 360}},
    {9, {8880, 4200, 135, FixedHeight}},
};
const Place LeftFixedPlaces[] = {{1, {5400, 2340, 1695, FixedHeight}}};
const Place SerifFixedPlaces[] = {{19, {6840, 3285, 255, FixedHeight}}};

// The ten story pictures lie outside the window, hidden; the picture places copy them.
constexpr TwipRect StoryPictureStore{9600, 0, 1455, 945};

// How this window's buttons to the single-gap window have it show its suffix hint.
constexpr HintLook SingleGapHint = HintLook::BackColoured;

// GoTo3 is left out because it stands for this window. Buttons that share a target window are told
// apart by the exercise they pass.
const GoTo OtherWindows[] = {
    {Control::GoTo1a, Windows::Ex07d1, {.exercise = ExerciseId::Ex1a, .hint = SingleGapHint}},
    {Control::GoTo1b, Windows::Ex07d1, {.exercise = ExerciseId::Ex1b, .hint = SingleGapHint}},
    {Control::GoTo1c, Windows::Ex07d1, {.exercise = ExerciseId::Ex1c, .hint = SingleGapHint}},
    {Control::GoTo2, Windows::Ex07d1, {.exercise = ExerciseId::Ex2, .hint = SingleGapHint}},
    {Control::GoTo4, Windows::Ex07d4, {.exercise = ExerciseId::Ex4, .colonHeading = true}},
    {Control::GoTo5, Windows::Ex07d4, {.exercise = ExerciseId::Ex5}},
    {Control::GoTo6, Windows::Ex07d6},
};

// No item count is set here, while the paragraph window gives its number of gaps.
const GapText::Policy StoryPolicy{
    .collapsesBlanks = true,
    .selectorLockedDuringRun = false,
    .nextStaysDefault = false,
    .baseWordsAtRestart = false,
    .itemCount = std::nullopt,
};

// Lists the run buttons, then the window's own controls, then the Go-to buttons and the hidden
// story pictures. Unlike the paragraph's, the fixed boxes are locked, borderless and in the
// window's colour, so they read as plain text.
std::vector<ControlDef> storyControls(const GapText::Text& text) {
    std::vector<ControlDef> defs = runButtons(1095, GapText::Control::Solution);
    const ControlDef fixedLook{.font = StoryFont,
                               .back = WindowBack,
                               .align = Align::Centre,
                               .borderless = true,
                               .locked = true};
    // Each variant starts as a copy and changes one property, so the lock and the missing border
    // carry over to all three looks.
    ControlDef leftFixedLook = fixedLook;
    leftFixedLook.align = Align::Left;
    ControlDef serifFixedLook = fixedLook;
    serifFixedLook.font = SerifFont;

    // Some rectangles depend on each other. The frame's sides run from 960 to 960 + 3765 = 4725,
    // the lower edge of the bottom line at 4680 + 45. The centre picture is placed relative to its
    // box and leaves 15 on each side: 1455 - 30 = 1425 wide and 945 - 30 = 915 high.
    const ControlDef rest[] = {
        {.name = "Label1",
         .kind = ControlKind::Label,
         .caption = QStringLiteral("Ki?"),
         .rect = {3360, 240, 495, 375},
         .font = ArialFont},
        {.name = Control::PersonSelector,
         .kind = ControlKind::ComboBox,
         .rect = {3840, 120, 1215, 420},
         .font = ButtonFont,
         .back = SelectorBack},
        {.name = "Label4",
         .kind = ControlKind::Label,
         .caption = QStringLiteral("Go to exercise:"),
         .rect = {5040, 120, 1815, 375},
         .font = ArialFont,
         .align = Align::Centre},

        {.name = "Label2",
         .kind = ControlKind::Label,
         .font = ArialFont,
         .elements = {{0, {120, 600, 3735, 375}, text.heading}}},
        // The frame around the story, three pixels wide.
        {.name = "Line1", .kind = ControlKind::Line, .rect = {0, 960, 9165, 45}},
        {.name = "Line2", .kind = ControlKind::Line, .rect = {9120, 960, 45, 3765}},
        {.name = "Line3", .kind = ControlKind::Line, .rect = {0, 4680, 9165, 45}},
        {.name = "Line4", .kind = ControlKind::Line, .rect = {0, 960, 45, 3765}},
        {.name = Control::LeftArrow,
         .kind = ControlKind::Picture,
         .rect = {1680, 1320, 480, 480},
         .picture = QStringLiteral(":/pictures/arrow_left.svg")},
        {.name = Control::LeftPicture,
         .kind = ControlKind::Picture,
         .rect = {2280, 1095, 1455, 945},
         .border = Border::Single},
        {.name = Control::CentreBox,
         .kind = ControlKind::Picture,
         .rect = {3855, 1095, 1455, 945},
         .border = Border::Single},
        // Inside the box's border.
        {.name = Control::CentrePicture,
         .kind = ControlKind::Picture,
         .rect = {15, 15, 1425, 915},
         .parent = Control::CentreBox},
        {.name = Control::RightPicture,
         .kind = ControlKind::Picture,
         .rect = {5400, 1110, 1335, 915},
         .border = Border::Single},
        {.name = Control::RightArrow,
         .kind = ControlKind::Picture,
         .rect = {6840, 1320, 480, 480},
         .picture = QStringLiteral(":/pictures/arrow_right.svg")},
        GapText::gapBoxes(text, {.font = StoryFont, .fore = Black, .align = Align::Centre},
                          GapPlaces),
        GapText::fixedBoxes(text, fixedLook, CentredFixedPlaces),
        GapText::fixedBoxes(text, leftFixedLook, LeftFixedPlaces),
        GapText::fixedBoxes(text, serifFixedLook, SerifFixedPlaces),
        GapText::nextButton({4080, 4800, 1095, 375}),
        GapText::charButton({120, 5400, 735, 495}),
        GapText::keyLegend({840, 5400, 8415, 375}, false),
    };
    defs.insert(defs.end(), std::begin(rest), std::end(rest));
    // This window's own button "&3" is disabled in the design.
    for (ControlDef& button : goToButtons(GoToButtons)) {
        // The string_view makes this a comparison of the names' characters; plain char pointers
        // would compare addresses.
        button.enabled = std::string_view(button.name) != Control::GoTo3;
        defs.push_back(button);
    }
    // A definition carries one picture for its elements, so each scene gets a definition of its
    // own with a single element. The scene number is the element's index, which is how
    // storyPicture finds it again.
    for (int scene = 0; scene < PictureStory::SceneCount; ++scene)
        defs.push_back({.name = Control::StoryPictures,
                        .kind = ControlKind::Picture,
                        .visible = false,
                        .picture = PictureStory::scenePicture(scene),
                        .elements = {{scene, StoryPictureStore}}});
    return defs;
}

// Gathers the size, controls, targets and texts that the base class builds the window from.
GapText::Design storyDesign(const GapText::Text& text) {
    QStringList fixedTabOrder;
    // The three tables differ in length and so in type; as spans they can stand in one list.
    // Walking them in this order gives the tab order 0, 2 to 9, 1, 19, not the order of the
    // definition.
    for (auto places :
         {std::span<const Place>(CentredFixedPlaces), std::span<const Place>(LeftFixedPlaces),
          std::span<const Place>(SerifFixedPlaces)})
        for (const Place& place : places)
            fixedTabOrder << arrayName(GapText::Control::FixedBoxes, place.index);
    return {
        .width = 9210,
        .height = 5865,
        .background = WindowBack,
        .controls = storyControls(text),
        .goTo = OtherWindows,
        .goToButtons = GoToButtons,
        .selector = Control::PersonSelector,
        .howTo = QStringLiteral("Click the \"Start\" button and put your solution in any of the "
                                "gaps. Then click the \"Next\" button or press the \"Enter\" "
                                "key. Go on."),
        .aboutOpens = true,
        .fixedTabOrder = fixedTabOrder,
    };
}

} // namespace

// The base class comes first and receives the whole design, so the arrows can be looked up by name
// in the body. Passing this as the context ends the connections when the window is destroyed.
Ex07d3::Ex07d3(WindowRegistry& registry, const QString& name, Fields& fields)
    : GapTextWindow(registry, name, fields, StoryPolicy, storyDesign(fields.text())),
      fields_(fields) {
    connect(control<Picture>(Control::LeftArrow), &Picture::clicked, this, [this] { LeftArrow(); });
    connect(control<Picture>(Control::RightArrow), &Picture::clicked, this,
            [this] { RightArrow(); });
}

// Centres the scene the focused gap belongs to. ArrowPosition stays as it was, so with the arrows
// at 3 and a gap of scene 7 focused, the right arrow next shows scene 4.
void Ex07d3::onGapFocus(int index) {
    fields_.ShownPicture = fields_.text().gaps.at(std::size_t(index)).scene;
    ShowScene();
}

// Reads the picture back from the hidden control of that scene. The name is tested first, so a
// scene without a control, such as -1 or 10, ends in out_of_range and not in a lookup of a missing
// control.
QString Ex07d3::storyPicture(int scene) const {
    const QString name = arrayName(Control::StoryPictures, scene);
    if (!controls().has(name)) throw std::out_of_range("no such story picture");
    return control<Picture>(name)->picture();
}

// Shows the chosen scene between its neighbours and clears a side that has none: for 0 the left
// place is empty and the right shows 1, for 9 the left shows 8 and the right is empty.
void Ex07d3::ShowScene() {
    Guarded([this] {
        const int p = fields_.ShownPicture;
        control<Picture>(Control::LeftPicture)
            ->setPicture(p >= 1 ? storyPicture(p - 1) : QString());
        // The centre has no empty case, so ShownPicture must be a real scene, 0 to 9; any other
        // value makes storyPicture throw inside the guarded call.
        control<Picture>(Control::CentrePicture)->setPicture(storyPicture(p));
        control<Picture>(Control::RightPicture)
            ->setPicture(p + 1 < PictureStory::SceneCount ? storyPicture(p + 1) : QString());
    });
}

// Steps from the arrows' own position, not from the scene on show. At the lower end max(1 - 1, 1)
// stays 1, so a further click shows scene 1 again.
void Ex07d3::LeftArrow() {
    fields_.ArrowPosition = std::max(fields_.ArrowPosition - 1, LowestArrowPosition);
    fields_.ShownPicture = fields_.ArrowPosition;
    ShowScene();
}

// The counterpart of LeftArrow: at the upper end min(9 + 1, 9) stays 9. The position is limited
// before it is copied to ShownPicture, so ShowScene gets a scene that exists.
void Ex07d3::RightArrow() {
    fields_.ArrowPosition = std::min(fields_.ArrowPosition + 1, HighestArrowPosition);
    fields_.ShownPicture = fields_.ArrowPosition;
    ShowScene();
}
