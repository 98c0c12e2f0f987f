// SPDX-License-Identifier: GPL-3.0-or-later
// Load, show and unload of a window, its controls, Go-to, the default button and the
// close box.
#include "widgets/form.h"

#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/window_helpers.h"
#include "widgets/window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace Common {

// Runs a window from building to destruction and routes Enter and window switches within it. Form
// owns at most one loaded window and one spare: show takes the spare or calls the factory, passes
// in the exercise, runs onLoad and presents the window, while unload runs the closing handlers and
// defers deletion. FormWindow lays its controls on a fixed client area. Go-to buttons and the
// close box act through the registry, not on the Form directly.
FormWindow::FormWindow(WindowRegistry& registry, const QString& name)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      registry_(registry), client_(new QWidget(this)), controls_(name) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
    // One place for Enter in the whole window, whenever its controls were made.
    qApp->installEventFilter(this);
}

FormWindow::~FormWindow() {
    qApp->removeEventFilter(this);
}

void FormWindow::setClientSize(int widthTwips, int heightTwips) {
    client_->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    // The layout holds the window at its size hint, so it fits the client area plus any menu bar
    // and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FormWindow::setClientColour(const QColor& colour) {
    setWindowColour(client_, colour);
}

QMenuBar* FormWindow::menuBar() {
    // Made on first request, so a window that never asks has no bar; the layout places it above
    // the client area.
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        layout()->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void FormWindow::buildControls(std::span<const ControlDef> defs) {
    Common::buildControls(client_, defs, controls_);
}

void FormWindow::setText(const char* name, const QString& text) {
    setControlText(control(name), text);
}

// The deferred call keeps only a reference to `row`, which must therefore outlive the wait for the
// box.
void FormWindow::goTo(const GoTo& row) {
    // A switch under an open box would destroy the box's window: it waits for the answer.
    registry_.whenNoBox([self = QPointer<FormWindow>(this), &row] {
        // A window that another switch has closed meanwhile switches nothing.
        if (!self || self->registry_.loaded(self->objectName()) != self) return;
        WindowRegistry& registry = self->registry_;
        if (FormWindow* target = registry.show(row.target, row.entry.exercise))
            target->prepareEntry(row.entry);
        registry.unload(self->objectName());
    });
}

void FormWindow::connectGoTo(std::span<const GoTo> rows) {
    for (const GoTo& row : rows) {
        auto* button = control<QPushButton>(row.button);
        // A button already disabled in its definition stays so even when its target exists.
        button->setEnabled(button->isEnabled() && registry_.has(row.target));
        // The connection refers to the row itself, so the table behind `rows` must live as long as
        // the window.
        connect(button, &QPushButton::clicked, this, [this, &row] { goTo(row); });
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter is on the application and sees events of every window; returning false lets them
    // go on to their receiver.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Menus keep Enter for their own items; other windows (message boxes) for theirs.
    if (!widget || widget->window() != this || qobject_cast<QMenu*>(widget) ||
        qobject_cast<QMenuBar*>(widget))
        return false;
    return handleReturn(watched);
}

bool FormWindow::handleReturn(QObject* receiver) {
    if (auto* focused = qobject_cast<QAbstractButton*>(receiver)) {
        // A disabled button still consumes the key, so Enter does not fall through to the default
        // button.
        if (focused->isEnabled()) focused->click();
        return true;
    }
    if (!defaultButton_) return false;
    if (defaultButton_->isEnabled() && defaultButton_->isVisible()) defaultButton_->click();
    return true;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The registry hides and unloads the window, after any box that is up.
    event->ignore();
    registry_.unload(objectName());
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    centreIfAsked(this);
}

FormWindow* Form::show(std::optional<ExerciseId> exercise) {
    if (!window_) {
        // A spare serves one load only; after an unload the next show needs a newly built window.
        window_ = spare_ ? spare_.data() : factory_();
        spare_ = nullptr;
        window_->enterExercise(exercise);
        window_->onLoad();
    }
    // onLoad may itself unload this form, which clears window_, so the pointer is tested again
    // here and below.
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
    // Cleared before the handlers run, so a nested unload returns at once and isLoaded() is
    // already false.
    window_ = nullptr;
    w->beforeUnload();
    w->onUnload();
    w->hide();
    // Deletion waits for the event loop because the call can come from the window's own button
    // click or close event.
    w->deleteLater();
}

void Form::discard() {
    if (FormWindow* spare = spare_) {
        spare_ = nullptr;
        spare->deleteLater();
    }
    FormWindow* w = window_;
    if (!w) return;
    window_ = nullptr;
    w->hide();
    w->deleteLater();
}

void Form::buildAhead() {
    // Does nothing while a window is loaded or a spare waits, so repeated calls build no second
    // one.
    if (window_ || spare_) return;
    spare_ = factory_();
    spare_->prepareAhead();
}

} // namespace Common
