// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's table of exercises with their charts, and its recurring mistakes.
#include "views/progress_window.h"

#include "views/practice_texts.h"
#include "views/share_bars.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace Practice {

namespace {
// Turns a practice summary into a dialog. When hasPractice finds nothing, the constructor lays out
// two sentences and a Close button and returns early; otherwise it fills a table of exercises,
// lists the recurring kinds of mistake and puts a button beside Close. A row's number is also its
// index in Common::AllExercises, which is how a click on that button finds its exercise. The chart
// cells have no text: they carry their runs under SharesRole and ShareBarsDelegate draws them. The
// window starts no run itself: it closes and emits practiseWaiting, so whoever opens it has to
// connect to that signal.
constexpr int ExercisesWidth = 640;
constexpr int KindsWidth = 400;
constexpr int NothingKeptWidth = 360;
const QString NothingKept = QStringLiteral("No practice kept yet.");
const QString NothingKeptMore =
    QStringLiteral("Your runs will show here once you have practised an exercise.");
const QString NoKinds = QStringLiteral("No kind of mistake recurs yet.");
const QString NeverPractised = QStringLiteral("not yet");
const QString PractiseWaitingCaption = QStringLiteral("Practise &what waits");

// The kinds with a count, each once (counts of one kind given twice are added), the most
// frequent first and in their given order among equals.
std::vector<Common::MistakeCount> recurring(const std::vector<Common::MistakeCount>& given) {
    std::vector<Common::MistakeCount> kinds;
    for (const Common::MistakeCount& m : given) {
        // With zero and negative counts left out here, every count kept is positive, so the
        // subtraction from INT_MAX below cannot itself overflow.
        if (m.count <= 0) continue;
        auto found = std::find_if(kinds.begin(), kinds.end(),
                                  [&m](const Common::MistakeCount& k) { return k.kind == m.kind; });
        // The sum stops at INT_MAX instead of overflowing: with INT_MAX - 2 kept and 5 more given,
        // 5 is greater than the 2 left, so the count becomes INT_MAX.
        if (found != kinds.end())
            found->count = m.count > INT_MAX - found->count ? INT_MAX : found->count + m.count;
        else
            kinds.push_back(m);
    }
    // The sort has to be stable to keep the given order among equals: counts 2, 5, 2 become 5,
    // then the first 2, then the second.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    // The cut comes after the sort, so it drops the least frequent kinds: of 8 kinds the last two
    // go.
    if (kinds.size() > std::size_t(ProgressWindow::MaxKinds))
        kinds.resize(std::size_t(ProgressWindow::MaxKinds));
    return kinds;
}

QLabel* sentence(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(text);
    label->setWordWrap(true);
    return label;
}
} // namespace

// One sign is enough: an exercise with no runs and nothing waiting but a valid date counts as
// practised, and so does a summary that has only recurring mistakes.
bool hasPractice(const Common::PracticeSummary& summary) {
    return !summary.recurring.empty() ||
           std::any_of(summary.exercises.begin(), summary.exercises.end(),
                       [](const Common::ExerciseSummary& e) {
                           return e.runs > 0 || e.waiting > 0 || e.lastPractised.isValid();
                       });
}

