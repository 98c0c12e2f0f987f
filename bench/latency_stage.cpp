// SPDX-License-Identifier: GPL-3.0-or-later
// Handler latencies: opening and closing each window, and the steps of a run.
#include "bench_common.h"
#include "bench_program.h"
#include "exercises/single_gap/window/single_gap_window.h"
#include "widgets/control_access.h"
#include "window_stages.h"

#include <QLabel>

#include <vector>

namespace Bench {

// Times everything in one Program and prints the figures for the driver. Each part begins with the
// main menu open and must leave it open, since click() looks for the launchers there. `reps` must
// be at least 1.
int latencies(int reps) {
    Program program;
    program.startAndReachMenu();

    // The reference: a bare window made, shown and drawn.
    {
        // A watch of its own, as the one inside Program is private. Both filters let events pass,
        // so they can run side by side.
        PaintWatch watch;
        qApp->installEventFilter(&watch);
        std::vector<double> times;
        for (int i = 0; i < reps; ++i) {
            // The watch keys its notes by window address. A new window may get the address of a
            // deleted one, and an old note would then count it as drawn at once.
            watch.forget();
            const long long start = monotonicNs();
            auto* bare = new QLabel(QStringLiteral("Lurdo!"));
            bare->show();
            Program::until([&] { return watch.painted(bare); });
            // until() also returns when its five seconds are over, so the time has to be checked
            // before it is used.
            if (watch.drawnAt(bare) == 0) qFatal("the bare window was not drawn");
            // Counts to the noted moment of drawing, not to now, which leaves out the time until()
            // takes to notice it.
            times.push_back(ms(watch.drawnAt(bare) - start));
            delete bare;
        }
        qApp->removeEventFilter(&watch);
        putSeries(QStringLiteral("bare.window"), times);
    }

    // Opening runs from the click on the launcher to the window's frame, closing from the click on
    // Command3 to the menu's frame; so each repetition ends where the next begins.
    for (const Opener& o : Openers) {
        std::vector<double> open, close;
        for (int i = 0; i < reps; ++i) {
            open.push_back(ms(
                program.timeToWindow(o.window, [&] { program.click(Windows::Alap, o.launcher); })));
            close.push_back(ms(
                program.timeToWindow(Windows::Alap, [&] { program.click(o.window, "Command3"); })));
        }
        putSeries(QStringLiteral("open.") + o.window, open);
        putSeries(QStringLiteral("close.") + o.window, close);
    }

    // Start, Solution and switching within a window; a started run is reset by switching.
    struct Within {
        const Opener& opener;
        const char* solution;
        // Two buttons clicked in turn, or two nulls for a window without switching.
        const char* switches[2];
    };
    const Within withins[] = {
        {Openers[0], "Command4", {"Command5", "Command10"}},
        {Openers[1], "Command4", {nullptr, nullptr}},
        {Openers[2], "Command8", {"Command13", "Command12"}},
        {Openers[3], "Command4", {nullptr, nullptr}},
    };
    for (const Within& w : withins) {
        const QString& name = w.opener.window;
        program.timeToWindow(name, [&] { program.click(Windows::Alap, w.opener.launcher); });
        std::vector<double> start, solution, switching;
        for (int i = 0; i < reps; ++i) {
            // i % 2 alternates the two buttons, so that no click repeats the switch before it.
            // Testing the first is enough, as both are set or both are null.
            if (w.switches[0])
                switching.push_back(
                    ms(Program::timeStep([&] { program.click(name, w.switches[i % 2]); })));
            // Start comes before Solution in each repetition, so that Solution is timed on a run
            // just started.
            start.push_back(ms(Program::timeStep([&] { program.click(name, "Command1"); })));
            solution.push_back(ms(Program::timeStep([&] { program.click(name, w.solution); })));
        }
        putSeries(QStringLiteral("start.") + name, start);
        putSeries(QStringLiteral("solution.") + name, solution);
        // An empty series would report a median of 0 as if it had been measured. Without the key,
        // the driver leaves the row out.
        if (!switching.empty()) putSeries(QStringLiteral("switch.") + name, switching);
        program.timeToWindow(Windows::Alap, [&] { program.click(name, "Command3"); });
    }

    // Next through the longest Plus run of the single-gap window, right answers only:
    // the time of each item, over as many runs as make up the repetitions.
    {
        int longest = 1;
        int longestCount = 0;
        // The first four launchers all open Ex07d1. Each is opened once, untimed, to count the
        // items of its run.
        for (int exercise = 1; exercise <= 4; ++exercise) {
            program.timeToWindow(Windows::Ex07d1,
                                 [&] { program.click(Windows::Alap, Launchers[exercise - 1]); });
            program.click(Windows::Ex07d1, "Command9");
            program.click(Windows::Ex07d1, "Command1");
            const int count =
                program.registry().loaded<Ex07d1>(Windows::Ex07d1)->fields().ItemCount();
            // On a tie the earlier exercise stays.
            if (count > longestCount) {
                longestCount = count;
                longest = exercise;
            }
            program.timeToWindow(Windows::Alap,
                                 [&] { program.click(Windows::Ex07d1, "Command3"); });
        }
        program.timeToWindow(Windows::Ex07d1,
                             [&] { program.click(Windows::Alap, Launchers[longest - 1]); });
        // Both pointers are fetched after this opening and used only while the window stays open.
        auto* window = program.registry().loaded<Ex07d1>(Windows::Ex07d1);
        auto* gap = window->findChild<QWidget*>(QStringLiteral("Text1"));
        program.click(Windows::Ex07d1, "Command9");
        // One series per position in the run. The count is a divisor below and next.late reads the
        // last position but one, so the run needs two items or more.
        std::vector<std::vector<double>> byItem(static_cast<std::size_t>(longestCount));
        std::vector<double> all;
        // With 1,000 repetitions and 30 items, 1000 / 30 + 1 = 34 runs give 1,020 times; with 60
        // items the 17 runs are raised to 20, so that each position's median rests on at least 20
        // values.
        const int runs = std::max(20, reps / longestCount + 1);
        for (int run = 0; run < runs; ++run) {
            program.click(Windows::Ex07d1, "Command1");
            for (int item = 0; item < longestCount; ++item) {
                // Filling in the answer stays outside the timed step, which is the Return key and
                // the repaint it causes. Expected() is asked again for each item, as Return moves
                // on to the next.
                setControlText(gap, window->fields().Expected());
                const double t =
                    ms(Program::timeStep([&] { QTest::keyClick(gap, Qt::Key_Return); }));
                byItem[std::size_t(item)].push_back(t);
                all.push_back(t);
            }
        }
        putSeries(QStringLiteral("next.all"), all);
        put(QStringLiteral("next.items"), longestCount);
        put(QStringLiteral("next.first"), median(byItem.front()));
        // The last item ends the run (its message and Restart); the one before is the
        // longest log that Next still adds to.
        put(QStringLiteral("next.late"), median(byItem[byItem.size() - 2]));
    }
    return 0;
}

} // namespace Bench
