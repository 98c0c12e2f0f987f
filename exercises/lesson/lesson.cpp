// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the whole lesson.
#include "exercises/lesson/lesson.h"

#include "exercises/lesson/meanings_loader.h"
#include "exercises/paragraph/model/paragraph_model.h"
#include "exercises/picture_story/model/story_model.h"

// Fills one Lesson from files under a single root, taking each part from the loader of its own
// exercise type.
Lesson loadLesson(const QString& root) {
    Lesson lesson;
    lesson.singleGap = SingleGap::loadBundled(root);
    lesson.sentences = SentenceList::loadSentences(root);
    lesson.story = GapText::loadText(root, PictureStory::story());
    lesson.paragraph = GapText::loadText(root, Paragraph::paragraph());
    // The meanings come last because their rows are matched with the four parts filled above; read
    // earlier, they would be compared with empty fields.
    lesson.meanings = ItemMeanings::loadMeanings(root, lesson.singleGap, lesson.sentences,
                                                 lesson.story, lesson.paragraph);
    return lesson;
}
