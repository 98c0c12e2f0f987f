// SPDX-License-Identifier: GPL-3.0-or-later
// The single-gap window: exercises 1a, 1b, 1c and 2, one word at a time, completed in
// place with the exercise's suffix, with a log of the answered words.
#pragma once

#include "exercises/single_gap/model/single_gap_model.h"
#include "widgets/exercise_window.h"

class Ex07d1 : public Common::ExerciseWindow {
    Q_OBJECT
  public:
    // The window's fields are its run, which lives as long as the program.
    using Fields = SingleGap::Run;

    Ex07d1(Common::WindowRegistry& registry, const QString& name, Fields& fields);

    const Fields& fields() const { return fields_; }

    void enterExercise(std::optional<Common::ExerciseId> exercise) override;
    void onLoad() override;
    void onUnload() override;
    void prepareEntry(const Common::Entry& entry) override;

  protected:
    // The meaning of the word on show, where the word is read and where it is typed.
    void describeState() override;

  private:
    // The captions and enabled states that the run decides.
    void showRun();
    void showItem();
    void ComposeTitle();
    void Start();
    // What Start shows of a run that has begun.
    void showStarted();
    bool practiseAgain(const QStringList& keys) override;
    QStringList waitingKeys(const Common::PracticeLog& log) const override;
    void CheckAnswer();
    void AcceptAnswer(const QString& entry, bool drawn);
    void Solution();
    void Plus();
    void ResetExercise();
    void EnableSwitchButtons();
    void GoToExercise(Common::ExerciseId id);
    void ThreeA();

    Fields& fields_;
    QString itemDescription_; // what the gap's description says of the item on show
};
