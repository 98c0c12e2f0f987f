// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts of the window definitions mapped to installed metric-compatible fonts.
#pragma once

#include <QFont>

namespace Common {

void installFontSubstitutions();

struct FontDef {
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = true;
    bool italic = false;

    QFont toFont() const;
};

} // namespace Common
