// SPDX-License-Identifier: GPL-3.0-or-later
// The learner-facing names and phrases of the practice views.
#include "views/practice_texts.h"

#include <QLocale>

#include <algorithm>

namespace Practice {

namespace {

// Turns exercise identifiers, times and counts into short English phrases. The small functions
// each word one fact, and launcherNote() joins a date with a count, choosing the count's wording
// by the kind of exercise. summaryOf() supplies its input, with a blank summary standing in for an
// exercise that has no record. Nothing here keeps state; the constants are only read.
const struct {
    Common::ExerciseId exercise;
    const char* drill;
} Drills[] = {
    {Common::ExerciseId::Ex1a, "-nál/-nél"},    {Common::ExerciseId::Ex1b, "-hoz/-hez/-höz"},
    {Common::ExerciseId::Ex1c, "-tól/-től"},    {Common::ExerciseId::Ex2, "-nak/-nek"},
    {Common::ExerciseId::Ex3, "picture story"}, {Common::ExerciseId::Ex4, "adverbial suffixes"},
    {Common::ExerciseId::Ex5, "verb forms"},    {Common::ExerciseId::Ex6, "paragraph"},
};

constexpr qint64 SecondsPerMinute = 60;
const QString DateFormat = QStringLiteral("d MMMM yyyy");
const QString NotKnown = QStringLiteral("not known");
const QString NotPractised = QStringLiteral("Not practised yet.");

} // namespace

// A linear search of the table; an exercise without an entry gives an empty string, which leaves
// exerciseTitle() with the code and two spaces.
QString exerciseDrill(Common::ExerciseId exercise) {
    for (const auto& d : Drills)
        if (d.exercise == exercise) return QString::fromUtf8(d.drill);
    return {};
}

QString exerciseTitle(Common::ExerciseId exercise) {
    return Common::exerciseCode(exercise) + QStringLiteral("  ") + exerciseDrill(exercise);
}

QString durationText(const QDateTime& started, const QDateTime& ended) {
    if (!started.isValid() || !ended.isValid()) return NotKnown;
    const qint64 seconds = started.secsTo(ended);
    if (seconds < 0) return NotKnown;
    // For 155 seconds, 155 / 60 = 2 and 155 % 60 = 35 give "02:35"; 4500 seconds give "75:00". The
    // width of 2 pads but never cuts, so 100 minutes print in full.
    return QStringLiteral("%1:%2")
        .arg(seconds / SecondsPerMinute, 2, 10, QLatin1Char('0'))
        .arg(seconds % SecondsPerMinute, 2, 10, QLatin1Char('0'));
}

QString dateText(const QDateTime& when) {
    // Converted before the date is taken, because the day can differ: 23:30 UTC on the 24th is
    // already the 25th one hour east. The fixed locale keeps the month's name English on every
    // system.
    return QLocale(QLocale::English).toString(when.toLocalTime().date(), DateFormat);
}

QString waitingText(int waiting) {
    if (waiting <= 0) return QStringLiteral("Nothing waits to come back.");
    if (waiting == 1) return QStringLiteral("1 item waits to come back.");
    return QStringLiteral("%1 items wait to come back.").arg(waiting);
}

QString missedLastTimeText(int missed) {
    if (missed <= 0) return QStringLiteral("No gap was missed last time.");
    if (missed == 1) return QStringLiteral("1 gap was missed last time.");
    return QStringLiteral("%1 gaps were missed last time.").arg(missed);
}

bool isWholeText(Common::ExerciseId exercise) {
    return exercise == Common::ExerciseId::Ex3 || exercise == Common::ExerciseId::Ex6;
}

QString launcherNote(const Common::ExerciseSummary& summary) {
    // Has to come first, as an invalid time has no date to name.
    if (!summary.lastPractised.isValid()) return NotPractised;
    QString waiting = isWholeText(summary.exercise) ? missedLastTimeText(summary.missedLastTime)
                                                    : waitingText(summary.waiting);
    // The phrase continues a sentence after the semicolon, so "Nothing" becomes "nothing" while a
    // leading digit stays as it is. Indexing is allowed because both functions return text for
    // every count.
    waiting[0] = waiting[0].toLower();
    return QStringLiteral("Last practised %1; %2").arg(dateText(summary.lastPractised), waiting);
}

Common::ExerciseSummary summaryOf(const Common::PracticeSummary& summary,
                                  Common::ExerciseId exercise) {
    const auto found = std::find_if(
        summary.exercises.begin(), summary.exercises.end(),
        [exercise](const Common::ExerciseSummary& s) { return s.exercise == exercise; });
    if (found != summary.exercises.end()) return *found;
    Common::ExerciseSummary none;
    // Sets the identifier so that callers can still tell which exercise this is; the unset time
    // makes launcherNote() say "Not practised yet."
    none.exercise = exercise;
    return none;
}

} // namespace Practice
