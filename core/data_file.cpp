// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace Common {

namespace {

constexpr QLatin1String DamagedMark(".damaged-");
constexpr QStringView DamagedStamp = u"yyyyMMdd-HHmmss";
constexpr int MaxAsideNames = 1000;

// The folder a variable names, cleaned; empty when it names none the XDG rules take.
QString usableFolder(const char* variable) {
    const QString value = qEnvironmentVariable(variable);
    if (!QDir::isAbsolutePath(value)) return {};
    // Cleaned before the root test, so that "//" or "/home/.." is seen to be the root too and
    // counts as no folder.
    const QString folder = QDir::cleanPath(value);
    return folder == QDir::rootPath() ? QString() : folder;
}

} // namespace

QString xdgFilePath(XdgBase base, const QString& folder, const QString& file) {
    const bool config = base == XdgBase::Config;
    QString found = usableFolder(config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    if (found.isEmpty()) {
        const QString home = usableFolder("HOME");
        if (home.isEmpty()) return {};
        found = home + (config ? QLatin1String("/.config") : QLatin1String("/.local/share"));
    }
    return found + u'/' + folder + u'/' + file;
}

FileKind fileKind(const QString& path, Links links, qint64* size) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const int looked =
        links == Links::Followed ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    // errno is read straight after the failed call. ENOTDIR means that a part of the way is no
    // folder, so nothing can stand at the path; other errors, such as EACCES, leave that open.
    if (looked != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    if (!S_ISREG(st.st_mode)) return FileKind::NotAFile;
    if (size) *size = st.st_size;
    return FileKind::Regular;
}

QString setAsideDamaged(const QString& path) {
    const QFileInfo info(path);
    // The time is read once, so later tries differ only in their number. The name is split at its
    // last dot: "a.b.conf" gives "a.b.damaged-<time>.conf", then "a.b.damaged-<time>-2.conf".
    const QString stem = info.dir().filePath(info.completeBaseName() + DamagedMark +
                                             QDateTime::currentDateTime().toString(DamagedStamp));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Only Missing counts as free. Where names cannot be looked at, each gives Unknown, so the
    // loop runs out and the result is empty.
    for (int n = 1; n <= MaxAsideNames; ++n) {
        const QString aside = (n == 1 ? stem : stem + u'-' + QString::number(n)) + suffix;
        // A link to nothing is taken too: the rename would write through it.
        if (fileKind(aside, Links::NotFollowed) != FileKind::Missing) continue;
        // Only the first free name is tried: a failed rename ends the search with an empty result.
        return QFile::rename(path, aside) ? aside : QString();
    }
    return {};
}

} // namespace Common
