// SPDX-License-Identifier: GPL-3.0-or-later
// The progress file on disk: the lock, the re-read and merge, the atomic write, the
// damaged file set aside and the folder that cannot be written.
#include "practice/history_store.h"

#include "practice/history_format.h"

#include "core/data_file.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Practice {

namespace {

constexpr QLatin1String FolderName("Lurdo!");
constexpr QLatin1String FileName("progress.txt");
constexpr QLatin1String LockSuffix(".lock");
constexpr QLatin1String GuardSuffix(".rmlock"); // the name QLockFile guards its own takeovers with
// A lock older than this is taken over, as QLockFile does when it cannot tell whether its
// holder lives (it wrote no pid, another host). Well above the longest write: a file of
// 32 MiB takes about a second.
constexpr int StaleLockMs = 30000;
// A lock left empty by an instance killed between making it and writing its pid. Qt writes
// the pid at once, so an empty lock this old is nobody's, and is taken over without the
// stale time.
constexpr qint64 EmptyLockGraceMs = 2000;
// The wait when no other is set: long enough for another instance's write.
constexpr int DefaultLockWaitMs = 2000;
constexpr qint64 LockSliceMs = 250;
// Oldest runs dropped at a time while the file would be too large to read back.
constexpr std::size_t TrimDivisor = 10;
// What QSaveFile names its temporary copy: the file's name, a dot and six letters.
constexpr qsizetype TemporaryMarkLength = 6;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString damagedText(const QString& name) {
    return QStringLiteral("Your practice history could not be read, so it was set aside as "
                          "\"%1\" and a new one begun.")
        .arg(name);
}
// Still to be given the name the file was set aside as.
QString recoveredText(int kept, int lines) {
    return QStringLiteral("Your practice history was damaged, so it was set aside as \"%3\"; "
                          "%1 of its %2 records could be read, and are kept.")
        .arg(kept)
        .arg(lines);
}
QString stuckText(const QString& where) {
    return QStringLiteral("Your practice history \"%1\" could not be read, so this session's "
                          "practice will not be kept.")
        .arg(where);
}
QString notAFileText(const QString& where) {
    return QStringLiteral("Your practice will not be kept in this session, because \"%1\" is "
                          "not a file.")
        .arg(where);
}
QString noHomeText() {
    return QStringLiteral("Your practice will not be kept in this session, because no home "
                          "folder was found to keep it in.");
}
// Why the runs that wait were not written: the end of "… could not be kept, because …".
QString busyReason(const QString& where) {
    return QStringLiteral("\"%1\" was in use by another copy of the program").arg(where);
}
QString fullReason(const QString& where) {
    return QStringLiteral("the disk that holds \"%1\" is full").arg(where);
}
QString unwritableReason(const QString& where) {
    return QStringLiteral("\"%1\" cannot be written").arg(where);
}

bool isPlainFile(const QString& path, qint64* size = nullptr) {
    return Common::fileKind(path, Common::Links::NotFollowed, size) == Common::FileKind::Regular;
}

// Left empty by a killed instance: taken over under the guard that Qt's own takeover uses,
// so that two instances never both remove it.
bool removeEmptyLock(QLockFile& lock, const QString& lockPath) {
    const auto isDeadEmpty = [&lockPath] {
        qint64 size = -1;
        if (!isPlainFile(lockPath, &size) || size != 0) return false;
        const QDateTime modified = QFileInfo(lockPath).lastModified();
        return std::abs(modified.msecsTo(QDateTime::currentDateTime())) >= EmptyLockGraceMs;
    };
    if (!isDeadEmpty()) return false;
    QLockFile guard(lockPath + GuardSuffix);
    guard.setStaleLockTime(StaleLockMs);
    return guard.tryLock(0) && isDeadEmpty() && lock.removeStaleLockFile();
}

bool diskFull(int error, const QString& folder, qsizetype needed) {
    if (error == ENOSPC || error == EDQUOT) return true;
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed;
}

} // namespace

HistoryStore::HistoryStore(QString path, bool enabled)
    : path_(std::move(path)), enabled_(enabled), lockWaitMs_(DefaultLockWaitMs) {}

HistoryStore::~HistoryStore() = default;

QString HistoryStore::defaultPath() {
    return Common::xdgFilePath(Common::XdgBase::Data, FolderName, FileName);
}

void HistoryStore::setEnabled(bool enabled) {
    enabled_ = enabled;
    loaded_ = false;
    history_ = {};
    known_ = QByteArray();
    pending_.clear();
    waitReason_.clear();
}

