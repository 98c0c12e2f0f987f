// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence-list window: exercises 4 and 5, one sentence at a time with a gap, every
// answered sentence added to a growing list, and person pictograms for exercise 5.
#pragma once

#include "exercises/sentence_list/model/sentence_list_model.h"
#include "widgets/exercise_window.h"

class Ex07d4 : public Common::ExerciseWindow {
    Q_OBJECT
  public:
    // The window's fields are its run, which outlives the controls.
    using Fields = SentenceList::Run;

    Ex07d4(Common::WindowRegistry& registry, const QString& name, Fields& fields);

    const Fields& fields() const { return fields_; }

    void enterExercise(std::optional<Common::ExerciseId> exercise) override;
    void onLoad() override;
    void onUnload() override;
    void prepareEntry(const Common::Entry& entry) override;

  protected:
    // The meaning of the sentence on show, the person of each pictogram and the two ways
    // of writing a prompt.
    void describeState() override;

  private:
    void ComposeTitle();
    void Start();
    // What Start shows of a run that has begun.
    void showStarted(bool restart);
    bool practiseAgain(const QStringList& keys) override;
    QStringList waitingKeys(const Common::PracticeLog& log) const override;
    void PresentItem();
    void CheckAnswer();
    void AcceptAnswer(int answered, bool last);
    void Accomplished();
    void Solution();
    void Plus();
    void SwitchExercise(Common::ExerciseId exercise);
    void ResetExercise();
    // Draws the run buttons as the run has them.
    void showButtons();
    void EnableGoToButtons();
    void emptySentence();
    void hidePictures();

    Fields& fields_;
    QString itemDescription_; // what the gap's description says of the item on show
};
