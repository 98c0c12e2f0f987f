// SPDX-License-Identifier: GPL-3.0-or-later
// A learner's history of many answers for the benchmarks: runs of 16 answers over a given
// number of items, one answer in five wrong at first.
#pragma once

#include "practice/history.h"

#include <QString>

namespace Bench {

inline constexpr int HistoryAnswers = 100'000;
// Several times as many items and gaps as the lesson has: a learner's history of this many
// answers has no more lines than this.
inline constexpr int LessonItems = 2'000;
inline constexpr int AnswersPerRun = 16;

// HistoryAnswers answers to `items` different items.
Practice::History sampleHistory(int items);

// Writes sampleHistory(LessonItems) through the progress file's format to `path`; false
// when the file could not be written whole.
bool writeSampleHistory(const QString& path);

} // namespace Bench
