// SPDX-License-Identifier: GPL-3.0-or-later
// The random draw of an item among the slots of a run's range.
#pragma once

#include "core/random_source.h"

#include <functional>
#include <optional>

namespace Common {

// One attempt: floor((high - low + 1) * r + low) for the next number r of `random`.
int drawSlot(int low, int high, RandomSource& random);

// Repeats attempts until one falls on a slot that `filled` accepts; none when no slot of
// low..high is filled. A source that keeps giving numbers of empty slots (a broken
// generator, a scripted one) ends the draw after many attempts at the next filled slot
// after the last attempt, so that the window never freezes.
std::optional<int> drawFilledSlot(int low, int high, const std::function<bool(int)>& filled,
                                  RandomSource& random);

} // namespace Common
