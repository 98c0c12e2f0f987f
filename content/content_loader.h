// Reads the lesson's data files: UTF-8, tab-separated, a header line naming the columns,
// then one row per line. A malformed file is refused with a message that says where.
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

struct Table {
    QStringList columns;
    std::vector<QStringList> rows;
};

// Parses `text`, which must begin with exactly the header `columns`; `source` names it in
// error messages.
Table parseTable(const QString& text, const QStringList& columns, const QString& source);

// Reads and parses a bundled file (a ":/..." resource path) or any other file.
Table loadTable(const QString& path, const QStringList& columns);

} // namespace Content
