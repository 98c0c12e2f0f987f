// SPDX-License-Identifier: GPL-3.0-or-later
// The story's persons, fixed boxes and files.
#include "exercises/picture_story/story_model.h"

namespace PictureStory {

// Hands out one Definition, built on the first call and then shared, which holds the persons and
// the alternative along with the layout. Each person pairs a selector with the words for the
// subject, so choosing "én" goes with "(Én) reggel".
const GapText::Definition& story() {
    static const GapText::Definition definition{
        .gapFile = QStringLiteral("story/ex3_story.tsv"),
        .fixedFile = QStringLiteral("story/ex3_fixed.tsv"),
        .gapCount = StoryGapCount,
        .sceneCount = SceneCount,
        .fixedBoxes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19},
        .subjectBox = 0,
        .blankGap = std::nullopt,
        .persons = {{
            {QStringLiteral("Laci"), QStringLiteral("Laci reggel"), std::nullopt},
            {QStringLiteral("én"), QStringLiteral("(Én) reggel"), std::nullopt},
            {QStringLiteral("te"), QStringLiteral("(Te) reggel"), std::nullopt},
        }},
        .alternative = GapText::Alternative{0, 1, QStringLiteral("kilépnek")},
    };
    return definition;
}

// The number is put into the path as it is, so scene 0 gives "scene0.svg".
QString scenePicture(int scene) {
    return QStringLiteral(":/pictures/story/scene%1.svg").arg(scene);
}

} // namespace PictureStory
