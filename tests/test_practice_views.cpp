// SPDX-License-Identifier: GPL-3.0-or-later
// The results and progress windows on real widgets, and the main menu's way to the
// progress and its launchers' notes of the learner's practice.
#include "core/mistake_kinds.h"
#include "views/practice_texts.h"
#include "views/progress_window.h"
#include "views/results_window.h"
#include "views/share_bars.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <limits>

using namespace Common;
using Practice::ProgressWindow;
using Practice::ResultsWindow;

// Registered as a metatype because a whole PracticeSummary is passed as a test column:
// emptyProgressReadsPlainly_data stores one per row and QFETCH takes it out again by its type.
Q_DECLARE_METATYPE(Common::PracticeSummary)

namespace {

// Fixed in UTC, so the durations reckoned from it do not shift with the time zone or the summer
// time of the machine that runs the tests.
const QDateTime Started(QDate(2026, 12, 24), QTime(10, 0, 0), Qt::UTC);

// A run of 1b: two items right at once, one missed twice, one missed with nothing typed.
RunRecord missedRun() {
    RunRecord run;
    run.exercise = ExerciseId::Ex1b;
    run.started = Started;
    // 155 seconds are 2 minutes and 35 seconds, which the results window must show as "02:35".
    run.ended = Started.addSecs(155);
    // The total differs on purpose from the 14 done and from the four items listed below: the
    // first-try line counts the items right at once against the total, so it reads "2 of 16".
    run.total = 16;
    run.done = 14;
    run.wrongAnswers = 3;
    run.finished = true;
    // Each item holds its key, its answer, whether it was right at the first try, the wrong
    // answers typed and their kinds. The answer of two blanks must read as "(nothing typed)", and
    // "OddKind" is a kind without a learner's name. Two wrong answers for the lift and one for
    // Péter make up the 3 in wrongAnswers.
    run.items = {
        {"1b:orvoshoz", "orvoshoz", true, {}, {}},
        {"1b:lifthez", "lifthez", false, {"lifthoz", "liftez"}, {"VowelHarmony", "MissingLetter"}},
        {"1b:Péterhez", "Péterhez", false, {"  "}, {"OddKind"}},
        {"1b:tükörhöz", "tükörhöz", true, {}, {}},
    };
    return run;
}

// Reads one column from top to bottom as text under the given role, so a test can compare what is
// shown, the tooltips and the spoken words in the same way. Every cell of the column must hold an
// item, since item() gives null for an empty one.
QStringList column(const QTableWidget* table, int c, int role = Qt::DisplayRole) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, c)->data(role).toString();
    return out;
}

// Every control that the learner can reach has a name, an accessible name and an access key
// of its own (its caption's, or its caption label's).
void checkEveryControlNamed(QWidget* window) {
    // The access keys found so far, in lower case, because Alt with a letter does not tell
    // capitals from small letters. Two captions with the same letter would make the key ambiguous.
    QSet<QChar> keys;
    // Direct children are enough and must be so: a table's viewport, headers and scroll bars are
    // widgets too, but they are inner parts that carry no names of their own.
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A failed QVERIFY2 leaves this helper, not the test that called it; the test is marked as
        // failed and runs on.
        QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        const QString caption = label ? label->text() : button ? button->text() : QString();
        // The letter after the ampersand is the access key: "&Close" gives an index of 0 and the
        // key "c". A control that is neither label nor button has an empty caption here, hence -1
        // and no key.
        const qsizetype amp = caption.indexOf(u'&');
        if (amp >= 0) {
            QVERIFY2(!keys.contains(caption[amp + 1].toLower()), qPrintable(caption));
            keys.insert(caption[amp + 1].toLower());
        }
        // Names are asked of every child, but a way in by keyboard just of those that take the
        // focus; plain labels stop here.
        if (w->focusPolicy() == Qt::NoFocus) continue;
        const bool captioned = button && amp >= 0;
        bool labelled = false;
        // A table has no caption of its own, so a label that names it as its buddy and has an
        // access key does the job: pressing that key moves the focus to the buddy.
        for (QLabel* l : window->findChildren<QLabel*>())
            labelled = labelled || (l->buddy() == w && l->text().contains(u'&'));
        QVERIFY2(captioned || labelled, qPrintable(w->objectName()));
    }
}

// Runs `check` on the modal window that `open` shows, from that window's own event loop,
// then closes it; false if no such window came up.
template <class W>
bool whileModal(const std::function<void()>& open, const std::function<void(W*)>& check) {
    // Stays false until the awaited window is really on screen, so a caller can tell a check that
    // passed from one that was not run.
    bool seen = false;
    // A modal window shown with its own loop keeps `open` from returning, so the check cannot
    // simply follow the call. This timer fires inside that loop and looks for the window from
    // there.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        // Until the window is exposed its native handle and its final place may not be there yet,
        // and checks of position or transient parent would read too early. The next tick tries
        // again.
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed()) return;
        // Stopped before the check, because a check may itself process events; a further tick
        // would then run it a second time inside the first.
        watch.stop();
        seen = true;
        check(window);
        // Ends the window's loop, which lets `open` return below. A check therefore stores its
        // findings in the caller's variables and the caller verifies them afterwards.
        window->reject();
    });
    // Must start before `open`, which comes back after the window has closed.
    watch.start(10);
    open();
    return seen;
}

