// SPDX-License-Identifier: GPL-3.0-or-later
// The program's feedback: message boxes, questions, and the results window of a run.
#pragma once

#include "widgets/feedback.h"

class ProgramFeedback : public Common::MessageBoxFeedback {
  public:
    bool showResults(QWidget* parent, const QString& title,
                     const Common::RunRecord& record) override;
};
