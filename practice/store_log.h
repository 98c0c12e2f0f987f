// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's history as the windows see it, kept in the progress file by a store.
#pragma once

#include "core/practice_log.h"
#include "practice/history_store.h"

namespace Practice {

class StoreLog : public Common::PracticeLog {
  public:
    explicit StoreLog(HistoryStore& store) : store_(store) {}

    void runEnded(const Common::RunRecord& record) override;
    QStringList comingBack(Common::ExerciseId exercise,
                           const QStringList& candidates) const override;
    QStringList missedLastTime(Common::ExerciseId exercise) const override;
    Common::PracticeSummary summary() const override;
    QStringList takeNotices() override { return store_.takeNotices(); }
    void setKept(bool kept) override;
    bool forget() override { return store_.forget(); }

  private:
    HistoryStore& store_;
};

} // namespace Practice
