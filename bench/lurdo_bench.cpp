// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark suite: start-up against a bare Qt program, both with a learner's history of
// 100,000 answers in place; peak memory after a tour of every window, handler latencies and
// memory over many openings of a window. Each stage runs in a process of its own (this
// program started again with a stage's option), so that one stage's caches and heap do not
// colour another's figures. Run it on a real X display (Xvfb will do); it prints one table.
#include "bench_common.h"
#include "history_sample.h"
#include "startup_stage.h"
#include "window_stages.h"
#include "x_window_watch.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace Bench;

namespace {

using Figures = std::map<QString, double>;

// Starts this program again with a stage's option, waits for it without a time limit and collects
// the figures it prints. A stage that does not start or exits with another code than 0 ends the
// whole suite, so no table is made from part of the figures.
Figures runStage(const QStringList& arguments) {
    QProcess stage;
    // The stage's messages go straight to the terminal; its standard output is kept for the
    // figures alone.
    stage.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stage.start(QCoreApplication::applicationFilePath(), arguments);
    if (!stage.waitForFinished(-1) || stage.exitCode() != 0)
        qFatal("the stage %s failed", qPrintable(arguments.join(u' ')));
    Figures figures;
    for (const QByteArray& line : stage.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // Takes lines of exactly two words, such as "next.items 30.000000". The empty piece after
        // the last line break has one word and is dropped; a key printed twice keeps its last
        // value.
        if (words.size() == 2) figures[QString::fromUtf8(words[0])] = words[1].toDouble();
    }
    return figures;
}

// One line of the table. An empty goal marks a figure given for reference; such rows carry met =
// true, so they cannot fail the suite.
struct Row {
    QString figure;
    QString value;
    QString goal;
    bool met;
};

// Measures the start-ups first, then runs the three stages one after another, and turns their
// figures into rows. Returns 0 when all goals are met, otherwise 1. Progress goes to stderr, so
// that stdout holds just the table.
int suite(int runs, int reps, int cycleCount) {
    const XServerHold hold;
    // Deletes its folder when it goes out of scope, so it has to outlive the starts below that use
    // the data home.
    const QTemporaryDir dataFolder;
    const QString dataHome = dataHomeWithHistory(dataFolder);
    std::fprintf(stderr,
                 "start-up with a history of %d answers: %d runs of each program, "
                 "interleaved\n",
                 Bench::HistoryAnswers, runs);
    // Each round adds one start to both lists, so equal indexes belong to the same round;
    // medianRatio relies on that.
    std::vector<Start> bares, owns;
    for (int run = 0; run < runs; ++run) {
        // Alternate which goes first, so that neither always finds the caches warm.
        if (run % 2) {
            bares.push_back(startOnce(QStringLiteral(LURDO_BENCH_BARE), dataHome));
            owns.push_back(startOnce(QStringLiteral(LURDO_BENCH_PROGRAM), dataHome));
        } else {
            owns.push_back(startOnce(QStringLiteral(LURDO_BENCH_PROGRAM), dataHome));
            bares.push_back(startOnce(QStringLiteral(LURDO_BENCH_BARE), dataHome));
        }
    }
    // The pointer to member picks which figure of Start is meant, so the same lambda serves times
    // and memory.
    auto medianOf = [](const std::vector<Start>& starts, double Start::*figure) {
        std::vector<double> values;
        for (const Start& s : starts)
            values.push_back(s.*figure);
        return median(values);
    };
    // The median of the ratios within each round, not the ratio of the medians, so that a slow
    // spell of the machine weighs on both sides of a ratio. With own times 110, 130, 120 and bare
    // times 100, 125, 100 the ratios are 1.10, 1.04, 1.20 and the result is 1.10, while the
    // medians alone would give 120 / 100 = 1.20.
    auto medianRatio = [&](double Start::*figure) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < owns.size(); ++i)
            ratios.push_back(owns[i].*figure / bares[i].*figure);
        return median(ratios);
    };
    std::fprintf(stderr, "tour of every window\n");
    // runStage returns when the stage has ended, so the stages never compete with each other for
    // the processor.
    const Figures tour = runStage({QStringLiteral("--tour")});
    std::fprintf(stderr, "handler latencies: %d repetitions each\n", reps);
    const Figures lat = runStage({QStringLiteral("--latencies"), QString::number(reps)});
    std::fprintf(stderr, "memory: %d open/close cycles\n", cycleCount);
    const Figures cyc = runStage({QStringLiteral("--cycles"), QString::number(cycleCount)});

    auto f = [](double v, int decimals = 2) { return QString::number(v, 'f', decimals); };
    // A missing figure stops the suite with its key, where operator[] would quietly put a 0 into
    // the table. The keys must match those that the stages print.
    auto at = [](const Figures& figures, const QString& key) {
        const auto it = figures.find(key);
        if (it == figures.end()) qFatal("no figure %s", qPrintable(key));
        return it->second;
    };
    std::vector<Row> rows;
    constexpr double StartGoal = 1.15;
    const QString withHistory = QStringLiteral(", history of %1 answers")
                                    .arg(QLocale(QLocale::English).toString(Bench::HistoryAnswers));
    // The milliseconds shown are medians of their own, so dividing them need not give the ratio
    // shown. The goal is tested on the unrounded ratio: 1.154 is printed as 1.15× and still misses
    // 1.15.
    auto startRow = [&](const QString& figure, double Start::*measured) {
        const double ratio = medianRatio(measured);
        rows.push_back(
            {figure + withHistory,
             f(ratio) + QStringLiteral("× bare (%1 ms, bare %2 ms)")
                            .arg(f(medianOf(owns, measured), 1), f(medianOf(bares, measured), 1)),
             QStringLiteral("≤ %1×").arg(StartGoal), ratio <= StartGoal});
    };
    startRow(QStringLiteral("start → first window mapped"), &Start::mapped);
    startRow(QStringLiteral("start → first frame drawn"), &Start::frame);
    startRow(QStringLiteral("start → window mapped, seen by the X server"), &Start::serverMapped);
    startRow(QStringLiteral("start → window first drawn into, seen by the X server"),
             &Start::serverDamaged);
    // Judged by the ratios of the rounds, as the times are; the bare median is shown in MiB and
    // serves again as the base of the tour's ratio.
    const double peakRatio = medianRatio(&Start::peak);
    const double barePeak = medianOf(bares, &Start::peak);
    rows.push_back(
        {QStringLiteral("peak memory at the first frame"),
         f(peakRatio) + QStringLiteral("× bare (bare %1 MiB)").arg(f(barePeak / 1024, 1)),
         QStringLiteral("≤ %1×").arg(StartGoal), peakRatio <= StartGoal});
    // The tour runs once, so there is no round to pair it with; its peak is set against the median
    // of the bare starts.
    const double tourRatio = at(tour, QStringLiteral("tour.peak")) / barePeak;
    rows.push_back({QStringLiteral("peak memory after opening every window"),
                    f(tourRatio) + QStringLiteral("× bare (%1 MiB)")
                                       .arg(f(at(tour, QStringLiteral("tour.peak")) / 1024, 1)),
                    QStringLiteral("≤ 1.4×"), tourRatio <= 1.4});
    // The yardstick for the Close rows below. It was measured in the same process as they were,
    // which keeps the two comparable.
    const double bareWindow = at(lat, QStringLiteral("bare.window.median"));
    rows.push_back({QStringLiteral("bare window made and drawn (reference)"),
                    f(bareWindow) + QStringLiteral(" ms median, %1 ms max")
                                        .arg(f(at(lat, QStringLiteral("bare.window.max")))),
                    QString(), true});
    // Two rows per window: opening for reference, closing against the goal.
    for (const Opener& o : Openers) {
        const double open = at(lat, QStringLiteral("open.") + o.window + QStringLiteral(".median"));
        const double close =
            at(lat, QStringLiteral("close.") + o.window + QStringLiteral(".median"));
        rows.push_back({QStringLiteral("open %1 → drawn").arg(QString::fromUtf8(o.label)),
                        f(open) + QStringLiteral(" ms median, %1 ms max")
                                      .arg(f(at(lat, QStringLiteral("open.") + o.window +
                                                         QStringLiteral(".max")))),
                        QString(), true});
        // Judged relative to the bare window, so that the goal does not depend on the machine's
        // speed: with 4 ms for the bare window, closing in 18 ms is 4.5× and meets it, 22 ms is
        // 5.5× and does not.
        rows.push_back(
            {QStringLiteral("Close of %1 → main menu drawn").arg(QString::fromUtf8(o.label)),
             f(close / bareWindow) +
                 QStringLiteral("× bare window (%1 ms median, %2 ms max)")
                     .arg(f(close),
                          f(at(lat, QStringLiteral("close.") + o.window + QStringLiteral(".max")))),
             QStringLiteral("≤ 5×"), close / bareWindow <= 5});
    }
    for (const char* handler : {"start", "solution", "switch"})
        for (const Opener& o : Openers) {
            const QString key = QString::fromLatin1(handler) + u'.' + o.window;
            // Windows without switching have no "switch" series, and at() would end the suite over
            // them. The key is therefore looked up first, which leaves ten rows of the twelve
            // combinations.
            if (lat.count(key + QStringLiteral(".median")) == 0) continue;
            rows.push_back({QStringLiteral("%1 in the %2")
                                .arg(QString::fromLatin1(handler), QString::fromUtf8(o.label)),
                            f(at(lat, key + QStringLiteral(".median")), 3) +
                                QStringLiteral(" ms median, %1 ms max")
                                    .arg(f(at(lat, key + QStringLiteral(".max")), 3)),
                            QString(), true});
        }
    // Shows whether Next slows down as the log of the run grows: 0.50 ms for the first item and
    // 0.58 ms for the late one give 1.16×, within the goal; 0.62 ms gives 1.24×, beyond it.
    const double first = at(lat, QStringLiteral("next.first"));
    const double late = at(lat, QStringLiteral("next.late"));
    rows.push_back({QStringLiteral("Next in the longest Plus run (%1 items)")
                        .arg(at(lat, QStringLiteral("next.items"))),
                    f(at(lat, QStringLiteral("next.all.median")), 3) +
                        QStringLiteral(" ms median, %1 ms max")
                            .arg(f(at(lat, QStringLiteral("next.all.max")), 3)),
                    QString(), true});
    rows.push_back(
        {QStringLiteral("Next: next-to-last item against the first"),
         f(late / first) + QStringLiteral("× (%1 ms against %2 ms)").arg(f(late, 3), f(first, 3)),
         QStringLiteral("≤ 1.2×"), late / first <= 1.2});
    // The stage reports KiB, hence the division by 1024. Memory that shrank gives a negative
    // growth, which meets the goal.
    const double growth = (at(cyc, QStringLiteral("cycles.rss.end")) -
                           at(cyc, QStringLiteral("cycles.rss.settled"))) /
                          1024;
    // Shown beside the resident memory but not judged. It helps to tell a heap that really grows
    // from pages that the allocator merely keeps.
    const double heapGrowth = (at(cyc, QStringLiteral("cycles.heap.end")) -
                               at(cyc, QStringLiteral("cycles.heap.settled"))) /
                              1024;
    // The "first 100" in the text repeats Settle in the cycles stage; a change there has to be
    // made here too.
    rows.push_back(
        {QStringLiteral(
             "memory over %1 openings and closings of the four windows, after the first 100")
             .arg(cycleCount),
         QStringLiteral("%1 MiB (from %2 to %3 MiB; heap in use %4 MiB)")
             .arg(f(growth), f(at(cyc, QStringLiteral("cycles.rss.settled")) / 1024, 1),
                  f(at(cyc, QStringLiteral("cycles.rss.end")) / 1024, 1), f(heapGrowth)),
         QStringLiteral("≤ 1 MiB"), growth <= 1});

    // Starts from the lengths of the headings "figure", "value" and "goal", so that a column is
    // never narrower than its heading.
    int width[3] = {6, 5, 4};
    for (const Row& r : rows) {
        width[0] = std::max(width[0], int(r.figure.size()));
        width[1] = std::max(width[1], int(r.value.size()));
        width[2] = std::max(width[2], int(r.goal.size()));
    }
    // Pads with leftJustified, which counts characters of the QString. A width in printf would
    // count bytes, and signs such as × and → take several in UTF-8, which would shift the columns.
    auto line = [&](const QString& a, const QString& b, const QString& c, const QString& d) {
        std::printf("| %s | %s | %s | %s |\n", qPrintable(a.leftJustified(width[0])),
                    qPrintable(b.leftJustified(width[1])), qPrintable(c.leftJustified(width[2])),
                    qPrintable(d.leftJustified(3)));
    };
    line(QStringLiteral("figure"), QStringLiteral("value"), QStringLiteral("goal"),
         QStringLiteral("met"));
    line(QString(width[0], u'-'), QString(width[1], u'-'), QString(width[2], u'-'),
         QStringLiteral("---"));
    bool allMet = true;
    for (const Row& r : rows) {
        // A row without a goal leaves the last cell empty instead of claiming a "yes".
        line(r.figure, r.value, r.goal,
             r.goal.isEmpty() ? QString()
             : r.met          ? QStringLiteral("yes")
                              : QStringLiteral("NO"));
        allMet = allMet && r.met;
    }
    return allMet ? 0 : 1;
}

} // namespace

