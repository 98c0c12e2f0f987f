// SPDX-License-Identifier: GPL-3.0-or-later
// The progress file on disk: the lock, the re-read and merge, the atomic write, the
// damaged file set aside and the folder that cannot be written.
#include "practice/history_store.h"

#include "practice/history_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

namespace Practice {

namespace {

constexpr QLatin1String FileName("progress.txt");
constexpr QLatin1String LockSuffix(".lock");
constexpr QLatin1String DamagedMark(".damaged-");
constexpr QStringView DamagedStamp = u"yyyyMMdd-HHmmss";
// A lock older than this is taken over: an instance holds it for one read and write of the
// file, well under a second. A lock left by a process that died is taken over at once when
// its pid shows it, after this time when not (killed before it wrote its pid, another host).
constexpr int StaleLockMs = 5000;
// Longer than StaleLockMs, so that such a lock never keeps the run out.
constexpr int LockWaitMs = StaleLockMs + 1000;
constexpr int MaxAsideNames = 1000;
// Oldest runs dropped at a time while the file would be too large to read back.
constexpr std::size_t TrimDivisor = 10;

QString damagedText(const QString& name) {
    return QStringLiteral("Your practice history could not be read, so it was set aside as "
                          "\"%1\" and a new one begun.")
        .arg(name);
}
QString unwritableText(const QString& where) {
    return QStringLiteral("This session's practice will not be kept, because \"%1\" cannot be "
                          "written.")
        .arg(where);
}
QString stuckText(const QString& where) {
    return QStringLiteral("Your practice history \"%1\" could not be read, so this session's "
                          "practice will not be kept.")
        .arg(where);
}

} // namespace

HistoryStore::HistoryStore(QString path, bool enabled)
    : path_(std::move(path)), enabled_(enabled) {}

HistoryStore::~HistoryStore() = default;

QString HistoryStore::defaultPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + u'/' + FileName;
}

void HistoryStore::setEnabled(bool enabled) {
    enabled_ = enabled;
    loaded_ = false;
    history_ = {};
    known_ = QByteArray();
    pending_.clear();
}

const History& HistoryStore::load() {
    if (!enabled_ || loaded_) return history_;
    loaded_ = true;
    QByteArray bytes;
    History read;
    switch (readFile(bytes, read)) {
    case Read::Missing:
        break;
    case Read::Good:
        history_ = std::move(read);
        known_ = bytes;
        break;
    case Read::Unreadable:
        giveUp(stuckText(QDir::toNativeSeparators(path_)));
        break;
    case Read::Damaged: {
        // Another instance may have set it aside and begun a new one since it was read.
        const auto held = lock();
        if (!held) break; // tried again when a run is kept
        switch (readFile(bytes, read)) {
        case Read::Good:
            history_ = std::move(read);
            known_ = bytes;
            break;
        case Read::Damaged:
            setAside();
            break;
        case Read::Unreadable:
            giveUp(stuckText(QDir::toNativeSeparators(path_)));
            break;
        case Read::Missing:
            break;
        }
        break;
    }
    }
    return history_;
}

bool HistoryStore::record(const Common::RunRecord& run) {
    if (!enabled_) return false;
    load();
    const quint64 id = QRandomGenerator::system()->generate64();
    // Held for the rest of the session even when it cannot be written.
    addRun(history_, run, id);
    if (unwritable_) return false;
    pending_.push_back({id, run});

    const QString folder = QFileInfo(path_).absolutePath();
    if (path_.isEmpty() || !QDir().mkpath(folder)) {
        giveUp(unwritableText(QDir::toNativeSeparators(folder)));
        return false;
    }
    const auto held = lock();
    if (!held) return false;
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
        break;
    case Read::Good:
        if (unchanged) merged = std::move(history_);
        known_ = bytes;
        break;
    case Read::Damaged:
        if (!setAside()) return false;
        break;
    case Read::Unreadable:
        giveUp(stuckText(QDir::toNativeSeparators(path_)));
        return false;
    }
    for (const Pending& p : pending_)
        addRun(merged, p.run, p.id);
    const bool written = write(merged);
    history_ = std::move(merged);
    if (!written) return false;
    pending_.clear();
    return true;
}

bool HistoryStore::forget() {
    history_ = {};
    known_ = QByteArray();
    pending_.clear();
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
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return file.error() == QFileDevice::OpenError && !QFileInfo::exists(path_)
                   ? Read::Missing
                   : Read::Unreadable;
    if (file.size() > MaxFileBytes) return Read::Damaged;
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
    auto held = std::make_unique<QLockFile>(path_ + LockSuffix);
    held->setStaleLockTime(StaleLockMs);
    if (held->tryLock(LockWaitMs)) return held;
    // Held by another instance for too long: the runs wait for the next time. Anything
    // else means the folder cannot be written.
    if (held->error() != QLockFile::LockFailedError)
        giveUp(unwritableText(QDir::toNativeSeparators(QFileInfo(path_).absolutePath())));
    return nullptr;
}

bool HistoryStore::setAside() {
    const QFileInfo info(path_);
    const QString stem = info.dir().filePath(info.completeBaseName() + DamagedMark +
                                             QDateTime::currentDateTime().toString(DamagedStamp));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 1; n <= MaxAsideNames; ++n) {
        const QString aside = (n == 1 ? stem : stem + u'-' + QString::number(n)) + suffix;
        if (QFileInfo::exists(aside)) continue;
        if (QFile::rename(path_, aside)) {
            known_ = QByteArray();
            notices_ << damagedText(QDir::toNativeSeparators(aside));
            return true;
        }
        break;
    }
    // Never written over unread.
    giveUp(stuckText(QDir::toNativeSeparators(path_)));
    return false;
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
    if (bytes.size() > MaxFileBytes || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        giveUp(unwritableText(QDir::toNativeSeparators(path_)));
        return false;
    }
    known_ = bytes;
    return true;
}

void HistoryStore::giveUp(const QString& sentence) {
    if (unwritable_) return;
    unwritable_ = true;
    notices_ << sentence;
}

} // namespace Practice
