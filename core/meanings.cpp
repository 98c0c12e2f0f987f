// SPDX-License-Identifier: GPL-3.0-or-later
// Looking up the meaning of an item.
#include "core/meanings.h"

namespace Common {

const Meaning* Meanings::find(ExerciseId exercise, const QString& key) const {
    if (key.section(u':', 0, 0) != exerciseCode(exercise)) return nullptr;
    const auto at = byKey_.constFind(key);
    return at == byKey_.constEnd() ? nullptr : &*at;
}

const Meaning* Meanings::find(const QString& key) const {
    const std::optional<ExerciseId> exercise = exerciseFromCode(key.section(u':', 0, 0));
    return exercise ? find(*exercise, key) : nullptr;
}

} // namespace Common
