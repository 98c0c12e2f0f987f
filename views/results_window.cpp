// SPDX-License-Identifier: GPL-3.0-or-later
// The results window's figures, its table of missed items and its kinds of mistake.
#include "views/results_window.h"

#include "views/practice_texts.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Practice {

namespace {
// Lays out one run as a dialog: a headline, two figures, the missed items and the kinds of
// mistake, with a sentence or nothing in place of an empty table. Everything is derived from the
// RunRecord while the constructor runs, and the record is not used afterwards. The wish to
// practise again leaves as the dialog's result code: the button calls done with PractiseAgain, and
// show turns that into its bool once exec returns. A caller of open gets the window at once and
// has to follow its finished signal instead.
constexpr int TableWidth = 440;
constexpr double HeadlineScale = 1.25;
const QString AnswerSeparator = QStringLiteral("; ");
const QString BlankAnswer = QStringLiteral("(nothing typed)");
const QString NoneMissed = QStringLiteral("Nothing missed: every item was right at the first try.");
const QString NoKinds = QStringLiteral("No kind of mistake was named.");
constexpr int WideTableWidth = 640;
const QString InContextHeader = QStringLiteral("Right answer in its sentence");
const QString MeaningHeader = QStringLiteral("Meaning");
const QString PractiseAgainCaption = QStringLiteral("&Practise these again");

QLabel* figure(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(text);
    return label;
}

// A sentence wraps in the first column rather than losing its end; the other columns
// keep an equal share, and the table grows to show its first `visibleRows` rows whole.
void wrapSentences(QTableWidget* table, int visibleRows) {
    constexpr int OtherColumnWidth = 150;
    QHeaderView* header = table->horizontalHeader();
    const int others = table->columnCount() - 1;
    const int frame = 2 * table->frameWidth();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(true);
    // The first column gets what the others leave: a table 640 wide with a frame of 1 and two
    // other columns gives it 640 - 2 - 300 = 338. This reads the table's width before any layout
    // has run, so the width must have been set already.
    header->resizeSection(0, table->width() - frame - others * OtherColumnWidth);
    for (int column = 1; column <= others; ++column)
        header->resizeSection(column, OtherColumnWidth);
    table->setWordWrap(true);
    // Row heights follow from where the text wraps, so this has to come after the column widths
    // are set and before the heights are added up.
    table->resizeRowsToContents();
    int rows = 0;
    for (int row = 0; row < std::min(visibleRows, table->rowCount()); ++row)
        rows += table->rowHeight(row);
    table->setFixedHeight(header->sizeHint().height() + rows + frame);
}

// Either sign is enough: an item marked right at the first try is still listed if it has a wrong
// answer on record.
bool missed(const Common::ItemRecord& item) {
    return !item.firstTryRight || !item.wrongAnswers.isEmpty();
}

// An answer of spaces alone would be invisible in the list, so it gets the placeholder, while
// other answers keep their own spaces. "cat", " " and "dog" give "cat; (nothing typed); dog"; no
// answers give an empty text.
QString typedAnswers(const QStringList& answers) {
    QStringList shown;
    for (const QString& a : answers)
        shown << (a.trimmed().isEmpty() ? BlankAnswer : a);
    return shown.join(AnswerSeparator);
}
} // namespace

// Kinds are collected in the order first met, and a kind named twice by one item counts twice. The
// stable sort then keeps that order among equals: a, b, b, a, c gives a 2, b 2, c 1.
std::vector<Common::MistakeCount> mistakeCounts(const Common::RunRecord& record) {
    std::vector<Common::MistakeCount> counts;
    for (const Common::ItemRecord& item : record.items)
        for (const QString& kind : item.mistakeKinds) {
            auto found = std::find_if(counts.begin(), counts.end(),
                                      [&kind](const auto& c) { return c.kind == kind; });
            if (found != counts.end())
                ++found->count;
            else
                counts.push_back({kind, 1});
        }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    return counts;
}

QString firstTryText(const Common::RunRecord& record) {
    // Counts over the items met but divides by the run's size: 3 right of 5 met in a run of 16
    // reads "3 of 16". If the record's total were 0, it would read "3 of 5".
    const auto right = std::count_if(record.items.begin(), record.items.end(),
                                     [](const Common::ItemRecord& i) { return i.firstTryRight; });
    // An abandoned run met fewer items than it had; a run's size is never below what it met.
    const qsizetype total = std::max<qsizetype>(record.total, qsizetype(record.items.size()));
    return QStringLiteral("%1 of %2 right at the first try").arg(right).arg(total);
}

QString wrongAnswersText(int wrongAnswers) {
    if (wrongAnswers <= 0) return QStringLiteral("No wrong answers");
    if (wrongAnswers == 1) return QStringLiteral("1 wrong answer");
    return QStringLiteral("%1 wrong answers").arg(wrongAnswers);
}

