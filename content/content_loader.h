// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the lesson's data files: UTF-8, tab-separated, a header line naming the columns,
// then one row per line. A malformed file is refused with a message naming the file and
// the line.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace Content {

class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the program's own lesson files are: its compiled-in resources.
inline const QString BundledRoot = QStringLiteral(":/");

struct Table {
    QStringList columns;
    std::vector<QStringList> rows;
};

// Parses `text`, which must begin with exactly the header `columns`; `source` names it in
// error messages. Cells must not be empty, except in the columns of `mayBeEmpty`, and
// never begin or end with a blank.
Table parseTable(const QString& text, const QStringList& columns, const QString& source,
                 const QStringList& mayBeEmpty = {});

// Reads and parses `file` (a path relative to `root`); errors name `file`.
Table loadTable(const QString& root, const QString& file, const QStringList& columns,
                const QStringList& mayBeEmpty = {});

// Refuses line `line` of `source` (line 1 is the header): "source:line: why".
[[noreturn]] void refuse(const QString& source, int line, const QString& why);

// A whole number from a cell, within low..high.
int cellNumber(const QString& cell, int low, int high, const QString& source, int line);

} // namespace Content
