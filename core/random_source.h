// SPDX-License-Identifier: GPL-3.0-or-later
// Where the random draws take their numbers from; tests script them.
#pragma once

#include <cstdint>
#include <random>

namespace Common {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A number r with 0 <= r < 1.
    virtual double next() = 0;
};

// Reseeds from the clock before every number, mixed with its own running state, so that
// draws within one clock tick still differ.
class ClockSeededRandom : public RandomSource {
  public:
    ClockSeededRandom();
    double next() override;

  private:
    std::mt19937_64 engine_;
};

} // namespace Common
