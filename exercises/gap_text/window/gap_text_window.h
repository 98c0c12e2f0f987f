// SPDX-License-Identifier: GPL-3.0-or-later
// What the picture-story and paragraph windows share: the gaps with their focus and key
// mapping, the run from Start to its end, the check, lock and count of a gap, Restart,
// Solution, the person selector, Go-to, Close, the menus and Char. Each window brings
// its design and a Policy for the few points where the two behave differently.
#pragma once

#include "exercises/gap_text/model/gap_text_model.h"
#include "widgets/exercise_window.h"
#include "widgets/go_to.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Common {
class GapBox;
}

namespace GapText {

class ColourKey;

struct Policy {
    bool collapsesBlanks;         // double blanks in the gap are collapsed before the check
    bool selectorLockedDuringRun; // a person is chosen before a run or after its end only
    bool nextStaysDefault;        // Next keeps its default-button role at the end of a run
    bool baseWordsAtRestart;      // BaseWords is loaded by each Restart rather than by Load
    std::optional<int> itemCount; // a constant ItemCount; none: Load counts the gap boxes
};

// The window as designed: client size and colour in twips and &HBBGGRR, its controls,
// where its Go-to buttons lead, and its texts.
struct Design {
    int width;
    int height;
    std::uint32_t background;
    std::vector<Common::ControlDef> controls;
    std::span<const Common::GoTo> goTo;     // static rows: the buttons refer to them
    std::array<const char*, 8> goToButtons; // "1&a" to "&6", as the rows show them
    const char* selector;                   // the person selector
    QString howTo;                          // the first paragraph of the How-to message
    bool aboutOpens;
    QStringList fixedTabOrder; // the fixed boxes, last in the focus chain
};

// A box of the text at its place.
struct Place {
    int index;
    Common::TwipRect rect;
};

// The controls that both windows have, by the names their designs give them.
namespace Control {
inline constexpr const char* Start = "Command1";
inline constexpr const char* Next = "Command2";
inline constexpr const char* Close = "Command3";
inline constexpr const char* Solution = "Command4";
inline constexpr const char* Char = "Command10";
inline constexpr const char* KeyLegend = "Label3";
inline constexpr const char* Gaps = "Text1";       // a control array
inline constexpr const char* FixedBoxes = "Text2"; // a control array
} // namespace Control

// The gaps in the look given, each showing its design text.
Common::ControlDef gapBoxes(const Text& text, Common::ControlDef look,
                            std::span<const Place> places);
// Fixed boxes in the look given, each showing its text.
Common::ControlDef fixedBoxes(const Text& text, Common::ControlDef look,
                              std::span<const Place> places);

// The controls that both windows have in the same form: Next, Char and the key legend.
Common::ControlDef nextButton(const Common::TwipRect& rect);
Common::ControlDef charButton(const Common::TwipRect& rect);
Common::ControlDef keyLegend(const Common::TwipRect& rect, bool leadingBlank);

} // namespace GapText

class GapTextWindow : public Common::ExerciseWindow {
    Q_OBJECT
  public:
    GapTextWindow(Common::WindowRegistry& registry, const QString& name, GapText::Run& run,
                  const GapText::Policy& policy, const GapText::Design& design);

    void onLoad() override;

  protected:
    void describeState() override;
    int gapCount() const { return int(gaps_.size()); }
    // Gap `index`; throws std::out_of_range for an index outside the text.
    Common::GapBox* gap(int index) const;
    // What the window itself does when a gap takes the focus, before the caret goes to
    // the end of the gap.
    virtual void onGapFocus(int index) { (void)index; }
    GapText::Run& run() const { return run_; }

  private:
    const QString& kindOf(int index) const;
    // Start's caption, Next, Solution and the selector as the run stands.
    void showRunState();
    void ComposeTitle();
    void GapFocus(int index);
    void focusGap(int index);
    void Start();
    // Start, also for a review run.
    void startRun(bool review);
    bool practiseAgain(const QStringList& keys) override;
    QStringList waitingKeys(const Common::PracticeLog& log) const override;
    void ShowPerson();
    void ResetExercise(const std::vector<int>& reopened);
    void CheckAnswer();
    void AcceptAnswer(int index, bool lockedNow, bool advances);
    void Accomplished();
    void AdvanceGap();
    void Solution();
    void SelectPerson(int person);
    // The gaps missed in this exercise's last run, for the run that has just begun.
    void noteMissedLastTime();
    // Each done gap in the look that the learner chose.
    void restyleDoneGaps();
    bool readableDoneGaps() const;

    GapText::Run& run_;
    const GapText::Policy policy_;
    const char* selector_;
    std::vector<Common::GapBox*> gaps_;
    GapText::ColourKey* key_ = nullptr;
};
