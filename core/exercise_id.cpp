// SPDX-License-Identifier: GPL-3.0-or-later
// Codes of the exercises.
#include "core/exercise_id.h"

namespace Common {

namespace {
// In the order of the enumerators, since the enumerator's value is the index: Ex2 is 3 and finds
// "2". A code left out would still compile, as an empty string at the end.
const std::array<QString, AllExercises.size()> Codes{
    QStringLiteral("1a"), QStringLiteral("1b"), QStringLiteral("1c"), QStringLiteral("2"),
    QStringLiteral("3"),  QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("6")};
} // namespace

QString exerciseCode(ExerciseId id) {
    return Codes.at(std::size_t(id));
}

std::optional<ExerciseId> exerciseFromCode(const QString& code) {
    for (ExerciseId id : AllExercises)
        if (Codes.at(std::size_t(id)) == code) return id;
    return std::nullopt;
}

} // namespace Common
