// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 3 without any window: the layout of the story's 23 gaps in ten scenes, its
// files and the pictures of its scenes; its persons and alternative answer are data.
#pragma once

#include "exercises/gap_text/model/gap_text_content.h"

namespace PictureStory {

inline constexpr int StoryGapCount = 23;
inline constexpr int SceneCount = 10;

const GapText::Definition& story();

// The resource path of the picture of `scene` (0 to SceneCount - 1).
QString scenePicture(int scene);

} // namespace PictureStory
