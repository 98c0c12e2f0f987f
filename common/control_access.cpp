// Dispatch on the kind of control behind the uniform accessors.
#include "common/control_access.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Common {

namespace {
// Reads and writes a widget's text, colours and lock state by testing its class with qobject_cast,
// so a subclass is handled as its base. A widget of no tested class reads as empty or unlocked and
// ignores writes of text and lock. Colours go through the palette, where text fields are read from
// other roles than the rest. setTransparent leaves a property on the widget itself, and
// setBackColour looks at it before it turns background filling on.
constexpr const char* TransparentProperty = "lurdoTransparent";

bool isTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}
} // namespace

// A null control also gives an empty string, because every cast of it fails. Formatting in a
// QTextEdit is dropped.
QString controlText(const QWidget* control) {
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(control)) return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(control)) return t->toPlainText();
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
    else if (auto* t = qobject_cast<QTextEdit*>(control))
        t->setPlainText(text);
}

// Text fields paint their background with Base, other widgets with Window. The control must not be
// null.
QColor backColour(const QWidget* control) {
    return control->palette().color(isTextField(control) ? QPalette::Base : QPalette::Window);
}

// Sets all three background roles, so that one call serves fields, labels and buttons, and
// backColour reads the same colour back.
void setBackColour(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    control->setPalette(p);
    // A plain label shows its Window colour only with auto-fill on. Without the property, toBool
    // gives false and filling is enabled; a marked control stores the colour but stays unfilled.
    if (!isTextField(control))
        control->setAutoFillBackground(!control->property(TransparentProperty).toBool());
}

QColor foreColour(const QWidget* control) {
    return control->palette().color(isTextField(control) ? QPalette::Text : QPalette::WindowText);
}

void setForeColour(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    control->setPalette(p);
}

bool isLocked(const QWidget* field) {
    if (auto* e = qobject_cast<const QLineEdit*>(field)) return e->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(field)) return p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(field)) return t->isReadOnly();
    return false;
}

void setLocked(QWidget* field, bool locked) {
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->setReadOnly(locked);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(field))
        p->setReadOnly(locked);
    else if (auto* t = qobject_cast<QTextEdit*>(field))
        t->setReadOnly(locked);
}

// Works before or after setBackColour: either order leaves auto-fill off for a control that is not
// a text field.
void setTransparent(QWidget* control) {
    control->setProperty(TransparentProperty, true);
    control->setAutoFillBackground(false);
}

} // namespace Common
