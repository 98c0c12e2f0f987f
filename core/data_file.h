// SPDX-License-Identifier: GPL-3.0-or-later
// The rules the learner's two files (the settings and the progress file) share: the XDG
// folder each lives under, what stands at a file's path, and the dated name under which a
// damaged file is set aside.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Common {

enum class XdgBase {
    Config, // XDG_CONFIG_HOME, else ~/.config
    Data,   // XDG_DATA_HOME, else ~/.local/share
};

// "<base>/<folder>/<file>", the base as the XDG rules give it: the variable when it names an
// absolute folder, else the default under an absolute HOME; a relative or empty value is
// ignored. Never the root: with HOME unset the toolkit would take "/" for the home, and that
// is no user's folder. Empty when there is no base.
QString xdgFilePath(XdgBase base, const QString& folder, const QString& file);

enum class FileKind {
    Missing,  // nothing there, nor a folder on the way to it
    Regular,  // a regular file
    NotAFile, // a folder, a pipe, a device; a link, where links are not followed
    Unknown,  // it could not be looked at (a folder on the way not searchable, a link loop)
};
enum class Links { Followed, NotFollowed };

// What stands at `path`, looked at without opening it (a pipe would hold the program up);
// a regular file's size into `size`.
FileKind fileKind(const QString& path, Links links, qint64* size = nullptr);

// Renames the file at `path` aside, beside it, as "<name>.damaged-<yyyyMMdd-HHmmss>.<suffix>"
// (with "-2", "-3", … after the time where that is taken, a link to nothing included); the
// new name, or empty when the file could not be moved. The caller holds the file's lock.
QString setAsideDamaged(const QString& path);

} // namespace Common