ProgressWindow::ProgressWindow(QWidget* anchor, const QString& title,
                               const Common::PracticeSummary& summary, Lifetime lifetime)
    : AnchoredDialog(anchor, title, lifetime) {
    setObjectName(QStringLiteral("progressWindow"));
    // The cast is unchecked: it relies on AnchoredDialog having installed a QVBoxLayout before
    // this body runs.
    auto* column = static_cast<QVBoxLayout*>(layout());

    if (!hasPractice(summary)) {
        QLabel* nothing = sentence(this, "nothingKept", NothingKept);
        QFont bold = nothing->font();
        bold.setBold(true);
        nothing->setFont(bold);
        column->addWidget(nothing);
        QLabel* more = sentence(this, "nothingKeptMore", NothingKeptMore);
        more->setMinimumWidth(NothingKeptWidth);
        column->addWidget(more);
        addCloseButton();
        fixSize();
        // Leaves before the tables and the practise button exist, so a window with nothing to show
        // never emits practiseWaiting.
        return;
    }

    QTableWidget* exercises =
        makeReadOnlyTable(this, QStringLiteral("exercises"),
                          {QStringLiteral("Exercise"), QStringLiteral("Runs"),
                           QStringLiteral("Right at the first try"), QStringLiteral("Waiting"),
                           QStringLiteral("Last practised")},
                          int(Common::AllExercises.size()), ExercisesWidth);
    // The table is made the delegate's parent because setItemDelegateForColumn does not take
    // ownership.
    auto* bars = new ShareBarsDelegate(exercises);
    exercises->setItemDelegateForColumn(SharesColumn, bars);
    exercises->horizontalHeaderItem(WaitingColumn)
        ->setToolTip(QStringLiteral("Items that come back in the next runs; of a whole text, "
                                    "the gaps missed last time"));
    QHeaderView* header = exercises->horizontalHeader();
    for (const int c : {RunsColumn, WaitingColumn, LastColumn})
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // The section is fixed so that the chart keeps exactly the width it needs. That width does not
    // depend on the option or the index, so empty ones do for the call: 10 bars of 10 + 4 pixels
    // and two margins of 3 make 146.
    header->setSectionResizeMode(SharesColumn, QHeaderView::Fixed);
    header->resizeSection(SharesColumn, bars->sizeHint({}, {}).width());
    // The rows have to exist before the cells are filled, since a QTableWidget has no place for an
    // item beyond its row count.
    exercises->setRowCount(int(Common::AllExercises.size()));
    for (std::size_t row = 0; row < Common::AllExercises.size(); ++row) {
        const Common::ExerciseId id = Common::AllExercises[row];
        const Common::ExerciseSummary e = summaryOf(summary, id);
        const int r = int(row);
        setCell(exercises, r, ExerciseColumn, exerciseTitle(id));
        setCell(exercises, r, RunsColumn, QString::number(std::max(0, e.runs)));
        // The empty text is there to give the cell an item, which the next lines use to carry the
        // chart's data; item() returns null for a cell without one.
        setCell(exercises, r, SharesColumn, QString());
        QTableWidgetItem* chart = exercises->item(r, SharesColumn);
        const QString shares = runsText(e.recentRuns);
        chart->setData(SharesRole, QVariant::fromValue(shownRuns(e.recentRuns)));
        // The chart is only painted, so the same runs in words serve screen readers and the tool
        // tip.
        chart->setData(Qt::AccessibleTextRole, shares);
        chart->setToolTip(shares);
        // Every gap of a whole text is there in every run: what is true of it is which
        // were missed last time.
        const bool wholeText = isWholeText(id);
        const int waiting = std::max(0, wholeText ? e.missedLastTime : e.waiting);
        // This text is read back as a number further down to decide whether the button is enabled,
        // so it must stay plain digits. For a whole text with 3 gaps missed last time and 7 items
        // waiting it is 3.
        setCell(exercises, r, WaitingColumn, QString::number(waiting));
        exercises->item(r, WaitingColumn)
            ->setToolTip(wholeText ? missedLastTimeText(waiting) : waitingText(waiting));
        setCell(exercises, r, LastColumn,
                e.lastPractised.isValid() ? dateText(e.lastPractised) : NeverPractised);
        for (const int c : {RunsColumn, WaitingColumn})
            exercises->item(r, c)->setTextAlignment(Qt::AlignCenter);
    }
    exercises->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    column->addWidget(addCaption(QStringLiteral("&Exercises:"), exercises));
    column->addWidget(exercises);

    const std::vector<Common::MistakeCount> kinds = recurring(summary.recurring);
    if (kinds.empty()) {
        column->addWidget(sentence(this, "noKinds", NoKinds));
    } else {
        // All the kinds are given as visible rows, since recurring has already held them to
        // MaxKinds.
        QTableWidget* table = makeMistakeKindsTable(this, QStringLiteral("recurringKinds"), kinds,
                                                    int(kinds.size()), KindsWidth);
        column->addWidget(addCaption(QStringLiteral("&Mistakes that recur most:"), table));
        column->addWidget(table);
    }

    addCloseButton();
    // Beside Close: a run of what waits in the exercise of the row chosen, where it has
    // something waiting.
    std::vector<int> waitingOf;
    for (int r = 0; r < exercises->rowCount(); ++r)
        waitingOf.push_back(exercises->item(r, WaitingColumn)->text().toInt());
    auto* practise = new QPushButton(PractiseWaitingCaption, this);
    practise->setObjectName(QStringLiteral("practiseWaiting"));
    practise->setAccessibleName(QStringLiteral("Practise what waits in the chosen exercise"));
    practise->setToolTip(QStringLiteral("A run of the items of the chosen exercise that wait to "
                                        "come back; of a whole text, a new run at the first gap "
                                        "missed last time"));
    // The counts are captured by value because the local vector is gone once the constructor
    // returns. The current row is -1 when no cell is current, which disables the button.
    const auto follow = [exercises, practise, waitingOf] {
        const int r = exercises->currentRow();
        practise->setEnabled(r >= 0 && r < int(waitingOf.size()) && waitingOf[std::size_t(r)] > 0);
    };
    connect(exercises, &QTableWidget::currentCellChanged, this, follow);
    const auto first =
        std::find_if(waitingOf.begin(), waitingOf.end(), [](int w) { return w > 0; });
    // Starts on the first row with something waiting, so that the button is usable at once: counts
    // 0, 0, 4 select row 2. With nothing waiting anywhere it is row 0.
    exercises->setCurrentCell(first != waitingOf.end() ? int(first - waitingOf.begin()) : 0,
                              ExerciseColumn);
    // Called once by hand, because currentCellChanged is emitted only on a change and the button
    // needs its state even if the cell was already current.
    follow();
    connect(practise, &QPushButton::clicked, this, [this, exercises] {
        const int r = exercises->currentRow();
        if (r < 0 || r >= int(Common::AllExercises.size())) return;
        const Common::ExerciseId exercise = Common::AllExercises[std::size_t(r)];
        // The exercise is copied out before the window closes, and the signal goes out last, so
        // its receivers find the view already closed.
        close();
        emit practiseWaiting(exercise);
    });
    // Depends on addCloseButton having just put its row at the end of the column: anything added
    // to the column in between would be taken for that row. Index 1 places the button after the
    // row's first entry.
    auto* row = static_cast<QBoxLayout*>(column->itemAt(column->count() - 1)->layout());
    row->insertWidget(1, practise);
    fixSize();
}

// Returns right after showing, without waiting for the learner, so the caller can connect to
// practiseWaiting on the pointer it gets.
ProgressWindow* ProgressWindow::open(QWidget* anchor, const QString& title,
                                     const Common::PracticeSummary& summary) {
    auto* window = new ProgressWindow(anchor, title, summary, Lifetime::WithAnchor);
    window->show();
    return window;
}

} // namespace Practice
