// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the program's look, the windows it knows, and the first window shown.
#pragma once

struct Lesson;

namespace Common {
class OptionsFile;
class WindowRegistry;
} // namespace Common

// Fonts, style, palette and the application icon; once, before any window is built.
void applyApplicationLook();

// Registers every window of the program, each with its part of the lesson, and gives the
// registry the meanings of the items (the lesson outlives the registry).
void defineWindows(Common::WindowRegistry& registry, const Lesson& lesson);

// Opens the splash window, which gives way to the main menu.
void startRun(Common::WindowRegistry& registry);

// The learner's choices as `file` kept them, for this session, and each change kept there.
// With `noHistory` the practice is neither read nor kept in this session, whatever the file
// says, and the file keeps the learner's own choice.
void keepLearnerOptions(Common::WindowRegistry& registry, Common::OptionsFile& file,
                        bool noHistory);
