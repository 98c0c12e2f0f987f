// SPDX-License-Identifier: GPL-3.0-or-later
// All the lesson content of the program, read and checked once at start-up; the windows
// receive their part of it.
#pragma once

#include "content/content_loader.h"
#include "core/meanings.h"
#include "exercises/gap_text/model/gap_text_model.h"
#include "exercises/sentence_list/model/sentence_list_model.h"
#include "exercises/single_gap/model/single_gap_model.h"

struct Lesson {
    SingleGap::Bundled singleGap;
    SentenceList::Sentences sentences;
    GapText::Text story;
    GapText::Text paragraph;
    Common::Meanings meanings; // of every item above
};

// Reads every lesson file under `root` (throws Content::ContentError naming the file and
// the line at the first fault).
Lesson loadLesson(const QString& root = Content::BundledRoot);
