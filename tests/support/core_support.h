// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles of the core seams: numbers that the test scripts, and a learner's history
// that records; an environment variable set for a test, and a file's bytes read and
// written.
#pragma once

#include "core/practice_log.h"
#include "core/random_source.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Sets an environment variable (a null value unsets it) until the end of the scope, then
// puts back what it was.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, value);
    }
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// What the file at `path` holds; empty when it cannot be read.
inline QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `bytes` to the file at `path`, its folder made first; true when all were written.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
