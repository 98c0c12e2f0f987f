// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: eight picture buttons that launch the exercises, End, Help, the learner's
// progress and the practice options.
#pragma once

#include "widgets/form.h"

class QAction;

class Alap : public Common::FormWindow {
    Q_OBJECT
  public:
    struct Fields {};
    // Its controls never change from their design, and building them touches nothing
    // else: the next menu is built while an exercise window is open.
    static constexpr bool BuiltAhead = true;

    Alap(Common::WindowRegistry& registry, const QString& name, Fields&);

    void onLoad() override;
    void prepareAhead() override;
    void prepareEntry(const Common::Entry& entry) override;

    // The text of the How-to message.
    static QString howToText();

  private:
    void endRun();
    void showHowTo();
    // Each launcher's tooltip and description: when its exercise was last practised and
    // what waits to come back; the progress entry, enabled while practice is kept; and
    // Remember my practice as it now stands.
    void notePractice();
    void showProgress();
    // The progress view's offer: the exercise opened as its launcher opens it, with a run
    // of what waits in it.
    void practiseWaiting(Common::ExerciseId exercise);

    QAction* progressItem_ = nullptr;
};
