// SPDX-License-Identifier: GPL-3.0-or-later
// Memory over many openings of the exercise windows.
#include "bench_common.h"
#include "bench_program.h"
#include "window_stages.h"

#include <malloc.h>

namespace Bench {

// Opens and closes the exercise windows in turn, as a day of use would.
int cycles(int count) {
    Program program;
    program.startAndReachMenu();
    constexpr int Settle = 100;
    int turn = 0;
    auto cycle = [&] {
        const Opener& o = Openers[std::size_t(turn++) % std::size(Openers)];
        program.timeToWindow(o.window, [&] { program.click(Windows::Alap, o.launcher); });
        program.timeToWindow(Windows::Alap, [&] { program.click(o.window, "Command3"); });
    };
    for (int i = 0; i < Settle; ++i)
        cycle();
    put(QStringLiteral("cycles.rss.settled"), double(statusKiB("VmRSS")));
    put(QStringLiteral("cycles.heap.settled"), double(mallinfo2().uordblks) / 1024);
    for (int i = 0; i < count; ++i)
        cycle();
    put(QStringLiteral("cycles.rss.end"), double(statusKiB("VmRSS")));
    put(QStringLiteral("cycles.heap.end"), double(mallinfo2().uordblks) / 1024);
    put(QStringLiteral("cycles.count"), count);
    return 0;
}

} // namespace Bench
