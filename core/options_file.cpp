// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file on disk: where it lives, what reads as settings, the damaged file set
// aside, and the writes on a thread of their own, retried while a choice is not on disk.
#include "core/options_file.h"

#include "core/data_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <QSet>
#include <QSettings>
#include <QThreadPool>
#include <QVariant>

#include <map>
#include <optional>

namespace Common {

namespace {

constexpr QLatin1String Folder("lurdo");
constexpr QLatin1String FileName("lurdo.conf");
constexpr QLatin1String Group("Options");
// The lock that QSettings itself takes around every write of the file.
constexpr QLatin1String LockSuffix(".lock");
// The program writes a few short lines: a larger file is none of its own.
constexpr qint64 MaxFileBytes = 64 * 1024;
constexpr int LockWaitMs = 2000;
// When the program closes, the last write may take this long; past it the program ends
// and the choice stays unwritten.
constexpr int ExitWaitMs = 3000;

QString damagedText(const QString& aside) {
    return QStringLiteral("Your choices in Options could not be read, so their file was set "
                          "aside as \"%1\" and the usual choices taken.")
        .arg(aside);
}
QString stuckText(const QString& path) {
    return QStringLiteral("Your choices in Options \"%1\" could not be read, so your choices "
                          "hold for this session only.")
        .arg(path);
}
QString notAFileText(const QString& path) {
    return QStringLiteral("Your choices in Options hold for this session only, because \"%1\" "
                          "is not a file.")
        .arg(path);
}
QString unwritableText(const QString& path) {
    return QStringLiteral("Your choices in Options could not be kept, because \"%1\" cannot be "
                          "written.")
        .arg(path);
}
const QString NoFolderText =
    QStringLiteral("Your choices in Options hold for this session only: there is no home "
                   "folder to keep them in.");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::optional<bool> readChoice(const QVariant& value) {
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    return std::nullopt;
}

enum class Read { Good, Damaged, NotAFile, Unreadable };

// What the file at `path` holds, into `options`; a missing file reads as good and empty.
Read readFile(const QString& path, LearnerOptions& options) {
    qint64 size = 0;
    switch (fileKind(path, Links::Followed, &size)) {
    case FileKind::Missing:
    case FileKind::Unknown: // read as missing: a folder that cannot be written says so then
        return Read::Good;
    case FileKind::NotAFile:
        return Read::NotAFile;
    case FileKind::Regular:
        break;
    }
    if (!QFileInfo(path).isReadable()) return Read::Unreadable;
    if (size > MaxFileBytes) return Read::Damaged;
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return Read::Damaged;
    settings.beginGroup(Group);
    LearnerOptions read;
    for (const LearnerOption& option : LearnerOptionKeys) {
        const QString key = QString::fromLatin1(option.key);
        if (!settings.contains(key)) continue;
        const std::optional<bool> on = readChoice(settings.value(key));
        if (!on) return Read::Damaged;
        read.*option.field = *on;
    }
    options = read;
    return Read::Good;
}

// Sets the damaged file at `path` aside under the settings' lock; the new name, or empty
// when it could not be moved.
QString setAside(const QString& path) {
    QLockFile lock(path + LockSuffix);
    if (!lock.tryLock(LockWaitMs)) return {};
    return setAsideDamaged(path);
}

struct Written {
    bool done = false;
    bool stuck = false; // nothing more to be written in this session
    QString notice;
};

// Writes `choices` into the file at `path`.
Written writeChoices(const QString& path, const std::map<QString, bool>& choices) {
    LearnerOptions ignored;
    switch (readFile(path, ignored)) {
    case Read::NotAFile:
        return {.done = false, .stuck = true, .notice = notAFileText(native(path))};
    case Read::Unreadable:
        return {.done = false, .stuck = true, .notice = stuckText(native(path))};
    case Read::Damaged: {
        // Damaged since it was read (edited, or written by another program): set aside,
        // never written over.
        const QString aside = setAside(path);
        if (aside.isEmpty())
            return {.done = false, .stuck = true, .notice = stuckText(native(path))};
        Written written = writeChoices(path, choices);
        if (written.notice.isEmpty()) written.notice = damagedText(native(aside));
        return written;
    }
    case Read::Good:
        break;
    }
    // QSettings merges these keys into the file as it is on disk now, under its lock, and
    // writes it through a temporary file, so that what another running copy kept stays.
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(Group);
    for (const auto& [key, on] : choices)
        settings.setValue(key, on);
    settings.endGroup();
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return {.done = true, .stuck = false, .notice = {}};
    return {.done = false,
            .stuck = false,
            .notice = unwritableText(native(QFileInfo(path).absolutePath()))};
}

} // namespace

struct OptionsFile::Shared {
    QMutex mutex;
    // Changed choices not yet on disk, by key.
    std::map<QString, bool> pending;
    // Nothing more is written in this session: the file could not be read or set aside.
    bool stuck = false;
    QStringList notices;
    QSet<QString> said;
    // Told when a notice waits; null once the file object is gone.
    OptionsFile* receiver = nullptr;

