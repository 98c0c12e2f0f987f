// SPDX-License-Identifier: GPL-3.0-or-later
// Uniform access to the caption, text, colours and lock state of the controls that the
// windows build (labels, buttons, panels, text boxes, lists).
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace Common {

// The caption of a label, button, panel or frame, the text of a text box, the choice of a list.
QString controlText(const QWidget* control);
void setControlText(QWidget* control, const QString& text);

// A control's own colours: the role that the kind of control paints with (a text box's
// base, a button's face, a label's background), so that nothing else takes the colour.
QColor backColour(const QWidget* control);
void setBackColour(QWidget* control, const QColor& colour);
QColor foreColour(const QWidget* control);
void setForeColour(QWidget* control, const QColor& colour);

// The background of a window or container alone: its controls keep their own colours.
void setWindowColour(QWidget* container, const QColor& colour);

// A text box's read-only state.
bool isLocked(const QWidget* field);
void setLocked(QWidget* field, bool locked);

// Marks a control whose background stays transparent whatever colour it is given.
void setTransparent(QWidget* control);

} // namespace Common
