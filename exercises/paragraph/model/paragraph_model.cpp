// SPDX-License-Identifier: GPL-3.0-or-later
// The paragraph's layout and files.
#include "exercises/paragraph/model/paragraph_model.h"

namespace Paragraph {

// Hands out one Definition, built on the first call and shared by later callers through the
// reference, with 22 gaps, no scenes and fixed boxes numbered 0 to 17 without a break.
const GapText::Definition& paragraph() {
    static const GapText::Definition definition{
        .exercise = Common::ExerciseId::Ex6,
        .gapFile = QStringLiteral("paragraph/ex6_paragraph.tsv"),
        .fixedFile = QStringLiteral("paragraph/ex6_fixed.tsv"),
        .gapCount = ParagraphGapCount,
        .sceneCount = 0,
        .fixedBoxes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
        .subjectBox = 1,
        .blankGap = 0,
    };
    return definition;
}

} // namespace Paragraph
