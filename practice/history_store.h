// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's progress file: read once, each finished or abandoned run merged into it
// under a lock and written atomically, a damaged file set aside with what still reads of
// it kept, a run that cannot be written yet kept waiting for the next try, and off when
// asked. A plain class that blocks while it waits for the lock: the program runs it on a
// thread of its own (StoreLog).
#pragma once

#include "core/run.h"
#include "practice/history.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLockFile;

namespace Practice {

class HistoryStore {
  public:
    // `path`: the progress file; its folder is made when the first run is kept. An empty
    // path keeps nothing (there is no folder for it), which load() says once.
    explicit HistoryStore(QString path, bool enabled = true);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The learner's own file in the program's data folder, as the XDG rules give it: an
    // absolute XDG_DATA_HOME, else an absolute HOME's .local/share; empty when neither is.
    static QString defaultPath();
    const QString& path() const { return path_; }

    bool isEnabled() const { return enabled_; }
    // Off, nothing is read or written and the history held is empty; on again, the next
    // load() reads the file.
    void setEnabled(bool enabled);

    // How long a keep waits for the lock before its runs wait for the next try.
    void setLockWait(int ms) { lockWaitMs_ = ms; }

    // Reads the file the first time; after that, the history as held.
    const History& load();
    const History& history() const { return history_; }

    enum class Outcome {
        Kept,    // on disk, with every run that waited
        Waiting, // held, to be tried again: the lock was busy, the disk full, the folder gone
        Refused, // not kept in this session, said once
    };
    // Keeps a run under `id`: under the lock, the file as it is now is read again and the
    // run merged into it with the runs that wait, so that what other instances kept stays.
    // The history held has the run at once, whatever happens on disk.
    Outcome record(const Common::RunRecord& run, quint64 id);
    // With an id of its own; true when the run is on disk.
    bool record(const Common::RunRecord& run);
    // Tries again to write the runs that wait.
    Outcome retry();
    bool isWaiting() const { return !pending_.empty() && !refused_; }
    // The end of the session, with runs still waiting: the sentence that says why they
    // could not be kept (said once); empty when nothing waits.
    QString giveUpWaiting();

    // Removes the file under the lock and empties the history; true when no file is left.
    bool forget();

    // The sentences for the learner since the last call, each said once.
    QStringList takeNotices();

  private:
    enum class Read { Missing, Good, Damaged, Unreadable, NotAFile };
    struct Pending {
        quint64 id;
        Common::RunRecord run;
    };

    Read readBytes(QByteArray& bytes) const;
    Read readFile(QByteArray& bytes, History& into) const;
    // The lock, or none: then `waitReason_` or a refusal says why.
    std::unique_ptr<QLockFile> lock();
    // Puts the damaged file aside (the lock held); false when it could not be.
    bool setAside(const QString& recoveredText);
    // What a damaged file still holds; the notice to give once it is set aside.
    History recover(const QByteArray& bytes, QString& noticeText) const;
    void removeLeftovers() const;
    // May drop the oldest runs of `history` so that the file can be read back.
    bool write(History& history);
    // No more writing in this session, said once in `sentence`.
    void refuse(const QString& sentence);

    QString path_;
    bool enabled_;
    bool loaded_ = false;
    bool refused_ = false; // for the rest of the session: said once, not tried again
    int lockWaitMs_;
    History history_;
    // The file as this instance last read or wrote it: history_ is what it holds, with the
    // pending runs. Null when history_ comes from no file.
    QByteArray known_;
    std::vector<Pending> pending_;
    // What a damaged file still held, while it could not be written in a new one.
    History carried_;
    // Why the runs that wait were not written at the last try, for the end of the session.
    QString waitReason_;
    QStringList notices_;
};

} // namespace Practice