// Finished runs with these shares.
QList<RecentRun> finishedRuns(const QList<double>& shares) {
    QList<RecentRun> runs;
    // All of them are finished, so their text is the share; the 4 of 4 is there to make a complete
    // record. A run left early has to be written out by the test that needs one.
    for (const double share : shares)
        runs << RecentRun{.share = share, .finished = true, .done = 4, .total = 4};
    return runs;
}

// Builds one exercise's line of the summary. The number of runs is given apart from the shares, as
// the two need not agree, and missedLastTime keeps its default until a test sets it.
ExerciseSummary practised(ExerciseId id, int runs, QList<double> shares, int waiting,
                          QDateTime last) {
    return {id, runs, finishedRuns(shares), waiting, std::move(last)};
}

// Noon in local time, because the tests expect the day in words: a moment given in UTC can fall on
// the neighbouring day once it is read as local time.
const QDateTime ChristmasEve(QDate(2026, 12, 24), QTime(12, 0, 0), Qt::LocalTime);

} // namespace

// Qt Test calls the private slots in their order here, and runs a slot once for each row of the
// slot of the same name ending in _data. The tests build their own windows or program and share
// the application alone: its palette, its focus and its active modal window. Several tests wait
// for a window to become active before sending keys, since keys and focus depend on it.
class TestPracticeViews : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before the other slots, so the windows are built with the program's own look and
    // not the desktop's.
    void initTestCase() { applyApplicationLook(); }

    void resultsShowTheRun() {
        ResultsWindow window(nullptr, QStringLiteral("  Lurdo!"), missedRun());
        QCOMPARE(window.windowTitle(), QStringLiteral("  Lurdo!"));
        QCOMPARE(window.findChild<QLabel*>("firstTry")->text(),
                 QStringLiteral("2 of 16 right at the first try"));
        QCOMPARE(window.findChild<QLabel*>("wrongAnswers")->text(),
                 QStringLiteral("3 wrong answers"));
        QCOMPARE(window.findChild<QLabel*>("timeTaken")->text(),
                 QStringLiteral("Time taken: 02:35"));

        // The table lists the items not right at the first try, in the run's order: of four items
        // the second and the fourth drop out of neither end but the two right ones are left out.
        auto* missed = window.findChild<QTableWidget*>("missedItems");
        QVERIFY(missed);
        QCOMPARE(column(missed, 0), (QStringList{"lifthez", "Péterhez"}));
        QCOMPARE(column(missed, 1), (QStringList{"lifthoz; liftez", "(nothing typed)"}));
        QCOMPARE(column(missed, 1, Qt::ToolTipRole), column(missed, 1));

        // Learner's names; a kind without one is shown as it came.
        auto* kinds = window.findChild<QTableWidget*>("mistakeKinds");
        // Kinds are counted over all missed items. Each of the three came once here, so they keep
        // the order in which the run met them.
        QCOMPARE(column(kinds, 0), (QStringList{"the suffix's vowel (vowel harmony)",
                                                "a missing letter", "OddKind"}));
        QCOMPARE(column(kinds, 1), (QStringList{"1", "1", "1"}));
        checkEveryControlNamed(&window);
        QCOMPARE(window.closeButton()->text(), QStringLiteral("&Close"));
    }

    void resultsOfARunWithoutMistakes() {
        RunRecord run = missedRun();
        // One item, right at once, while the total stays 16: the line must read "1 of 16", not "1
        // of 1".
        run.items = {{"1b:orvoshoz", "orvoshoz", true, {}, {}}};
        run.wrongAnswers = 0;
        // An invalid end time stands for a run whose end is not known; the duration must say so
        // instead of showing a number.
        run.ended = QDateTime();
        ResultsWindow window(nullptr, QString(), run);
        QCOMPARE(window.findChild<QLabel*>("firstTry")->text(),
                 QStringLiteral("1 of 16 right at the first try"));
        QCOMPARE(window.findChild<QLabel*>("wrongAnswers")->text(),
                 QStringLiteral("No wrong answers"));
        QCOMPARE(window.findChild<QLabel*>("timeTaken")->text(),
                 QStringLiteral("Time taken: not known"));
        // The label takes the place of both tables. The search below is by type alone, so it would
        // find the table of mistake kinds as well as that of missed items.
        QVERIFY(window.findChild<QLabel*>("noneMissed"));
        QVERIFY(!window.findChild<QTableWidget*>());
        checkEveryControlNamed(&window);
    }

    // The texts are made here, while the rows are built, and figuresInWords merely compares them.
    // That lets functions with different parameters share one table of strings.
    void figuresInWords_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        using Practice::durationText;
        QTest::addRow("no time") << durationText(Started, Started) << "00:00";
        // 3725 seconds are 62 minutes and 5 seconds: the minutes run on past 59, as the text has
        // no hours.
        QTest::addRow("past the hour") << durationText(Started, Started.addSecs(3725)) << "62:05";
        // A clock set back during a run can put the end before the start; a negative span counts
        // as not known, whereas a span of zero is a real "00:00".
        QTest::addRow("end before start")
            << durationText(Started, Started.addSecs(-1)) << "not known";
        QTest::addRow("no start") << durationText(QDateTime(), Started) << "not known";
        // One is the singular, a wording of its own; the rows below do the same for the items that
        // wait, where zero has its own sentence too.
        QTest::addRow("one wrong") << Practice::wrongAnswersText(1) << "1 wrong answer";
        QTest::addRow("one waits") << Practice::waitingText(1) << "1 item waits to come back.";
        QTest::addRow("none waits") << Practice::waitingText(0) << "Nothing waits to come back.";
        QTest::addRow("grammar kind") << Common::mistakeKindName("WrongCase") << "the wrong case";
        // A kind without a learner's name comes back unchanged, also when it is not in Latin
        // letters, so a log with unfamiliar kinds still shows something.
        QTest::addRow("unknown kind") << Common::mistakeKindName("Новый") << "Новый";
        QTest::addRow("no runs") << Practice::runsText({}) << "No runs yet";
        // Shares are held between 0 and 1 before they become per cent: not-a-number and -1 give
        // 0%, 7 gives 100%, and 0.504 rounds to 50%.
        QTest::addRow("shares held in range")
            << Practice::runsText(
                   finishedRuns({std::numeric_limits<double>::quiet_NaN(), -1, 0.504, 7}))
            << "0%, 0%, 50%, 100% (oldest first)";
        // The fields are share, finished, done and total. For the unfinished run the share of 0.1
        // is not used; the text tells how far it got, 5 of 23.
        QTest::addRow("a run left before its end")
            << Practice::runsText({{0.75, true, 4, 4}, {0.1, false, 5, 23}})
            << "75%, left after 5 of 23 (oldest first)";
    }
    void figuresInWords() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // Enter and Escape close the results from the button and from the table alike.
    void resultsCloseWithEnterAndEscape_data() {
        // The key travels as an int and is turned back into a Qt::Key when pressed. Return and the
        // keypad's Enter are separate keys in Qt, so both need a row.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("fromTable");
        QTest::addRow("Enter") << int(Qt::Key_Return) << false;
        QTest::addRow("keypad Enter in the table") << int(Qt::Key_Enter) << true;
        QTest::addRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::addRow("Escape in the table") << int(Qt::Key_Escape) << true;
    }
    void resultsCloseWithEnterAndEscape() {
        QFETCH(int, key);
        QFETCH(bool, fromTable);
        ResultsWindow window(nullptr, QString(), missedRun());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The button has the focus from the start, so a learner can close the results with one key
        // without moving first.
        QCOMPARE(QApplication::focusWidget(), window.closeButton());
        QWidget* target = window.closeButton();
        if (fromTable) {
            // Its caption's access key takes the learner there.
            QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
            target = window.findChild<QTableWidget*>("missedItems");
            QTRY_COMPARE(QApplication::focusWidget(), target);
        }
        // Sent to the focused widget itself: a table handles some keys on its own, and this shows
        // that Enter and Escape still reach the window from there.
        QTest::keyClick(target, Qt::Key(key));
        QTRY_VERIFY(!window.isVisible());
    }

    // Shown over an exercise window: centred over it, above it, and still up when that
    // window unloads under it; closing it afterwards finds nothing missing.
    void resultsOutliveTheirWindow() {
        // Starts the program and opens the exercise by its launcher, so the window under test is
        // one that the registry owns and can unload.
        LaunchedWindow<FormWindow, ProgramWith<NestedLoopFeedback>> launched("AniButton1",
                                                                             Windows::Ex07d1);
        auto& program = launched.program;
        QPointer<FormWindow> exercise = launched.window;
        QVERIFY(exercise);
        // Made topmost because the results must take over that flag; otherwise they could open
        // hidden beneath the exercise they block.
        setTopmost(exercise, true);
        // Away from the screen's centre, where a box would open anyway.
        exercise->move(exercise->pos() / 3);
        QVERIFY(QTest::qWaitForWindowExposed(exercise));
        bool onTop = false;
        // Kept for comparing addresses alone. By the time of the comparison below the exercise and
        // its native window are gone, so neither pointer may be followed.
        QWindow* const exerciseWindow = exercise->windowHandle();
        QWindow* transientFor = nullptr;
        bool transientLeft = false;
        QPoint offset;
        bool stayedUp = false;
        // show() runs its own loop until the results close, so the exercise is unloaded from
        // inside that loop, where the trouble would arise.
        const bool opened = whileModal<ResultsWindow>(
            [&] { ResultsWindow::show(exercise, QStringLiteral("  Lurdo!"), missedRun()); },
            [&](ResultsWindow* results) {
                // The flag, the transient parent and the offset are read first, since the last two
                // need the exercise alive. Only then is it unloaded.
                onTop = results->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                transientFor = results->windowHandle()->transientParent();
                offset = results->frameGeometry().center() - exercise->frameGeometry().center();
                program.registry->unload(Windows::Ex07d1);
                // Unloading leaves the deletion to the event loop; flushing it here makes the
                // exercise really go, which the null QPointer in the next line confirms.
                ProgramWith<NestedLoopFeedback>::flushDeletes();
                stayedUp = !exercise && results->isVisible();
                transientLeft = !results->windowHandle()->transientParent();
            });
        QVERIFY(opened);
        QVERIFY(onTop);
        QCOMPARE(transientFor, exerciseWindow);
        QVERIFY(transientLeft);
        // The offset is |x| + |y| in pixels. Up to 2 is allowed because the centre of an
        // even-sized frame falls between pixels and is rounded.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        QVERIFY(stayedUp);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Opened without a loop of their own, the results belong to their window and go with it.
    void resultsOpenedWithoutALoopGoWithTheirWindow() {
        ProgramFixture program;
        QPointer<FormWindow> menu = program.registry->show(Windows::Alap);
        // open() returns at once, unlike show(), so the test can go on in a straight line. The
        // results become a child of the menu and are deleted with it.
        QPointer<ResultsWindow> results =
            ResultsWindow::open(menu, QStringLiteral("  Lurdo!"), missedRun());
        QCOMPARE(results->parentWidget(), menu.data());
        QVERIFY(QTest::qWaitForWindowActive(results));
        QCOMPARE(QApplication::activeModalWidget(), results.data());
        program.registry->unload(Windows::Alap);
        ProgramFixture::flushDeletes();
        QVERIFY(!menu);
        QVERIFY(!results);
    }

    // There are two ways to have no practice: a summary without any exercise, and one that lists
    // every exercise with zero runs. Both must give the one plain sentence and no table.
    void emptyProgressReadsPlainly_data() {
        QTest::addColumn<PracticeSummary>("summary");
        QTest::addRow("nothing") << PracticeSummary{};
        PracticeSummary none;
        for (const ExerciseId id : AllExercises)
            none.exercises.push_back({id, 0, {}, 0, {}});
        QTest::addRow("every exercise unpractised") << none;
    }
    void emptyProgressReadsPlainly() {
        QFETCH(PracticeSummary, summary);
        ProgressWindow window(nullptr, QStringLiteral("My progress"), summary);
        QCOMPARE(window.findChild<QLabel*>("nothingKept")->text(),
                 QStringLiteral("No practice kept yet."));
        QVERIFY(!window.findChild<QTableWidget*>());
        checkEveryControlNamed(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
    }

    // Every exercise in the lesson's order whatever the summary's order and gaps; bars for
    // the latest runs only, each said in words; the kinds that recur most, merged and named.
    void progressShowsEveryExercise() {
        PracticeSummary summary;
        QList<double> many;
        // Shares of 0, 1/11, 2/11 and so on up to 11/11: twelve different values, so the words
        // below reveal which runs were dropped.
        for (int i = 0; i < 12; ++i)
            many << i / 11.0;
        // Out of order, with gaps, and with 1a twice. The first entry for an exercise counts: the
        // row for 1a shows 3 runs and 4 waiting, not 99.
        summary.exercises = {
            practised(ExerciseId::Ex6, 1, {1.0}, 0, ChristmasEve),
            practised(ExerciseId::Ex1a, 3, {0.25, 0.5, 1.0}, 4, ChristmasEve),
            practised(ExerciseId::Ex4, 12, many, 1, ChristmasEve.addDays(-3)),
            practised(ExerciseId::Ex1a, 99, {}, 99, {}),
        };
        // Of a whole text the gaps missed last time are shown, not those that come back.
        summary.exercises[0].waiting = 5;
        summary.exercises[0].missedLastTime = 2;
        // The two "Accents" are added up to 11 before sorting. Six rows are shown, so
        // "WrongNumber" with 1 and "Blanks" with 0 do not appear.
        summary.recurring = {{"Accents", 9}, {"OddKind", 7},     {"WrongCase", 5},
                             {"Accents", 2}, {"Blanks", 0},      {"Capitals", 4},
                             {"FarOff", 3},  {"WrongPerson", 2}, {"WrongNumber", 1}};
        ProgressWindow window(nullptr, QStringLiteral("My progress"), summary);
        auto* table = window.findChild<QTableWidget*>("exercises");
        QVERIFY(table);
        QCOMPARE(column(table, ProgressWindow::ExerciseColumn),
                 (QStringList{"1a  -nál/-nél", "1b  -hoz/-hez/-höz", "1c  -tól/-től",
                              "2  -nak/-nek", "3  picture story", "4  adverbial suffixes",
                              "5  verb forms", "6  paragraph"}));
        QCOMPARE(column(table, ProgressWindow::RunsColumn),
                 (QStringList{"3", "0", "0", "0", "0", "12", "0", "1"}));
        // The last row shows 2, from missedLastTime, and not the 5 waiting: the paragraph is a
        // whole text, the others are counted by waiting items.
        QCOMPARE(column(table, ProgressWindow::WaitingColumn),
                 (QStringList{"4", "0", "0", "0", "0", "1", "0", "2"}));
        QCOMPARE(table->item(0, ProgressWindow::WaitingColumn)->toolTip(),
                 QStringLiteral("4 items wait to come back."));
        QCOMPARE(table->item(7, ProgressWindow::WaitingColumn)->toolTip(),
                 QStringLiteral("2 gaps were missed last time."));
        QCOMPARE(column(table, ProgressWindow::LastColumn),
                 (QStringList{"24 December 2026", "not yet", "not yet", "not yet", "not yet",
                              "21 December 2026", "not yet", "24 December 2026"}));
        const QStringList said =
            column(table, ProgressWindow::SharesColumn, Qt::AccessibleTextRole);
        QCOMPARE(said[0], QStringLiteral("25%, 50%, 100% (oldest first)"));
        QCOMPARE(said[1], QStringLiteral("No runs yet"));
        // Of the twelve runs the first two, 0% and 9%, are gone. The rest start at 2/11, which is
        // 18%, and 6/11 rounds up to 55%.
        QCOMPARE(said[5], QStringLiteral("18%, 27%, 36%, 45%, 55%, 64%, 73%, 82%, 91%, 100% "
                                         "(oldest first)"));
        // A single run has no order to explain, so the words "oldest first" are left off.
        QCOMPARE(said[7], QStringLiteral("100%"));
        QCOMPARE(column(table, ProgressWindow::SharesColumn, Qt::ToolTipRole), said);
        // The cell itself holds the runs as data for the delegate to draw, already cut down to the
        // number of bars that it can show.
        QCOMPARE(table->item(5, ProgressWindow::SharesColumn)
                     ->data(Practice::SharesRole)
                     .value<QList<RecentRun>>()
                     .size(),
                 Practice::ShareBarsDelegate::MaxBars);
        // A screen reader reads the chart's cell as its words.
        QAccessibleInterface* cell =
            QAccessible::queryAccessibleInterface(table)->tableInterface()->cellAt(
                0, ProgressWindow::SharesColumn);
        QCOMPARE(cell->text(QAccessible::Name), said[0]);

        auto* kinds = window.findChild<QTableWidget*>("recurringKinds");
        QCOMPARE(column(kinds, 0),
                 (QStringList{"accents", "OddKind", "the wrong case", "capital letters",
                              "far from the answer", "the wrong person"}));
        QCOMPARE(column(kinds, 1), (QStringList{"11", "7", "5", "4", "3", "2"}));
        checkEveryControlNamed(&window);

        // The whole table shows without scrolling.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!table->verticalScrollBar()->isVisible());
        // Row 7 is the last of the eight. visualRect() gives viewport coordinates, so it is
        // compared with the viewport and not with the whole table, which includes the header.
        const QRect last = table->visualRect(table->model()->index(7, ProgressWindow::LastColumn));
        QVERIFY(table->viewport()->rect().contains(last));
    }

    // The bars stand as high as their shares, in the palette's highlight, on tracks of the
    // window's colour; every text keeps its contrast on the program's own palette under a dark
    // desktop.
    void barsAreDrawnInThePalettesColours() {
        QPalette dark;
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            dark.setColor(role, QColor(0x20, 0x20, 0x20));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
        // The dark palette plays the desktop's part and must be set before the look is applied, so
        // that the look has something to override.
        QApplication::setPalette(dark);
        applyApplicationLook();
        PracticeSummary summary;
        // The full share at index 1 serves as the measure for the other heights, and the zero
        // covers a bar with nothing to draw.
        const QList<double> shares{0.25, 1.0, 0.0, 0.5};
        // The last run was left before its end: a frame, whatever its share.
        const QList<RecentRun> runs = finishedRuns(shares) << RecentRun{0.1, false, 1, 10};
        summary.exercises = {{ExerciseId::Ex1a, 5, runs, 2, ChristmasEve}};
        summary.recurring = {{"Accents", 3}};
        ProgressWindow window(nullptr, QString(), summary);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = window.findChild<QTableWidget*>("exercises");
        // A selected or current cell is painted in other colours, which would spoil the comparison
        // of pixels below.
        table->clearSelection();
        table->setCurrentItem(nullptr);
        const QPalette palette = table->palette();
        const QRect cell =
            table->visualRect(table->model()->index(0, ProgressWindow::SharesColumn));
        const QImage shot = table->viewport()->grab().toImage();
        // Asks for the bars' places with the same cell rectangle that the table paints in, so the
        // pixels are probed where the delegate draws them.
        const QList<QRect> bars = Practice::ShareBarsDelegate::barRects(cell, runs);
        QCOMPARE(bars.size(), runs.size());
        const qreal dpr = shot.devicePixelRatio();
        // The image is in device pixels and the rectangles in logical ones: at a ratio of 2 the
        // point (10, 5) is read at (20, 10).
        auto pixel = [&](QPoint p) { return shot.pixelColor((QPointF(p) * dpr).toPoint()); };
        for (qsizetype i = 0; i < shares.size(); ++i) {
            const QRect& bar = bars[i];
            QCOMPARE(bar.bottom(), bars[0].bottom());
            // A share of zero has no pixel of its own to probe, so its height is checked and the
            // colours are skipped.
            if (shares[i] == 0) {
                QCOMPARE(bar.height(), 0);
                continue;
            }
            QCOMPARE(pixel(bar.center()), palette.color(QPalette::Highlight));
            // Above it its track, up to where a share of 1 reaches; between bars the base.
            QCOMPARE(pixel(bar.topLeft() - QPoint(0, 1)),
                     palette.color(shares[i] < 1 ? QPalette::Window : QPalette::Base));
            // Two pixels to the left of a bar is the gap before it, where the table's base colour
            // must show through and keep neighbouring bars apart.
            QCOMPARE(pixel(bar.topLeft() - QPoint(2, 0)), palette.color(QPalette::Base));
        }
        // The bar at index 1 has the full height. Were that 20 pixels, 0.25 would give 5, 0.5
        // would give 10 and 0 nothing.
        for (qsizetype i = 0; i < shares.size(); ++i)
            QCOMPARE(bars[i].height(), int(std::lround(shares[i] * bars[1].height())));
        // The unfinished run is the last one. Its middle has the track's colour and its edges the
        // highlight, so it can be told from a finished run by shape and not just by height.
        const QRect& frame = bars.back();
        QCOMPARE(pixel(frame.center()), palette.color(QPalette::Window));
        for (const QPoint edge : {frame.topLeft(), QPoint(frame.left(), frame.center().y()),
                                  QPoint(frame.right(), frame.center().y()), frame.bottomLeft()})
            QCOMPARE(pixel(edge), palette.color(QPalette::Highlight));
        // A ratio of 3 is what WCAG asks for graphics and 4.5 for ordinary text; the bars are held
        // to the first, the labels and the table's text to the second.
        QVERIFY(contrastRatio(palette.color(QPalette::Highlight), palette.color(QPalette::Base)) >=
                3);

        // Each label's own palette is read, because a label can be given colours that differ from
        // the window's.
        for (QLabel* label : window.findChildren<QLabel*>())
            QVERIFY2(contrastRatio(label->palette().color(QPalette::WindowText),
                                   label->palette().color(QPalette::Window)) >= 4.5,
                     qPrintable(label->objectName()));
        QVERIFY(contrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)) >= 4.5);
    }

    // The menu's Progress entry, by its access keys, opens the view of the log's summary
    // over the menu; the designed access keys keep their letters.
    void mainMenuOpensTheProgress() {
        ProgramFixture program;
        // A reference to the summary that the fixture's practice log hands out, so it has to be
        // filled before the menu is shown and its entry used.
        PracticeSummary& kept = program.practice.shown;
        kept.exercises = {practised(ExerciseId::Ex2, 2, {0.5, 0.75}, 3, ChristmasEve)};
        FormWindow* menu = program.registry->show(Windows::Alap);
        QVERIFY(QTest::qWaitForWindowActive(menu));
        auto* entry = menu->findChild<QMenu*>("mnuProgress");
        QVERIFY(entry);
        QCOMPARE(entry->title(), QStringLiteral("&Progress"));
        QCOMPARE(menu->findChild<QMenuBar*>()->actions().at(1), entry->menuAction()); // after Help
        auto* item = menu->findChild<QAction*>("mnuProgressView");
        QVERIFY(item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("&My progress..."));
        // The access key of a caption, if it has one.
        const auto accessKey = [](const QString& caption) {
            const QString after = caption.section(u'&', 1);
            return after.isEmpty() ? QChar() : after.front().toLower();
        };
        QSet<QChar> keys;
        // Captions without an access key give a null character and are left out, so they cannot
        // clash with a menu title that has none.
        for (QWidget* w : menu->findChildren<QAbstractButton*>())
            if (const QChar key = accessKey(controlText(w)); !key.isNull()) keys.insert(key);
        for (QAction* a : menu->findChild<QMenuBar*>()->actions())
            QVERIFY2(!keys.contains(accessKey(a->text())), qPrintable(a->text()));

        QTest::keyClick(menu, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(entry->isVisible());
        QTest::keyClick(entry, Qt::Key_M);
        // Looked up straight after the key press: the entry opens its window without a loop of its
        // own, so control is already back here. The window is found as a child of the menu.
        QPointer<ProgressWindow> view = menu->findChild<ProgressWindow*>();
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowActive(view));
        QCOMPARE(QApplication::activeModalWidget(), view.data());
        // Window modality blocks the menu beneath and not the whole application.
        QCOMPARE(view->windowModality(), Qt::WindowModal);
        QCOMPARE(view->windowTitle(), QStringLiteral("My progress"));
        QVERIFY(view->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Exercise 2 is the fourth row, so its 3 waiting items stand at index 3.
        QCOMPARE(column(view->findChild<QTableWidget*>("exercises"), ProgressWindow::WaitingColumn),
                 (QStringList{"0", "0", "0", "3", "0", "0", "0", "0"}));
        QTest::keyClick(view, Qt::Key_Escape);
        // The pointer turns null, which shows that closing deletes the window and does not just
        // hide it.
        QTRY_VERIFY(!view);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "Practise what waits" follows the row chosen; on one with items waiting it opens the
    // exercise as its launcher does, with a run of just those items.
    void theProgressOffersWhatWaits() {
        ProgramFixture program;
        program.practice.shown.exercises = {practised(ExerciseId::Ex1b, 2, {0.5}, 2, ChristmasEve)};
        // Two keys belong to 1b and one to 1a. The run opened below must pick out those of its own
        // exercise, hence "0 of 2 done".
        program.practice.back = {"1b:lifthez", "1b:orvoshoz", "1a:orvosnál"};
        QPointer<FormWindow> menu = program.registry->show(Windows::Alap);
        menu->findChild<QAction*>("mnuProgressView")->trigger();
        auto* view = menu->findChild<ProgressWindow*>();
        auto* practise = view->findChild<QPushButton*>("practiseWaiting");
        QVERIFY(practise && practise->text().contains(u'&') &&
                !practise->accessibleName().isEmpty());
        auto* table = view->findChild<QTableWidget*>("exercises");
        QCOMPARE(table->currentRow(), 1); // the first with something waiting
        QVERIFY(practise->isEnabled());
        // Row 0 is 1a, which has nothing waiting in the summary; the button has to go dark at the
        // change of row and come back with row 1.
        table->setCurrentCell(0, 0);
        QVERIFY(!practise->isEnabled());
        table->setCurrentCell(1, 0);
        QTest::mouseClick(practise, Qt::LeftButton);
        // The exercise takes the menu's place, and the progress window goes with the menu, so
        // `view`, `practise` and `table` must not be used from here on.
        QTRY_VERIFY(program.registry->loaded(Windows::Ex07d1));
        ProgramFixture::flushDeletes();
        QVERIFY(!menu);
        auto* window = program.registry->loaded<FormWindow>(Windows::Ex07d1);
        QCOMPARE(window->findChild<QLabel*>("progress")->text(), QStringLiteral("0 of 2 done"));
        QVERIFY(!window->findChild<QPushButton*>("Command5")->isEnabled()); // as its launcher
        QCOMPARE(controlText(window->findChild<QWidget*>("Label8")).trimmed(),
                 QStringLiteral("lift"));
    }

    // A missed sentence shows in full with its answer in place, its meaning beside it
    // (only where the record has meanings); "Practise these again" closes the results
    // saying so, Close does not, and a run without misses has no such button.
    void missedItemsInTheirSentencesAndPractisedAgain() {
        RunRecord run = missedRun();
        run.exercise = ExerciseId::Ex4;
        // Index 1 is the lift, the first of the two missed items, so it becomes row 0 of the
        // table. Péter's item gets neither sentence nor meaning.
        run.items[1].context = QStringLiteral("Péter a lifthez megy.");
        run.items[1].meaning = QStringLiteral("to the lift");
        {
            ResultsWindow window(nullptr, QString(), run);
            auto* table = window.findChild<QTableWidget*>("missedItems");
            // One item with a meaning is enough for the third column to appear.
            QCOMPARE(table->columnCount(), 3);
            QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Péter a lifthez megy."));
            QCOMPARE(table->item(0, 2)->text(), QStringLiteral("to the lift"));
            // Without a sentence the bare answer is shown.
            QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Péterhez"));
        }
        {
            // A long sentence wraps, and the table is high enough for its whole row.
            run.items[1].context = QStringLiteral(
                "Hétkor lefekszel a kanapéra, tévét nézel, átmész a hálószobába, leülsz az "
                "íróasztalhoz, és tanulsz.");
            ResultsWindow window(nullptr, QString(), run);
            auto* table = window.findChild<QTableWidget*>("missedItems");
            QVERIFY(table->wordWrap());
            // Whole lines that fit in the row: a height of 44 with a line spacing of 18 gives 2. A
            // row that did not wrap would give 1.
            const int lines = table->rowHeight(0) / table->fontMetrics().lineSpacing();
            QVERIFY2(lines >= 2, qPrintable(QString::number(table->rowHeight(0))));
            QVERIFY(table->height() >= table->horizontalHeader()->sizeHint().height() +
                                           table->rowHeight(0) + table->rowHeight(1));
        }
        {
            ResultsWindow window(nullptr, QString(), missedRun());
            QCOMPARE(window.findChild<QTableWidget*>("missedItems")->columnCount(), 2);
        }
        for (const char* button : {"practiseAgain", "closeButton"}) {
            bool clicked = false;
            // Queued before show() is called, because that call blocks; the click is then carried
            // out inside the results' own loop.
            QTimer::singleShot(0, [&] {
                auto* results = qobject_cast<ResultsWindow*>(QApplication::activeModalWidget());
                if (!results) return;
                auto* b = results->findChild<QPushButton*>(QString::fromLatin1(button));
                clicked = b != nullptr;
                if (b) b->click();
            });
            // The return value says which way the results were closed: true for another round of
            // the missed items, false for plain Close.
            const bool again = ResultsWindow::show(nullptr, QString(), run);
            QVERIFY(clicked);
            QCOMPARE(again, QByteArray(button) == "practiseAgain");
        }
        RunRecord clean = missedRun();
        // Keeps the one item that was right at once, so there is nothing to practise again.
        clean.items = {clean.items[0]};
        ResultsWindow window(nullptr, QString(), clean);
        QVERIFY(!window.findChild<QPushButton*>("practiseAgain"));
    }

    // The progress waits for nothing: the run can end while it is up, and it goes with
    // the menu.
    void progressGoesWithTheMenu() {
        ProgramFixture program;
        QPointer<FormWindow> menu = program.registry->show(Windows::Alap);
        menu->findChild<QAction*>("mnuProgressView")->trigger();
        QPointer<ProgressWindow> view = menu->findChild<ProgressWindow*>();
        QVERIFY(view && view->isVisible());
        // Ending the run while the progress is open must neither wait for the learner to close it
        // nor be held back by it.
        program.registry->endRun();
        ProgramFixture::flushDeletes();
        QVERIFY(!menu);
        QVERIFY(!view);
        // Exactly one: the window going down with the menu must not make the program quit a second
        // time.
        QCOMPARE(program.quits, 1);
    }

    // At every Load, also of a menu built ahead, each launcher says what the log says of
    // its exercise; its accessible name stays its task's.
    void launchersSayWhenLastPractised() {
        ProgramFixture program;
        PracticeSummary& kept = program.practice.shown;
        kept.exercises = {practised(ExerciseId::Ex1a, 3, {1.0}, 3, ChristmasEve),
                          practised(ExerciseId::Ex3, 1, {0.5}, 1, ChristmasEve),
                          practised(ExerciseId::Ex6, 1, {1.0}, 1, ChristmasEve)};
        // Every gap of a whole text is there in every run: its note says which were missed.
        kept.exercises[1].missedLastTime = 2;
        FormWindow* menu = program.registry->show(Windows::Alap);
        // Takes `menu` by reference, so after the pointer is set to the rebuilt menu the same
        // helper reads the new buttons. A tooltip and a spoken description that disagree give
        // "differ", which matches none of the expected texts.
        auto note = [&](const char* launcher) {
            QWidget* button = menu->findChild<QWidget*>(launcher);
            const QString described =
                QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description);
            return button->toolTip() == described ? described : QStringLiteral("differ");
        };
        QCOMPARE(note("AniButton1"),
                 QStringLiteral("Last practised 24 December 2026; 3 items wait to come back."));
        QCOMPARE(note("AniPushButton3"),
                 QStringLiteral("Last practised 24 December 2026; 2 gaps were missed last time."));
        // This exercise has one item waiting, but nothing missed last time; for a whole text the
        // second figure decides.
        QCOMPARE(note("AniPushButton5"),
                 QStringLiteral("Last practised 24 December 2026; no gap was missed last time."));
        QCOMPARE(note("AniPushButton1"), QStringLiteral("Not practised yet."));
        QCOMPARE(QAccessible::queryAccessibleInterface(menu->findChild<QWidget*>("AniButton1"))
                     ->text(QAccessible::Name),
                 QStringLiteral("Exercise 1a: Put in the correct suffixes. (-nál/-nél)"));

        QTest::mouseClick(menu->findChild<QPushButton*>("AniButton1"), Qt::LeftButton);
        Form* form = program.registry->find(Windows::Alap);
        // Opening an exercise leads to a menu being built ahead. The test waits for it, so that
        // the summary changed next is newer than that menu.
        QTRY_VERIFY(form->spare());
        // 1a is now missing and 1b new. Notes written when the spare menu was built would still
        // tell of 1a, so the checks below pass just if they are made afresh at Load.
        kept.exercises = {practised(ExerciseId::Ex1b, 1, {1.0}, 2, ChristmasEve.addDays(1))};
        QTest::mouseClick(
            program.registry->loaded(Windows::Ex07d1)->findChild<QPushButton*>("Command3"),
            Qt::LeftButton);
        ProgramFixture::flushDeletes();
        menu = program.registry->loaded(Windows::Alap);
        QVERIFY(menu);
        QCOMPARE(note("AniButton1"), QStringLiteral("Not practised yet."));
        QCOMPARE(note("AniPushButton1"),
                 QStringLiteral("Last practised 25 December 2026; 2 items wait to come back."));
    }

    // Practice not kept (no history, or Remember my practice off): the entry says so and
    // does nothing; the launchers are as designed.
    void practiceNotKept_data() {
        QTest::addColumn<bool>("noHistory");
        QTest::addRow("no history") << true;
        QTest::addRow("not remembered") << false;
    }
    void practiceNotKept() {
        QFETCH(bool, noHistory);
        ProgramFixture program;
        // Both switches are set before the menu is shown, since it reads them while loading.
        if (noHistory)
            program.registry->practice = nullptr;
        else
            program.registry->options.rememberPractice = false;
        FormWindow* menu = program.registry->show(Windows::Alap);
        auto* item = menu->findChild<QAction*>("mnuProgressView");
        QVERIFY(!item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("&My progress (your practice is not kept)"));
        // Neither tooltip nor description may be set, so that the launchers do not claim "Not
        // practised yet" when in truth nothing is recorded.
        for (QPushButton* b : menu->findChildren<QPushButton*>()) {
            QVERIFY2(b->toolTip().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(b->accessibleDescription().isEmpty(), qPrintable(b->objectName()));
        }
    }
};

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file, so its moc output has to be included below it.
QTEST_MAIN(TestPracticeViews)
#include "test_practice_views.moc"
