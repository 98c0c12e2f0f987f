// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles for the layers on Qt Core alone: numbers that the test scripts, and the
// lesson as the program reads it.
#pragma once

#include "common/random_source.h"
#include "exercises/lesson.h"
#include "grammar/annotations.h"
#include "grammar/grammar_notes.h"

#include <deque>

// Gives the scripted numbers in turn, then `fallback` for ever.
class ScriptedRandom : public Common::RandomSource {
  public:
    std::deque<double> script;
    double fallback = 0.0;
    int calls = 0;

    double next() override {
        ++calls;
        if (script.empty()) return fallback;
        const double r = script.front();
        script.pop_front();
        return r;
    }
};

// The grammar of the lesson's answers, as the program reads it after its first frame.
inline const Grammar::Annotations& bundledGrammar() {
    static const Grammar::Annotations annotations = Grammar::loadAnnotations();
    return annotations;
}

// The grammar notes behind the hints, as the program reads them with the grammar.
inline const Grammar::Notes& bundledNotes() {
    static const Grammar::Notes notes = Grammar::loadNotes();
    return notes;
}

// The lesson as the program reads it at start-up, read once for all tests.
inline const Lesson& bundledLesson() {
    static const Lesson lesson = loadLesson();
    return lesson;
}