const History& HistoryStore::load() {
    if (!enabled_ || loaded_) return history_;
    loaded_ = true;
    if (path_.isEmpty()) {
        refuse(noHomeText());
        return history_;
    }
    QByteArray bytes;
    History read;
    Read state = readFile(bytes, read);
    std::unique_ptr<QLockFile> held;
    if (state == Read::Damaged) {
        // Another instance may have set it aside and begun a new one since it was read.
        held = lock();
        if (!held) return history_; // tried again when a run is kept
        state = readFile(bytes, read);
    }
    switch (state) {
    case Read::Missing:
        break;
    case Read::Good:
        history_ = std::move(read);
        known_ = bytes;
        break;
    case Read::Unreadable:
        refuse(stuckText(native(path_)));
        break;
    case Read::NotAFile:
        refuse(notAFileText(native(path_)));
        break;
    case Read::Damaged: {
        QString notice;
        History recovered = recover(bytes, notice);
        if (!setAside(notice)) break;
        // What still reads is kept at once; when it cannot be, with the next run.
        if (!recovered.isEmpty() && !write(recovered)) carried_ = recovered;
        history_ = std::move(recovered);
        break;
    }
    }
    return history_;
}

bool HistoryStore::record(const Common::RunRecord& run) {
    return record(run, QRandomGenerator::system()->generate64()) == Outcome::Kept;
}

HistoryStore::Outcome HistoryStore::record(const Common::RunRecord& run, quint64 id) {
    if (!enabled_) return Outcome::Refused;
    load();
    // Held for the rest of the session even when it cannot be written.
    addRun(history_, run, id);
    if (refused_) return Outcome::Refused;
    pending_.push_back({id, run});
    return retry();
}

HistoryStore::Outcome HistoryStore::retry() {
    if (!enabled_ || refused_) return Outcome::Refused;
    if (pending_.empty()) return Outcome::Kept;
    if (path_.isEmpty()) {
        refuse(noHomeText());
        return Outcome::Refused;
    }
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        waitReason_ = unwritableReason(native(folder));
        return Outcome::Waiting;
    }
    const auto held = lock();
    if (!held) return refused_ ? Outcome::Refused : Outcome::Waiting;
    QByteArray bytes;
    Read state = readBytes(bytes);
    History merged;
    // Unchanged since this instance last read or wrote it, the file is what is held, but
    // for the pending runs, which are held already: it need not be parsed again.
    const bool unchanged = state == Read::Good && !known_.isNull() && bytes == known_;
    if (state == Read::Good && !unchanged) {
        auto parsed = readHistory(bytes);
        if (parsed)
            merged = std::move(*parsed);
        else
            state = Read::Damaged;
    }
    switch (state) {
    case Read::Missing:
        known_ = QByteArray();
        // What a damaged file still held, when it could not be written at the time.
        merged = carried_;
        break;
    case Read::Good:
        if (unchanged) merged = std::move(history_);
        known_ = bytes;
        break;
    case Read::Damaged: {
        QString notice;
        merged = recover(bytes, notice);
        if (!setAside(notice)) return Outcome::Refused;
        break;
    }
    case Read::Unreadable:
        refuse(stuckText(native(path_)));
        return Outcome::Refused;
    case Read::NotAFile:
        refuse(notAFileText(native(path_)));
        return Outcome::Refused;
    }
    removeLeftovers();
    for (const Pending& p : pending_)
        addRun(merged, p.run, p.id);
    const bool written = write(merged);
    history_ = std::move(merged);
    if (!written) return Outcome::Waiting;
    pending_.clear();
    carried_ = {};
    waitReason_.clear();
    return Outcome::Kept;
}

QString HistoryStore::giveUpWaiting() {
    if (!isWaiting()) return {};
    pending_.clear();
    refused_ = true;
    return QStringLiteral("This session's practice could not be kept, because %1.")
        .arg(waitReason_.isEmpty() ? unwritableReason(native(path_)) : waitReason_);
}

bool HistoryStore::forget() {
    history_ = {};
    known_ = QByteArray();
    carried_ = {};
    pending_.clear();
    waitReason_.clear();
    loaded_ = true;
    if (path_.isEmpty() || !QFileInfo::exists(path_)) return true;
    const auto held = lock();
    if (!held) return false;
    return QFile::remove(path_) || !QFileInfo::exists(path_);
}

QStringList HistoryStore::takeNotices() {
    return std::exchange(notices_, {});
}

HistoryStore::Read HistoryStore::readBytes(QByteArray& bytes) const {
    switch (Common::fileKind(path_, Common::Links::NotFollowed)) {
    case Common::FileKind::Missing:
        return Read::Missing;
    case Common::FileKind::Unknown:
        return Read::Unreadable;
    case Common::FileKind::NotAFile:
        return Read::NotAFile;
    case Common::FileKind::Regular:
        break;
    }
    const QByteArray name = QFile::encodeName(path_);
    struct stat st {};
    // Never blocks, and never follows what took the file's place since it was looked at.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Read::Missing : errno == ELOOP ? Read::NotAFile : Read::Unreadable;
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const bool special = !S_ISREG(st.st_mode);
        ::close(fd);
        return special ? Read::NotAFile : Read::Unreadable;
    }
    if (st.st_size > MaxFileBytes) return Read::Damaged;
    bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return Read::Unreadable;
    return bytes.size() > MaxFileBytes ? Read::Damaged : Read::Good;
}

