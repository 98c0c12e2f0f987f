// SPDX-License-Identifier: GPL-3.0-or-later
// Hungarian letters on an English (US) keyboard: nine keys and their shifted forms
// become á é í ó ö ő ú ü ű and their capitals.
#pragma once

#include <QString>
#include <array>

namespace Common {

struct KeyAssignment {
    char16_t key;
    char16_t letter;
};

// The unshifted keys first, in the order á é í ó ö ő ú ü ű, then the shifted ones.
inline constexpr std::array<KeyAssignment, 18> HungarianKeys{{
    {u'\'', u'á'},
    {u';', u'é'},
    {u'`', u'í'},
    {u'=', u'ó'},
    {u'0', u'ö'},
    {u'[', u'ő'},
    {u']', u'ú'},
    {u'-', u'ü'},
    {u'\\', u'ű'},
    {u'"', u'Á'},
    {u':', u'É'},
    {u'~', u'Í'},
    {u'+', u'Ó'},
    {u')', u'Ö'},
    {u'{', u'Ő'},
    {u'}', u'Ú'},
    {u'_', u'Ü'},
    {u'|', u'Ű'},
}};
inline constexpr std::size_t UnshiftedKeyCount = 9;

// Replaces a key code of the table by its letter; leaves every other code unchanged.
void MapHungarianKey(char16_t& code);

// The same, character by character, for text that arrives in one piece.
QString mapHungarianText(const QString& text);

// The legend of the nine unshifted assignments, beginning with a blank or with "á".
QString keyLegendText(bool leadingBlank);

} // namespace Common
