// SPDX-License-Identifier: GPL-3.0-or-later
// Window switches: what an opener asks the window it opens to prepare (an Entry), and
// the rows of the tables of Go-to buttons and launchers that the windows declare.
#pragma once

#include "core/exercise_id.h"

#include <QString>

#include <optional>

namespace Common {

// How the opener of the single-gap window sets its suffix hint.
enum class HintLook {
    Styled,       // caption, locked-adverbial background and white text
    BackColoured, // caption and locked-adverbial background
    CaptionOnly,
};

struct Entry {
    std::optional<ExerciseId> exercise = std::nullopt; // the exercise the target opens for
    HintLook hint = HintLook::Styled;
    bool colonHeading = false; // sentence-list heading ending in a colon
    bool returning = false;    // back to the main menu from an exercise window
    bool about = false;        // the splash window opened as the About window
};

struct GoTo {
    const char* button;
    const QString& target;
    Entry entry = {};
};

} // namespace Common
