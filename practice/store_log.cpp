// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows ask of the history, answered from a copy held on the window's thread;
// the store works on its own thread, tries again on a timer what it could not keep, and
// sends back what it read or wrote.
#include "practice/store_log.h"

#include "practice/history_store.h"

#include <QMetaObject>
#include <QRandomGenerator>
#include <QTimer>

namespace Practice {

namespace {

// How long a keep on the store's thread waits for the lock before its run waits for the
// next try: short, so that the end of the session never waits behind a long queue.
constexpr int LockTryMs = 500;
// How often runs that could not be kept are tried again.
constexpr int RetryEveryMs = 5000;

} // namespace

// The store on its own thread: every call reaches it queued, in order.
class StoreWorker : public QObject {
  public:
    StoreWorker(const QString& path, bool enabled) : store_(path, enabled) {
        store_.setLockWait(LockTryMs);
        retry_.setInterval(RetryEveryMs);
        connect(&retry_, &QTimer::timeout, this, [this] {
            store_.retry();
            answer();
        });
    }

    // The answers go to `log`, on its thread.
    void setLog(StoreLog* log, std::function<void(quint64, History, QStringList)> to) {
        log_ = log;
        to_ = std::move(to);
    }

    void read(quint64 ask) {
        store_.load();
        done_ = ask;
        answer();
    }
    void keep(quint64 ask, const Common::RunRecord& run, quint64 id) {
        store_.record(run, id);
        done_ = ask;
        answer();
    }
    void setKept(quint64 ask, bool kept) {
        store_.setEnabled(kept);
        if (kept) store_.load();
        done_ = ask;
        answer();
    }
    void forget(quint64 ask) {
        const bool gone = store_.forget();
        done_ = ask;
        answer(gone ? QStringList()
                    : QStringList{QStringLiteral(
                          "Your practice could not be forgotten: its file could not be removed.")});
    }
    QString close(int waitMs) {
        retry_.stop();
        store_.setLockWait(waitMs);
        store_.retry();
        return store_.giveUpWaiting();
    }

  private:
    void answer(QStringList extra = {}) {
        if (store_.isWaiting())
            retry_.start();
        else
            retry_.stop();
        QStringList notices = store_.takeNotices() + extra;
        QMetaObject::invokeMethod(log_,
                                  [to = to_, ask = done_, history = store_.history(),
                                   notices = std::move(notices)] { to(ask, history, notices); });
    }

    HistoryStore store_;
    QTimer retry_{this};
    StoreLog* log_ = nullptr;
    std::function<void(quint64, History, QStringList)> to_;
    quint64 done_ = 0;
};

StoreLog::StoreLog(const QString& path, bool enabled) : worker_(new StoreWorker(path, enabled)) {
    worker_->setLog(this, [this](quint64 ask, const History& history, const QStringList& notices) {
        answered(ask, history, notices);
    });
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("progress file"));
    thread_.start();
}

StoreLog::~StoreLog() {
    close();
}

quint64 StoreLog::ask() {
    return ++asked_;
}

void StoreLog::startReading() {
    if (closed_) return;
    QMetaObject::invokeMethod(worker_, [worker = worker_, ask = ask()] { worker->read(ask); });
}

QString StoreLog::close(int waitMs) {
    if (closed_) return {};
    closed_ = true;
    QString lost;
    // After everything asked before it, on the store's thread; the windows are gone by now.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, waitMs, &lost] { lost = worker->close(waitMs); },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    return lost;
}

void StoreLog::runEnded(const Common::RunRecord& record) {
    if (closed_) return;
    const quint64 id = QRandomGenerator::system()->generate64();
    addRun(history_, record, id);
    const quint64 asked = ask();
    unanswered_.push_back({asked, id, record});
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, asked, record, id] { worker->keep(asked, record, id); });
}

void StoreLog::answered(quint64 ask, const History& history, const QStringList& notices) {
    answered_ = std::max(answered_, ask);
    history_ = history;
    // The runs told since, which this answer has not yet.
    std::erase_if(unanswered_, [ask](const Unanswered& u) { return u.ask <= ask; });
    for (const Unanswered& u : unanswered_)
        addRun(history_, u.run, u.id);
    if (notices.isEmpty()) return;
    notices_ << notices;
    emit noticesWaiting();
}

QStringList StoreLog::comingBack(Common::ExerciseId exercise, const QStringList& candidates) const {
    return Practice::comingBack(history_, exercise, candidates);
}

QStringList StoreLog::missedLastTime(Common::ExerciseId exercise) const {
    return missedInLastRun(history_, exercise);
}

Common::PracticeSummary StoreLog::summary() const {
    Common::PracticeSummary summary;
    for (Common::ExerciseId exercise : Common::AllExercises)
        summary.exercises.push_back(summarise(history_, exercise));
    const QList<MistakeCount> recurring = recurringMistakes(history_);
    summary.recurring.assign(recurring.begin(), recurring.end());
    return summary;
}

void StoreLog::setKept(bool kept) {
    if (closed_) return;
    history_ = {};
    unanswered_.clear();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, ask = ask(), kept] { worker->setKept(ask, kept); });
}

bool StoreLog::forget() {
    if (closed_) return false;
    history_ = {};
    unanswered_.clear();
    QMetaObject::invokeMethod(worker_, [worker = worker_, ask = ask()] { worker->forget(ask); });
    return true;
}

} // namespace Practice
