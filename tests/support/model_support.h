// SPDX-License-Identifier: GPL-3.0-or-later
// Test support of the exercise models: the core doubles, and the lesson as the program
// reads it.
#pragma once

#include "core_support.h"
#include "exercises/lesson/lesson.h"

// The lesson as the program reads it at start-up, read once for all tests.
inline const Lesson& bundledLesson() {
    static const Lesson lesson = loadLesson();
    return lesson;
}
