// SPDX-License-Identifier: GPL-3.0-or-later
// A whole text read through with its right answers, so that a missed gap can be shown in
// the sentence that holds it.
#pragma once

#include "exercises/gap_text/model/gap_text_content.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace GapText {

// The text as `person` reads it when every gap holds its right answer: the fixed words in
// place, the subject box naming the person, one blank between words and none before a
// comma or a full stop, cut into sentences at each full stop, question or exclamation mark.
struct Reading {
    QStringList sentences;
    std::vector<int> sentenceOfGap; // by gap: the index of its sentence
};
Reading readThrough(const Text& text, int person);

// The sentence of `gap` in readThrough(text, person); empty for a gap or person that the
// text does not have.
QString gapSentence(const Text& text, int gap, int person);

} // namespace GapText