HistoryStore::Read HistoryStore::readFile(QByteArray& bytes, History& into) const {
    const Read read = readBytes(bytes);
    if (read != Read::Good) return read;
    auto history = readHistory(bytes);
    if (!history) return Read::Damaged;
    into = std::move(*history);
    return Read::Good;
}

std::unique_ptr<QLockFile> HistoryStore::lock() {
    const QString lockPath = path_ + LockSuffix;
    auto held = std::make_unique<QLockFile>(lockPath);
    held->setStaleLockTime(StaleLockMs);
    // In slices, so that a lock left empty meanwhile is taken over as soon as it may be.
    const QDeadlineTimer deadline(lockWaitMs_);
    for (;;) {
        if (held->tryLock(0)) return held;
        if (held->error() != QLockFile::LockFailedError) break;
        if (removeEmptyLock(*held, lockPath) && held->tryLock(0)) return held;
        if (deadline.hasExpired()) break;
        if (held->tryLock(int(std::min<qint64>(deadline.remainingTime(), LockSliceMs))))
            return held;
    }
    // Held by another instance all that time, or the folder cannot be written (it may be
    // again later): the runs wait for the next try.
    const int error = errno;
    const QString folder = QFileInfo(path_).absolutePath();
    // Something that is no lock in the lock's place (a folder, say) cannot be taken over.
    const bool inTheWay =
        QFileInfo(lockPath).isSymLink() || (QFileInfo::exists(lockPath) && !isPlainFile(lockPath));
    waitReason_ = inTheWay                                      ? unwritableReason(native(lockPath))
                  : held->error() == QLockFile::LockFailedError ? busyReason(native(path_))
                  : diskFull(error, folder, 1)                  ? fullReason(native(folder))
                                                                : unwritableReason(native(folder));
    return nullptr;
}

History HistoryStore::recover(const QByteArray& bytes, QString& noticeText) const {
    Recovered recovered = recoverHistory(bytes);
    noticeText = recovered.kept > 0 ? recoveredText(recovered.kept, recovered.kept + recovered.lost)
                                    : damagedText(QStringLiteral("%1"));
    return std::move(recovered.history);
}

bool HistoryStore::setAside(const QString& noticeText) {
    const QString aside = Common::setAsideDamaged(path_);
    if (aside.isEmpty()) {
        // Never written over unread.
        refuse(stuckText(native(path_)));
        return false;
    }
    known_ = QByteArray();
    notices_ << noticeText.arg(native(aside));
    return true;
}

void HistoryStore::removeLeftovers() const {
    // Only this instance writes while it holds the lock: a temporary copy found now is one
    // that a killed save left.
    const QFileInfo info(path_);
    const QString prefix = info.fileName() + u'.';
    const QStringList names =
        info.dir().entryList({prefix + QString(TemporaryMarkLength, u'?')},
                             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QStringView mark = QStringView(name).mid(prefix.size());
        const bool temporary = std::all_of(mark.begin(), mark.end(), [](QChar c) {
            return c.isLetterOrNumber() && c.unicode() < 0x80;
        });
        const QString leftover = info.dir().filePath(name);
        if (temporary && isPlainFile(leftover)) QFile::remove(leftover);
    }
}

bool HistoryStore::write(History& history) {
    QByteArray bytes = writeHistory(history);
    // Too large to be read back: the oldest runs go rather than the whole history.
    while (bytes.size() > MaxFileBytes && !history.runs.empty()) {
        const std::size_t drop = std::max<std::size_t>(1, history.runs.size() / TrimDivisor);
        history.runs.erase(history.runs.begin(), history.runs.begin() + qsizetype(drop));
        bytes = writeHistory(history);
    }
    // Unbuffered, so that a short write (a full disk) is seen before the commit: buffered,
    // the commit would put the cut file in the old one's place.
    QSaveFile file(path_);
    errno = 0;
    const bool written = bytes.size() <= MaxFileBytes &&
                         file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        const int error = errno;
        const QString folder = QFileInfo(path_).absolutePath();
        waitReason_ = diskFull(error, folder, bytes.size()) ? fullReason(native(folder))
                                                            : unwritableReason(native(path_));
        return false;
    }
    known_ = bytes;
    return true;
}

void HistoryStore::refuse(const QString& sentence) {
    if (refused_) return;
    refused_ = true;
    pending_.clear();
    notices_ << sentence;
}

} // namespace Practice
