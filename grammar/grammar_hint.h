// SPDX-License-Identifier: GPL-3.0-or-later
// The hint after a wrong answer that is another form of the expected word, or a form that
// learners build for it: what the learner typed and what the gap asks for, as a rule,
// never the answer or the suffix the gap asks for.
#pragma once

#include "core/mistake_kinds.h"
#include "grammar/annotations.h"

#include <QString>

#include <optional>

namespace Grammar {

struct GrammarHint {
    Common::MistakeKind kind;
    QString text; // one short sentence
};

// The hint when `typed` (as the learner left it) is, word for word against `expected`,
// another case of the same noun, another person, number or conjugation of the same verb, a
// form learners build for it, or the phrase without its article; capitals and look-alike
// letters are not held against it. None otherwise, and none when `expected` is not the
// answer that `analysis` explains.
std::optional<GrammarHint> grammarHint(const Analysis& analysis, const QString& expected,
                                       const QString& typed);

// What the hint line says when `typed` was accepted although it is not the form that its
// sentence needs (the one alternative answer of the story); none when it is that form.
std::optional<QString> acceptedNote(const Analysis& analysis, const QString& expected,
                                    const QString& typed);

} // namespace Grammar
