// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main builds it, inside a benchmark stage: its windows, a watch of when each
// window's frame is on the screen, and the steps that the stages time.
#pragma once

#include "core/random_source.h"
#include "exercises/lesson/lesson.h"
#include "shell/startup.h"
#include "widgets/feedback.h"
#include "widgets/startup_probe.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace Bench {

using namespace Common;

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

} // namespace Bench
