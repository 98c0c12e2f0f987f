// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 6 without any window: the paragraph of 22 gaps, told for Anna, "én" or "te";
// for "én" and "te" the sentence of gap 1 opens with its verb.
#pragma once

#include "exercises/gap_text/gap_text_model.h"

namespace Paragraph {

inline constexpr int ParagraphGapCount = 22;

const GapText::Definition& paragraph();

} // namespace Paragraph
