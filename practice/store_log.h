// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's history as the windows see it, kept in the progress file by a store that
// works on a thread of its own: waiting for the lock, reading and writing never hold up
// the window's event loop. The windows ask a copy of the history held here, which has
// every run told to it at once and follows what the store read or wrote.
#pragma once

#include "core/practice_log.h"
#include "practice/history.h"

#include <QObject>
#include <QThread>

#include <memory>

namespace Practice {

class HistoryStore;
class StoreWorker;

class StoreLog : public QObject, public Common::PracticeLog {
    Q_OBJECT
  public:
    // How long the end of the session waits for the runs still to be kept.
    static constexpr int CloseWaitMs = 5000;

    // The store of the file at `path`; off, nothing is read or written.
    explicit StoreLog(const QString& path, bool enabled = true);
    // Closes (with CloseWaitMs) if close() was not called.
    ~StoreLog() override;

    // Reads the file, off this thread; the history follows when it has been read. The
    // program calls it once at start-up, unless the practice is not to be read at all.
    void startReading();
    // Whether a read or a keep asked for has still to be answered by the store.
    bool isBusy() const { return asked_ != answered_; }

    // The end of the session: the runs that wait are tried once more, for at most
    // `waitMs`, and the store stops. The sentence to tell the learner when some could not
    // be kept; empty when all are.
    QString close(int waitMs = CloseWaitMs);

    void runEnded(const Common::RunRecord& record) override;
    QStringList comingBack(Common::ExerciseId exercise,
                           const QStringList& candidates) const override;
    QStringList missedLastTime(Common::ExerciseId exercise) const override;
    Common::PracticeSummary summary() const override;
    QStringList takeNotices() override { return std::exchange(notices_, {}); }
    void setKept(bool kept) override;
    // The history goes at once; the file is removed off this thread, and a failure is
    // told as a notice.
    bool forget() override;

    const History& history() const { return history_; }

  signals:
    // takeNotices() has something to say.
    void noticesWaiting();

  private:
    struct Unanswered {
        quint64 ask;
        quint64 id;
        Common::RunRecord run;
    };
    void answered(quint64 ask, const History& history, const QStringList& notices);
    quint64 ask();

    QThread thread_;
    StoreWorker* worker_; // lives on thread_
    bool closed_ = false;
    History history_;
    // Runs told to the store that its last answer did not have yet.
    std::vector<Unanswered> unanswered_;
    quint64 asked_ = 0;
    quint64 answered_ = 0;
    QStringList notices_;
};

} // namespace Practice
