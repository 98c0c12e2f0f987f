// SPDX-License-Identifier: GPL-3.0-or-later
// The random draw of an item.
#include "core/draw.h"

#include <algorithm>
#include <cmath>

namespace Common {

namespace {
// With a uniform source and one filled slot among n, all attempts miss with a chance of
// ((n - 1) / n)^(64 n) < e^-63.
constexpr int AttemptsPerSlot = 64;
} // namespace

int drawSlot(int low, int high, RandomSource& random) {
    const double r = std::clamp(random.next(), 0.0, std::nextafter(1.0, 0.0));
    const int slot = int(std::floor(double(high - low + 1) * r + double(low)));
    return std::clamp(slot, low, high);
}

std::optional<int> drawFilledSlot(int low, int high, const std::function<bool(int)>& filled,
                                  RandomSource& random) {
    if (high < low) return std::nullopt;
    bool any = false;
    for (int slot = low; slot <= high && !any; ++slot)
        any = filled(slot);
    if (!any) return std::nullopt;
    const int count = high - low + 1;
    int slot = low;
    for (int attempt = 0; attempt < AttemptsPerSlot * count; ++attempt) {
        slot = drawSlot(low, high, random);
        if (filled(slot)) return slot;
    }
    for (int step = 1;; ++step) {
        const int next = low + (slot - low + step) % count;
        if (filled(next)) return next;
    }
}

} // namespace Common
