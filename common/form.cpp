// Load, show and unload of a window, the default button and the close box.
#include "common/form.h"

#include "common/window_registry.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace Common {

// Builds a window around a fixed client area and drives its life from loading to destruction.
// Form::show runs the factory, the Enter filter, onLoad and present in that order, and only raises
// a window that is already up. Closing goes from closeEvent through the registry back to
// Form::unload, so the object name must be the name the Form is registered under.
FormWindow::FormWindow(WindowRegistry& registry, const QString& name)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      registry_(registry), client_(new QWidget(this)) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
}

void FormWindow::setClientSize(int widthTwips, int heightTwips) {
    client_->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    // The window then takes its size from the client area and menu bar and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QMenuBar* FormWindow::menuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        layout()->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void FormWindow::watchReturnKey() {
    // Only controls that exist by now are watched, so they must be built before this call;
    // Form::show makes it ahead of onLoad.
    installEventFilter(this);
    // Menus keep Enter for their own items.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QMenu*>(w) && !qobject_cast<QMenuBar*>(w)) w->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // A focused button takes Enter itself; otherwise the default button does.
    if (auto* focused = qobject_cast<QAbstractButton*>(watched)) {
        if (focused->isEnabled()) focused->click();
        return true;
    }
    // Without a default button Enter goes on to the control, but a disabled or hidden one still
    // swallows it.
    if (!defaultButton_) return false;
    if (defaultButton_->isEnabled() && defaultButton_->isVisible()) defaultButton_->click();
    return true;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (Form* form = registry_.find(objectName()); form && form->window() == this) form->unload();
}

FormWindow* Form::show() {
    if (!window_) {
        window_ = factory_();
        window_->watchReturnKey();
        window_->onLoad();
    }
    // onLoad may have unloaded the window again, so the pointer is tested anew and the result can
    // be null.
    if (window_ && !window_->isVisible()) window_->present();
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
    return window_;
}

void Form::unload() {
    FormWindow* w = window_;
    if (!w) return;
    // Cleared before onUnload, so that a nested unload returns at once.
    window_ = nullptr;
    w->onUnload();
    w->hide();
    // Deferred, because the call may come from one of the window's own handlers.
    w->deleteLater();
}

void Form::discard() {
    FormWindow* w = window_;
    if (!w) return;
    window_ = nullptr;
    w->hide();
    w->deleteLater();
}

} // namespace Common
