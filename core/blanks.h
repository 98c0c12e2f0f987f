// SPDX-License-Identifier: GPL-3.0-or-later
// Blank handling of the answer comparisons: only the blank character counts, line
// breaks and other white space stay.
#pragma once

#include <QString>

namespace Common {

inline QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace Common
