// SPDX-License-Identifier: GPL-3.0-or-later
// The catch-all guard of the procedures that abandon silently on a failure.
#pragma once

#include <utility>

namespace Common {

template <class Procedure> void Guarded(Procedure&& procedure) noexcept {
    try {
        std::forward<Procedure>(procedure)();
    } catch (...) {
        // A failure abandons the rest of the procedure; the window stays as it is.
    }
}

} // namespace Common
