// SPDX-License-Identifier: GPL-3.0-or-later
// The learner aids that the Options menus switch on and off, and the name under which the
// settings file keeps each of them.
#pragma once

namespace Common {

struct LearnerOptions {
    bool showHints = true;         // a short hint in the status bar after a wrong answer
    bool rememberPractice = true;  // runs are kept in the learner's history and come back
    bool showResults = true;       // the results of a run after its end message
    bool readableDoneGaps = false; // done gaps in dark text rather than the designed white
    bool showMeanings = true;      // what items mean in English, beside them and after them
};

// One choice of LearnerOptions as the settings file keeps it. A new choice is a field
// above, with its default, and a row below; nothing else needs to know of it.
struct LearnerOption {
    const char* key;
    bool LearnerOptions::*field;
};

inline constexpr LearnerOption LearnerOptionKeys[] = {
    {"showHints", &LearnerOptions::showHints},
    {"rememberPractice", &LearnerOptions::rememberPractice},
    {"showResults", &LearnerOptions::showResults},
    {"readableDoneGaps", &LearnerOptions::readableDoneGaps},
    {"showMeanings", &LearnerOptions::showMeanings},
};

// The row of `field`; null for a field without one.
constexpr const LearnerOption* findLearnerOption(bool LearnerOptions::*field) {
    for (const LearnerOption& option : LearnerOptionKeys)
        if (option.field == field) return &option;
    return nullptr;
}

} // namespace Common
