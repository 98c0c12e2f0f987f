// SPDX-License-Identifier: GPL-3.0-or-later
// The progress file's text (FORMAT.md): the history written as UTF-8, and read back only
// when every line of it is whole and well formed.
#pragma once

#include "practice/history.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace Practice {

// A larger file is not read: it cannot be one that this program wrote.
inline constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;

QByteArray writeHistory(const History& history);
// Nothing when the text is not a whole, well-formed progress file of this version.
std::optional<History> readHistory(QByteArrayView bytes);

} // namespace Practice
