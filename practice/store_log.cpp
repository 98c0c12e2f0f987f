// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows ask of the history, answered from the store's file.
#include "practice/store_log.h"

#include "practice/history.h"

namespace Practice {

void StoreLog::runEnded(const Common::RunRecord& record) {
    store_.record(record);
}

QStringList StoreLog::comingBack(Common::ExerciseId exercise,
                                 const QStringList& candidates) const {
    return Practice::comingBack(store_.history(), exercise, candidates);
}

QStringList StoreLog::missedLastTime(Common::ExerciseId exercise) const {
    return missedInLastRun(store_.history(), exercise);
}

Common::PracticeSummary StoreLog::summary() const {
    Common::PracticeSummary summary;
    for (Common::ExerciseId exercise : Common::AllExercises)
        summary.exercises.push_back(summarise(store_.history(), exercise));
    const QList<MistakeCount> recurring = recurringMistakes(store_.history());
    summary.recurring.assign(recurring.begin(), recurring.end());
    return summary;
}

void StoreLog::setKept(bool kept) {
    store_.setEnabled(kept);
    if (kept) store_.load();
}

} // namespace Practice
