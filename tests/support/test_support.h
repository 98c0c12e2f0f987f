// SPDX-License-Identifier: GPL-3.0-or-later
// Test support of the whole program: a registry with every window, as main builds it, on the
// doubles of the layers below.
#pragma once

#include "grammar/annotations.h"
#include "grammar/grammar_notes.h"
#include "model_support.h"
#include "shell/startup.h"
#include "widget_support.h"
#include "widgets/globals.h"
#include "widgets/window_registry.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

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

// A whole program as main builds it (look, lesson, every window), globals fresh, without
// main's event loop.
template <class FeedbackDouble> struct ProgramWith {
    FeedbackDouble feedback;
    ScriptedRandom random;
    RecordingPractice practice;
    std::unique_ptr<Common::WindowRegistry> registry;
    int quits = 0;

    ProgramWith() {
        Common::ResetGlobals();
        applyApplicationLook();
        registry = std::make_unique<Common::WindowRegistry>(feedback, random);
        registry->setQuit([this] { ++quits; });
        defineWindows(*registry, bundledLesson());
        registry->grammar = &bundledGrammar();
        registry->notes = &bundledNotes();
        registry->practice = &practice;
    }
    ~ProgramWith() {
        registry.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Removes the windows that were unloaded, as the event loop would.
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
using ProgramFixture = ProgramWith<RecordingFeedback>;
