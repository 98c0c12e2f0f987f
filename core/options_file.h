// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's choices kept between sessions in one settings file under the XDG config
// folder: read once at start, and each change written, off the window's thread, through a
// temporary file under a lock, so that two running copies keep each other's choices.
#pragma once

#include "core/learner_options.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QThreadPool;

namespace Common {

class OptionsFile : public QObject {
    Q_OBJECT
  public:
    // `path`: the settings file; empty when there is no folder to keep it in, and then the
    // choices hold for this session only.
    explicit OptionsFile(QString path, QObject* parent = nullptr);
    // Waits a bounded time for the writes under way.
    ~OptionsFile() override;
    OptionsFile(const OptionsFile&) = delete;
    OptionsFile& operator=(const OptionsFile&) = delete;

    // "lurdo/lurdo.conf" in $XDG_CONFIG_HOME, or in ~/.config when that is unset, empty,
    // relative or the root; empty when neither gives an absolute folder other than the root.
    static QString defaultPath();
    const QString& path() const { return path_; }

    // The choices the file holds, the defaults for those it leaves out. A file that does
    // not read as settings is set aside under a dated name, and the defaults hold; a
    // settings path that is no regular file is never opened, and nothing is kept.
    LearnerOptions load();

    // Keeps one changed choice. The file is written in the background; a choice that could
    // not be written is tried again with the next change and when the program closes.
    void keep(const LearnerOption& option, bool on);

    // Waits up to `ms` for the writes under way, after one last try of any choice not yet
    // written; true when every choice is on disk.
    bool finish(int ms);

    // The sentences for the learner since the last call, each said once in a session.
    QStringList takeNotices();

  signals:
    // A notice waits to be taken.
    void noticesWaiting();

  private:
    struct Shared;

    void writePending();

    QString path_;
    std::shared_ptr<Shared> shared_;
    QThreadPool* pool_;
};

} // namespace Common
