// SPDX-License-Identifier: GPL-3.0-or-later
// What the items of the lesson mean in English, looked up by exercise and item key: the
// windows show it beside an item and after its answer, the results beside a missed item.
#pragma once

#include "core/exercise_id.h"

#include <QHash>
#include <QString>

namespace Common {

struct Meaning {
    // What the item means as the learner meets it: the noun of a word ("table"), the
    // sentence of a sentence or of a gap (told for the person of the gap's key).
    QString prompt;
    // What the right answer means: the suffixed word ("at the table"), the sentence of a
    // sentence, the words of a gap ("I step out").
    QString answer;
};

class Meanings {
  public:
    // Adds the meaning of the item `key`; a key that is there already keeps its meaning.
    void add(const QString& key, const Meaning& meaning) { byKey_.insert(key, meaning); }
    bool contains(const QString& key) const { return byKey_.contains(key); }
    // The meaning of the item `key` (as runs and their records name items) of `exercise`;
    // nullptr for a key without one or a key of another exercise.
    const Meaning* find(ExerciseId exercise, const QString& key) const;
    // The same, for a key that names its exercise itself.
    const Meaning* find(const QString& key) const;
    qsizetype size() const { return byKey_.size(); }

  private:
    QHash<QString, Meaning> byKey_;
};

} // namespace Common
