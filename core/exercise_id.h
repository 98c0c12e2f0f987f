// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's eight exercises under one numbering, and the short code by which the
// content files, the history and the texts name each.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace Common {

enum class ExerciseId { Ex1a, Ex1b, Ex1c, Ex2, Ex3, Ex4, Ex5, Ex6 };

inline constexpr std::array AllExercises{ExerciseId::Ex1a, ExerciseId::Ex1b, ExerciseId::Ex1c,
                                         ExerciseId::Ex2,  ExerciseId::Ex3,  ExerciseId::Ex4,
                                         ExerciseId::Ex5,  ExerciseId::Ex6};

// "1a", "1b", "1c", "2", "3", "4", "5", "6".
QString exerciseCode(ExerciseId id);
std::optional<ExerciseId> exerciseFromCode(const QString& code);

} // namespace Common
