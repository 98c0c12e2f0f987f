// SPDX-License-Identifier: GPL-3.0-or-later
// Equal palettes interned by their colours, swapped into the style options while drawing.
#include "widgets/palette_sharing_style.h"

#include <QHash>
#include <QStyleOption>

#include <array>
#include <unordered_map>

namespace Common {

namespace {

constexpr int Groups = 3; // active, inactive, disabled
constexpr int Roles = QPalette::NColorRoles;
using Colours = std::array<QRgb, std::size_t(Groups* Roles)>;

// The colours of every group and role; false when a brush is more than a plain colour.
bool coloursOf(const QPalette& palette, Colours& colours) {
    std::size_t i = 0;
    for (int g = 0; g < Groups; ++g)
        for (int r = 0; r < Roles; ++r) {
            const QBrush& brush = palette.brush(QPalette::ColorGroup(g), QPalette::ColorRole(r));
            if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) return false;
            colours[i++] = brush.style() == Qt::NoBrush ? 0 : brush.color().rgba();
        }
    return true;
}

struct ColoursHash {
    std::size_t operator()(const Colours& colours) const noexcept {
        return qHashRange(colours.begin(), colours.end());
    }
};

// Puts the shared palette into the option for one drawing call and the caller's back after.
class SharedPaletteScope {
  public:
    explicit SharedPaletteScope(const QStyleOption* option)
        : option_(const_cast<QStyleOption*>(option)) {
        if (!option_) return;
        original_ = option_->palette;
        option_->palette = PaletteSharingStyle::shared(original_);
        // Which group (active, inactive, disabled) is drawn belongs to the control, not
        // to its colours.
        option_->palette.setCurrentColorGroup(original_.currentColorGroup());
    }
    ~SharedPaletteScope() {
        if (option_) option_->palette = original_;
    }
    SharedPaletteScope(const SharedPaletteScope&) = delete;
    SharedPaletteScope& operator=(const SharedPaletteScope&) = delete;

  private:
    QStyleOption* option_;
    QPalette original_;
};

} // namespace

QPalette PaletteSharingStyle::shared(const QPalette& palette) {
    // A handful of colour sets for the whole run: the program's look and its windows'.
    static std::unordered_map<Colours, QPalette, ColoursHash> palettes;
    Colours colours;
    if (!coloursOf(palette, colours)) return palette;
    auto it = palettes.find(colours);
    if (it == palettes.end()) {
        QPalette kept = palette;
        kept.setResolveMask(0);
        it = palettes.emplace(colours, kept).first;
    }
    return it->second;
}

void PaletteSharingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const {
    SharedPaletteScope scope(option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void PaletteSharingStyle::drawControl(ControlElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    SharedPaletteScope scope(option);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void PaletteSharingStyle::drawComplexControl(ComplexControl control,
                                             const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const {
    SharedPaletteScope scope(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace Common
