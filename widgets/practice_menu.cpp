// SPDX-License-Identifier: GPL-3.0-or-later
// Remember my practice switches the history on and off for this and later sessions; Forget
// my practice... removes what is kept once the learner has said yes.
#include "widgets/practice_menu.h"

#include "widgets/form.h"
#include "widgets/globals.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QMenu>

namespace Common {

namespace {

const QString RememberCaption = QStringLiteral("Re&member my practice");
const QString ForgetCaption = QStringLiteral("&Forget my practice...");
const QString ForgetQuestion = QStringLiteral(
    "Forget everything that was kept of your practice: your runs, the items that come back "
    "and your kinds of mistake? This cannot be undone.");
const QString ForgetFailed =
    QStringLiteral("Your practice could not be forgotten: its file could not be removed.");

// Needs a practice history; addPracticeChoices() returns before connecting anything when there is
// none.
void tellNotices(WindowRegistry& registry) {
    for (const QString& notice : registry.practice->takeNotices())
        registry.tellLearner(notice);
}

} // namespace

// The handlers hold the registry by reference, so it must outlive the window, and each keeps its
// own copy of `changed`, which may be empty.
void addPracticeChoices(FormWindow* window, QMenu* menu, std::function<void()> changed) {
    WindowRegistry& registry = window->registry();
    if (!registry.practice) return;
    QAction* remember = menu->addAction(RememberCaption);
    remember->setObjectName(QStringLiteral("mnuRemember"));
    remember->setCheckable(true);
    // Set before the signal is connected, so that showing the stored choice does not run the
    // handler and count as a change by the learner.
    remember->setChecked(registry.options.rememberPractice);
    // The window is the context object, so the connection ends with it. `changed` comes last, when
    // the option and the history both have the new state.
    QObject::connect(remember, &QAction::toggled, window, [&registry, changed](bool kept) {
        registry.setOption(&LearnerOptions::rememberPractice, kept);
        registry.practice->setKept(kept);
        tellNotices(registry);
        if (changed) changed();
    });
    QAction* forget = menu->addAction(ForgetCaption);
    forget->setObjectName(QStringLiteral("mnuForget"));
    QObject::connect(forget, &QAction::triggered, window, [window, &registry, changed] {
        // A no leaves everything untouched, and `changed` is not called.
        if (!registry.feedback().ask(window, window->windowTitle(), ForgetQuestion)) return;
        // A failure is told but does not end the handler: the notices and `changed` follow either
        // way.
        if (!registry.practice->forget())
            registry.feedback().showMessage(window, MessageIcon::Exclamation, window->windowTitle(),
                                            ForgetFailed);
        tellNotices(registry);
        if (changed) changed();
    });
}

} // namespace Common
