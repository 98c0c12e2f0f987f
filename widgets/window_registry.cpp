// SPDX-License-Identifier: GPL-3.0-or-later
// Lookup, show and unload by name, and the end of the run.
#include "widgets/window_registry.h"

#include "widgets/window_helpers.h"
#include "widgets/window_names.h"

#include "widgets/globals.h"

#include <QCoreApplication>
#include <QTimer>

namespace Common {

Form* WindowRegistry::find(const QString& name) const {
    const auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : it->second.get();
}

FormWindow* WindowRegistry::show(const QString& name, std::optional<ExerciseId> exercise) {
    Form* form = find(name);
    FormWindow* shown = form ? form->show(exercise) : nullptr;
    if (shown) lastShown_ = shown;
    return shown;
}

void WindowRegistry::unload(const QString& name) {
    Form* form = find(name);
    if (!form || !form->isLoaded()) return;
    gate_.whenNoBox([this, form] {
        form->unload();
        if (form->isBuiltAhead()) buildAheadAfterNextFrame(form);
        endIfNoWindowLeft();
    });
}

void WindowRegistry::buildAheadAfterNextFrame(Form* form) {
    // Built after the frame of the window that took its place, which so does not wait for
    // it; with no such window on the screen there is nothing to win.
    FormWindow* shown = lastShown_;
    if (!shown || !shown->isVisible()) return;
    afterFirstFrame(shown, [this, form] {
        if (!ended_ && !form->isLoaded()) form->buildAhead();
    });
}

void WindowRegistry::endIfNoWindowLeft() {
    for (const auto& [name, form] : forms_)
        if (form->isLoaded()) return;
    endRun();
}

void WindowRegistry::endRun() {
    gate_.whenNoBox([this] {
        if (ended_) return;
        ended_ = true;
        for (auto& [name, form] : forms_)
            form->discard();
        if (quit_)
            quit_();
        else
            QCoreApplication::quit();
    });
}

void WindowRegistry::setOption(bool LearnerOptions::*field, bool on) {
    if (options.*field == on) return;
    options.*field = on;
    if (const LearnerOption* option = findLearnerOption(field); option && keepOption_)
        keepOption_(*option, on);
}

void WindowRegistry::tellLearner(const QString& text) {
    QTimer::singleShot(0, &gate_, [this, text] {
        if (ended_) return;
        QWidget* front = nullptr;
        // Titled as the open lesson window is (the main menu or an exercise window), also
        // while the About window stands in front of it; untitled before the main menu.
        QString title;
        for (const auto& [name, form] : forms_) {
            if (!form->isLoaded() || !form->window()->isVisible() || name == Windows::Hatter)
                continue;
            front = form->window();
            if (name != Windows::Sobre) title = front->windowTitle();
        }
        gate_.showMessage(front, MessageIcon::Information, title, text);
    });
}

void ShowAboutWindow(WindowRegistry& registry) {
    if (FormWindow* about = registry.show(Windows::Sobre)) about->prepareEntry({.about = true});
}

} // namespace Common
