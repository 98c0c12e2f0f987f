// SPDX-License-Identifier: GPL-3.0-or-later
// The learner aids that the Options menus of the exercise windows switch on and off.
#pragma once

namespace Common {

struct LearnerOptions {
    bool showHints = true;         // a short hint in the status bar after a wrong answer
    bool rememberPractice = true;  // runs are kept in the learner's history and come back
    bool showResults = true;       // the results of a run after its end message
    bool readableDoneGaps = false; // done gaps in dark text rather than the designed white
    bool showMeanings = true;      // what items mean in English, beside them and after them
};

} // namespace Common
