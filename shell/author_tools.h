// SPDX-License-Identifier: GPL-3.0-or-later
// The command line for teachers and lesson authors, without a display: the form of an entry
// of the grammar notation (--inflect), and the hint that a learner would see for a typed
// answer (--explain).
#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace Author {

// --inflect and --explain, with their arguments, for the program's parser and its --help.
void defineOptions(QCommandLineParser& parser);
// The exit status when the command line asks for an author command; none otherwise.
std::optional<int> answer(const QCommandLineParser& parser);

// `lurdo --inflect ENTRY…`, or `-` for one entry a line of standard input: each entry's
// form on a line of its own. A bad entry is named on standard error and the rest still
// printed; the exit status is 2 when an entry was bad, 1 when the built-in content is
// damaged, 0 otherwise.
int inflect(const QStringList& entries);

// `lurdo --explain EXERCISE ANSWER TYPED`, or `-` for tab-separated lines of the three on
// standard input: per answer, "right" where the exercise accepts TYPED (with the hint
// line's note after a tab where it has one), or else the hint that the exercise window
// shows. An unknown exercise or an answer that the exercise does not hold is named on
// standard error; the exit status is as inflect's.
int explain(const QStringList& arguments);

} // namespace Author
