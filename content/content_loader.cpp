// The one reader of the lesson's tables.
#include "content/content_loader.h"

#include <QFile>

namespace Content {

namespace {
[[noreturn]] void refuse(const QString& source, int line, const QString& why) {
    throw ContentError(QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(why).toStdString());
}
} // namespace

Table parseTable(const QString& text, const QStringList& columns, const QString& source) {
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) refuse(source, 1, QStringLiteral("the file is empty"));

    Table table;
    table.columns = lines.front().split(u'\t');
    if (table.columns != columns)
        refuse(source, 1, QStringLiteral("the header must be \"%1\"").arg(columns.join(u'\t')));

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        if (lines[i].endsWith(u'\r'))
            refuse(source, lineNumber, QStringLiteral("line ends in a carriage return"));
        const QStringList cells = lines[i].split(u'\t');
        if (cells.size() != columns.size())
            refuse(source, lineNumber,
                   QStringLiteral("expected %1 columns, found %2")
                       .arg(columns.size())
                       .arg(cells.size()));
        for (const QString& cell : cells)
            if (cell.isEmpty() || cell.trimmed() != cell)
                refuse(source, lineNumber,
                       QStringLiteral("a cell is empty or has blanks around it"));
        table.rows.push_back(cells);
    }
    return table;
}

Table loadTable(const QString& path, const QStringList& columns) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError(QStringLiteral("%1: cannot be read").arg(path).toStdString());
    return parseTable(QString::fromUtf8(file.readAll()), columns, path);
}

} // namespace Content
