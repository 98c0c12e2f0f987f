// SPDX-License-Identifier: GPL-3.0-or-later
// What the practice views and the main menu's launchers say to the learner: the names of
// the exercises, durations, dates and counts in words.
#pragma once

#include "core/exercise_id.h"
#include "core/practice_log.h"

#include <QDateTime>
#include <QString>

namespace Practice {

// "-nál/-nél", "picture story", ... : what the exercise drills.
QString exerciseDrill(Common::ExerciseId exercise);
// "1a  -nál/-nél".
QString exerciseTitle(Common::ExerciseId exercise);

// "02:35" from start to end; minutes go past 59 rather than roll into hours; "not known"
// when either time is missing or the end comes before the start.
QString durationText(const QDateTime& started, const QDateTime& ended);

// "24 December 2026", in local time.
QString dateText(const QDateTime& when);

// "3 items wait to come back.", "1 item waits to come back.", "Nothing waits to come back."
QString waitingText(int waiting);

// "3 gaps were missed last time.", "1 gap was missed last time.", "No gap was missed last
// time."
QString missedLastTimeText(int missed);

// Whether the exercise is a whole text, whose gaps are all on screen in every run: none of
// them comes back, but those missed last time are named.
bool isWholeText(Common::ExerciseId exercise);

// What a launcher says of its exercise: "Last practised 24 December 2026; 3 items wait to
// come back." ("3 gaps were missed last time." for a whole text) or "Not practised yet."
QString launcherNote(const Common::ExerciseSummary& summary);

// The summary of `exercise` in `summary`; an exercise that it leaves out was never practised.
Common::ExerciseSummary summaryOf(const Common::PracticeSummary& summary,
                                  Common::ExerciseId exercise);

} // namespace Practice
