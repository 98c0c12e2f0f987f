// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the bars and frames of the recent runs in the palette's colours.
#include "views/share_bars.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Practice {

namespace {
// Draws a cell's recent runs as small bars and puts the same runs into words. Both ways start from
// shownRuns, which picks the latest runs and bounds their shares, so text and picture cover the
// same runs in the same order. When painting, the runs come from the cell's data under SharesRole,
// barRects gives one rectangle for each, and the two lists are walked with one index. Nothing is
// cached, so new data in the cell shows at the next repaint.
constexpr int BarWidth = 10;
constexpr int BarGap = 4;
constexpr int Margin = 3;
constexpr int ChartHeight = 22;
constexpr double Percent = 100;
} // namespace

// Works on a copy and leaves the caller's list as it was. Of 13 runs it skips the first 3 and
// keeps the last 10; with 10 or fewer the start is held at 0.
QList<Common::RecentRun> shownRuns(const QList<Common::RecentRun>& runs) {
    QList<Common::RecentRun> shown =
        runs.mid(std::max<qsizetype>(0, runs.size() - ShareBarsDelegate::MaxBars));
    // The test for NaN has to come first: NaN fails both comparisons inside std::clamp and would
    // come out unchanged.
    for (Common::RecentRun& run : shown)
        run.share = std::isnan(run.share) ? 0 : std::clamp(run.share, 0.0, 1.0);
    return shown;
}

QString runsText(const QList<Common::RecentRun>& runs) {
    const QList<Common::RecentRun> shown = shownRuns(runs);
    if (shown.isEmpty()) return QStringLiteral("No runs yet");
    QStringList parts;
    // A share of 2 in 3 reads "67%". A run left early gives its counts instead, with negative ones
    // shown as 0.
    for (const Common::RecentRun& run : shown)
        parts << (run.finished ? QStringLiteral("%1%").arg(std::lround(run.share * Percent))
                               : QStringLiteral("left after %1 of %2")
                                     .arg(std::max(0, run.done))
                                     .arg(std::max(0, run.total)));
    return parts.join(QStringLiteral(", ")) +
           (shown.size() > 1 ? QStringLiteral(" (oldest first)") : QString());
}

QList<QRect> ShareBarsDelegate::barRects(const QRect& cell, const QList<Common::RecentRun>& runs) {
    const QList<Common::RecentRun> shown = shownRuns(runs);
    const QRect area = cell.adjusted(Margin, Margin, -Margin, -Margin);
    QList<QRect> bars;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // In a cell 22 high the margins leave 16, so a share of 0.75 gives a bar of 12, and an
        // unfinished run takes all 16.
        const int height =
            shown[i].finished ? int(std::lround(shown[i].share * area.height())) : area.height();
        const int left = area.left() + int(i) * (BarWidth + BarGap);
        // QRect's bottom() is the last row inside the rectangle, hence the 1 added: with the area
        // on rows 3 to 18, a bar of 12 starts at 7 and ends on row 18.
        bars << QRect(left, area.bottom() + 1 - height, BarWidth, height);
    }
    return bars;
}

void ShareBarsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // With the text cleared, the style paints just the cell's background, selection and focus, and
    // the bars go on top.
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

    // Cut in the same way as in barRects, so that runs[i] belongs to bars[i]. A cell without this
    // data gives an empty list and no bars.
    const QList<Common::RecentRun> runs =
        shownRuns(index.data(SharesRole).value<QList<Common::RecentRun>>());
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // On a selected row the background is itself the highlight colour, so the bars switch to the
    // colour of selected text to stay visible.
    const QColor bar =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Highlight);
    const QColor baseline =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Mid);
    const QRect area = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
    const QList<QRect> bars = barRects(option.rect, runs);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QRect& r = bars[i];
        // A faint track as tall as a run with everything right, and a baseline where one
        // with nothing right stands.
        const QRect full(r.left(), area.top(), r.width(), area.height());
        if (!selected) painter->fillRect(full, option.palette.color(group, QPalette::Window));
        if (runs[i].finished) {
            painter->fillRect(r, bar);
        } else {
            // Left before its end: its share says nothing of the run, so it has none; the
            // frame of its track marks that it was begun.
            painter->fillRect(full.left(), full.top(), full.width(), 1, bar);
            painter->fillRect(full.left(), full.top(), 1, full.height(), bar);
            painter->fillRect(full.right(), full.top(), 1, full.height(), bar);
        }
        // Drawn last, over the foot of the bar. For a run with a share of 0, whose bar has no
        // height, this line is the mark that remains; for an unfinished run it closes the frame.
        painter->fillRect(full.left(), full.bottom(), full.width(), 1,
                          runs[i].finished ? baseline : bar);
    }
}

QSize ShareBarsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    // The width has room for MaxBars bars however many runs the cell holds, so the columns of all
    // rows line up.
    return {MaxBars * (BarWidth + BarGap) + 2 * Margin, std::max(text.height(), ChartHeight)};
}

} // namespace Practice
