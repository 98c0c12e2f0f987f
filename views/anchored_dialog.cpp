// SPDX-License-Identifier: GPL-3.0-or-later
// Placing, sizing and closing the practice views' boxes, and their read-only tables.
#include "views/anchored_dialog.h"

#include "core/mistake_kinds.h"
#include "widgets/window_helpers.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace Practice {

namespace {
// Builds modal boxes that keep to the middle of the window they were asked from, and fills the
// tables shown in them. The constructor settles owner, modality and layout; derived boxes then add
// captions and contents, the Close button and the fixed size, and showing the box places it. The
// anchor is held by a guarded pointer, so placement falls back to a screen once that window is
// gone. The table helpers stand apart from the class and build on one another.
const QString CloseCaption = QStringLiteral("&Close");
const QString CloseName = QStringLiteral("Close");
} // namespace

// Only `WithAnchor` with an anchor gives the box a parent. Otherwise Qt deletes nothing on its
// behalf except through the close attribute set below, so an `OutlivesAnchor` box belongs to its
// creator.
AnchoredDialog::AnchoredDialog(QWidget* anchor, const QString& title, Lifetime lifetime)
    : QDialog(lifetime == Lifetime::WithAnchor && anchor ? anchor->window() : nullptr,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      anchor_(anchor ? anchor->window() : nullptr) {
    setWindowTitle(title);
    if (lifetime == Lifetime::WithAnchor) {
        // Closing deletes the box, so it must be created with new and not touched after it has
        // closed.
        setAttribute(Qt::WA_DeleteOnClose);
        // Window modality blocks the parent's window; without a parent there is none to block, so
        // the whole application is blocked instead.
        setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    // Over a window that stays on top, a box that did not would open behind it.
    if (anchor_ && anchor_->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The other methods fetch this through layout(), and addCloseButton() casts it to QVBoxLayout,
    // so a derived box must not replace it with another kind.
    new QVBoxLayout(this);
}

// Appends its row to the layout, so it has to be called after the contents for the button to end
// up at the bottom.
void AnchoredDialog::addCloseButton() {
    close_ = new QPushButton(CloseCaption, this);
    close_->setObjectName(QStringLiteral("closeButton"));
    close_->setAccessibleName(CloseName);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, [this] { accept(); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close_);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    close_->setFocus();
}

// The buddy must exist and already have its object name, from which the label's is derived. The
// label is not put in the layout; the caller places it. For "&Kinds" both widgets get the
// accessible name "Kinds".
QLabel* AnchoredDialog::addCaption(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(buddy->objectName() + QStringLiteral("Caption"));
    label->setBuddy(buddy);
    QString plain = caption;
    plain.remove(u'&');
    label->setAccessibleName(plain);
    buddy->setAccessibleName(plain);
    return label;
}

void AnchoredDialog::fixSize() {
    // The layout now dictates the size, so the learner cannot resize the box, and it follows later
    // changes of its contents. Activating at once makes size() correct before the box is shown.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
}

void AnchoredDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Tells the window system which window to keep the box above, even when the box has no parent.
    // It takes native handles, which exist by the time of showing.
    if (QWindow* own = windowHandle(); own && anchor_ && anchor_->windowHandle())
        own->setTransientParent(anchor_->windowHandle());
    centreOverAnchor();
    // The frame is known once the window system has drawn it: centre its outer size then.
    Common::afterFirstFrame(this, [this] { centreOverAnchor(); });
}

void AnchoredDialog::centreOverAnchor() {
    QRect over;
    if (anchor_ && anchor_->isVisible()) {
        over = anchor_->frameGeometry();
    } else {
        // A hidden anchor still tells which screen to use; a destroyed or null one leaves the
        // primary screen. With no screen at all the box stays where it is.
        QScreen* screen =
            anchor_ && anchor_->screen() ? anchor_->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        over = screen->geometry();
    }
    const QSize outer = isVisible() ? frameGeometry().size() : size();
    // The centred position is an offset within `over`: an offset of (200, 200) in a window at
    // (100, 50) gives the corner (300, 250).
    const QPoint corner = over.topLeft() + Common::centredPosition(over.size(), outer);
    // move() places the frame's corner, whatever the frame's size.
    move(corner);
}

QTableWidget* makeReadOnlyTable(QWidget* parent, const QString& name, const QStringList& columns,
                                int visibleRows, int width) {
    auto* table = new QTableWidget(0, int(columns.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Tab leave the table for the next widget instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setHighlightSections(false);
    // Though hidden, the vertical header still gives the row height. With rows of 30, a header of
    // 24 and a frame of 1, five visible rows make 24 + 150 + 2 = 176.
    const int rows = table->verticalHeader()->defaultSectionSize() * visibleRows;
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(width, table->horizontalHeader()->sizeHint().height() + rows + frame);
    return table;
}

// The row must exist already, since setItem() adds none. The table takes ownership of the item and
// deletes the one it replaces.
void setCell(QTableWidget* table, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table->setItem(row, column, item);
}

QTableWidget* makeMistakeKindsTable(QWidget* parent, const QString& name,
                                    const std::vector<Common::MistakeCount>& kinds, int visibleRows,
                                    int width) {
    QTableWidget* table = makeReadOnlyTable(
        parent, name, {QStringLiteral("Kind of mistake"), QStringLiteral("Times")}, visibleRows,
        width);
    // Overrides the stretch that makeReadOnlyTable() gave every column, so it has to follow that
    // call; the names then get the width the counts leave.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->setRowCount(int(kinds.size()));
    for (std::size_t row = 0; row < kinds.size(); ++row) {
        setCell(table, int(row), 0, Common::mistakeKindName(kinds[row].kind));
        setCell(table, int(row), 1, QString::number(kinds[row].count));
        table->item(int(row), 1)->setTextAlignment(Qt::AlignCenter);
    }
    return table;
}

} // namespace Practice
