// SPDX-License-Identifier: GPL-3.0-or-later
// How a typed answer is read and, when it is wrong, what short hint helps the learner:
// pure text logic shared by every exercise.
#pragma once

#include "core/mistake_kinds.h"

#include <QString>

namespace Common {

// The text as compared: Unicode normal form C (an accent typed as a combining mark is
// the accented letter), and the look-alikes õ and û that old texts and some keyboards
// give read as ő and ű. Case and blanks are left as they are.
QString normaliseAnswer(const QString& text);

struct MistakeHint {
    MistakeKind kind;
    QString text; // one short sentence, never the whole answer
};

// The hint for `typed` (already trimmed as the exercise compares it) against `expected`.
MistakeHint classifyMistake(const QString& typed, const QString& expected);

} // namespace Common
