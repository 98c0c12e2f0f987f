// SPDX-License-Identifier: GPL-3.0-or-later
// A run added to the learner's history, and what the history gives back: the items that
// come back, the figures of each exercise and the mistakes that recur.
#include "practice/history.h"

#include <QSet>

#include <algorithm>

namespace Practice {

namespace {

// Folds one run into two stores, a list of run summaries and a table of item counts per exercise,
// and answers questions from both. addRun does the writing: it brings times, keys and counts into
// the form the progress file can hold, so that a history read back equals the one in memory. The
// other functions only read; comingBack and summarise both lean on isWaiting to decide what still
// returns. An item's lastMissed is a copy of its run's end time, and missedInLastRun depends on
// the two staying equal.
int bounded(qint64 value) {
    return int(std::clamp<qint64>(value, 0, MaxCount));
}

// Sticks at MaxCount rather than growing a tenth digit, which readCount would refuse.
int plusOne(int count) {
    return count < MaxCount ? count + 1 : count;
}

// The file keeps UTC whole seconds of years 1 to 9999; anything else becomes `fallback`.
QDateTime storableTime(const QDateTime& time, const QDateTime& fallback) {
    if (!time.isValid()) return fallback;
    // Going through whole seconds drops the milliseconds; otherwise a time would differ from
    // itself once written and read.
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), Qt::UTC);
    const int year = utc.date().year();
    return year >= 1 && year <= 9999 ? utc : fallback;
}

// A key as it reads back from UTF-8: a lone surrogate is written as U+FFFD.
QString storableText(const QString& text) {
    if (QStringView(text).isValidUtf16()) return text;
    QString storable = text;
    for (qsizetype i = 0; i < storable.size(); ++i) {
        const QChar c = storable.at(i);
        // A proper pair is stepped over whole, so only an unpaired half is replaced.
        if (c.isHighSurrogate() && i + 1 < storable.size() && storable.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            storable[i] = QChar::ReplacementCharacter;
    }
    return storable;
}

// A linear search keeps the kinds in the order first made; a new kind starts at 1.
void countMistake(QList<MistakeCount>& mistakes, const QString& kind) {
    for (MistakeCount& m : mistakes)
        if (m.kind == kind) {
            m.count = plusOne(m.count);
            return;
        }
    mistakes.append({kind, 1});
}

// Without items the share is 0 instead of a division by zero, and it is capped at 1: 7 of 10 gives
// 0.7, 12 of 10 gives 1.0.
double firstTryShare(const RunSummary& run) {
    return run.total > 0 ? std::min(1.0, double(run.firstTryRight) / run.total) : 0.0;
}

} // namespace

bool History::isEmpty() const {
    return runs.empty() && std::all_of(items.begin(), items.end(),
                                       [](const ItemTable& table) { return table.isEmpty(); });
}

bool addRun(History& history, const Common::RunRecord& run, quint64 id) {
    // Checked before anything is touched, so that merging a run again cannot count its items
    // twice.
    for (const RunSummary& kept : history.runs)
        if (kept.id == id) return false;

    RunSummary summary;
    summary.id = id;
    summary.exercise = run.exercise;
    summary.plus = run.plus;
    if (run.person) summary.person = std::clamp(*run.person, -MaxCount, MaxCount);
    // The end is settled before the start, because a start that cannot be stored falls back to it.
    summary.ended = storableTime(
        run.ended, QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC));
    summary.started = storableTime(run.started, summary.ended);
    summary.done = bounded(run.done);
    summary.total = bounded(run.total);
    summary.wrongAnswers = bounded(run.wrongAnswers);
    summary.finished = run.finished;
    summary.review = run.review;

    ItemTable& table = history.itemsOf(run.exercise);
    qint64 firstTry = 0;
    for (const Common::ItemRecord& record : run.items) {
        // readText refuses an empty field, so an empty key would make the written file unreadable.
        if (record.key.isEmpty()) continue;
        ItemHistory& item = table[storableText(record.key)];
        item.asked = plusOne(item.asked);
        // A miss or a clean run that ended before the last miss (another instance's run
        // kept late) leaves the count since that miss as it is.
        const bool afterLastMiss = !item.lastMissed.isValid() || summary.ended >= item.lastMissed;
        // Both must hold: an item flagged right but with wrong answers recorded counts as a miss.
        if (record.firstTryRight && record.wrongAnswers.isEmpty()) {
            ++firstTry;
            item.firstTryRight = plusOne(item.firstTryRight);
            // An item never missed stays at 0 clean runs, which readItem requires of a line
            // without a miss time.
            if (item.lastMissed.isValid() && afterLastMiss)
                item.cleanRunsSinceMiss = plusOne(item.cleanRunsSinceMiss);
        } else {
            // A miss from an older run merged late must not move lastMissed back, yet its mistakes
            // still count below.
            if (afterLastMiss) {
                item.lastMissed = summary.ended;
                item.cleanRunsSinceMiss = 0;
            }
            for (const QString& kind : record.mistakeKinds)
                if (!kind.isEmpty()) countMistake(item.mistakes, storableText(kind));
        }
    }
    summary.firstTryRight = bounded(firstTry);
    history.runs.push_back(summary);
    return true;
}

