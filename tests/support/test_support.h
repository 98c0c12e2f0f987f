// Shared test doubles: feedback that records instead of showing, numbers that the test
// scripts, and a registry with every window of the program.
#pragma once

#include "common/feedback.h"
#include "common/globals.h"
#include "common/random_source.h"
#include "common/window_registry.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QList>
#include <QTest>

#include <deque>
#include <memory>

struct RecordedMessage {
    Common::MessageIcon icon;
    QString title;
    QString text;
};

class RecordingFeedback : public Common::Feedback {
  public:
    int beeps = 0;
    QList<RecordedMessage> messages;
    // Runs while a "modal" message is up, as the learner's reaction would.
    std::function<void(const RecordedMessage&)> onMessage;

    void beep() override { ++beeps; }
    void showMessage(QWidget*, Common::MessageIcon icon, const QString& title,
                     const QString& text) override {
        messages.append({icon, title, text});
        if (onMessage) onMessage(messages.back());
    }
    QStringList texts() const {
        QStringList out;
        for (const RecordedMessage& m : messages)
            out << m.text;
        return out;
    }
};

// Gives the scripted numbers in turn, then `fallback` for ever.
class ScriptedRandom : public Common::RandomSource {
  public:
    std::deque<double> script;
    double fallback = 0.0;
    int calls = 0;

    double next() override {
        ++calls;
        if (script.empty()) return fallback;
        const double r = script.front();
        script.pop_front();
        return r;
    }
};

// A whole program without its event loop: every window defined, globals fresh.
struct ProgramFixture {
    RecordingFeedback feedback;
    ScriptedRandom random;
    std::unique_ptr<Common::WindowRegistry> registry;
    int quits = 0;

    ProgramFixture() {
        Common::ResetGlobals();
        registry = std::make_unique<Common::WindowRegistry>(feedback, random);
        registry->setQuit([this] { ++quits; });
        defineWindows(*registry);
    }
    ~ProgramFixture() {
        registry.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Removes the windows that were unloaded, as the event loop would.
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
