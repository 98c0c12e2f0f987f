// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's words for a run, and the record of a run.
#include "core/run.h"

#include <algorithm>

namespace Common {

// Turns a run's figures into the status bar's words and gathers the record of a run answer by
// answer. RunRecorder::start clears the record and opens it; wrong and accepted find or create the
// entry of a key, while mistakeKind and context only add to an entry that is already there, so
// they have to follow one of those. finish closes the record, and whatever is reported after it is
// ignored until the next start.
QString progressText(const RunStatus& s) {
    QString text;
    switch (s.state) {
    case RunState::NotStarted:
        return QStringLiteral("Click Start to begin.");
    case RunState::Complete:
        text = QStringLiteral("Run complete. Click Restart to practise again");
        break;
    case RunState::Going:
        text = s.gaps ? QStringLiteral("%1 of %2 gaps done").arg(s.done).arg(s.total)
                      : QStringLiteral("%1 of %2 done").arg(s.done).arg(s.total);
        if (s.toRepeat > 0) text += QStringLiteral(", %1 to repeat").arg(s.toRepeat);
        if (s.comingBack > 0) text += QStringLiteral(", %1 from last time").arg(s.comingBack);
        break;
    }
    if (s.wrongAnswers == 1) text += QStringLiteral(", 1 wrong answer");
    if (s.wrongAnswers > 1) text += QStringLiteral(", %1 wrong answers").arg(s.wrongAnswers);
    return s.state == RunState::Complete ? text + u'.' : text;
}

void RunRecorder::start(ExerciseId exercise, bool plus, std::optional<int> person, int total,
                        bool review) {
    recording_ = true;
    // The whole record is replaced, so that no item or count of an earlier run stays in the new
    // one.
    record_ = {};
    record_.review = review;
    record_.exercise = exercise;
    record_.plus = plus;
    record_.person = person;
    record_.total = total;
    record_.started = QDateTime::currentDateTimeUtc();
}

ItemRecord& RunRecorder::item(const QString& key, const QString& expected) {
    auto found = std::find_if(record_.items.begin(), record_.items.end(),
                              [&key](const ItemRecord& r) { return r.key == key; });
    // A key met again gets its old entry, so an item asked twice is one entry with all its wrong
    // answers. The reference returned holds only until the next entry is added, since the vector
    // may then move its items.
    if (found != record_.items.end()) return *found;
    record_.items.push_back({key, expected, false, {}, {}});
    return record_.items.back();
}

void RunRecorder::wrong(const QString& key, const QString& expected, const QString& typed) {
    if (!recording_) return;
    item(key, expected).wrongAnswers << typed;
    ++record_.wrongAnswers;
}

void RunRecorder::mistakeKind(const QString& key, const QString& kind) {
    if (!recording_) return;
    auto found = std::find_if(record_.items.begin(), record_.items.end(),
                              [&key](const ItemRecord& r) { return r.key == key; });
    if (found != record_.items.end() && !kind.isEmpty()) found->mistakeKinds << kind;
}

void RunRecorder::context(const QString& key, const QString& sentence) {
    if (!recording_) return;
    auto found = std::find_if(record_.items.begin(), record_.items.end(),
                              [&key](const ItemRecord& r) { return r.key == key; });
    if (found != record_.items.end()) found->context = sentence;
}

void RunRecorder::accepted(const QString& key, const QString& expected, bool counted) {
    if (!recording_) return;
    ItemRecord& r = item(key, expected);
    // An item refused once and then accepted is taken but keeps firstTryRight false.
    if (r.wrongAnswers.isEmpty()) r.firstTryRight = true;
    if (counted) ++record_.done;
}

std::optional<RunRecord> RunRecorder::finish(bool finished) {
    if (!recording_) return std::nullopt;
    recording_ = false;
    record_.finished = finished;
    record_.ended = QDateTime::currentDateTimeUtc();
    // Recording is already off here, so a run with nothing answered is closed too, though it
    // yields no record.
    if (record_.items.empty()) return std::nullopt;
    return record_;
}

} // namespace Common
