// SPDX-License-Identifier: GPL-3.0-or-later
// A run as the exercise window's common frame sees it, whatever its kind: what the status
// bar shows, the hints' classes for the record, and the record that the history keeps.
#pragma once

#include "core/run.h"

#include <QString>

#include <optional>

namespace Common {

class ExerciseRun {
  public:
    virtual ~ExerciseRun() = default;

    // Where the run stands now.
    virtual RunStatus status() const = 0;
    // The class of the hint given for a wrong answer to `key`, for the run's record.
    virtual void noteMistakeKind(const QString& key, const QString& kind) = 0;
    // The record of the run that ended last (finished or abandoned), once; without one,
    // the record of the run going on, which ends with it as `finished` says (the window
    // goes). None when there is no run or nothing was answered in it.
    virtual std::optional<RunRecord> takeRecord(bool finished) = 0;
};

} // namespace Common
