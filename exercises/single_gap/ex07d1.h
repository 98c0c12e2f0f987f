// SPDX-License-Identifier: GPL-3.0-or-later
// The single-gap window: exercises 1a, 1b, 1c and 2, one word at a time, completed in
// place with the exercise's suffix, with a log of the answered words.
#pragma once

#include "common/exercise_window.h"
#include "exercises/single_gap/single_gap_model.h"

class Ex07d1 : public Common::ExerciseWindow {
    Q_OBJECT
  public:
    using Fields = SingleGap::Fields;

    Ex07d1(Common::WindowRegistry& registry, const QString& name, Fields& fields);

    const Fields& fields() const { return fields_; }

    void onLoad() override;
    void prepareEntry(const Common::Entry& entry) override;

  protected:
    Common::RunProgress progress() const override;

  private:
    void describeGap();
    void ComposeTitle();
    void Start();
    void CheckAnswer();
    void ReportWrong();
    void AcceptAnswer();
    void DrawNext();
    void DrawItem(int low, int high);
    void Solution();
    void Plus();
    void ResetExercise();
    void EnableSwitchButtons();
    void GoToExercise(Common::ExerciseId id);
    void ThreeA();

    Fields& fields_;
};
