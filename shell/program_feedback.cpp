// SPDX-License-Identifier: GPL-3.0-or-later
// The results of a run in their own window.
#include "shell/program_feedback.h"

#include "views/results_window.h"

bool ProgramFeedback::showResults(QWidget* parent, const QString& title,
                                  const Common::RunRecord& record) {
    return Practice::ResultsWindow::show(parent, title, record);
}
