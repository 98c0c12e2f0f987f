// SPDX-License-Identifier: GPL-3.0-or-later
// Colours written as the window definitions write them: 24-bit values in
// blue-green-red order (&HBBGGRR).
#pragma once

#include <QColor>
#include <cstdint>

namespace Common {

inline QColor bgrColour(std::uint32_t bgr) {
    return QColor::fromRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline std::uint32_t bgrValue(const QColor& c) {
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
           (std::uint32_t(c.blue()) << 16);
}

inline constexpr std::uint32_t White = 0xFFFFFF;
inline constexpr std::uint32_t Black = 0x000000;

} // namespace Common
