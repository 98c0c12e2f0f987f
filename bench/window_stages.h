// SPDX-License-Identifier: GPL-3.0-or-later
// The stages that run inside the program: each prints its figures as "key value" lines.
#pragma once

namespace Bench {

// Peak memory after opening every window from the main menu.
int tour();
// Handler latencies, each step `reps` times, against a bare window made and drawn.
int latencies(int reps);
// Memory over `count` openings and closings of the exercise windows.
int cycles(int count);

} // namespace Bench