// With a stage's option it runs that stage and prints its figures; with anything else as the first
// argument, or none, it runs the suite, which starts this same program for the stages.
int main(int argc, char* argv[]) {
    const QString stage = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // A missing or unreadable number becomes 0, which std::max below raises to 1, so that a stage
    // does at least one repetition.
    const int number = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (stage == QLatin1String("--tour") || stage == QLatin1String("--latencies") ||
        stage == QLatin1String("--cycles")) {
        QApplication app(argc, argv);
        // The stages close windows again and again; without this, Qt would take the last visible
        // one closing as a reason to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        if (stage == QLatin1String("--tour")) return tour();
        if (stage == QLatin1String("--latencies")) return latencies(std::max(1, number));
        return cycles(std::max(1, number));
    }
    // The suite shows no window itself, so the core application is enough. runStage needs it for
    // the path of this program.
    QCoreApplication app(argc, argv);
    // Unset, unreadable, zero and negative values all fall back: LURDO_BENCH_CYCLES=0 still means
    // 10,000 cycles.
    auto setting = [](const char* name, int fallback) {
        const int value = qEnvironmentVariableIntValue(name);
        return value > 0 ? value : fallback;
    };
    return suite(setting("LURDO_BENCH_RUNS", 20), setting("LURDO_BENCH_REPS", 1000),
                 setting("LURDO_BENCH_CYCLES", 10000));
}
