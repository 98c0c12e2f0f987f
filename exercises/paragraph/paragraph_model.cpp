// SPDX-License-Identifier: GPL-3.0-or-later
// The paragraph's persons, fixed boxes and files.
#include "exercises/paragraph/paragraph_model.h"

namespace Paragraph {

namespace {
// For "én" and "te" no name stands before gap 1: blank space takes its place.
const QString UnnamedSubject = QStringLiteral(".      ");
// The verb then opens the sentence of gap 1.
const GapText::Opening OpeningVerb{1, QStringLiteral("Belép")};
} // namespace

const GapText::Definition& paragraph() {
    static const GapText::Definition definition{
        .gapFile = QStringLiteral("paragraph/ex6_paragraph.tsv"),
        .fixedFile = QStringLiteral("paragraph/ex6_fixed.tsv"),
        .gapCount = ParagraphGapCount,
        .sceneCount = 0,
        .fixedBoxes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
        .subjectBox = 1,
        .blankGap = 0,
        .persons = {{
            {QStringLiteral("Anna"), QStringLiteral(". Anna"), std::nullopt},
            {QStringLiteral("én"), UnnamedSubject, OpeningVerb},
            {QStringLiteral("te"), UnnamedSubject, OpeningVerb},
        }},
        .alternative = std::nullopt,
    };
    return definition;
}

} // namespace Paragraph
