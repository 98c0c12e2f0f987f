// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the whole lesson.
#include "exercises/lesson.h"

#include "exercises/meanings_loader.h"
#include "exercises/paragraph/paragraph_model.h"
#include "exercises/picture_story/story_model.h"

// Reads the words, the sentences and the two texts first, then hands all four to the meanings
// loader, which checks its rows against them, so loadMeanings has to stay the last read before the
// return.
Lesson loadLesson(const QString& root) {
    Lesson lesson;
    lesson.singleGap = SingleGap::loadBundled(root);
    lesson.sentences = SentenceList::loadSentences(root);
    lesson.story = GapText::loadText(root, PictureStory::story());
    lesson.paragraph = GapText::loadText(root, Paragraph::paragraph());
    lesson.meanings = ItemMeanings::loadMeanings(root, lesson.singleGap, lesson.sentences,
                                                 lesson.story, lesson.paragraph);
    return lesson;
}
