// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's practice options, alike in every menu that has them: Remember my practice
// and Forget my practice... (asked first).
#pragma once

#include <functional>

class QMenu;

namespace Common {

class FormWindow;

// Adds the two items to `menu` of `window`, while the program has a history at all;
// `changed` runs after either has changed what is kept.
void addPracticeChoices(FormWindow* window, QMenu* menu, std::function<void()> changed = {});

} // namespace Common
