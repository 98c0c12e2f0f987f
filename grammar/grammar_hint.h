// SPDX-License-Identifier: GPL-3.0-or-later
// The hint after a wrong answer that is another form of the expected word: which form the
// learner typed and what the gap asks for, never the answer itself.
#pragma once

#include "grammar/annotations.h"

#include <QString>

#include <optional>

namespace Grammar {

// What the learner's history records of a grammar mistake, beside the spelling mistakes'
// classes ("Accents", "VowelHarmony"...).
enum class MistakeClass { WrongCase, WrongPerson, WrongNumber, WrongConjugation };

// "WrongCase", "WrongPerson", "WrongNumber", "WrongConjugation".
QString mistakeCode(MistakeClass mistake);

struct GrammarHint {
    MistakeClass mistake;
    QString text; // one short sentence
};

// The hint when `typed` (as the learner left it) is, word for word against `expected`,
// another case of the same noun or another person, number or conjugation of the same verb;
// accents, capitals and look-alike letters are not held against it. None otherwise, and
// none when `expected` is not the answer that `analysis` explains.
std::optional<GrammarHint> grammarHint(const Analysis& analysis, const QString& expected,
                                       const QString& typed);

} // namespace Grammar
