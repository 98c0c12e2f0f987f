// SPDX-License-Identifier: GPL-3.0-or-later
// A box of the practice views, centred over the window it was asked from and above it:
// either belonging to no window, so that it stays up under its own event loop when that
// window unloads, or belonging to that window, opened without a loop of its own and gone
// with it.
#pragma once

#include "core/practice_log.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace Practice {

enum class Lifetime {
    // No window owns the box; for exec(), which returns once the learner has closed it.
    OutlivesAnchor,
    // The anchor's window owns the box, modal over it; for open(), which returns at once.
    WithAnchor,
};

class AnchoredDialog : public QDialog {
    Q_OBJECT
  public:
    // `anchor` places the box; null: centred on the screen, owned by nothing.
    AnchoredDialog(QWidget* anchor, const QString& title, Lifetime lifetime);

    QWidget* anchor() const { return anchor_; }
    QPushButton* closeButton() const { return close_; }

  protected:
    // The Close button that Enter and Escape press, at the bottom right, focused.
    void addCloseButton();
    // A caption over `buddy` whose access key focuses it.
    QLabel* addCaption(const QString& caption, QWidget* buddy);
    // Fixes the box at the size its contents ask for.
    void fixSize();

    void showEvent(QShowEvent* event) override;

  private:
    void centreOverAnchor();

    QPointer<QWidget> anchor_;
    QPushButton* close_ = nullptr;
};

// A read-only table of `columns` that shows at most `visibleRows` rows without scrolling;
// the columns share the width, and a text too long for its cell is elided, whole in the tooltip.
QTableWidget* makeReadOnlyTable(QWidget* parent, const QString& name, const QStringList& columns,
                                int visibleRows, int width);
// A cell that says `text` and tells it whole in its tooltip.
void setCell(QTableWidget* table, int row, int column, const QString& text);
// The table of `kinds` of mistake, one a row with how often it was made, in their order.
QTableWidget* makeMistakeKindsTable(QWidget* parent, const QString& name,
                                    const std::vector<Common::MistakeCount>& kinds, int visibleRows,
                                    int width);

} // namespace Practice