    // True when `text` was not said before in this session (the mutex held).
    bool say(const QString& text) {
        if (said.contains(text)) return false;
        said.insert(text);
        notices << text;
        return true;
    }
};

OptionsFile::OptionsFile(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), shared_(std::make_shared<Shared>()),
      pool_(new QThreadPool) {
    shared_->receiver = this;
    // One writer, so that the changes reach the file in the order they were made.
    pool_->setMaxThreadCount(1);
}

OptionsFile::~OptionsFile() {
    const bool done = finish(ExitWaitMs);
    {
        QMutexLocker locker(&shared_->mutex);
        shared_->receiver = nullptr;
    }
    // A write still waiting for the file is left to end with the program rather than
    // waited for: the pool, which would wait, is not destroyed.
    if (done || pool_->waitForDone(0)) delete pool_;
}

QString OptionsFile::defaultPath() {
    return xdgFilePath(XdgBase::Config, Folder, FileName);
}

LearnerOptions OptionsFile::load() {
    LearnerOptions options;
    if (path_.isEmpty()) return options;
    QString notice;
    bool stuck = true; // never written over unread, nor through what is no file
    switch (readFile(path_, options)) {
    case Read::Good:
        return options;
    case Read::Damaged:
        if (const QString aside = setAside(path_); !aside.isEmpty()) {
            notice = damagedText(native(aside));
            stuck = false;
        } else {
            notice = stuckText(native(path_));
        }
        break;
    case Read::Unreadable:
        notice = stuckText(native(path_));
        break;
    case Read::NotAFile:
        notice = notAFileText(native(path_));
        break;
    }
    {
        QMutexLocker locker(&shared_->mutex);
        shared_->stuck = stuck;
        shared_->say(notice);
    }
    emit noticesWaiting();
    return LearnerOptions{};
}

void OptionsFile::keep(const LearnerOption& option, bool on) {
    bool told = false;
    {
        QMutexLocker locker(&shared_->mutex);
        shared_->pending[QString::fromLatin1(option.key)] = on;
        if (path_.isEmpty()) told = shared_->say(NoFolderText);
    }
    if (told) emit noticesWaiting();
    writePending();
}

void OptionsFile::writePending() {
    {
        QMutexLocker locker(&shared_->mutex);
        if (shared_->pending.empty() || shared_->stuck || path_.isEmpty()) return;
    }
    pool_->start([shared = shared_, path = path_] {
        QMutexLocker locker(&shared->mutex);
        const std::map<QString, bool> choices = shared->pending;
        if (choices.empty() || shared->stuck) return;
        locker.unlock();
        const Written written = writeChoices(path, choices);
        locker.relock();
        if (written.done)
            for (const auto& [key, on] : choices) {
                const auto found = shared->pending.find(key);
                // A choice changed again meanwhile waits for its own write.
                if (found != shared->pending.end() && found->second == on)
                    shared->pending.erase(found);
            }
        shared->stuck = shared->stuck || written.stuck;
        if (!written.notice.isEmpty() && shared->say(written.notice) && shared->receiver)
            QMetaObject::invokeMethod(
                shared->receiver,
                [receiver = shared->receiver] { emit receiver->noticesWaiting(); },
                Qt::QueuedConnection);
    });
}

bool OptionsFile::finish(int ms) {
    writePending();
    pool_->waitForDone(ms);
    QMutexLocker locker(&shared_->mutex);
    return shared_->pending.empty();
}

QStringList OptionsFile::takeNotices() {
    QMutexLocker locker(&shared_->mutex);
    return std::exchange(shared_->notices, {});
}

} // namespace Common
