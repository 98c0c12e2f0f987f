// SPDX-License-Identifier: GPL-3.0-or-later
// Title composition and gap colour values.
#include "widgets/globals.h"

#include "widgets/colours.h"

namespace Common {

// Turns hexadecimal colour texts into the shared gap colours and joins window captions.
// InitGapColours fills the eight globals through colourFromBgrText, and ResetGlobals makes them
// invalid again, so code that reads them needs InitGapColours to have run first.
QColor colourFromBgrText(const QString& text) {
    bool ok = false;
    // Drops the two prefix characters before parsing; "&H10BBFF" leaves 10BBFF: blue 16, green
    // 187, red 255. An empty or non-hexadecimal rest clears `ok` and gives an invalid colour.
    const uint value = text.mid(2).toUInt(&ok, 16);
    return ok && text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ? bgrColour(value)
                                                                           : QColor();
}

void InitGapColours() {
    OpenSubjectColour = colourFromBgrText(QStringLiteral("&Hcceecc"));
    LockedSubjectColour = colourFromBgrText(QStringLiteral("&H00aa00"));
    OpenPredicateColour = colourFromBgrText(QStringLiteral("&Hbbc0ff"));
    LockedPredicateColour = colourFromBgrText(QStringLiteral("&H0000ff"));
    OpenObjectColour = colourFromBgrText(QStringLiteral("&Hc0eeff"));
    LockedObjectColour = colourFromBgrText(QStringLiteral("&H10BBFF"));
    OpenAdverbialColour = colourFromBgrText(QStringLiteral("&Hbbccdd"));
    LockedAdverbialColour = colourFromBgrText(QStringLiteral("&H7799cc"));
}

QString AppTitle(const QString& exerciseSuffix) {
    return TitleBase + LessonSuffix + exerciseSuffix;
}

void ResetGlobals() {
    // The list holds addresses so that the loop changes the globals themselves, not copies.
    for (QColor* c :
         {&OpenSubjectColour, &LockedSubjectColour, &OpenPredicateColour, &LockedPredicateColour,
          &OpenObjectColour, &LockedObjectColour, &OpenAdverbialColour, &LockedAdverbialColour})
        *c = QColor();
}

} // namespace Common