// With ClearedAfterRuns at 2, an item waits after 0 or 1 clean runs and is cleared by the second.
bool isWaiting(const ItemHistory& item) {
    return item.lastMissed.isValid() && item.cleanRunsSinceMiss < ClearedAfterRuns;
}

QStringList comingBack(const History& history, Common::ExerciseId exercise,
                       const QStringList& candidates) {
    struct Waiting {
        QDateTime missed;
        QString key;
    };
    const ItemTable& table = history.itemsOf(exercise);
    std::vector<Waiting> waiting;
    QSet<QString> seen;
    for (const QString& key : candidates) {
        if (seen.contains(key)) continue;
        seen.insert(key);
        // Looked up in the stored form of the key, but returned as the candidate spells it.
        const auto found = table.constFind(storableText(key));
        if (found != table.cend() && isWaiting(*found)) waiting.push_back({found->lastMissed, key});
    }
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const Waiting& a, const Waiting& b) { return a.missed > b.missed; });
    QStringList keys;
    keys.reserve(qsizetype(waiting.size()));
    for (const Waiting& w : waiting)
        keys << w.key;
    return keys;
}

QStringList missedInLastRun(const History& history, Common::ExerciseId exercise) {
    QDateTime last;
    // Runs stand in the order they were kept, not by time, so the latest end has to be searched
    // for.
    for (const RunSummary& run : history.runs)
        if (run.exercise == exercise && !(run.ended < last)) last = run.ended;
    QStringList keys;
    if (!last.isValid()) return keys;
    // A miss is dated with the end of its run.
    const ItemTable& table = history.itemsOf(exercise);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (it->lastMissed == last) keys << it.key();
    // The hash has no order of its own; sorting makes the result repeatable.
    keys.sort();
    return keys;
}

ExerciseSummary summarise(const History& history, Common::ExerciseId exercise, int recentRuns) {
    ExerciseSummary summary;
    summary.exercise = exercise;
    std::vector<const RunSummary*> runs;
    for (const RunSummary& run : history.runs)
        if (run.exercise == exercise) runs.push_back(&run);
    std::stable_sort(runs.begin(), runs.end(),
                     [](const RunSummary* a, const RunSummary* b) { return a->ended < b->ended; });
    summary.runs = int(runs.size());
    if (!runs.empty()) summary.lastPractised = runs.back()->ended;
    // A negative recentRuns shows nothing; with 3 runs and 10 asked for, all 3 are shown, the
    // oldest first.
    const std::size_t shown = std::min(runs.size(), std::size_t(std::max(recentRuns, 0)));
    for (auto run = runs.end() - qsizetype(shown); run != runs.end(); ++run)
        summary.recentRuns << Common::RecentRun{firstTryShare(**run), (*run)->finished,
                                                (*run)->done, (*run)->total};
    const ItemTable& table = history.itemsOf(exercise);
    summary.waiting = int(std::count_if(table.cbegin(), table.cend(), isWaiting));
    summary.missedLastTime = int(missedInLastRun(history, exercise).size());
    return summary;
}

QList<MistakeCount> recurringMistakes(const History& history) {
    // Summed in 64 bits, since three counts at MaxCount already pass the range of a 32-bit int;
    // bounded cuts the total back afterwards.
    QHash<QString, qint64> totals;
    for (const ItemTable& table : history.items)
        for (const ItemHistory& item : table)
            for (const MistakeCount& m : item.mistakes)
                totals[m.kind] += m.count;
    QList<MistakeCount> mistakes;
    mistakes.reserve(totals.size());
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        mistakes.append({it.key(), bounded(it.value())});
    // Kinds are unique here, so the tie by name fixes the order completely, whatever order the
    // hash gave.
    std::sort(mistakes.begin(), mistakes.end(), [](const MistakeCount& a, const MistakeCount& b) {
        return a.count != b.count ? a.count > b.count : a.kind < b.kind;
    });
    return mistakes;
}

} // namespace Practice
