// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of the lesson's tables.
#include "content/content_loader.h"

#include <QDir>
#include <QFile>

namespace Content {

// Turns tab-separated text into a checked Table, and throws ContentError at the first fault, so a
// caller gets a whole table or none. loadTable reads the file and hands its text to parseTable,
// which checks the header, then each row; cellNumber is for callers that turn cells into numbers.
void refuse(const QString& source, int line, const QString& why) {
    throw ContentError(QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(why).toStdString());
}

Table parseTable(const QString& text, const QStringList& columns, const QString& source,
                 const QStringList& mayBeEmpty) {
    QStringList lines = text.split(u'\n');
    // A closing newline leaves one empty piece, which is no row. Only one is dropped, so a further
    // blank line is checked as a row.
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
        // The cell loop below indexes columns by cell position and relies on equal counts.
        if (cells.size() != columns.size())
            refuse(source, lineNumber,
                   QStringLiteral("expected %1 columns, found %2")
                       .arg(columns.size())
                       .arg(cells.size()));
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QString& cell = cells[c];
            if ((cell.isEmpty() && !mayBeEmpty.contains(columns[c])) || cell.trimmed() != cell)
                refuse(source, lineNumber,
                       QStringLiteral("a cell is empty or has blanks around it (column %1)")
                           .arg(columns[c]));
        }
        table.rows.push_back(cells);
    }
    return table;
}

Table loadTable(const QString& root, const QString& file, const QStringList& columns,
                const QStringList& mayBeEmpty) {
    QFile input(QDir(root).filePath(file));
    if (!input.open(QIODevice::ReadOnly))
        throw ContentError(QStringLiteral("%1: cannot be read").arg(file).toStdString());
    return parseTable(QString::fromUtf8(input.readAll()), columns, file, mayBeEmpty);
}

// Both bounds are allowed: with 1 to 10, "10" passes and "11" is refused, as is text that is no
// whole number. The line serves the message only.
int cellNumber(const QString& cell, int low, int high, const QString& source, int line) {
    bool ok = false;
    const int value = cell.toInt(&ok);
    if (!ok || value < low || value > high)
        refuse(source, line,
               QStringLiteral("\"%1\" is not a number from %2 to %3").arg(cell).arg(low).arg(high));
    return value;
}

} // namespace Content
