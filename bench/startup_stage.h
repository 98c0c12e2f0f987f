// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up stage: the program and the bare Qt one started as a learner starts them,
// timed by the program's own probe and by what the X server saw.
#pragma once

#include <QString>

class QTemporaryDir;

namespace Bench {

struct Start {
    double mapped = 0, frame = 0, peak = 0;
    // As the X server saw it: the window mapped, and first drawn into.
    double serverMapped = 0, serverDamaged = 0;
};

// One start of `program` on the data folder `dataHome` (XDG_DATA_HOME); the bare program
// starts on it too, so that both find the same files there.
Start startOnce(const QString& program, const QString& dataHome);

// A data folder whose progress file holds a learner's history of many answers, where
// the program looks for it.
QString dataHomeWithHistory(const QTemporaryDir& folder);

} // namespace Bench
