// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide state that the windows share: title, line break,
// feedback messages and the gap colours. Everything starts empty
// and lives for one run only.
#pragma once

#include <QColor>
#include <QString>

namespace Common {

inline QString AppTitle;
inline QString MsgWrong;
inline QString MsgAccomplished;
inline QString MsgSolutionIs;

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

// Sets the three messages and resets AppTitle to its base.
void InitMessages();

// Assigns the eight gap colours from their &HBBGGRR texts.
void InitGapColours();

// InitMessages, then the lesson suffix and the window's own suffix; returns AppTitle.
QString ComposeAppTitle(const QString& exerciseSuffix);

// Converts a colour text of the form "&HBBGGRR" (any case) to a colour.
QColor colourFromBgrText(const QString& text);

// Puts every global back to its start-of-run state (for a fresh run in tests).
void ResetGlobals();

} // namespace Common
