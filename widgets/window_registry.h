// SPDX-License-Identifier: GPL-3.0-or-later
// Owns the one Form of each window, so that a window can show another by name, and
// hands the windows their feedback and random source. Nothing unloads a window while a
// message box is up; when the last window has unloaded, the run ends.
#pragma once

#include "core/exercise_id.h"
#include "core/learner_options.h"
#include "core/meanings.h"
#include "core/practice_log.h"
#include "core/random_source.h"
#include "grammar/annotations.h"
#include "grammar/grammar_notes.h"
#include "widgets/feedback.h"
#include "widgets/form.h"
#include "widgets/modal_gate.h"

#include <functional>
#include <map>
#include <memory>

namespace Common {

class WindowRegistry {
  public:
    WindowRegistry(Feedback& feedback, RandomSource& random) : gate_(feedback), random_(random) {}

    // Defines window W under `name`; its fields (W::Fields, made from `fieldArgs`) live as
    // long as the registry.
    // A window class with `static constexpr bool BuiltAhead = true` has its next window
    // built while it is away, once the window shown in its place has drawn its first frame.
    template <class W, class... Args> void define(const QString& name, Args&&... fieldArgs) {
        auto fields = std::make_shared<typename W::Fields>(std::forward<Args>(fieldArgs)...);
        constexpr bool builtAhead = requires {
            requires W::BuiltAhead;
        };
        forms_.emplace(name, std::make_unique<Form>(
                                 name, [this, name, fields] { return new W(*this, name, *fields); },
                                 builtAhead));
    }

    bool has(const QString& name) const { return forms_.count(name) != 0; }
    Form* find(const QString& name) const;

    // Shows the window; one that loads now enters `exercise` (see Form::show).
    FormWindow* show(const QString& name, std::optional<ExerciseId> exercise = std::nullopt);
    // Unloads the window; while a message box is up, once it has been answered.
    void unload(const QString& name);
    // The window now loaded under `name`, if any.
    template <class W = FormWindow> W* loaded(const QString& name) const {
        Form* form = find(name);
        return form ? qobject_cast<W*>(form->window()) : nullptr;
    }

    // The learner's choices in the Options menus; they hold for every window of the run.
    // Read them here; change them with setOption, so that a change is kept.
    LearnerOptions options;
    // Sets one of the learner's choices; a change goes to the keeper, which keeps it for
    // the next sessions.
    void setOption(bool LearnerOptions::*field, bool on);
    void setOptionsKeeper(std::function<void(const LearnerOption&, bool)> keeper) {
        keepOption_ = std::move(keeper);
    }
    // Where runs are remembered; none when the learner's practice is not kept.
    PracticeLog* practice = nullptr;
    // The history while the learner has it kept; none otherwise.
    PracticeLog* keptPractice() const { return options.rememberPractice ? practice : nullptr; }
    // Tells the learner `text` in a box over the window in front, once the handler that
    // asked for it has finished (it may be unloading its window).
    void tellLearner(const QString& text);
    // What every answer of the lesson is, for the hints; none until it has been read.
    const Grammar::Annotations* grammar = nullptr;
    // The notes on the rules behind the hints; none until they have been read.
    const Grammar::Notes* notes = nullptr;
    // What the lesson's items mean in English; none where the program has no lesson.
    const Meanings* meanings = nullptr;
    // The meanings while the learner has them shown; none otherwise.
    const Meanings* shownMeanings() const { return options.showMeanings ? meanings : nullptr; }

    Feedback& feedback() { return gate_; }
    // Whether a switch or an unload waits for a box to be answered.
    bool holdsBack() const { return gate_.holdsBack(); }
    RandomSource& random() const { return random_; }
    // Runs `action` now, or after the message box that is up has been answered.
    void whenNoBox(std::function<void()> action) { gate_.whenNoBox(std::move(action)); }

    // Closes every window without its handlers and ends the run (after any open box).
    void endRun();
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

  private:
    void endIfNoWindowLeft();
    void buildAheadAfterNextFrame(Form* form);

    ModalGate gate_;
    RandomSource& random_;
    std::map<QString, std::unique_ptr<Form>> forms_;
    std::function<void()> quit_;
    std::function<void(const LearnerOption&, bool)> keepOption_;
    bool ended_ = false;
    // The window shown last, which a window unloaded for it leaves the screen to.
    QPointer<FormWindow> lastShown_;
};

// Opens the splash window as the About window (the About items of the Help menus).
void ShowAboutWindow(WindowRegistry& registry);

} // namespace Common
