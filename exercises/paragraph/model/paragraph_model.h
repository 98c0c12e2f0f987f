// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 6 without any window: the layout of the paragraph's 22 gaps and fixed boxes
// and its files; its persons and the verb that opens gap 1 for "én" and "te" are data.
#pragma once

#include "exercises/gap_text/model/gap_text_content.h"

namespace Paragraph {

inline constexpr int ParagraphGapCount = 22;

const GapText::Definition& paragraph();

} // namespace Paragraph
