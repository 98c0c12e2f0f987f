// SPDX-License-Identifier: GPL-3.0-or-later
// The results of one run, shown after its end: right at the first try out of the run, the
// wrong answers, the time taken, every item missed and the kinds of mistake.
#pragma once

#include "core/practice_log.h"
#include "core/run.h"
#include "views/anchored_dialog.h"

#include <vector>

namespace Practice {

// The kinds of mistake of a run with how often each was made, the most frequent first
// (ties in the order first made).
std::vector<Common::MistakeCount> mistakeCounts(const Common::RunRecord& record);

// "12 of 16 right at the first try".
QString firstTryText(const Common::RunRecord& record);
// "No wrong answers", "1 wrong answer", "3 wrong answers".
QString wrongAnswersText(int wrongAnswers);

class ResultsWindow : public AnchoredDialog {
    Q_OBJECT
  public:
    // At most this many rows of a table show without scrolling.
    static constexpr int VisibleRows = 6;

    ResultsWindow(QWidget* anchor, const QString& title, const Common::RunRecord& record,
                  Lifetime lifetime = Lifetime::OutlivesAnchor);

    // Shows the results modally, centred over `anchor`, and returns when the learner has
    // closed them; `anchor` may unload meanwhile.
    // The code with which "Practise these again" closes the results.
    static constexpr int PractiseAgain = 2;

    // True when the learner closed them with "Practise these again".
    static bool show(QWidget* anchor, const QString& title, const Common::RunRecord& record);
    using AnchoredDialog::show;
    // Shows the results modally over `anchor`'s window and returns at once; they close
    // when the learner closes them or when that window unloads.
    static ResultsWindow* open(QWidget* anchor, const QString& title,
                               const Common::RunRecord& record);
    using AnchoredDialog::open;
};

} // namespace Practice
