// SPDX-License-Identifier: GPL-3.0-or-later
// Message catalogue, title composition and gap colour values.
#include "widgets/globals.h"

#include "widgets/colours.h"

namespace Common {

void InitMessages() {
    MsgWrong = QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too.");
    MsgAccomplished = QStringLiteral("This exercise has been accomplished. If you want to restart "
                                     "it, click on the \"Restart\" button.");
    MsgSolutionIs = QStringLiteral("The correct solution is:");
    AppTitle = TitleBase;
}

QColor colourFromBgrText(const QString& text) {
    bool ok = false;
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

QString ComposeAppTitle(const QString& exerciseSuffix) {
    InitMessages();
    AppTitle += LessonSuffix;
    AppTitle += exerciseSuffix;
    return AppTitle;
}

void ResetGlobals() {
    AppTitle.clear();
    MsgWrong.clear();
    MsgAccomplished.clear();
    MsgSolutionIs.clear();
    for (QColor* c :
         {&OpenSubjectColour, &LockedSubjectColour, &OpenPredicateColour, &LockedPredicateColour,
          &OpenObjectColour, &LockedObjectColour, &OpenAdverbialColour, &LockedAdverbialColour})
        *c = QColor();
}

} // namespace Common
