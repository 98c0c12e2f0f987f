// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's progress file: read once, each finished or abandoned run merged into it
// under a lock and written atomically, a damaged file set aside, and off when asked.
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
    // `path`: the progress file; its folder is made when the first run is kept.
    explicit HistoryStore(QString path, bool enabled = true);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The learner's own file in the program's data folder.
    static QString defaultPath();
    const QString& path() const { return path_; }

    bool isEnabled() const { return enabled_; }
    // Off, nothing is read or written and the history held is empty; on again, the next
    // load() reads the file.
    void setEnabled(bool enabled);

    // Reads the file the first time; after that, the history as held.
    const History& load();
    const History& history() const { return history_; }

    // Keeps a run: under the lock, the file as it is now is read again and the run merged
    // into it, with any run that the lock kept out before, so that what other instances
    // kept stays. The history held becomes what was written. True when the run is on disk.
    bool record(const Common::RunRecord& run);

    // Removes the file under the lock and empties the history; true when no file is left.
    bool forget();

    // The sentences for the learner since the last call, each said once.
    QStringList takeNotices();

  private:
    enum class Read { Missing, Good, Damaged, Unreadable };
    struct Pending {
        quint64 id;
        Common::RunRecord run;
    };

    Read readBytes(QByteArray& bytes) const;
    Read readFile(QByteArray& bytes, History& into) const;
    std::unique_ptr<QLockFile> lock();
    // Puts the damaged file aside (the lock held); false when it could not be.
    bool setAside();
    // May drop the oldest runs of `history` so that the file can be read back.
    // May drop the oldest runs of `history` so that the file can be read back.
    bool write(History& history);
    // No more writing in this session, said once in `sentence`.
    void giveUp(const QString& sentence);

    QString path_;
    bool enabled_;
    bool loaded_ = false;
    bool unwritable_ = false; // for the rest of the session: said once, not tried again
    History history_;
    // The file as this instance last read or wrote it: history_ is what it holds, with the
    // pending runs. Null when history_ comes from no file.
    QByteArray known_;
    std::vector<Pending> pending_;
    QStringList notices_;
};

} // namespace Practice
