// Menus, messages and window switches of the exercise windows.
#include "common/exercise_window.h"

#include "common/globals.h"
#include "common/window_helpers.h"
#include "common/window_names.h"
#include "common/window_registry.h"

#include <QMenu>
#include <QMenuBar>

namespace Common {

void ExerciseWindow::buildMenus(const QString& howToCaption, std::function<void()> howTo,
                                std::function<void()> about) {
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    onTop_ = options->addAction(QStringLiteral("On&Top"));
    onTop_->setObjectName(QStringLiteral("mnuOntop"));
    onTop_->setCheckable(true);
    connect(onTop_, &QAction::triggered, this, [this] {
        // The check mark is ours to set: undo the automatic toggle first.
        onTop_->setChecked(!onTop_->isChecked());
        ToggleOnTop(this, onTop_);
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* how = help->addAction(howToCaption);
    how->setObjectName(QStringLiteral("mnuHow"));
    connect(how, &QAction::triggered, this, std::move(howTo));
    QAction* aboutItem = help->addAction(QStringLiteral("&About"));
    aboutItem->setObjectName(QStringLiteral("mnuAbout"));
    if (about) connect(aboutItem, &QAction::triggered, this, std::move(about));
}

void ExerciseWindow::showMessage(MessageIcon icon, const QString& text) {
    registry().feedback().showMessage(this, icon, AppTitle, text);
}

void ExerciseWindow::returnToMainMenu() {
    if (FormWindow* menu = registry().show(Windows::Alap))
        if (auto* end = menu->findChild<QWidget*>(QStringLiteral("Command1"))) end->setFocus();
    registry().unload(objectName());
}

void ExerciseWindow::openExerciseWindow(const QString& target, int exercise) {
    if (auto* window = qobject_cast<ExerciseWindow*>(registry().show(target)))
        window->prepareEntry(objectName(), exercise);
    registry().unload(objectName());
}

} // namespace Common
