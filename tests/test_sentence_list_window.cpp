// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence-list window on real widgets, through the recording feedback and scripted
// random numbers: its controls, whole runs of both exercises and their Plus variants,
// the visible collapse of double blanks, wrong answers, Solution, the switch between the
// two exercises, and what survives a close.
#include "core/practice_log.h"
#include "exercises/sentence_list/window/sentence_list_window.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/controls.h"
#include "widgets/globals.h"
#include "widgets/picture.h"
#include "widgets/text_helpers.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <set>

using namespace Common;

namespace {

// Where a letter of a one-line centred legend is drawn.
QPoint pointOfLetter(QLabel* legend, QChar letter) {
    const QFontMetrics m(legend->font());
    const QString text = legend->text();
    const QRect room = legend->contentsRect();
    // Centring leaves half of the spare width on each side: with a text 120 pixels wide in a room
    // of 200, the first letter starts 40 pixels from the left edge.
    const int left = room.left() + (room.width() - m.horizontalAdvance(text)) / 2;
    // The width of the text before the letter gives the letter's left edge, and the 2 pixels more
    // put the point inside the glyph and not on the border with its neighbour. Only the first
    // occurrence counts. For a letter that isn't in the legend, indexOf gives -1 and left(-1) the
    // whole text, so the point lies just past the end.
    return {left + m.horizontalAdvance(text.left(text.indexOf(letter))) + 2,
            room.top() + m.height() / 2};
}

// A number that makes the first draw of a range land on `item`.
double firstDrawOf(int item, int low, int count) {
    // This inverts a draw of the form low + int(r * count). The half aims at the middle of the
    // item's share, so rounding can't tip the draw into a neighbour: item 6 of 17 from 0 gives 6.5
    // / 17, about 0.382, and 0.382 * 17 cuts down to 6. The item must lie in low to low + count -
    // 1, or the result leaves the range 0 to 1.
    return (double(item - low) + 0.5) / double(count);
}

} // namespace

