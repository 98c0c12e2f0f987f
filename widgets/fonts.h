// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts of the window definitions mapped to installed metric-compatible fonts.
#pragma once

#include <QFont>

#include <thread>

namespace Common {

void installFontSubstitutions();

// Reads the system's font configuration on a thread of its own while the program connects
// to the display, instead of at its first font; wait() before anything uses a font.
class FontConfigurationLoading {
  public:
    FontConfigurationLoading();
    ~FontConfigurationLoading() { wait(); }
    FontConfigurationLoading(const FontConfigurationLoading&) = delete;
    FontConfigurationLoading& operator=(const FontConfigurationLoading&) = delete;
    void wait();

  private:
    std::thread thread_;
};

struct FontDef {
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = true;
    bool italic = false;

    QFont toFont() const;
};

} // namespace Common
