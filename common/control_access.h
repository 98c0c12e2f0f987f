// Uniform access to the caption, text, colours and lock state of the controls that the
// windows build (labels, buttons, frames, text fields).
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace Common {

// The caption of a label, button or frame, or the text of a text field.
QString controlText(const QWidget* control);
void setControlText(QWidget* control, const QString& text);

QColor backColour(const QWidget* control);
void setBackColour(QWidget* control, const QColor& colour);
QColor foreColour(const QWidget* control);
void setForeColour(QWidget* control, const QColor& colour);

// A text field's read-only state.
bool isLocked(const QWidget* field);
void setLocked(QWidget* field, bool locked);

// Marks a control whose background stays transparent whatever colour it is given.
void setTransparent(QWidget* control);

} // namespace Common
