// SPDX-License-Identifier: GPL-3.0-or-later
// The one hint after a wrong answer, for the windows and the command line alike: the
// grammar's where the typed text is a form of the right word, the spelling's otherwise.
#pragma once

#include "core/answer_check.h"
#include "core/exercise_id.h"
#include "grammar/annotations.h"

#include <QString>

#include <optional>

namespace Common {

// The grammar of `expected` in `exercise`: by the answer in the exercises of one gap, by
// `gap` and `person` (the index in the person selector) in the whole texts; nullptr when
// the annotations do not explain it.
const Grammar::Analysis* analysisOf(const Grammar::Annotations& annotations, ExerciseId exercise,
                                    const QString& expected, std::optional<int> gap = std::nullopt,
                                    std::optional<int> person = std::nullopt);

// The hint for `typed` where `expected` is right. The grammar hint comes first: the
// learner's form of the right word says more than its spelling. `analysis` may be nullptr.
MistakeHint explainMistake(const Grammar::Analysis* analysis, const QString& expected,
                           const QString& typed);

// What the hint line says after `typed` was accepted in place of `expected` although the
// sentence needs `expected`; none when they are the same.
std::optional<QString> explainAccepted(const Grammar::Analysis* analysis, const QString& expected,
                                       const QString& typed);

} // namespace Common
