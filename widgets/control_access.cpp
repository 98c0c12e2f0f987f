// SPDX-License-Identifier: GPL-3.0-or-later
// Dispatch on the kind of control behind the uniform accessors.
#include "widgets/control_access.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Common {

namespace {
// Gives different kinds of Qt widget one set of functions for text, colours and read-only state,
// by trying qobject_cast for one type after another and acting on the first match. backRole and
// foreRole pick the palette role for getter and setter alike, so a colour is read from where it
// was set. A widget of another kind is no error: its text reads as empty, locking it does nothing,
// and its colours use the Window roles. setTransparent leaves a mark on the widget itself, which
// setBackColour looks up later.
constexpr const char* TransparentProperty = "lurdoTransparent";

bool isTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}
bool isButtonLike(const QWidget* w) {
    // QComboBox is tested by name because it does not derive from QAbstractButton, though its face
    // is painted in the button roles.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w);
}

QPalette::ColorRole backRole(const QWidget* w) {
    if (isTextField(w)) return QPalette::Base;
    if (isButtonLike(w)) return QPalette::Button;
    return QPalette::Window;
}
QPalette::ColorRole foreRole(const QWidget* w) {
    if (isTextField(w)) return QPalette::Text;
    if (isButtonLike(w)) return QPalette::ButtonText;
    return QPalette::WindowText;
}
} // namespace

QString controlText(const QWidget* control) {
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(control)) return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    return {};
}

void setControlText(QWidget* control, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->setPlainText(text);
}

QColor backColour(const QWidget* control) {
    return control->palette().color(backRole(control));
}

void setBackColour(QWidget* control, const QColor& colour) {
    // Changes a copy of the palette and sets it back, so the other roles keep their colours.
    QPalette p = control->palette();
    p.setColor(backRole(control), colour);
    // A drop-down list shows its choice on the face and its items on the base.
    if (qobject_cast<QComboBox*>(control)) p.setColor(QPalette::Base, colour);
    control->setPalette(p);
    // A plain widget paints its Window colour only while autoFillBackground is on. For one marked
    // transparent the colour is stored but filling stays off; a widget that never had the property
    // reads as false and is filled.
    if (backRole(control) == QPalette::Window)
        control->setAutoFillBackground(!control->property(TransparentProperty).toBool());
}

QColor foreColour(const QWidget* control) {
    return control->palette().color(foreRole(control));
}

void setForeColour(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(foreRole(control), colour);
    // The list of a drop-down takes its text colour from Text, not from ButtonText, so both are
    // set.
    if (qobject_cast<QComboBox*>(control)) p.setColor(QPalette::Text, colour);
    control->setPalette(p);
}

void setWindowColour(QWidget* container, const QColor& colour) {
    QPalette p = container->palette();
    p.setColor(QPalette::Window, colour);
    container->setPalette(p);
    // Fills without looking at the transparency mark, unlike setBackColour.
    container->setAutoFillBackground(true);
}

// Anything but the two kinds of text field reads as unlocked, even after setLocked was called on
// it.
bool isLocked(const QWidget* field) {
    if (auto* e = qobject_cast<const QLineEdit*>(field)) return e->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(field)) return p->isReadOnly();
    return false;
}

void setLocked(QWidget* field, bool locked) {
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->setReadOnly(locked);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(field))
        p->setReadOnly(locked);
}

void setTransparent(QWidget* control) {
    // The property makes the choice last: with filling merely switched off, the next setBackColour
    // would switch it on again.
    control->setProperty(TransparentProperty, true);
    control->setAutoFillBackground(false);
}

} // namespace Common
