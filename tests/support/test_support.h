// SPDX-License-Identifier: GPL-3.0-or-later
// Shared test doubles: feedback that records instead of showing, numbers that the test
// scripts, and a registry with every window of the program.
#pragma once

#include "common/feedback.h"
#include "common/globals.h"
#include "common/practice_log.h"
#include "common/window_registry.h"
#include "model_support.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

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

    // The answer to every question; the questions asked, and the results shown.
    bool yes = false;
    QStringList questions;
    std::vector<Common::RunRecord> results;

    void beep() override { ++beeps; }
    void showMessage(QWidget*, Common::MessageIcon icon, const QString& title,
                     const QString& text) override {
        messages.append({icon, title, text});
        if (onMessage) onMessage(messages.back());
    }
    bool ask(QWidget*, const QString&, const QString& text) override {
        questions << text;
        return yes;
    }
    void showResults(QWidget*, const QString&, const Common::RunRecord& record) override {
        results.push_back(record);
    }
    QStringList texts() const {
        QStringList out;
        for (const RecordedMessage& m : messages)
            out << m.text;
        return out;
    }
};

// A box that is really modal: showMessage runs its own event loop, as QMessageBox::exec
// does, until the test answers it (timers and posted events go on meanwhile).
class NestedLoopFeedback : public Common::Feedback {
  public:
    int beeps = 0;
    QStringList texts;
    int open = 0;

    bool yes = false;

    void beep() override { ++beeps; }
    bool ask(QWidget* parent, const QString& title, const QString& text) override {
        showMessage(parent, Common::MessageIcon::Information, title, text);
        return yes;
    }
    void showResults(QWidget* parent, const QString& title, const Common::RunRecord&) override {
        showMessage(parent, Common::MessageIcon::Information, title, QStringLiteral("results"));
    }
    void showMessage(QWidget*, Common::MessageIcon, const QString&, const QString& text) override {
        texts << text;
        QEventLoop loop;
        loops_.push_back(&loop);
        ++open;
        loop.exec();
        --open;
        loops_.pop_back();
    }
    // Closes the innermost box.
    void answer() {
        if (!loops_.empty()) loops_.back()->quit();
    }
    // Closes the innermost box after `ms`, from its own loop.
    void answerAfter(int ms) {
        QTimer::singleShot(ms, [this] { answer(); });
    }

  private:
    std::vector<QEventLoop*> loops_;
};

// A learner's history that keeps the runs it is told of, and brings back what the test
// says.
class RecordingPractice : public Common::PracticeLog {
  public:
    std::vector<Common::RunRecord> runs;
    QStringList back;   // keys that come back, in this order, where a run has them
    QStringList missed; // gaps missed last time
    Common::PracticeSummary shown;
    QStringList notices; // said once, then gone
    int forgotten = 0;
    std::vector<bool> kept; // every setKept

    void runEnded(const Common::RunRecord& record) override { runs.push_back(record); }
    QStringList takeNotices() override { return std::exchange(notices, {}); }
    void setKept(bool on) override { kept.push_back(on); }
    bool forget() override {
        ++forgotten;
        runs.clear();
        return true;
    }
    QStringList comingBack(Common::ExerciseId, const QStringList& candidates) const override {
        QStringList keys;
        for (const QString& key : back)
            if (candidates.contains(key)) keys << key;
        return keys;
    }
    QStringList missedLastTime(Common::ExerciseId) const override { return missed; }
    Common::PracticeSummary summary() const override { return shown; }
};

// A whole program as main builds it (look, lesson, every window), globals fresh, without
// main's event loop.
template <class FeedbackDouble> struct ProgramWith {
    FeedbackDouble feedback;
    ScriptedRandom random;
    RecordingPractice practice;
    std::unique_ptr<Common::WindowRegistry> registry;
    int quits = 0;

    ProgramWith() {
        Common::ResetGlobals();
        applyApplicationLook();
        registry = std::make_unique<Common::WindowRegistry>(feedback, random);
        registry->setQuit([this] { ++quits; });
        defineWindows(*registry, bundledLesson());
        registry->grammar = &bundledGrammar();
        registry->notes = &bundledNotes();
        registry->practice = &practice;
    }
    ~ProgramWith() {
        registry.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Removes the windows that were unloaded, as the event loop would.
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
using ProgramFixture = ProgramWith<RecordingFeedback>;
