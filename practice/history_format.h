// SPDX-License-Identifier: GPL-3.0-or-later
// The progress file's text (FORMAT.md): the history written as UTF-8, and read back only
// when every line of it is whole and well formed, or what can be read of a damaged one.
#pragma once

#include "practice/history.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace Practice {

// A larger file is not read: it cannot be one that this program wrote.
inline constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;

QByteArray writeHistory(const History& history);
// Nothing when the text is not a whole, well-formed progress file of this version or of
// version 1 (whose keys are carried over to this version's).
std::optional<History> readHistory(QByteArrayView bytes);

// What a damaged file still holds: every record line that reads on its own (the first of
// a repeated item or run); nothing of a file too large or without a known first line.
struct Recovered {
    History history;
    int kept = 0; // record lines read
    int lost = 0; // lines left out
};
Recovered recoverHistory(QByteArrayView bytes);

} // namespace Practice
