// Start-up: the program's look, the windows it knows, and the first window shown.
#pragma once

namespace Common {
class WindowRegistry;
}

// Fonts and the application icon; once, before any window is built.
void applyApplicationLook();

// Registers every window of the program.
void defineWindows(Common::WindowRegistry& registry);

// Opens the splash window, which gives way to the main menu.
void startRun(Common::WindowRegistry& registry);
