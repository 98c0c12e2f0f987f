// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark suite: start-up against a bare Qt program, both with a learner's history of
// 100,000 answers in place; peak memory after a tour of every window, handler latencies and
// memory over many openings of a window. Each stage runs in a process of its own (this
// program started again with a stage's option), so that one stage's caches and heap do not
// colour another's figures. Run it on a real X display (Xvfb will do); it prints one table.
#include "core/random_source.h"
#include "exercises/lesson/lesson.h"
#include "exercises/single_gap/window/single_gap_window.h"
#include "history_sample.h"
#include "shell/startup.h"
#include "widgets/control_access.h"
#include "widgets/feedback.h"
#include "widgets/startup_probe.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"
#include "x_window_watch.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <set>
#include <vector>

using namespace Common;

namespace {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}
double ms(long long ns) {
    return double(ns) / 1e6;
}

// ---------------------------------------------------------------------------------------
// The stages that run inside a program built as main builds it.

class SilentFeedback : public Feedback {
  public:
    void beep() override {}
    void showMessage(QWidget*, MessageIcon, const QString&, const QString&) override {}
    bool ask(QWidget*, const QString&, const QString&) override { return false; }
};

// Notes when each window's frame is on the screen: its exposure paints and flushes it
// while it is handled, and a note posted at the exposure runs right after that, ahead of
// whatever the program itself puts off until then.
class PaintWatch : public QObject {
  public:
    // When the window's frame was on the screen since the last forget(); 0 before.
    long long drawnAt(const QWidget* window) const {
        const auto it = drawn_.find(window->windowHandle());
        return it == drawn_.end() ? 0 : it->second;
    }
    bool painted(const QWidget* window) const { return drawnAt(window) != 0; }
    void forget() {
        exposed_.clear();
        painted_.clear();
        drawn_.clear();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            auto* window = static_cast<QWindow*>(watched);
            exposed_.insert(window);
            noteLater(window);
        } else if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWindow* window = static_cast<QWidget*>(watched)->window()->windowHandle();
            // A paint after the exposure (none came with it): its frame follows it.
            if (window && painted_.insert(window).second && exposed_.count(window))
                noteLater(window);
        }
        return false;
    }

  private:
    void noteLater(QWindow* window) {
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                if (painted_.count(window)) drawn_.emplace(window, monotonicNs());
            },
            Qt::QueuedConnection);
    }

    std::set<const QWindow*> exposed_;
    std::set<const QWindow*> painted_;
    std::map<const QWindow*, long long> drawn_;
};

class Program {
  public:
    Program() {
        applyApplicationLook();
        lesson_ = loadLesson();
        registry_ = std::make_unique<WindowRegistry>(feedback_, random_);
        registry_->setQuit([] {});
        defineWindows(*registry_, lesson_);
        qApp->installEventFilter(&watch_);
    }

    WindowRegistry& registry() { return *registry_; }

