// SPDX-License-Identifier: GPL-3.0-or-later
// Reads what the lesson's items mean in English and checks it against the lesson: one row
// per item, in the order of the item's own file, named by its answer or its gap.
#pragma once

#include "core/meanings.h"
#include "exercises/gap_text/model/gap_text_model.h"
#include "exercises/sentence_list/model/sentence_list_model.h"
#include "exercises/single_gap/model/single_gap_model.h"

namespace ItemMeanings {

// The files, relative to the content root.
QString wordFile(Common::ExerciseId exercise); // 1a to 2: "meanings/ex1a.tsv"
inline const QString SentenceFile = QStringLiteral("meanings/ex4_5.tsv");
QString gapFile(const GapText::Text& text);          // "meanings/ex3_gaps.tsv"
QString textSentenceFile(const GapText::Text& text); // "meanings/ex3_sentences.tsv"

// Every item's meaning under `root` (throws Content::ContentError naming the file and the
// line of the first fault: a missing or extra row, a row of another item, a person left
// out where the person changes the answer).
Common::Meanings loadMeanings(const QString& root, const SingleGap::Bundled& words,
                              const SentenceList::Sentences& sentences, const GapText::Text& story,
                              const GapText::Text& paragraph);

} // namespace ItemMeanings
