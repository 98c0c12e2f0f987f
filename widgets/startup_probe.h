// SPDX-License-Identifier: GPL-3.0-or-later
// For the start-up benchmark: with LURDO_STARTUP_PROBE set, the process reports when its
// first window is mapped and when that window's first frame has been drawn (monotonic
// clock, nanoseconds) and its peak memory then, on one line of standard output, and ends
// once the display server has the frame.
// Header-only, so that the bare reference program measures itself with the same code.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Common {

// Nanoseconds on the monotonic clock, comparable between processes.
inline long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// A line of /proc/self/status ("VmHWM", "VmRSS"), in KiB; 0 where there is none.
inline long long statusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

class StartupProbe : public QObject {
  public:
    static void installIfAsked() {
        if (qEnvironmentVariableIsSet("LURDO_STARTUP_PROBE"))
            qApp->installEventFilter(new StartupProbe(qApp));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The first exposure of a window paints and flushes it while it is handled; the
        // report posted now runs right after that, ahead of anything the program itself
        // puts off until its first frame.
        if (event->type() == QEvent::Expose && mappedNs_ == 0 && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            mappedNs_ = monotonicNs();
            QMetaObject::invokeMethod(
                this, [this] { reportIfDrawn(); }, Qt::QueuedConnection);
        }
        // A window covered by its controls may leave all the painting to them.
        if (event->type() == QEvent::Paint && mappedNs_ != 0 && watched->isWidgetType()) {
            painted_ = true;
            if (waiting_)
                QMetaObject::invokeMethod(
                    this, [this] { reportIfDrawn(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    using QObject::QObject;

    void reportIfDrawn() {
        waiting_ = !painted_;
        if (waiting_) return;
        const long long frameNs = monotonicNs();
        // The frame has been sent, but the display server may not have taken it yet: wait
        // for it to answer, so that an outside watch sees the frame before the process ends.
        QGuiApplication::sync();
        std::printf("mapped %lld frame %lld peak %lld\n", mappedNs_, frameNs, statusKiB("VmHWM"));
        std::fflush(stdout);
        std::_Exit(EXIT_SUCCESS);
    }

    long long mappedNs_ = 0;
    bool painted_ = false;
    bool waiting_ = false;
};

} // namespace Common
