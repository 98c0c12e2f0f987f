// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing between the grammar hint and the spelling hint.
#include "grammar/mistake_hint.h"

#include "grammar/grammar_hint.h"

namespace Common {

const Grammar::Analysis* analysisOf(const Grammar::Annotations& annotations, ExerciseId exercise,
                                    const QString& expected, std::optional<int> gap,
                                    std::optional<int> person) {
    if (gap && person) return annotations.findGap(exercise, *gap, *person);
    return annotations.find(exercise, expected);
}

MistakeHint explainMistake(const Grammar::Analysis* analysis, const QString& expected,
                           const QString& typed) {
    const MistakeHint spelling = classifyMistake(typed, expected);
    if (analysis)
        if (const auto hint = Grammar::grammarHint(*analysis, expected, typed)) {
            // The spelling hint words the harmony of the suffix it recognises more finely
            // (the rounded variants); the grammar's covers the rest.
            if (hint->kind == MistakeKind::VowelHarmony && spelling.kind == hint->kind)
                return spelling;
            return {hint->kind, hint->text};
        }
    return spelling;
}

std::optional<QString> explainAccepted(const Grammar::Analysis* analysis, const QString& expected,
                                       const QString& typed) {
    if (!analysis) return std::nullopt;
    return Grammar::acceptedNote(*analysis, expected, typed);
}

} // namespace Common
