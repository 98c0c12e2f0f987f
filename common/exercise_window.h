// What the four exercise windows share: the Options and Help menus, messages titled with
// AppTitle, the Char button with its legend, the answer fields' conveniences, and the
// texts, fonts and buttons that every exercise window has.
#pragma once

#include "common/controls.h"
#include "common/feedback.h"
#include "common/form.h"

#include <functional>

class QAction;

namespace Common {

inline const QString StartCaption = QStringLiteral("&Start");
inline const QString RestartCaption = QStringLiteral("&Restart");

inline constexpr FontDef ExerciseButtonFont{"MS Sans Serif", 13.5, true};
inline constexpr FontDef ButtonFont{"MS Sans Serif", 9.75, true};
inline constexpr FontDef ArialFont{"Arial", 12, true};

// A Go-to button of the rows under "Go to exercise:".
ControlDef exerciseButton(const char* name, const char* caption, int left, int top);

// "The correct solution is: " and the answer.
QString solutionText(const QString& answer);

// A How-to message: the window's own first paragraph, then the paragraph about Char.
QString howToText(const QString& firstParagraph);

class ExerciseWindow : public FormWindow {
    Q_OBJECT
  public:
    using FormWindow::FormWindow;

  protected:
    // Options > On Top and Help > How to / About. How to shows `howToFirstParagraph` with
    // the paragraph about Char; About opens the About window unless `aboutOpens` is false.
    void buildMenus(const QString& howToCaption, const QString& howToFirstParagraph,
                    bool aboutOpens);
    QAction* onTopItem() const { return onTop_; }
    // Runs after How to and after a closed message, where a window moves the focus on.
    void setAfterHowTo(std::function<void()> then) { afterHowTo_ = std::move(then); }

    // A modal box titled with AppTitle.
    void showMessage(MessageIcon icon, const QString& text);

    // The Char button shows and hides the legend; with `focusField`, showing it also puts
    // the focus there when that field is visible.
    void connectCharButton(const char* button, const char* legend,
                           const char* focusField = nullptr);

    // Maps the Hungarian keys of an answer field and keeps its caret at the end when it
    // takes the focus (and, with `onChange`, whenever its text changes).
    void connectAnswerField(QWidget* field, bool onChange);

  private:
    QAction* onTop_ = nullptr;
    std::function<void()> afterHowTo_;
};

} // namespace Common
