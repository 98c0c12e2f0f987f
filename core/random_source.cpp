// SPDX-License-Identifier: GPL-3.0-or-later
// The clock-seeded generator.
#include "core/random_source.h"

#include <chrono>

namespace Common {

// Turns a clock-stirred 64-bit engine into fractions below 1, the first state coming from
// std::random_device.
ClockSeededRandom::ClockSeededRandom() : engine_(std::random_device{}()) {}

double ClockSeededRandom::next() {
    const auto ticks = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine_.seed(engine_() ^ ticks);
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
    return double(engine_() >> 11) * 0x1.0p-53;
}

} // namespace Common