ResultsWindow::ResultsWindow(QWidget* anchor, const QString& title, const Common::RunRecord& record,
                             Lifetime lifetime)
    : AnchoredDialog(anchor, title, lifetime) {
    setObjectName(QStringLiteral("resultsWindow"));
    auto* column = static_cast<QVBoxLayout*>(layout());

    QLabel* headline = figure(this, "firstTry", firstTryText(record));
    QFont big = headline->font();
    big.setBold(true);
    // The size is scaled from the label's own font, so the headline follows the user's font: 8
    // points become 10.
    big.setPointSizeF(big.pointSizeF() * HeadlineScale);
    headline->setFont(big);
    column->addWidget(headline);
    column->addWidget(figure(this, "wrongAnswers", wrongAnswersText(record.wrongAnswers)));
    column->addWidget(
        figure(this, "timeTaken",
               QStringLiteral("Time taken: %1").arg(durationText(record.started, record.ended))));

    // These point into record.items, so they hold only while the constructor runs; a slot must not
    // capture them.
    std::vector<const Common::ItemRecord*> misses;
    for (const Common::ItemRecord& item : record.items)
        if (missed(item)) misses.push_back(&item);
    if (misses.empty()) {
        column->addWidget(figure(this, "noneMissed", NoneMissed));
    } else {
        // A sentence shows its missed item in place; a meaning, where there is one, beside.
        const bool inContext = std::any_of(misses.begin(), misses.end(),
                                           [](const auto* i) { return !i->context.isEmpty(); });
        // One item with a meaning brings in the column for all; items without one get an empty
        // cell there.
        const bool meanings = std::any_of(misses.begin(), misses.end(),
                                          [](const auto* i) { return !i->meaning.isEmpty(); });
        QStringList columns{inContext ? InContextHeader : QStringLiteral("Right answer"),
                            QStringLiteral("Your answers")};
        if (meanings) columns << MeaningHeader;
        QTableWidget* table = makeReadOnlyTable(
            this, QStringLiteral("missedItems"), columns, std::min(VisibleRows, int(misses.size())),
            inContext || meanings ? WideTableWidth : TableWidth);
        table->setRowCount(int(misses.size()));
        for (std::size_t row = 0; row < misses.size(); ++row) {
            const Common::ItemRecord& item = *misses[row];
            // Items with and without a sentence can share the table: one without falls back to the
            // bare right answer, even under the header that speaks of a sentence.
            setCell(table, int(row), 0, item.context.isEmpty() ? item.expected : item.context);
            setCell(table, int(row), 1, typedAnswers(item.wrongAnswers));
            if (meanings) setCell(table, int(row), 2, item.meaning);
        }
        // Comes after the cells are filled, because the row heights are measured from their texts.
        if (inContext) wrapSentences(table, VisibleRows);
        column->addWidget(addCaption(QStringLiteral("&Missed items:"), table));
        column->addWidget(table);
    }

    const auto kinds = mistakeCounts(record);
    if (kinds.empty()) {
        // With no misses the window already says so, and a second sentence about kinds would add
        // nothing.
        if (!misses.empty()) column->addWidget(figure(this, "noKinds", NoKinds));
    } else {
        // All kinds are in the table, and those beyond the first VisibleRows are reached by
        // scrolling.
        QTableWidget* table =
            makeMistakeKindsTable(this, QStringLiteral("mistakeKinds"), kinds,
                                  std::min(VisibleRows, int(kinds.size())), TableWidth);
        column->addWidget(addCaption(QStringLiteral("&Kinds of mistake:"), table));
        column->addWidget(table);
    }

    addCloseButton();
    // A run without misses gets no such button, so show then returns false however the window is
    // closed.
    if (!misses.empty()) {
        // Beside Close, in the row that it heads.
        auto* again = new QPushButton(PractiseAgainCaption, this);
        again->setObjectName(QStringLiteral("practiseAgain"));
        again->setAccessibleName(QStringLiteral("Practise the missed items again"));
        // Only the wording depends on the exercise; the button closes the window with the same
        // code either way.
        again->setToolTip(record.exercise == Common::ExerciseId::Ex3 ||
                                  record.exercise == Common::ExerciseId::Ex6
                              ? QStringLiteral("A new run of the text, at the first gap missed")
                              : QStringLiteral("A run of just the items missed in this run"));
        // PractiseAgain is 2, apart from QDialog's Rejected (0) and Accepted (1), so the usual
        // ways of closing cannot be taken for it.
        connect(again, &QPushButton::clicked, this, [this] { done(PractiseAgain); });
        // Takes the last entry of the column for the row of the Close button, so nothing may be
        // added to the column after addCloseButton and before this.
        auto* row = static_cast<QBoxLayout*>(column->itemAt(column->count() - 1)->layout());
        row->insertWidget(1, again);
    }
    fixSize();
}

// The window lives on the stack and exec blocks until it is closed, so the record has to stay
// valid only for the length of this call.
bool ResultsWindow::show(QWidget* anchor, const QString& title, const Common::RunRecord& record) {
    ResultsWindow window(anchor, title, record);
    return window.exec() == PractiseAgain;
}

ResultsWindow* ResultsWindow::open(QWidget* anchor, const QString& title,
                                   const Common::RunRecord& record) {
    auto* window = new ResultsWindow(anchor, title, record, Lifetime::WithAnchor);
    // The qualified name picks the base's show, which does not block, over this class's static
    // show, which runs the dialog to its end.
    window->AnchoredDialog::show();
    return window;
}

} // namespace Practice