// Qt Test runs each private slot as a test of its own, and each one here builds its own fixture,
// so the slots don't depend on their order. Within a slot the steps do build on each other: a
// failed QCOMPARE or QVERIFY leaves the slot at once.
class TestSentenceListWindow : public QObject {
    Q_OBJECT
  private slots:
    void opensAsDesigned() {
        SentenceListFixture run(4);
        QVERIFY(run.window && run.window->isVisible());
        QCOMPARE(run.window->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke: 4."));
        QCOMPARE(run.text("Label2"), QStringLiteral("4. Put in the missing suffixes."));
        // Command12 leads to exercise 4 and Command13 to exercise 5, and the button of the
        // exercise already on show is disabled. Next (Command2) and Solution (Command8) wait for a
        // run to start.
        QVERIFY(!run.get("Command12")->isEnabled());
        QVERIFY(run.get("Command13")->isEnabled());
        QVERIFY(!run.get("Command2")->isEnabled());
        QVERIFY(!run.get("Command8")->isEnabled());
        QVERIFY(run.get("Plus")->isEnabled());
        QVERIFY(run.get("Label1")->isVisible());
        QCOMPARE(run.shownPicture(), 0);
        QVERIFY(run.get<QAction>("mnuOntop")->isChecked());
        // The expected places are given in twips, 1/1440 of an inch, and go through the conversion
        // to pixels, so the numbers here can be compared with the design directly.
        QCOMPARE(run.get<QWidget>("Text1")->geometry(),
                 (TwipRect{2880, 3840, 3135, 405}.toPixels()));
        QCOMPARE(run.get<QWidget>("Image5")->geometry(),
                 (TwipRect{2040, 4320, 525, 645}.toPixels()));

        // Teal is the window's background alone.
        QCOMPARE(run.get("Text1")->parentWidget()->palette().color(QPalette::Window),
                 bgrColour(0x808000));
        // These colour numbers hold blue in the high byte and red in the low one. 0x808000 above
        // is thus blue 0x80, green 0x80 and red 0, which is teal; read as RGB it would be olive.
        QCOMPARE(backColour(run.get("Text1")), bgrColour(White));
        QCOMPARE(backColour(run.get("Text4")), bgrColour(0xC0FFC0));
        QCOMPARE(backColour(run.get("Command1")), QApplication::palette().color(QPalette::Button));
        QCOMPARE(foreColour(run.get("Label2")), bgrColour(White));

        // Start has the focus, and the focus goes round in the designed order.
        QVERIFY(QTest::qWaitForWindowActive(run.window));
        // The wait for an active window has to come first, as focusWidget() gives null while no
        // window of the application is active.
        QCOMPARE(QApplication::focusWidget(), run.get("Command1"));
        const QStringList designed{"Command1",  "Text2",     "Text1",    "Command2",  "Command3",
                                   "Command5",  "Command6",  "Command7", "Command10", "Text3",
                                   "Plus",      "Command9",  "Command8", "Text4",     "Command11",
                                   "Command12", "Command13", "Command14"};
        QStringList order;
        // The focus chain is a ring that also holds widgets outside the design, so names not in
        // the list are passed over. The walk starts after Command1 and stops at 17 names, one
        // fewer than designed. If a control were missing, the walk would come round to Command1
        // again and fail the comparison instead of running for ever.
        for (QWidget* w = run.get("Command1")->nextInFocusChain();
             order.size() < designed.size() - 1; w = w->nextInFocusChain())
            if (designed.contains(w->objectName())) order << w->objectName();
        QCOMPARE(order, designed.mid(1));

        // Keys are mapped in the gap only.
        QTest::keyClicks(run.get("Text2"), QStringLiteral("'"));
        QCOMPARE(run.text("Text2"), QStringLiteral("'"));
        QTest::keyClicks(run.get("Text1"), QStringLiteral("'"));
        QCOMPARE(run.text("Text1"), QStringLiteral("á"));
    }

    // The heading depends on the way in and not on the exercise alone. Opened directly, exercise 5
    // carries the words about suffixes; the words about verb forms come with the switch by
    // Command13. Coming from the single-gap window, the heading of exercise 4 ends in a colon
    // instead of a full stop.
    void headingsFollowTheWayIn() {
        {
            // The block ends this fixture, with its window and program, before the next one sets
            // up its own.
            SentenceListFixture run(5);
            QCOMPARE(run.text("Label2"), QStringLiteral("5. Put in the missing suffixes."));
            QVERIFY(run.window->windowTitle().endsWith(QStringLiteral(": 5.")));
            QVERIFY(!run.get("Command13")->isEnabled());
            run.click("Command12");
            QCOMPARE(run.text("Label2"), QStringLiteral("4. Put in the missing suffixes."));
            run.click("Command13");
            QCOMPARE(run.text("Label2"), QStringLiteral("5. Put in the right verb forms."));
            QCOMPARE(run.window->fields().exercise(), ExerciseId::Ex5);
            QCOMPARE(run.text("Command1"), QStringLiteral("&Start&"));
        }
        // Reached by the single-gap window's Go-to &4.
        SingleGapFixture from(ExerciseId::Ex1a);
        from.click("Command15");
        // The list window is opened by the click and not by a fixture, so this one shares the
        // first fixture's program and takes over the window already loaded there. A program of its
        // own would have a registry without that window.
        WindowFixture<Ex07d4> list(from.program);
        list.takeLoaded(Windows::Ex07d4);
        ProgramFixture& program = from.program;
        auto* window = list.window;
        QVERIFY(window);
        QVERIFY(!program.registry->loaded(Windows::Ex07d1));
        QCOMPARE(window->fields().exercise(), ExerciseId::Ex4);
        QCOMPARE(controlText(window->findChild<QWidget*>("Label2")),
                 QStringLiteral("4. Put in the missing suffixes:"));
        QVERIFY(!window->findChild<QWidget*>("Command12")->isEnabled());

        // And back: its Go-to buttons prepare the single-gap window.
        QTest::mouseClick(window->findChild<QPushButton*>("Command6"), Qt::LeftButton);
        FormWindow* single = program.registry->loaded(Windows::Ex07d1);
        QVERIFY(single);
        QVERIFY(!single->findChild<QWidget*>("Command13")->isEnabled());
        auto* hint = single->findChild<QWidget*>("Label3");
        QVERIFY(hint->isVisible());
        QCOMPARE(controlText(hint), QStringLiteral("-tól/-től"));
        QCOMPARE(backColour(hint), LockedAdverbialColour);
    }

    // Exercise 5 in its normal variant: items 51 to 62 once each, the pictograms of the
    // items whose subject is not written, the list, and the accomplished state.
    void aWholeRunOfExercise5() {
        SentenceListFixture run(5);
        // A fixed number makes the order of the items repeatable from one test run to the next.
        run.program.random.fallback = 0.41;
        run.click("Command1");
        QVERIFY(!run.get("Command1")->isEnabled());
        QVERIFY(!run.get("Plus")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), run.get("Text1"));
        auto* progress = run.window->findChild<QLabel*>("progress");
        QString progressUnderBox;
        // The handler runs while the message box counts as open. That is the one moment to see
        // \"12 of 12 done\", because the text has changed to \"Run complete\" by the time the
        // answer returns.
        run.program.feedback.onMessage = [&](const RecordedMessage&) {
            progressUnderBox = progress->text();
        };
        std::map<int, int> pictures;
        std::vector<int> shown;
        // The first message of any kind ends the loop. The limit of 20 is above the 12 items of
        // the range, so it matters only if the run fails to finish, and then the checks below fail
        // instead of the test hanging.
        while (run.program.feedback.messages.isEmpty() && shown.size() < 20) {
            const int item = run.fields().CurrentItem();
            // The check stands before the push, so the size of the vector is the number of items
            // answered so far: 0 for the first sentence, 11 for the last.
            QCOMPARE(progress->text(), QStringLiteral("%1 of 12 done").arg(shown.size()));
            shown.push_back(item);
            pictures[item] = run.shownPicture();
            QCOMPARE(run.text("Text1"), run.item(item).preset);
            QCOMPARE(run.text("Label3"), u' ' + run.item(item).hint);
            run.answerRight();
        }
        // The four checks together prove the exact range: 12 different items with 51 as the lowest
        // and 62 as the highest leave no number out and none repeated.
        QCOMPARE(std::set<int>(shown.begin(), shown.end()).size(), std::size_t(12));
        QCOMPARE(shown.size(), std::size_t(12));
        QCOMPARE(*std::min_element(shown.begin(), shown.end()), 51);
        QCOMPARE(*std::max_element(shown.begin(), shown.end()), 62);
        // 0 stands for no pictogram. The whole map is compared, so a picture left over from the
        // item before would show up as a wrong number.
        const std::map<int, int> expected{{51, 0}, {52, 2}, {53, 0}, {54, 5}, {55, 0}, {56, 0},
                                          {57, 2}, {58, 0}, {59, 1}, {60, 6}, {61, 0}, {62, 5}};
        QCOMPARE(pictures, expected);

        QCOMPARE(run.program.feedback.texts(), QStringList{MsgAccomplished});
        QCOMPARE(run.program.feedback.beeps, 1);
        QCOMPARE(progressUnderBox, QStringLiteral("12 of 12 done"));
        QCOMPARE(progress->text(),
                 QStringLiteral("Run complete. Click Restart to practise again."));
        // The handler writes to a local declared after the fixture and so destroyed before it.
        // Taking it off here keeps later messages from reaching a variable that is gone.
        run.program.feedback.onMessage = nullptr;
        QCOMPARE(run.listLines().size(), 12);
        QCOMPARE(run.text("Command1"), QStringLiteral("&Restart"));
        QVERIFY(run.get("Command1")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), run.get("Command1"));
        QVERIFY(!run.get("Command2")->isEnabled());
        QVERIFY(!run.get("Command8")->isEnabled());
        QVERIFY(run.get("Plus")->isEnabled());
        QCOMPARE(run.text("Text1"), QString());
        // The run's own state is cleared at its end, while the list, the last pictogram and the
        // status text stay for the learner to look at.
        QCOMPARE(run.fields().DoneCount(), 0);
        QVERIFY(!run.fields().Answers().contains(QString()));
        QCOMPARE(run.shownPicture(), pictures[shown.back()]);

