// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the bars of the recent runs in the palette's colours.
#include "views/share_bars.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Practice {

namespace {
constexpr int BarWidth = 10;
constexpr int BarGap = 4;
constexpr int Margin = 3;
constexpr int ChartHeight = 22;
constexpr double Percent = 100;
} // namespace

QList<double> shownShares(const QList<double>& shares) {
    QList<double> shown =
        shares.mid(std::max<qsizetype>(0, shares.size() - ShareBarsDelegate::MaxBars));
    for (double& share : shown)
        share = std::isnan(share) ? 0 : std::clamp(share, 0.0, 1.0);
    return shown;
}

QString sharesText(const QList<double>& shares) {
    const QList<double> shown = shownShares(shares);
    if (shown.isEmpty()) return QStringLiteral("No runs yet");
    QStringList parts;
    for (const double share : shown)
        parts << QStringLiteral("%1%").arg(std::lround(share * Percent));
    return parts.join(QStringLiteral(", ")) +
           (shown.size() > 1 ? QStringLiteral(" (oldest first)") : QString());
}

QList<QRect> ShareBarsDelegate::barRects(const QRect& cell, const QList<double>& shares) {
    const QList<double> shown = shownShares(shares);
    const QRect area = cell.adjusted(Margin, Margin, -Margin, -Margin);
    QList<QRect> bars;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const int height = int(std::lround(shown[i] * area.height()));
        const int left = area.left() + int(i) * (BarWidth + BarGap);
        bars << QRect(left, area.bottom() + 1 - height, BarWidth, height);
    }
    return bars;
}

void ShareBarsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

    const QList<double> shares = index.data(SharesRole).value<QList<double>>();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const QColor bar =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Highlight);
    const QColor baseline =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Mid);
    const QRect area = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
    for (const QRect& r : barRects(option.rect, shares)) {
        // A faint track as tall as a run with everything right, and a baseline where one
        // with nothing right stands.
        const QRect full(r.left(), area.top(), r.width(), area.height());
        if (!selected) painter->fillRect(full, option.palette.color(group, QPalette::Window));
        painter->fillRect(r, bar);
        painter->fillRect(full.left(), full.bottom(), full.width(), 1, baseline);
    }
}

QSize ShareBarsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    return {MaxBars * (BarWidth + BarGap) + 2 * Margin, std::max(text.height(), ChartHeight)};
}

} // namespace Practice
