// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style: a base style whose drawing sees one palette object for each set
// of colours. Qt gives every control that has colours of its own, or sits in a window that
// has, a palette object of its own; the style caches the images of buttons, frames and
// scroll bars under the identity of that object, so every window built afresh would add
// new images to the cache for as long as the program runs. Equal colours drawn as one
// palette make those images found again instead.
#pragma once

#include <QProxyStyle>

namespace Common {

class PaletteSharingStyle : public QProxyStyle {
  public:
    explicit PaletteSharingStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // The one palette object kept for the colours of `palette` (itself when it holds
    // anything but plain colours).
    static QPalette shared(const QPalette& palette);
};

} // namespace Common