        // Enter no longer presses Next; Restart empties the list first.
        QTest::keyClick(run.get("Text1"), Qt::Key_Return);
        // The only message is still the one about the finished run, so Enter in the gap brought
        // neither a check nor a box.
        QCOMPARE(run.program.feedback.messages.size(), 1);
        run.click("Command1");
        QCOMPARE(run.listLines().size(), 0);
        QCOMPARE(run.text("Command1"), QStringLiteral("&Restart"));
    }

    // The learner's earlier misses open each run, when the practice is remembered.
    void missedItemsComeBackFirst() {
        SentenceListFixture run(4);
        auto* progress = run.window->findChild<QLabel*>("progress");
        // An entry joins the number of the exercise and the right answer with a colon. The theatre
        // belongs to the Plus items, so the normal run of 17 can use only two of the three entries
        // and counts \"2 from last time\".
        run.program.practice.back = {"4:a kapunál", "4:a színházba", "4:Szegedre"};
        run.click("Command1");
        QCOMPARE(run.text("Text2"), QStringLiteral("Péter"));
        QCOMPARE(run.text("Text1"), QStringLiteral("a kapu"));
        QCOMPARE(progress->text(), QStringLiteral("0 of 17 done, 2 from last time"));
        run.answerRight();
        QCOMPARE(run.text("Text1"), QStringLiteral("Szeged"));
        QCOMPARE(progress->text(), QStringLiteral("1 of 17 done, 1 from last time"));
        run.answerRight();
        // With both misses answered, the remaining items follow in the ordinary way and the note
        // about last time drops out of the progress text.
        QCOMPARE(run.text("Text1"), QStringLiteral("Pest"));
        QCOMPARE(progress->text(), QStringLiteral("2 of 17 done"));
        QCOMPARE(run.listLines(),
                 (QStringList{"Péter a kapunál vár minket.", " Szegedre utazik Kati."}));
        // The run has to be finished first, because Plus is disabled while one is going.
        run.answerWholeRun();

        // The Plus run holds the theatre too.
        run.click("Plus");
        run.click("Command1");
        QCOMPARE(progress->text(), QStringLiteral("0 of 51 done, 3 from last time"));
        run.answerRight();
        // The misses come in the order of the entries: the gate was answered just before, and the
        // theatre, skipped in the normal run, now follows it.
        QCOMPARE(run.text("Text1"), QStringLiteral("a színház"));

        // Not remembered, or no history: the designed run.
        run.program.practice.back << "5:csinálsz";
        // The new entry fits exercise 5 and the history is still attached, so the option alone
        // must keep the miss from coming first.
        run.program.registry->options.rememberPractice = false;
        run.click("Command13");
        run.click("Command1");
        QCOMPARE(run.fields().CurrentItem(), 51);
        QCOMPARE(progress->text(), QStringLiteral("0 of 12 done"));
        // Now the other way round: the option is on, but there is no history to ask. The run has
        // to start without one and begin with item 0.
        run.program.registry->options.rememberPractice = true;
        run.program.registry->practice = nullptr;
        run.click("Command12");
        run.click("Command1");
        QCOMPARE(run.fields().CurrentItem(), 0);
        QCOMPARE(progress->text(), QStringLiteral("0 of 17 done"));
    }

    void doubleBlanksCollapseInTheGapBeforeTheCheck() {
        SentenceListFixture run(4);
        run.program.random.script = {firstDrawOf(6, 0, 17)};
        run.click("Command1");
        QCOMPARE(run.fields().CurrentItem(), 6);
        // The given words are themselves two blanks apart, so a learner who only adds the suffixes
        // hands in a double blank. That is why the check has to accept it.
        QCOMPARE(run.text("Text1"), QStringLiteral("London  Budapest"));
        QCOMPARE(run.text("Text2"), QString());
        QCOMPARE(run.text("Text3"), QStringLiteral(" utazunk."));
        setControlText(run.get("Text1"), QStringLiteral("  Londonból    Budapestre "));
        // A right answer brings no message here, so any box means a refusal. QFAIL only leaves the
        // lambda, but it still marks the test as failed; the lines after the key press run on.
        run.program.feedback.onMessage = [&](const RecordedMessage&) {
            QFAIL("the collapsed answer is right");
        };
        QTest::keyClick(run.get("Text1"), Qt::Key_Return);
        run.program.feedback.onMessage = nullptr;
        // Each run of blanks inside the answer has become one. The blank at the front is where the
        // words before the gap would end: this sentence has none, as the empty Text2 shows.
        QCOMPARE(run.listLines().value(0), QStringLiteral(" Londonból Budapestre utazunk."));
        QVERIFY(run.fields().CurrentItem() != 6);
    }

    void wrongAnswersAndSolutionLeaveTheItemOnShow() {
        SentenceListFixture run(4);
        run.program.random.script = {firstDrawOf(0, 0, 17)};
        run.click("Command1");
        QString gapWhileBoxUp;
        run.program.feedback.onMessage = [&](const RecordedMessage&) {
            gapWhileBoxUp = run.text("Text1");
        };
        // The small p is the only fault, as the same word with a capital and blanks around it is
        // accepted below. The comparison therefore minds case.
        run.answer(QStringLiteral("  pestről  "));
        QCOMPARE(run.program.feedback.beeps, 1);
        QCOMPARE(run.program.feedback.messages.back().text, MsgWrong);
        QCOMPARE(run.program.feedback.messages.back().icon, MessageIcon::Exclamation);
        QCOMPARE(run.program.feedback.messages.back().title, run.window->windowTitle());
        // Two blanks on each side have become one while the box is still up, so the learner sees
        // the collapsed text and not the one typed.
        QCOMPARE(gapWhileBoxUp, QStringLiteral(" pestről "));
        QCOMPARE(run.fields().CurrentItem(), 0);

        run.click("Command8");
        QCOMPARE(run.program.feedback.messages.back().text,
                 QStringLiteral("The correct solution is: Pestről"));
        QCOMPARE(run.program.feedback.messages.back().icon, MessageIcon::Information);
        QCOMPARE(QApplication::focusWidget(), run.get("Text1"));
        run.program.feedback.onMessage = nullptr;
        run.answer(QStringLiteral(" Pestről "));
        QCOMPARE(run.listLines().value(0), QStringLiteral(" Pestről jövök."));
        // Still one beep, from the wrong answer: neither Solution nor the right answer adds
        // another.
        QCOMPARE(run.program.feedback.beeps, 1);
    }

    // Plus: exercise 4 over items 0 to 50; PlusMode survives a close, and a Plus run of
    // exercise 5 leaves the gap light yellow until the window closes.
    void plusRunsAndWhatSurvivesAClose() {
        SentenceListFixture run(4);
        run.program.random.fallback = 0.73;
        run.click("Plus");
        // Label1 goes as soon as Plus is chosen, before any run starts, while the Plus button
        // itself stays usable.
        QVERIFY(!run.get("Label1")->isVisible());
        QVERIFY(run.get("Plus")->isVisible() && run.get("Plus")->isEnabled());
        run.click("Command1");
        const std::vector<int> shown = run.answerWholeRun();
        QCOMPARE(shown.size(), std::size_t(51));
        QCOMPARE(std::set<int>(shown.begin(), shown.end()).size(), std::size_t(51));
        QCOMPARE(*std::max_element(shown.begin(), shown.end()), 50);
        QCOMPARE(run.listLines().size(), 51);

        // The reference is taken before the close, so that the values can be read while no window
        // is open.
        const Ex07d4::Fields& fields = run.fields(); // they outlive the window's controls
        run.click("Command3");
        // Closing leaves the window to a deferred delete. Carrying it out here makes sure the old
        // window is gone before its fields are read and a new one is opened.
        ProgramFixture::flushDeletes();
        QCOMPARE(fields.RangeMode(), 0);
        QCOMPARE(fields.PlusMode(), 1);
        run.open(4);
        QVERIFY(run.get("Label1")->isVisible());
        run.click("Command1");
        // Plus wasn't clicked in this window, and Label1 is visible again, yet the run takes the
        // Plus range: the mode follows the PlusMode of 1 kept from before. The Plus modes are 4
        // for exercise 4 and 5 for exercise 5; a normal run of exercise 4 has mode 1, as seen
        // further down.
        QCOMPARE(run.fields().RangeMode(), 4);

        run.click("Command3");
        ProgramFixture::flushDeletes();
        run.open(5);
        QCOMPARE(run.fields().PlusMode(), 1);
        run.click("Command1");
        QCOMPARE(run.fields().RangeMode(), 5);
        QCOMPARE(backColour(run.get("Text1")), bgrColour(0xC0FFFF));
        run.click("Command12");
        QCOMPARE(run.fields().PlusMode(), 0);
        run.click("Command1");
        QCOMPARE(run.fields().RangeMode(), 1);
        // The switch has ended Plus, and this is a normal run of exercise 4, but the yellow stays:
        // only closing the window brings back white, as the last lines show.
        QCOMPARE(backColour(run.get("Text1")), bgrColour(0xC0FFFF));
        run.click("Command3");
        ProgramFixture::flushDeletes();
        run.open(4);
        QCOMPARE(backColour(run.get("Text1")), bgrColour(White));
    }

    // A switch in the middle of a run ends it: the new exercise waits for Start with
    // nothing of the old item left to answer or show, and Start runs its whole range.
    void aSwitchDuringARunEndsIt() {
        SentenceListFixture run(5);
        const RecordingPractice& practice = run.program.practice;
        run.program.random.fallback = 0.2;
        run.click("Plus");
        run.click("Command1");
        for (int i = 0; i < 5; ++i)
            run.answerRight();
        // The right answer has to be fetched while its item is still on show; it is tried again
        // after the switch, when it must no longer count.
        const QString old = run.expected();
        // The wrong answer puts a hint on show, so the switch has something to clear, and gives
        // the abandoned run its one wrong answer.
        run.answer(QStringLiteral("rossz"));
        QVERIFY(!run.window->hintText().isEmpty());
        run.click("Command13"); // this exercise's own button: disabled
        QVERIFY(run.fields().isGoing());

        run.click("Command12");
        // As designed for a switch.
        for (const char* name : {"Text4", "Text1", "Text2", "Text3"})
            QCOMPARE(run.text(name), QString());
        QCOMPARE(run.shownPicture(), 0);
        QCOMPARE(run.text("Command1"), QStringLiteral("&Start&"));
        QVERIFY(run.get("Command1")->isEnabled());
        // Plus stays disabled and PlusMode is 0, so the next run can only be the normal one of 17
        // items.
        QVERIFY(!run.get("Plus")->isEnabled());
        QCOMPARE(run.fields().PlusMode(), 0);
        QCOMPARE(run.text("Label2"), QStringLiteral("4. Put in the missing suffixes."));
        QVERIFY(run.window->windowTitle().endsWith(QStringLiteral(": 4.")));
        QVERIFY(!run.get("Command12")->isEnabled());
        QVERIFY(run.get("Command13")->isEnabled());
        // Mended: the old item is gone with its run.
        QVERIFY(!run.get("Command2")->isEnabled());
        QVERIFY(!run.get("Command8")->isEnabled());
        QCOMPARE(run.text("Label3"), QString());
        QCOMPARE(run.window->hintText(), QString());
        QCOMPARE(run.window->findChild<QLabel*>("progress")->text(),
                 QStringLiteral("Click Start to begin."));
        const qsizetype messages = run.program.feedback.messages.size();
        // The answer would have been right a moment ago. Now nothing may come of it: no message,
        // no list line, and the beep counted below is the one for the wrong answer before the
        // switch.
        run.answer(old);
        QCOMPARE(run.program.feedback.messages.size(), messages);
        QCOMPARE(run.program.feedback.beeps, 1);
        QCOMPARE(run.text("Text4"), QString());
        QCOMPARE(practice.runs.size(), std::size_t(1));
        QCOMPARE(practice.runs[0].exercise, ExerciseId::Ex5);
        QVERIFY(practice.runs[0].plus && !practice.runs[0].finished);
        // Five sentences were answered; the sixth, answered wrongly and then left, counts as a
        // wrong answer but not as done.
        QCOMPARE(practice.runs[0].done, 5);
        QCOMPARE(practice.runs[0].wrongAnswers, 1);

        run.click("Command1");
        const std::vector<int> shown = run.answerWholeRun();
        QCOMPARE(shown.size(), std::size_t(17));
        QCOMPARE(std::set<int>(shown.begin(), shown.end()).size(), std::size_t(17));
        QCOMPARE(*std::max_element(shown.begin(), shown.end()), 16);
        // One message for two runs: the abandoned one ended without it.
        QCOMPARE(run.program.feedback.texts().count(MsgAccomplished), 1);
        QCOMPARE(practice.runs.size(), std::size_t(2));
        QVERIFY(practice.runs[1].finished);
        QCOMPARE(practice.runs[1].done, 17);

        // Closed in the middle of a run: abandoned with what was answered.
        run.click("Command1");
        run.answerRight();
        run.click("Command3");
        // The record is checked right after the click, with no flushDeletes between, so it has to
        // be made by the closing itself and not when the window is deleted.
        QCOMPARE(practice.runs.size(), std::size_t(3));
        QVERIFY(!practice.runs[2].finished);
        QCOMPARE(practice.runs[2].done, 1);
    }

    // The window grows to hold the Char button and the legend whole, above the status bar.
    void charButtonAndLegendLieAboveTheStatusBar() {
        SentenceListFixture run(4);
        // The legend is hidden until Char is clicked, and its visibility is checked below.
        run.click("Command9");
        auto* status = run.window->findChild<QStatusBar*>("statusBar");
        QVERIFY(status->isVisible());
        QWidget* client = run.get("Command9")->parentWidget();
        QCOMPARE(client->width(), twipsToPixels(9210));
        // The client area and the controls are measured from different parents, so mapTo brings
        // them into the window's coordinates, where they can be compared with each other and with
        // the status bar.
        const QRect clientArea(client->mapTo(run.window, QPoint()), client->size());
        // QRect::bottom() is the last row inside the rectangle, so a client area ending at 399 and
        // a status bar starting at 400 touch without overlapping, and the strict comparison holds.
        QVERIFY(clientArea.bottom() < status->geometry().top());
        for (const char* name : {"Command9", "Label5"}) {
            QWidget* control = run.get(name);
            QVERIFY2(control->isVisible(), name);
            const QRect area(control->mapTo(run.window, QPoint()), control->size());
            QVERIFY2(clientArea.contains(area), name);
        }
    }

    void menusOfTheWindow() {
        SentenceListFixture run(4);
        run.get<QAction>("mnuHow")->trigger();
        // The text is compared letter for letter, line ends included, so a change of wording in
        // the program has to be made here too.
        QCOMPARE(run.program.feedback.messages.back().text,
                 QStringLiteral("Click the \"Start\" button and put your solution in the gap. "
                                "Then click on the \"Next\" button or press the \"Enter\" key. "
                                "Go on.\r\n\r\nIf you want to see how to type the special "
                                "Hungarian characters (á, é etc.) on an English keyboard, click "
                                "the \"Char\" button. If you want that information to "
                                "desappear, click again."));
        QCOMPARE(run.program.feedback.messages.back().icon, MessageIcon::Information);
        QCOMPARE(QApplication::focusWidget(), run.get("Text1"));
        run.click("Command9");
        QVERIFY(run.get("Label5")->isVisible());
        QCOMPARE(run.text("Label5").front(), u'á');
        run.click("Command9");
        QVERIFY(!run.get("Label5")->isVisible());
        run.get<QAction>("mnuAbout")->trigger();
        QVERIFY(run.program.registry->loaded(Windows::Sobre));
        // The entry is checked when the window opens, so a single trigger switches it off, and the
        // window flag must follow the tick.
        run.get<QAction>("mnuOntop")->trigger();
        QVERIFY(!run.get<QAction>("mnuOntop")->isChecked());
        QVERIFY(!run.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The aids beside the design: progress and hints in the status bar, clickable legend
    // letters, identical-looking input accepted, names for screen readers.
    void learnerAids() {
        SentenceListFixture run(4);
        auto* status = run.window->findChild<QStatusBar*>("statusBar");
        auto* progress = run.window->findChild<QLabel*>("progress");
        QVERIFY(status && status->isVisible());
        QCOMPARE(progress->text(), QStringLiteral("Click Start to begin."));
        run.click("Plus");
        // Item 27 lies outside the 17 normal items, which is why Plus is clicked first. The number
        // is 27.5 / 51, about 0.539.
        run.program.random.script = {firstDrawOf(27, 0, 51)};
        run.click("Command1");
        QCOMPARE(progress->text(), QStringLiteral("0 of 51 done"));
        run.answer(QStringLiteral("az erkélyra"));
        QCOMPARE(run.window->hintText(),
                 QStringLiteral("Vowel harmony: this word takes suffixes with front vowels."));
        QCOMPARE(progress->text(), QStringLiteral("0 of 51 done, 1 wrong answer"));

        // A combining accent is the accented letter; the gap shows it composed.
        run.answer(QString::fromUtf8("az erke\u0301lyre"));
        // Here é arrives as e followed by U+0301, two code points that look like one letter.
        // Compared as they stand, they would differ from the single é of the solution.
        QCOMPARE(run.listLines().value(0), QStringLiteral("Nem jöttök ki az erkélyre?"));
        QCOMPARE(progress->text(), QStringLiteral("1 of 51 done, 1 wrong answer"));
        // The hint was about the sentence answered: its meaning takes the place.
        QCOMPARE(run.window->hintText(),
                 QStringLiteral("az erkélyre — Won't you come out onto the balcony?"));

        // Legend letters go into the gap at the caret; with Shift the capital.
        run.click("Command9");
        auto* legend = run.get<QLabel>("Label5");
        auto* gap = run.get<QLineEdit>("Text1");
        gap->setFocus();
        gap->setText(QStringLiteral("xy"));
        gap->setCursorPosition(1);
        const auto letterAt = [&](QChar letter) { return pointOfLetter(legend, letter); };
        // Each click inserts at the caret and moves it on: from x|y to xő|y, then with Shift to
        // xőŰ|y. The clicks must not take the focus from the gap, or typing would be interrupted.
        QTest::mouseClick(legend, Qt::LeftButton, {}, letterAt(u'ő'));
        QTest::mouseClick(legend, Qt::LeftButton, Qt::ShiftModifier, letterAt(u'ű'));
        QCOMPARE(gap->text(), QStringLiteral("xőŰy"));
        QCOMPARE(QApplication::focusWidget(), gap);

        // Show hints off: the hint goes, the progress stays.
        run.get<QAction>("mnuHints")->trigger();
        // The answer is still counted as wrong, the second in this run; only its hint is held
        // back.
        run.answer(QStringLiteral("nonsense"));
        QCOMPARE(run.window->hintText(), QString());
        QVERIFY(progress->text().endsWith(QStringLiteral("2 wrong answers")));
        run.get<QAction>("mnuHints")->trigger();

        for (const char* name : {"Command1", "Command2", "Command8", "Command3", "Command9", "Plus",
                                 "Text1", "Text2", "Text3", "Text4", "Command10", "Command14"}) {
            // The pointer is tested before its text is read, since the query gives null for a
            // widget without an interface. The name passed to QVERIFY2 tells which control failed.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(run.get(name));
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), name);
        }
        QCOMPARE(
            QAccessible::queryAccessibleInterface(run.get("Command10"))->text(QAccessible::Name),
            QStringLiteral("Go to exercise 1a"));
        // The hint for the sentence is read from the item on show at this moment, so the
        // description has to follow the sentence and not keep the text of an earlier one.
        QVERIFY(QAccessible::queryAccessibleInterface(run.get("Text1"))
                    ->text(QAccessible::Description)
                    .contains(run.fields().itemOnShow().hint));

        // The run completes: the status bar says so.
        while (run.program.feedback.texts().count(MsgAccomplished) == 0)
            run.answerRight();
        // The wrong answers of the run stay in the closing text, although every sentence was
        // answered rightly in the end.
        QCOMPARE(progress->text(), QStringLiteral("Run complete. Click Restart to practise again, "
                                                  "2 wrong answers."));
    }
};

// The macro supplies main() with the QApplication that widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestSentenceListWindow)
#include "test_sentence_list_window.moc"
