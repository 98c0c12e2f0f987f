// A window of the program: one Form object for the whole run (it owns the window's
// fields), and a FormWindow with the controls, built afresh at every load and destroyed
// at every unload.
#pragma once

#include "common/controls.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QMenuBar;

namespace Common {

class WindowRegistry;

class FormWindow : public QWidget {
    Q_OBJECT
  public:
    FormWindow(WindowRegistry& registry, const QString& name);

    WindowRegistry& registry() const { return registry_; }

    // The Load and Unload handlers of the window.
    virtual void onLoad() {}
    virtual void onUnload() {}
    // How the window appears when it is shown: normal, or maximised for the background.
    virtual void present() { show(); }

    // The button that Enter or Return presses while it is enabled; none by default.
    void setDefaultButton(QPushButton* button) { defaultButton_ = button; }
    QPushButton* defaultButton() const { return defaultButton_; }

    // Makes Enter reach the default button from every control of the window.
    void watchReturnKey();

  protected:
    // The client area (below the menu bar) where controls live, fixed at this size.
    QWidget* client() const { return client_; }
    void setClientSize(int widthTwips, int heightTwips);
    QMenuBar* menuBar();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    WindowRegistry& registry_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    QPointer<QPushButton> defaultButton_;
};

class Form {
  public:
    using Factory = std::function<FormWindow*()>;

    Form(QString name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}
    ~Form() { delete window_.data(); }
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return name_; }
    bool isLoaded() const { return !window_.isNull(); }
    FormWindow* window() const { return window_; }

    // Loads the window if it is not loaded (its controls are built and Load runs), then
    // shows it or brings it forward.
    FormWindow* show();
    // Runs Unload and destroys the controls; the fields stay.
    void unload();
    // Closes the window without running any handler (the end of the run).
    void discard();

  private:
    QString name_;
    Factory factory_;
    QPointer<FormWindow> window_;
};

} // namespace Common
