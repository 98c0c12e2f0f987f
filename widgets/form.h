// SPDX-License-Identifier: GPL-3.0-or-later
// A window of the program: one Form object for the whole run (it owns the window's
// fields), and a FormWindow with the controls, built afresh for every load and destroyed
// at every unload.
#pragma once

#include "widgets/controls.h"
#include "widgets/go_to.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <span>

class QMenuBar;

namespace Common {

class WindowRegistry;

class FormWindow : public QWidget {
    Q_OBJECT
  public:
    FormWindow(WindowRegistry& registry, const QString& name);
    ~FormWindow() override;

    WindowRegistry& registry() const { return registry_; }

    // The exercise that the way into the window chose (none: the way chose none); the
    // window's run takes it just before Load, so that Load and the title see it.
    virtual void enterExercise(std::optional<ExerciseId>) {}
    // The Load and Unload handlers of the window.
    virtual void onLoad() {}
    virtual void onUnload() {}
    // Runs before Unload: what the kind of window keeps of itself when it goes.
    virtual void beforeUnload() {}
    // What the window's opener asks it to prepare, right after showing it.
    virtual void prepareEntry(const Entry&) {}
    // How the window appears when it is shown: normal, or maximised for the background.
    virtual void present() { show(); }
    // For a window built ahead of its load: what its showing would otherwise wait for.
    virtual void prepareAhead() {}

    // The button that Enter or Return presses while it is enabled; none by default.
    void setDefaultButton(QPushButton* button) { defaultButton_ = button; }
    QPushButton* defaultButton() const { return defaultButton_; }

    // The control of this name; a name the window does not have stops the program.
    template <class T = QWidget> T* control(const QString& name) const {
        return controls_.get<T>(name);
    }
    template <class T = QWidget> T* control(const char* name) const {
        return controls_.get<T>(QString::fromLatin1(name));
    }
    const Controls& controls() const { return controls_; }

    // Shows the target for the row's exercise, lets it prepare itself and unloads this
    // window; held back while a message box is up.
    void goTo(const GoTo& row);

  protected:
    // The client area (below the menu bar) where controls live, fixed at this size.
    QWidget* client() const { return client_; }
    void setClientSize(int widthTwips, int heightTwips);
    // The background of the client area; the controls keep their own colours.
    void setClientColour(const QColor& colour);
    QMenuBar* menuBar();

    void buildControls(std::span<const ControlDef> defs);
    // Connects every row's button to goTo; a button whose target is not part of the
    // program stays disabled.
    void connectGoTo(std::span<const GoTo> rows);
    void setText(const char* name, const QString& text);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Enter or Return anywhere in the window: a focused button takes it, otherwise the
    // default button does.
    bool handleReturn(QObject* receiver);

    WindowRegistry& registry_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    Controls controls_;
    QPointer<QPushButton> defaultButton_;
};

class Form {
  public:
    using Factory = std::function<FormWindow*()>;

    // A form `builtAhead` has its next window built while it is away (see buildAhead).
    Form(QString name, Factory factory, bool builtAhead = false)
        : name_(std::move(name)), factory_(std::move(factory)), builtAhead_(builtAhead) {}
    ~Form() {
        delete window_.data();
        delete spare_.data();
    }
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return name_; }
    bool isLoaded() const { return !window_.isNull(); }
    FormWindow* window() const { return window_; }

    // Loads the window if it is not loaded (its controls are built, it enters `exercise`
    // and Load runs), then shows it or brings it forward.
    FormWindow* show(std::optional<ExerciseId> exercise = std::nullopt);
    // Runs Unload and destroys the controls; the fields stay.
    void unload();
    // Closes the window without running any handler (the end of the run).
    void discard();

    // Builds the next window now, hidden and never shown, so that the next show needs only
    // its Load: for a window whose building touches nothing but its own controls, which
    // then start from their design as if built at the show.
    void buildAhead();
    bool isBuiltAhead() const { return builtAhead_; }
    FormWindow* spare() const { return spare_; }

  private:
    QString name_;
    Factory factory_;
    bool builtAhead_;
    QPointer<FormWindow> window_;
    QPointer<FormWindow> spare_;
};

} // namespace Common
