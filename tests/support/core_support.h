// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles of the core seams: numbers that the test scripts, and a learner's history
// that records.
#pragma once

#include "core/practice_log.h"
#include "core/random_source.h"

#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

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
