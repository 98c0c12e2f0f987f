// SPDX-License-Identifier: GPL-3.0-or-later
// The small bar chart of the progress view: one bar per recent finished run, as tall as the
// share of the run's items right at the first try, and an empty frame for a run left before
// its end; drawn in a table cell from the cell's data.
#pragma once

#include "core/practice_log.h"

#include <QList>
#include <QStyledItemDelegate>

namespace Practice {

// The runs that a chart shows: the latest at most, each share held within 0..1 (a share
// that is not a number counts as none right).
QList<Common::RecentRun> shownRuns(const QList<Common::RecentRun>& runs);

// "75%, left after 5 of 23, 100% (oldest first)"; "No runs yet".
QString runsText(const QList<Common::RecentRun>& runs);

// The cell's role that holds its runs, as a QList<Common::RecentRun>.
inline constexpr int SharesRole = Qt::UserRole + 1;

class ShareBarsDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // At most this many runs have a bar.
    static constexpr int MaxBars = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where each of `runs` stands in `cell`, oldest first: a finished run's bar, and the
    // whole track of a run left before its end, which is drawn as a frame.
    static QList<QRect> barRects(const QRect& cell, const QList<Common::RecentRun>& runs);
};

} // namespace Practice
