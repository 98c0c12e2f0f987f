// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows share: the title, the line break and the feedback messages, which
// never change, and the gap colours, which start empty and are set by the first gap
// window's Load.
#pragma once

#include <QColor>
#include <QString>

namespace Common {

inline const QString MsgWrong =
    QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too.");
inline const QString MsgAccomplished =
    QStringLiteral("This exercise has been accomplished. If you want to restart it, click on "
                   "the \"Restart\" button.");
inline const QString MsgSolutionIs = QStringLiteral("The correct solution is:");

inline QColor OpenSubjectColour;
inline QColor LockedSubjectColour;
inline QColor OpenPredicateColour;
inline QColor LockedPredicateColour;
inline QColor OpenObjectColour;
inline QColor LockedObjectColour;
inline QColor OpenAdverbialColour;
inline QColor LockedAdverbialColour;

inline const QString TitleBase = QStringLiteral("  Lurdo!");
inline const QString LessonSuffix = QStringLiteral("   ---   7. lecke");
// The line break of message texts; it never changes, so it is a constant rather than set
// by the main menu's Load.
inline const QString CrLf = QStringLiteral("\r\n");

// Assigns the eight gap colours from their &HBBGGRR texts.
void InitGapColours();

// The caption of a window of the lesson: the base, the lesson suffix and the window's own
// suffix (none for the main menu). Composed afresh every time, so it never grows; the
// exercise windows title their message boxes with their caption.
QString AppTitle(const QString& exerciseSuffix = QString());

// Converts a colour text of the form "&HBBGGRR" (any case) to a colour.
QColor colourFromBgrText(const QString& text);

// Puts the gap colours back to their start-of-run state (for a fresh run in tests).
void ResetGlobals();

} // namespace Common
