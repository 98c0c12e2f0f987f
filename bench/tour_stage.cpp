// SPDX-License-Identifier: GPL-3.0-or-later
// The tour: every window opened from the main menu once, then the peak memory.
#include "bench_common.h"
#include "bench_program.h"
#include "window_stages.h"

namespace Bench {

int tour() {
    Program program;
    program.startAndReachMenu();
    for (std::size_t i = 0; i < std::size(Launchers); ++i) {
        program.timeToWindow(LauncherWindows[i],
                             [&] { program.click(Windows::Alap, Launchers[i]); });
        program.timeToWindow(Windows::Alap, [&] { program.click(LauncherWindows[i], "Command3"); });
    }
    put(QStringLiteral("tour.peak"), double(statusKiB("VmHWM")));
    return 0;
}

} // namespace Bench
