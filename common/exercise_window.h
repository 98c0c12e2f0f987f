// What the four exercise windows share: the Options and Help menus, messages titled with
// AppTitle, the way back to the main menu, and the entry hook that openers call.
#pragma once

#include "common/feedback.h"
#include "common/form.h"

#include <functional>

class QAction;

namespace Common {

class ExerciseWindow : public FormWindow {
    Q_OBJECT
  public:
    using FormWindow::FormWindow;

    // Prepares the window after `opener` has shown it for `exercise` (the opener's own
    // settings differ slightly from one opener to another).
    virtual void prepareEntry(const QString& opener, int exercise) = 0;

  protected:
    // Options > On Top and Help > How to / About (About only where `about` is given).
    void buildMenus(const QString& howToCaption, std::function<void()> howTo,
                    std::function<void()> about);
    QAction* onTopItem() const { return onTop_; }

    // A modal box titled with AppTitle.
    void showMessage(MessageIcon icon, const QString& text);

    // Opens the main menu with the focus on its End button and unloads this window.
    void returnToMainMenu();

    // Shows `target`, lets it prepare itself for `exercise`, then unloads this window.
    void openExerciseWindow(const QString& target, int exercise);

  private:
    QAction* onTop_ = nullptr;
};

} // namespace Common
