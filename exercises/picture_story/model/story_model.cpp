// SPDX-License-Identifier: GPL-3.0-or-later
// The story's layout, files and pictures.
#include "exercises/picture_story/model/story_model.h"

namespace PictureStory {

// Hands out one Definition, built on the first call and then shared, and names the scene pictures
// by number; the fixed boxes run from 0 to 9 and then jump to 19.
const GapText::Definition& story() {
    static const GapText::Definition definition{
        .exercise = Common::ExerciseId::Ex3,
        .gapFile = QStringLiteral("story/ex3_story.tsv"),
        .fixedFile = QStringLiteral("story/ex3_fixed.tsv"),
        .gapCount = StoryGapCount,
        .sceneCount = SceneCount,
        .fixedBoxes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19},
        .subjectBox = 0,
        .blankGap = std::nullopt,
    };
    return definition;
}

// The number goes into the path unchecked: scene 3 gives ":/pictures/story/scene3.svg".
QString scenePicture(int scene) {
    return QStringLiteral(":/pictures/story/scene%1.svg").arg(scene);
}

} // namespace PictureStory
