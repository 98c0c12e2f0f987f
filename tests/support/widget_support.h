// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles of the widgets' feedback: one that records instead of showing, and one whose
// boxes are really modal.
#pragma once

#include "widgets/feedback.h"

#include <QEventLoop>
#include <QList>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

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
    // Whether the learner asks the results to practise the missed items again.
    bool practiseAgain = false;
    bool showResults(QWidget*, const QString&, const Common::RunRecord& record) override {
        results.push_back(record);
        return practiseAgain;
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
    bool showResults(QWidget* parent, const QString& title, const Common::RunRecord&) override {
        showMessage(parent, Common::MessageIcon::Information, title, QStringLiteral("results"));
        return false;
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
