// SPDX-License-Identifier: GPL-3.0-or-later
// The key table lookup and the legend built from it.
#include "core/key_mapping.h"

namespace Common {

void MapHungarianKey(char16_t& code) {
    for (const KeyAssignment& a : HungarianKeys) {
        if (a.key == code) {
            code = a.letter;
            return;
        }
    }
}

QString mapHungarianText(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        char16_t code = ch.unicode();
        MapHungarianKey(code);
        ch = QChar(code);
    }
    return out;
}

QString keyLegendText(bool leadingBlank) {
    // Spacing as the windows have always shown it: two blanks after the first entry's
    // separator, one before each key's parenthesis.
    QString text = QStringLiteral(" ");
    for (std::size_t i = 0; i < UnshiftedKeyCount; ++i) {
        const KeyAssignment& a = HungarianKeys[i];
        if (i > 0) text += QStringLiteral(";  ");
        text += QChar(a.letter);
        text += i == 0 ? QStringLiteral("  ( ") : QStringLiteral(" ( ");
        text += QChar(a.key);
        text += QStringLiteral(" )");
    }
    return leadingBlank ? text : text.mid(1);
}

} // namespace Common
