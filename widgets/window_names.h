// SPDX-License-Identifier: GPL-3.0-or-later
// The names under which the windows are registered (and their objectNames).
#pragma once

#include <QString>

namespace Windows {
inline const QString Alap = QStringLiteral("alap");
inline const QString Hatter = QStringLiteral("hatter");
inline const QString Sobre = QStringLiteral("sobre");
inline const QString Ex07d1 = QStringLiteral("ex07d1");
inline const QString Ex07d3 = QStringLiteral("ex07d3");
inline const QString Ex07d4 = QStringLiteral("ex07d4");
inline const QString Ex07d6 = QStringLiteral("ex07d6");
} // namespace Windows
