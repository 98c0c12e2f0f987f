// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmark's stages and its driver share: figures of a series, the lines in which
// a stage reports them, and the windows that the stages open from the main menu.
#pragma once

#include "widgets/window_names.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Bench {

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
inline double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}
inline double ms(long long ns) {
    return double(ns) / 1e6;
}

// Lines of "key value" for the driver.
inline void put(const QString& key, double value) {
    std::printf("%s %.6f\n", qPrintable(key), value);
    std::fflush(stdout);
}
inline void putSeries(const QString& key, const std::vector<double>& values) {
    put(key + QStringLiteral(".median"), median(values));
    put(key + QStringLiteral(".max"), maximum(values));
    put(key + QStringLiteral(".count"), double(values.size()));
}

struct Opener {
    const char* launcher;
    QString window;
    const char* label;
};
inline const Opener Openers[] = {
    {"AniButton1", Windows::Ex07d1, "single-gap window (1a)"},
    {"AniPushButton3", Windows::Ex07d3, "picture-story window (3)"},
    {"AniPushButton2", Windows::Ex07d4, "sentence-list window (4)"},
    {"AniPushButton5", Windows::Ex07d6, "paragraph window (6)"},
};
// Every launcher of the menu, for the tour.
inline const char* const Launchers[] = {"AniButton1",     "AniPushButton1", "AniButton4",
                                        "AniButton3",     "AniPushButton3", "AniPushButton2",
                                        "AniPushButton4", "AniPushButton5"};
inline const QString LauncherWindows[] = {Windows::Ex07d1, Windows::Ex07d1, Windows::Ex07d1,
                                          Windows::Ex07d1, Windows::Ex07d3, Windows::Ex07d4,
                                          Windows::Ex07d4, Windows::Ex07d6};

} // namespace Bench
