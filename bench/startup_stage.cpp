// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up stage.
#include "startup_stage.h"

#include "bench_common.h"
#include "history_sample.h"
#include "widgets/startup_probe.h"
#include "x_window_watch.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace Bench {

using Common::monotonicNs;

namespace {
// How long a started program may take to report its first frame, and how long the window
// watch then waits for what the X server saw of it.
constexpr int ProgramWaitMs = 20000;
constexpr int ServerWaitMs = 5000;
// Starts of one program whose first frame the X server may miss (on a busy machine) before
// the benchmark gives up.
constexpr int StartAttempts = 5;
} // namespace

// Each attempt uses a fresh process and a fresh watch, and the first one whose mapping and drawing
// were both seen in time is returned. Only a late or undrawn window is retried; other failures end
// the benchmark through qFatal.
Start startOnce(const QString& program, const QString& dataHome) {
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LURDO_STARTUP_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Must exist before the program starts, since it follows only windows created after its
        // constructor returns. A retry begins with an empty list.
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
        // Read while the child counts as running: once it has finished, QProcess gives 0 and
        // waitFor would match no window.
        const qint64 pid = child.processId();
        if (!child.waitForFinished(ProgramWaitMs))
            qFatal("%s did not report its first frame", qPrintable(program));
        // Six fields at single spaces, the values at 1, 3 and 5: "a 10 b 20 c 30" yields 10, 20
        // and 30. A doubled space adds an empty field and fails the size check.
        const QList<QByteArray> w = child.readAllStandardOutput().trimmed().split(' ');
        if (w.size() != 6) qFatal("%s did not report its first frame", qPrintable(program));
        // The process has ended, but the watch thread may still be working through its events.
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
        // The program's figures must come from the same monotonic clock as `start`, or the
        // differences mean nothing.
        return {ms(w[1].toLongLong() - start), ms(w[3].toLongLong() - start), w[5].toDouble(),
                ms(seen.mapped - start), ms(seen.damaged - start)};
    }
    qFatal("the X server missed the first frame of %s %d times", qPrintable(program),
           StartAttempts);
}

// Returns only a path: the caller's QTemporaryDir still owns the folder and by default deletes it
// when destroyed, so it must outlive the starts.
QString dataHomeWithHistory(const QTemporaryDir& folder) {
    const QString programFolder = folder.filePath(QStringLiteral("Lurdo!"));
    if (!folder.isValid() || !QDir().mkpath(programFolder) ||
        !Bench::writeSampleHistory(programFolder + QStringLiteral("/progress.txt")))
        qFatal("the learner's history for the start-up could not be written");
    return folder.path();
}

} // namespace Bench
