// SPDX-License-Identifier: GPL-3.0-or-later
// The background window's look.
#include "shell/hatter.h"

#include "widgets/colours.h"
#include "widgets/control_access.h"

namespace {
constexpr std::uint32_t BackColour = 0xE0E0E0;
// This size applies once the window leaves the maximised state in which present() opens it. At 96
// dpi a pixel is 15 twips, so 7710 by 5940 makes 514 by 396 pixels.
constexpr int RestoredWidthTwips = 7710;
constexpr int RestoredHeightTwips = 5940;
} // namespace

Hatter::Hatter(Common::WindowRegistry& registry, const QString& name, Fields&)
    : FormWindow(registry, name) {
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("   L U R D O  !"));
    setClientColour(Common::bgrColour(BackColour));
    resize(Common::twipsToPixels(RestoredWidthTwips), Common::twipsToPixels(RestoredHeightTwips));
}
