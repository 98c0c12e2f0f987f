// SPDX-License-Identifier: GPL-3.0-or-later
// Test support of the widgets: doubles of their feedback, one that records instead of
// showing and one whose boxes are really modal; and a window's control table.
#pragma once

#include "widgets/control_access.h"
#include "widgets/controls.h"
#include "widgets/feedback.h"

#include <QEventLoop>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <optional>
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

// One row of a window's control table: a control as designed.
struct ControlRow {
    const char* name = "";
    const char* caption = ""; // UTF-8
    Common::TwipRect twips;
    bool enabled = true;
    std::optional<bool> visible = std::nullopt; // checked where given
};
Q_DECLARE_METATYPE(ControlRow)

// Starts a table of controls as QTest data: one column, "control".
inline void addControlColumn() {
    QTest::addColumn<ControlRow>("control");
}
// Adds a row tagged with the control's name and `tagSuffix`; further columns may follow.
inline QTestData& addControlRow(const ControlRow& row, const char* tagSuffix = "") {
    return QTest::addRow("%s%s", row.name, tagSuffix) << row;
}
inline void addControlRows(std::initializer_list<ControlRow> rows) {
    addControlColumn();
    for (const ControlRow& row : rows)
        addControlRow(row);
}

// Checks the control of `window` that `row` names against the row.
inline void verifyControl(const QWidget* window, const ControlRow& row) {
    const auto* control = window->findChild<const QWidget*>(QString::fromLatin1(row.name));
    QVERIFY2(control, row.name);
    QCOMPARE(Common::controlText(control), QString::fromUtf8(row.caption));
    QCOMPARE(control->geometry(), row.twips.toPixels());
    QCOMPARE(control->isEnabled(), row.enabled);
    if (row.visible) QCOMPARE(control->isVisible(), *row.visible);
}
