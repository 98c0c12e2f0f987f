// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's progress over the lesson: per exercise the runs, a small chart of the
// recent runs and the items waiting to come back; the kinds of mistake that recur most.
#pragma once

#include "core/practice_log.h"
#include "views/anchored_dialog.h"

namespace Practice {

// Whether the summary holds anything practised.
bool hasPractice(const Common::PracticeSummary& summary);

class ProgressWindow : public AnchoredDialog {
    Q_OBJECT
  public:
    // The columns of the exercises' table.
    enum Column { ExerciseColumn, RunsColumn, SharesColumn, WaitingColumn, LastColumn };
    // At most this many kinds of mistake are listed.
    static constexpr int MaxKinds = 6;

    ProgressWindow(QWidget* anchor, const QString& title, const Common::PracticeSummary& summary,
                   Lifetime lifetime = Lifetime::OutlivesAnchor);

    // Shows the progress modally over `anchor`'s window and returns at once; it closes
    // when the learner closes it or when that window unloads.
  signals:
    // "Practise what waits" for the exercise of the chosen row; the view has closed.
    void practiseWaiting(Common::ExerciseId exercise);

  public:
    static ProgressWindow* open(QWidget* anchor, const QString& title,
                                const Common::PracticeSummary& summary);
    using AnchoredDialog::open;
};

} // namespace Practice
