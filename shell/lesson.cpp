// Reading the whole lesson.
#include "shell/lesson.h"

// Reads both banks from one root; no lesson is returned if either throws.
Lesson loadLesson(const QString& root) {
    Lesson lesson;
    lesson.singleGap = SingleGap::loadBundledBanks(root);
    lesson.sentences = SentenceList::loadBundledBank(root);
    return lesson;
}