    // Runs the event loop until `done` holds (at most five seconds) and the frame that
    // followed has been flushed.
    static void until(const std::function<bool()>& done) {
        QDeadlineTimer deadline(5000);
        QTimer wake;
        wake.start(5);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }
    // Runs `step`, which brings up window `name`, and waits until that window is drawn;
    // the time it took, in nanoseconds.
    long long timeToWindow(const QString& name, const std::function<void()>& step) {
        watch_.forget();
        const long long start = monotonicNs();
        step();
        until([&] {
            const QWidget* w = registry_->loaded(name);
            return w && watch_.painted(w);
        });
        const QWidget* w = registry_->loaded(name);
        const long long end = w ? watch_.drawnAt(w) : 0;
        if (end == 0) qFatal("%s was not drawn", qPrintable(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return end - start;
    }
    // Runs `step` and the events it leaves (its repaint among them).
    static long long timeStep(const std::function<void()>& step) {
        const long long start = monotonicNs();
        step();
        QCoreApplication::processEvents();
        return monotonicNs() - start;
    }

    FormWindow* window(const QString& name) { return registry_->loaded(name); }
    void click(const QString& window, const char* button) {
        FormWindow* w = registry_->loaded(window);
        auto* b = w ? w->findChild<QPushButton*>(QString::fromLatin1(button)) : nullptr;
        if (!b) qFatal("no button %s in %s", button, qPrintable(window));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void startAndReachMenu() {
        startRun(*registry_);
        until([&] {
            const QWidget* menu = registry_->loaded(Windows::Alap);
            return menu && watch_.painted(menu);
        });
        if (!registry_->loaded(Windows::Alap)) qFatal("the main menu did not come up");
    }

  private:
    SilentFeedback feedback_;
    ClockSeededRandom random_;
    Lesson lesson_;
    std::unique_ptr<WindowRegistry> registry_;
    PaintWatch watch_;
};

struct Opener {
    const char* launcher;
    QString window;
    const char* label;
};
const Opener Openers[] = {
    {"AniButton1", Windows::Ex07d1, "single-gap window (1a)"},
    {"AniPushButton3", Windows::Ex07d3, "picture-story window (3)"},
    {"AniPushButton2", Windows::Ex07d4, "sentence-list window (4)"},
    {"AniPushButton5", Windows::Ex07d6, "paragraph window (6)"},
};
// Every launcher of the menu, for the tour.
const char* const Launchers[] = {"AniButton1",     "AniPushButton1", "AniButton4",
                                 "AniButton3",     "AniPushButton3", "AniPushButton2",
                                 "AniPushButton4", "AniPushButton5"};
const QString LauncherWindows[] = {Windows::Ex07d1, Windows::Ex07d1, Windows::Ex07d1,
                                   Windows::Ex07d1, Windows::Ex07d3, Windows::Ex07d4,
                                   Windows::Ex07d4, Windows::Ex07d6};

// Lines of "key value" for the driver.
void put(const QString& key, double value) {
    std::printf("%s %.6f\n", qPrintable(key), value);
    std::fflush(stdout);
}
void putSeries(const QString& key, const std::vector<double>& values) {
    put(key + QStringLiteral(".median"), median(values));
    put(key + QStringLiteral(".max"), maximum(values));
    put(key + QStringLiteral(".count"), double(values.size()));
}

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

int latencies(int reps) {
    Program program;
    program.startAndReachMenu();

    // The reference: a bare window made, shown and drawn.
    {
        PaintWatch watch;
        qApp->installEventFilter(&watch);
        std::vector<double> times;
        for (int i = 0; i < reps; ++i) {
            watch.forget();
            const long long start = monotonicNs();
            auto* bare = new QLabel(QStringLiteral("Lurdo!"));
            bare->show();
            Program::until([&] { return watch.painted(bare); });
            if (watch.drawnAt(bare) == 0) qFatal("the bare window was not drawn");
            times.push_back(ms(watch.drawnAt(bare) - start));
            delete bare;
        }
        qApp->removeEventFilter(&watch);
        putSeries(QStringLiteral("bare.window"), times);
    }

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
            if (w.switches[0])
                switching.push_back(
                    ms(Program::timeStep([&] { program.click(name, w.switches[i % 2]); })));
            start.push_back(ms(Program::timeStep([&] { program.click(name, "Command1"); })));
            solution.push_back(ms(Program::timeStep([&] { program.click(name, w.solution); })));
        }
        putSeries(QStringLiteral("start.") + name, start);
        putSeries(QStringLiteral("solution.") + name, solution);
        if (!switching.empty()) putSeries(QStringLiteral("switch.") + name, switching);
        program.timeToWindow(Windows::Alap, [&] { program.click(name, "Command3"); });
    }

    // Next through the longest Plus run of the single-gap window, right answers only:
    // the time of each item, over as many runs as make up the repetitions.
    {
        int longest = 1;
        int longestCount = 0;
        for (int exercise = 1; exercise <= 4; ++exercise) {
            program.timeToWindow(Windows::Ex07d1,
                                 [&] { program.click(Windows::Alap, Launchers[exercise - 1]); });
            program.click(Windows::Ex07d1, "Command9");
            program.click(Windows::Ex07d1, "Command1");
            const int count =
                program.registry().loaded<Ex07d1>(Windows::Ex07d1)->fields().ItemCount();
            if (count > longestCount) {
                longestCount = count;
                longest = exercise;
            }
            program.timeToWindow(Windows::Alap,
                                 [&] { program.click(Windows::Ex07d1, "Command3"); });
        }
        program.timeToWindow(Windows::Ex07d1,
                             [&] { program.click(Windows::Alap, Launchers[longest - 1]); });
        auto* window = program.registry().loaded<Ex07d1>(Windows::Ex07d1);
        auto* gap = window->findChild<QWidget*>(QStringLiteral("Text1"));
        program.click(Windows::Ex07d1, "Command9");
        std::vector<std::vector<double>> byItem(static_cast<std::size_t>(longestCount));
        std::vector<double> all;
        const int runs = std::max(20, reps / longestCount + 1);
        for (int run = 0; run < runs; ++run) {
            program.click(Windows::Ex07d1, "Command1");
            for (int item = 0; item < longestCount; ++item) {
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

// ---------------------------------------------------------------------------------------
// The driver.

using Figures = std::map<QString, double>;

Figures runStage(const QStringList& arguments) {
    QProcess stage;
    stage.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stage.start(QCoreApplication::applicationFilePath(), arguments);
    if (!stage.waitForFinished(-1) || stage.exitCode() != 0)
        qFatal("the stage %s failed", qPrintable(arguments.join(u' ')));
    Figures figures;
    for (const QByteArray& line : stage.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2) figures[QString::fromUtf8(words[0])] = words[1].toDouble();
    }
    return figures;
}

struct Start {
    double mapped = 0, frame = 0, peak = 0;
    // As the X server saw it: the window mapped, and first drawn into.
    double serverMapped = 0, serverDamaged = 0;
};

// How long a started program may take to report its first frame, and how long the window
// watch then waits for what the X server saw of it.
constexpr int ProgramWaitMs = 20000;
constexpr int ServerWaitMs = 5000;
// Starts of one program whose first frame the X server may miss (on a busy machine) before
// the benchmark gives up.
constexpr int StartAttempts = 5;

// The programs start on the data folder `dataHome` (XDG_DATA_HOME), the bare one too, so
// that both find the same files there.
Start startOnce(const QString& program, const QString& dataHome) {
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LURDO_STARTUP_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        XWindowWatch server;
        static bool warned = false;
        if (!server.realTime() && !warned) {
            warned = true;
            std::fprintf(stderr, "the window watch runs at an ordinary priority: the X server's "
                                 "times may come late on a busy machine\n");
        }
        const long long start = monotonicNs();
        child.start(program, {});
        if (!child.waitForStarted(ProgramWaitMs)) qFatal("%s did not start", qPrintable(program));
        const qint64 pid = child.processId();
        if (!child.waitForFinished(ProgramWaitMs))
            qFatal("%s did not report its first frame", qPrintable(program));
        const QList<QByteArray> w = child.readAllStandardOutput().trimmed().split(' ');
        if (w.size() != 6) qFatal("%s did not report its first frame", qPrintable(program));
        const XWindowWatch::Seen seen = server.waitFor(pid, ServerWaitMs);
        if (seen.mapped == 0) qFatal("the X server did not see %s's window", qPrintable(program));
        if (seen.late || seen.damaged == 0) {
            std::fprintf(stderr,
                         seen.late ? "the window watch came late to %s's window; started again\n"
                                   : "%s ended before the X server saw its window drawn into; "
                                     "started again\n",
                         qPrintable(program));
            continue;
        }
        return {ms(w[1].toLongLong() - start), ms(w[3].toLongLong() - start), w[5].toDouble(),
                ms(seen.mapped - start), ms(seen.damaged - start)};
    }
    qFatal("the X server missed the first frame of %s %d times", qPrintable(program),
           StartAttempts);
}

struct Row {
    QString figure;
    QString value;
    QString goal;
    bool met;
};

// A data folder whose progress file holds a learner's history of many answers, where
// the program looks for it.
QString dataHomeWithHistory(const QTemporaryDir& folder) {
    const QString programFolder = folder.filePath(QStringLiteral("Lurdo!"));
    if (!folder.isValid() || !QDir().mkpath(programFolder) ||
        !Bench::writeSampleHistory(programFolder + QStringLiteral("/progress.txt")))
        qFatal("the learner's history for the start-up could not be written");
    return folder.path();
}

int suite(int runs, int reps, int cycleCount) {
    const XServerHold hold;
    const QTemporaryDir dataFolder;
    const QString dataHome = dataHomeWithHistory(dataFolder);
    std::fprintf(stderr,
                 "start-up with a history of %d answers: %d runs of each program, "
                 "interleaved\n",
                 Bench::HistoryAnswers, runs);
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
    auto medianOf = [](const std::vector<Start>& starts, double Start::*figure) {
        std::vector<double> values;
        for (const Start& s : starts)
            values.push_back(s.*figure);
        return median(values);
    };
    auto medianRatio = [&](double Start::*figure) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < owns.size(); ++i)
            ratios.push_back(owns[i].*figure / bares[i].*figure);
        return median(ratios);
    };
    std::fprintf(stderr, "tour of every window\n");
    const Figures tour = runStage({QStringLiteral("--tour")});
    std::fprintf(stderr, "handler latencies: %d repetitions each\n", reps);
    const Figures lat = runStage({QStringLiteral("--latencies"), QString::number(reps)});
    std::fprintf(stderr, "memory: %d open/close cycles\n", cycleCount);
    const Figures cyc = runStage({QStringLiteral("--cycles"), QString::number(cycleCount)});

    auto f = [](double v, int decimals = 2) { return QString::number(v, 'f', decimals); };
    auto at = [](const Figures& figures, const QString& key) {
        const auto it = figures.find(key);
        if (it == figures.end()) qFatal("no figure %s", qPrintable(key));
        return it->second;
    };
    std::vector<Row> rows;
    constexpr double StartGoal = 1.15;
    const QString withHistory = QStringLiteral(", history of %1 answers")
                                    .arg(QLocale(QLocale::English).toString(Bench::HistoryAnswers));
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
    const double peakRatio = medianRatio(&Start::peak);
    const double barePeak = medianOf(bares, &Start::peak);
    rows.push_back(
        {QStringLiteral("peak memory at the first frame"),
         f(peakRatio) + QStringLiteral("× bare (bare %1 MiB)").arg(f(barePeak / 1024, 1)),
         QStringLiteral("≤ %1×").arg(StartGoal), peakRatio <= StartGoal});
    const double tourRatio = at(tour, QStringLiteral("tour.peak")) / barePeak;
    rows.push_back({QStringLiteral("peak memory after opening every window"),
                    f(tourRatio) + QStringLiteral("× bare (%1 MiB)")
                                       .arg(f(at(tour, QStringLiteral("tour.peak")) / 1024, 1)),
                    QStringLiteral("≤ 1.4×"), tourRatio <= 1.4});
    const double bareWindow = at(lat, QStringLiteral("bare.window.median"));
    rows.push_back({QStringLiteral("bare window made and drawn (reference)"),
                    f(bareWindow) + QStringLiteral(" ms median, %1 ms max")
                                        .arg(f(at(lat, QStringLiteral("bare.window.max")))),
                    QString(), true});
    for (const Opener& o : Openers) {
        const double open = at(lat, QStringLiteral("open.") + o.window + QStringLiteral(".median"));
        const double close =
            at(lat, QStringLiteral("close.") + o.window + QStringLiteral(".median"));
        rows.push_back({QStringLiteral("open %1 → drawn").arg(QString::fromUtf8(o.label)),
                        f(open) + QStringLiteral(" ms median, %1 ms max")
                                      .arg(f(at(lat, QStringLiteral("open.") + o.window +
                                                         QStringLiteral(".max")))),
                        QString(), true});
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
            if (lat.count(key + QStringLiteral(".median")) == 0) continue;
            rows.push_back({QStringLiteral("%1 in the %2")
                                .arg(QString::fromLatin1(handler), QString::fromUtf8(o.label)),
                            f(at(lat, key + QStringLiteral(".median")), 3) +
                                QStringLiteral(" ms median, %1 ms max")
                                    .arg(f(at(lat, key + QStringLiteral(".max")), 3)),
                            QString(), true});
        }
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
    const double growth = (at(cyc, QStringLiteral("cycles.rss.end")) -
                           at(cyc, QStringLiteral("cycles.rss.settled"))) /
                          1024;
    const double heapGrowth = (at(cyc, QStringLiteral("cycles.heap.end")) -
                               at(cyc, QStringLiteral("cycles.heap.settled"))) /
                              1024;
    rows.push_back(
        {QStringLiteral(
             "memory over %1 openings and closings of the four windows, after the first 100")
             .arg(cycleCount),
         QStringLiteral("%1 MiB (from %2 to %3 MiB; heap in use %4 MiB)")
             .arg(f(growth), f(at(cyc, QStringLiteral("cycles.rss.settled")) / 1024, 1),
                  f(at(cyc, QStringLiteral("cycles.rss.end")) / 1024, 1), f(heapGrowth)),
         QStringLiteral("≤ 1 MiB"), growth <= 1});

    int width[3] = {6, 5, 4};
    for (const Row& r : rows) {
        width[0] = std::max(width[0], int(r.figure.size()));
        width[1] = std::max(width[1], int(r.value.size()));
        width[2] = std::max(width[2], int(r.goal.size()));
    }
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
        line(r.figure, r.value, r.goal,
             r.goal.isEmpty() ? QString()
             : r.met          ? QStringLiteral("yes")
                              : QStringLiteral("NO"));
        allMet = allMet && r.met;
    }
    return allMet ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    const QString stage = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int number = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (stage == QLatin1String("--tour") || stage == QLatin1String("--latencies") ||
        stage == QLatin1String("--cycles")) {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        if (stage == QLatin1String("--tour")) return tour();
        if (stage == QLatin1String("--latencies")) return latencies(std::max(1, number));
        return cycles(std::max(1, number));
    }
    QCoreApplication app(argc, argv);
    auto setting = [](const char* name, int fallback) {
        const int value = qEnvironmentVariableIntValue(name);
        return value > 0 ? value : fallback;
    };
    return suite(setting("LURDO_BENCH_RUNS", 20), setting("LURDO_BENCH_REPS", 1000),
                 setting("LURDO_BENCH_CYCLES", 10000));
}
