// SPDX-License-Identifier: GPL-3.0-or-later
// The small bar chart of the progress view: one bar per recent run, as tall as the share of
// the run's items right at the first try, drawn in a table cell from the cell's data.
#pragma once

#include <QList>
#include <QStyledItemDelegate>

namespace Practice {

// The shares that a chart shows: the latest at most, each held within 0..1 (a share that
// is not a number counts as none right).
QList<double> shownShares(const QList<double>& shares);

// "75%, 80%, 100% (oldest first)"; "No runs yet".
QString sharesText(const QList<double>& shares);

// The cell's role that holds its shares, as a list of doubles.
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

    // Where the bars of `shares` stand in `cell`, oldest first.
    static QList<QRect> barRects(const QRect& cell, const QList<double>& shares);
};

} // namespace Practice
