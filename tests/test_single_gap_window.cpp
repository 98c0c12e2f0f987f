// SPDX-License-Identifier: GPL-3.0-or-later
// The single-gap window on real widgets, through the recording feedback and scripted
// random numbers: opening, whole runs, misses, Solution, Plus, switching exercise, 3&a,
// Close and reopen, and the answer field's conveniences.
#include "exercises/single_gap/window/single_gap_window.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/controls.h"
#include "widgets/globals.h"
#include "widgets/text_helpers.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <random>

using namespace Common;

namespace {

using Common::ExerciseId;

// QString::count returns a qsizetype in Qt 6. The cast to int lets QCOMPARE set the result against
// plain int literals such as 11 or 51 without a type mismatch.
int countOf(const QString& text, const QString& part) {
    return int(text.count(part));
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data first fills the table for
// its namesake. Each test builds its own SingleGapFixture, so window, run fields, recorded
// messages and scripted draws start afresh and the tests do not depend on their order. Inside a
// test the steps do depend on order: Start has to be clicked before an answer counts, and a miss
// changes what the next right answer does.
class TestSingleGapWindow : public QObject {
    Q_OBJECT
  private slots:
    // A row gives object name, caption, rectangle, enabled and visible. The last two differ on
    // purpose: Command4 is {false, true}, shown but disabled, while Label6 is {true, false},
    // enabled but hidden until Char is clicked. Command13 and Command6 have the same rectangle, so
    // one lies over the other. Double blanks inside the captions are part of the expected text.
    void opensWithItsControlsAsDefined_data() {
        addControlRows({
            {"Command1", "&Start", {0, 0, 1095, 495}, true, true},
            {"Command4", "Sol&ution", {1080, 0, 1095, 495}, false, true},
            {"Command3", "Clos&e", {2160, 0, 1095, 495}, true, true},
            {"Label4", "Go to exercise:", {4680, 120, 2055, 375}, true, true},
            {"Command10", "1&a", {6840, 0, 615, 495}, false, true}, // opened for 1a
            {"Command5", "1&b", {7440, 0, 615, 495}, true, true},
            {"Command13", "1&c", {8040, 0, 615, 495}, true, true},
            {"Command6", "3&a", {8040, 0, 615, 495}, true, true},
            {"Command16", "&2", {8640, 0, 615, 495}, true, true},
            {"Command7", "&3", {6840, 480, 615, 495}, true, true},
            {"Command15", "&4", {7440, 480, 615, 495}, true, true},
            {"Command8", "&5", {8040, 480, 615, 495}, true, true},
            {"Command14", "&6", {8640, 480, 615, 495}, true, true},
            {"Label7", "1a.", {120, 600, 375, 375}, true, true},
            {"Label2", "Put in the correct suffixes.", {600, 600, 4095, 375}, true, true},
            {"Text3", "", {240, 1080, 8655, 2535}, true, true},
            {"Label8", "", {2880, 3720, 2655, 375}, true, true},
            {"Label5",
             " If you want to practise with an extended variant  of this exercise, click the "
             "\"Plus\" button:",
             {6120, 3720, 3015, 1095},
             true,
             true},
            {"Label3", "-nál/-nél", {480, 4200, 2175, 495}, true, true},
            {"Text1", "", {2880, 4200, 3015, 495}, true, true},
            {"Command2", "&Next", {3840, 4800, 1215, 495}, false, true},
            {"Command9", "&Plus", {7320, 4800, 735, 495}, true, true},
            {"Command11", "&Char", {120, 5280, 735, 495}, true, true},
            {"Label6",
             " á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  "
             "ű ( \\ )",
             {960, 5400, 8175, 375},
             true,
             false},
        });
    }
    // The window is opened again for each row, so a failing control is reported under its own row
    // and does not keep the remaining rows from being checked.
    void opensWithItsControlsAsDefined() {
        QFETCH(ControlRow, control);
        SingleGapFixture run(ExerciseId::Ex1a);
        verifyControl(run.window, control);
    }

    void opensCentredTopmostWithItsMenusAndLook() {
        SingleGapFixture run(ExerciseId::Ex1a);
        // The title is compared to the last character: two leading blanks, three around the
        // dashes, and two closing dots for 1a where the other exercises have one.
        QCOMPARE(run.window->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke: 1/a.."));
        QVERIFY(run.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The menu item and the window flag must move together. The item starts checked, so the
        // first trigger clears both and the second sets both again, which proves the two
        // directions.
        auto* onTop = run.get<QAction>("mnuOntop");
        QVERIFY(onTop->isChecked());
        QCOMPARE(onTop->text(), QStringLiteral("On&Top"));
        onTop->trigger();
        QVERIFY(!onTop->isChecked());
        QVERIFY(!run.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        onTop->trigger();
        QVERIFY(onTop->isChecked());
        QVERIFY(run.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // The hint's colours are compared through helpers instead of the style text. This
        // adverbial colour is the look of a normally opened exercise; the 3&a route below gives
        // the same label another one.
        QCOMPARE(backColour(run.get("Label3")), LockedAdverbialColour);
        QCOMPARE(foreColour(run.get("Label3")), bgrColour(White));
        QCOMPARE(run.window->defaultButton(), run.get<QPushButton>("Command2"));

        // Tab order of the controls that take the focus.
        const QStringList order{"Command1",  "Text1",     "Command2", "Command3",  "Command4",
                                "Command5",  "Command6",  "Command7", "Command8",  "Command10",
                                "Command9",  "Command11", "Text3",    "Command14", "Command15",
                                "Command13", "Command16"};
        // Labels and inner widgets also sit in Qt's focus chain, so the walk skips names that are
        // not in the list. The step comes before the test, otherwise a widget would find itself at
        // once. The chain is circular and the starting widget is listed, so the loop ends.
        const auto nextNamed = [&order](QWidget* w) {
            do
                w = w->nextInFocusChain();
            while (!order.contains(w->objectName()));
            return w->objectName();
        };
        // 17 names give 16 neighbouring pairs, from Command1 to Text1 up to Command13 to
        // Command16. The bound stops before the last name, so the wrap back to the first one is
        // not compared.
        for (qsizetype i = 0; i + 1 < order.size(); ++i)
            QCOMPARE(nextNamed(run.get(qPrintable(order[i]))), order[i + 1]);
    }

    // The suffix column is appended to the common title start, and ownButton names the button that
    // must be disabled because its exercise is already open.
    void titleAndHintOfEachExercise_data() {
        QTest::addColumn<ExerciseId>("id");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("ownButton");
        QTest::addRow("1a") << ExerciseId::Ex1a << ": 1/a.."
                            << "1a."
                            << "-nál/-nél"
                            << "Command10";
        QTest::addRow("1b") << ExerciseId::Ex1b << ": 1/b."
                            << "1b."
                            << "-hoz/-hez/-höz"
                            << "Command5";
        QTest::addRow("1c") << ExerciseId::Ex1c << ": 1/c."
                            << "1c."
                            << "-tól/-től"
                            << "Command13";
        QTest::addRow("2") << ExerciseId::Ex2 << ": 2."
                           << "2."
                           << "-nak/-nek"
                           << "Command16";
    }
    void titleAndHintOfEachExercise() {
        QFETCH(ExerciseId, id);
        QFETCH(QString, suffix);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(QString, ownButton);
        SingleGapFixture run(id);
        QCOMPARE(run.selected(), id);
        QCOMPARE(run.window->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke") + suffix);
        QCOMPARE(run.text("Label7"), label);
        QCOMPARE(run.text("Label3"), hint);
        // One comparison covers both cases: a button is expected enabled exactly when its name
        // differs from ownButton. For row 2, Command16 must be disabled and the other four
        // enabled. Command6 is in the loop but is no row's own button, so it must be enabled in
        // all four rows.
        for (const char* b : {"Command10", "Command5", "Command13", "Command16", "Command6"})
            QCOMPARE(run.get(b)->isEnabled(), QLatin1String(b) != ownButton);
    }

    void aWholeNormalRunOfExercise2() {
        SingleGapFixture run(ExerciseId::Ex2);
        run.click("Command1");
        // The gap starts with the word itself after one blank, ready for a suffix to be typed on,
        // while the prompt label shows the same word after two blanks. The two comparisons differ
        // by that one character.
        QCOMPARE(run.text("Text1"), QStringLiteral(" orvos"));
        QCOMPARE(run.text("Label8"), QStringLiteral("  orvos"));
        QCOMPARE(run.fields().ItemCount(), 11);
        QVERIFY(!run.get("Command1")->isEnabled());
        QVERIFY(run.get("Command2")->isEnabled());
        QVERIFY(run.get("Command4")->isEnabled());
        // Plus is locked while a run is going and is released again at its end, as checked further
        // down.
        QVERIFY(!run.get("Command9")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), run.get("Text1"));

        // A set drops duplicates, so 11 different prompts after 11 right answers mean that no item
        // was asked twice and none was left out.
        QSet<QString> prompts;
        for (int i = 0; i < 11; ++i) {
            prompts.insert(run.text("Label8"));
            run.answerRight();
        }
        QCOMPARE(prompts.size(), 11);
        // The single message is the closing one. Right answers along the way bring neither a box
        // nor a beep.
        QCOMPARE(run.program.feedback.messages.size(), 1);
        const RecordedMessage& done = run.program.feedback.messages.back();
        QCOMPARE(done.text, MsgAccomplished);
        QCOMPARE(done.icon, MessageIcon::Exclamation);
        QCOMPARE(done.title, run.window->windowTitle());
        QCOMPARE(run.program.feedback.beeps, 0);

        const QString log = run.text("Text3");
        // A finished answer is logged as the word followed by "; ", with an asterisk before the
        // semicolon if it had been missed. Counting separators therefore counts answers, and
        // counting asterisks counts the missed ones.
        QCOMPARE(countOf(log, QStringLiteral("; ")), 11);
        QCOMPARE(countOf(log, QStringLiteral("*")), 0);
        QVERIFY(log.startsWith(QStringLiteral("orvosnak; Péternek; Évának; ")));
        QCOMPARE(run.text("Command1"), QStringLiteral("&Restart"));
        QVERIFY(run.get("Command1")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), run.get("Command1"));
        QVERIFY(!run.get("Command2")->isEnabled());
        QVERIFY(run.get("Command9")->isEnabled());
        QVERIFY(run.get("Command4")->isEnabled());
        // After the last item the expected answer is kept while the done count is already back at
        // 0. Solution stays enabled at this point, so there is still an answer behind it.
        QVERIFY(!run.fields().Expected().isEmpty());
        QCOMPARE(run.fields().DoneCount(), 0);

        // Enter now presses the focused Restart: a fresh run of the same exercise.
        QTest::keyClick(run.get("Command1"), Qt::Key_Return);
        // The log is emptied by the restart and the item count is 11 again, so nothing of the
        // finished run is carried over.
        QCOMPARE(run.text("Text1"), QStringLiteral(" orvos"));
        QCOMPARE(run.text("Text3"), QString());
        QCOMPARE(run.fields().ItemCount(), 11);
    }

    // A miss is remembered until the item is answered right. That right answer is logged with an
    // asterisk, clears the miss and does not count as done, so the item has to be answered once
    // more without a miss.
    void aMissedItemStaysInTheRun() {
        SingleGapFixture run(ExerciseId::Ex1a);
        run.click("Command1");
        QTest::keyClick(run.get("Text1"), Qt::Key_Return); // the gap as drawn: " orvos"
        QCOMPARE(run.program.feedback.beeps, 1);
        QCOMPARE(run.lastMessage(), MsgWrong);
        QCOMPARE(run.program.feedback.messages.back().icon, MessageIcon::Exclamation);
        QCOMPARE(run.text("Text1"), QStringLiteral(" orvos"));
        // An empty gap is a wrong answer too, not an ignored key press. Two misses on the same
        // item still leave Missed at 1: it marks the item and does not add up the attempts.
        run.answer(QString());
        QCOMPARE(run.program.feedback.beeps, 2);
        QCOMPARE(run.fields().Missed(), 1);

        run.answer(QStringLiteral("orvosnál"));
        QCOMPARE(run.text("Text3"), QStringLiteral("orvosnál*; "));
        QCOMPARE(run.fields().DoneCount(), 0);
        QCOMPARE(run.fields().Missed(), 0);
        // Still in the run: the scripted draw takes it again at once, and now it counts.
        QCOMPARE(run.text("Label8"), QStringLiteral("  orvos"));
        run.answer(QStringLiteral("orvosnál"));
        QCOMPARE(run.text("Text3"), QStringLiteral("orvosnál*; orvosnál; "));
        QCOMPARE(run.fields().DoneCount(), 1);
        QCOMPARE(run.text("Label8"), QStringLiteral("  lépcső"));
    }

    // "Orvosnál" fails on its capital and "orvosnal" on its missing accent, while blanks on both
    // sides do no harm. The accepted answer carries an asterisk because of the two misses before
    // it.
    void onlyBlanksAroundTheAnswerAreForgiven() {
        SingleGapFixture run(ExerciseId::Ex1a);
        run.click("Command1");
        run.answer(QStringLiteral("Orvosnál"));
        QCOMPARE(run.lastMessage(), MsgWrong);
        run.answer(QStringLiteral("orvosnal"));
        QCOMPARE(run.program.feedback.beeps, 2);
        run.answer(QStringLiteral("   orvosnál  "));
        QCOMPARE(run.text("Text3"), QStringLiteral("orvosnál*; "));
    }

    void typedKeysBecomeTheLettersOfTheAnswer() {
        SingleGapFixture run(ExerciseId::Ex1a);
        run.click("Command1");
        auto* gap = run.get<TextBox>("Text1");
        // " orvos" is one blank and five letters, so position 6 is the end of the text and the
        // learner can type the suffix straight away.
        QCOMPARE(gap->textCursor().position(), 6);
        // The apostrophe key stands for á, so the keys n, ', l become "nál" and complete the word.
        QTest::keyClicks(gap, QStringLiteral("n'l"));
        QCOMPARE(run.text("Text1"), QStringLiteral(" orvosnál"));

        // A character typed in the middle goes there, then the caret jumps to the end.
        QTextCursor c = gap->textCursor();
        // textCursor() returns a copy, so moving it has no effect until setTextCursor() hands it
        // back. Position 1 lies just after the leading blank, and = stands for ó, which gives "
        // óorvosnál". Without the jump the caret would stay at 2; it is expected at 10.
        c.setPosition(1);
        gap->setTextCursor(c);
        QTest::keyClick(gap, '=');
        QCOMPARE(run.text("Text1"), QStringLiteral(" óorvosnál"));
        QCOMPARE(gap->textCursor().position(), int(run.text("Text1").size()));

        // The log is not an answer field: nothing is typed or mapped there.
        QTest::keyClicks(run.get("Text3"), QStringLiteral("';"));
        QCOMPARE(run.text("Text3"), QString());

        // Moving the focus into the gap puts the caret at the end, nothing selected.
        c.setPosition(0);
        // Three characters are selected first, and the focus is moved to another control and back.
        // Without a selection and a caret away from the end, the checks below would pass even if
        // gaining the focus did nothing.
        c.setPosition(3, QTextCursor::KeepAnchor);
        gap->setTextCursor(c);
        run.get("Command3")->setFocus();
        gap->setFocus(Qt::TabFocusReason);
        QCOMPARE(gap->textCursor().position(), int(run.text("Text1").size()));
        QVERIFY(!gap->textCursor().hasSelection());
    }

    // Looking up the solution is no miss: Missed stays 0, so the answer that follows is logged
    // without an asterisk and counts as done the first time.
    void solutionDoesNotMarkAMiss() {
        SingleGapFixture run(ExerciseId::Ex1b);
        run.click("Command1");
        run.click("Command4");
        QCOMPARE(run.lastMessage(), QStringLiteral("The correct solution is: tanárnőhöz"));
        QCOMPARE(run.program.feedback.messages.back().icon, MessageIcon::Exclamation);
        QCOMPARE(run.program.feedback.messages.back().title, run.window->windowTitle());
        QCOMPARE(run.fields().Missed(), 0);
        run.answer(QStringLiteral("tanárnőhöz"));
        QCOMPARE(run.text("Text3"), QStringLiteral("tanárnőhöz; "));
        QCOMPARE(run.fields().DoneCount(), 1);
    }

    void plusDrawsFromTheWholeBank() {
        SingleGapFixture run(ExerciseId::Ex1b);
        // Plus is only a preparation. It sets the mode and hides the hint, its explanation and
        // itself, then moves the focus to Start; the items are drawn when Start is clicked.
        run.click("Command9");
        QVERIFY(run.get("Label3")->isHidden());
        QVERIFY(run.get("Label5")->isHidden());
        QVERIFY(run.get("Command9")->isHidden());
        QCOMPARE(QApplication::focusWidget(), run.get("Command1"));
        QCOMPARE(run.fields().PlusMode(), 1);

        // A draw just under 1 must give the last item and not run past the end: 0.9999 of 51 is
        // about 50.99, which is cut to index 50.
        run.program.random.fallback = 0.9999;
        run.click("Command1");
        QCOMPARE(run.fields().ItemCount(), 51);
        QCOMPARE(run.fields().CurrentItem(), 50);
        QVERIFY(run.get("Label3")->isVisible());
        QVERIFY(run.get("Command9")->isHidden());

        // A Plus run asks a repeated pair twice, and both count.
        run.program.random.fallback = 0.0;
        // The draws are back at 0.0, but the first item is still the one drawn at 0.9999. The loop
        // counts the prompt before answering it, so that item is included and the 51 rounds cover
        // the whole run.
        int tukor = 0;
        for (int i = 0; i < 51; ++i) {
            tukor += run.text("Label8") == QStringLiteral("  tükör") ? 1 : 0;
            run.answerRight();
        }
        QCOMPARE(tukor, 2);
        QCOMPARE(run.lastMessage(), MsgAccomplished);
        QCOMPARE(countOf(run.text("Text3"), QStringLiteral("; ")), 51);
        QVERIFY(run.get("Command9")->isHidden());

        // Restart after a Plus run runs the Plus variant again.
        run.click("Command1");
        // 51 items, not the 16 of the normal 1b run, show that the restart kept the Plus mode.
        QCOMPARE(run.fields().ItemCount(), 51);
    }

    // A switch during a run ends it: the new exercise waits for Start, and nothing of the
    // old item can be answered or shown.
    void switchingExerciseDuringARun_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ExerciseId>("runs");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("items");
        // The columns are the button clicked, the exercise that is then selected, the label shown
        // before Start, the first prompt and the size of the new run.
        QTest::addRow("1b") << "Command5" << ExerciseId::Ex1b << "1b."
                            << "  tanárnő" << 16;
        // 3&a selects exercise 1c but shows the label "3." until Start, so the expected id and
        // label do not match here.
        QTest::addRow("3a") << "Command6" << ExerciseId::Ex1c << "3."
                            << "  szálloda" << 14;
    }
    void switchingExerciseDuringARun() {
        QFETCH(QString, button);
        QFETCH(ExerciseId, runs);
        QFETCH(QString, label);
        QFETCH(QString, first);
        QFETCH(int, items);
        SingleGapFixture run(ExerciseId::Ex1a);
        run.click("Command1");
        run.answerRight();
        // The expected answer of the old run is saved before the switch. It is typed again
        // afterwards, when it would be accepted if the old item were still alive.
        const QString pending = run.fields().Expected();
        run.answer(QStringLiteral("x")); // a miss of the old run
        // Beeps and messages of the old run are already recorded, so the totals are noted here and
        // later compared for no change instead of with 0.
        const int beeps = run.program.feedback.beeps;
        const qsizetype messages = run.program.feedback.messages.size();
        run.click(qPrintable(button));
        QCOMPARE(run.selected(), runs);
        QCOMPARE(run.text("Text3"), QString());
        QCOMPARE(run.text("Text1"), QString());
        QCOMPARE(run.text("Label8"), QString());
        QCOMPARE(run.text("Label7"), label);
        QCOMPARE(run.text("Command1"), QStringLiteral("&Start"));
        QVERIFY(run.get("Command1")->isEnabled());
        QVERIFY(!run.get("Command2")->isEnabled());
        QVERIFY(!run.get("Command4")->isEnabled());
        QVERIFY(!run.get(qPrintable(button))->isEnabled());
        QVERIFY(run.get("Command10")->isEnabled());
        QVERIFY(run.get("Command9")->isVisible());
        QVERIFY(!run.get("Command9")->isEnabled()); // as the started run left it
        QCOMPARE(run.fields().PlusMode(), 0);
        QCOMPARE(run.progress(), QStringLiteral("Click Start to begin."));

        // Enter in the gap does nothing until Start, whatever it holds.
        for (const QString& typed : {pending, QStringLiteral("x"), QString()})
            run.answer(typed);
        // The old right answer, a wrong one and an empty one were all entered. Unchanged totals
        // and an empty log show that the gap neither judges nor logs anything before Start.
        QCOMPARE(run.program.feedback.beeps, beeps);
        QCOMPARE(run.program.feedback.messages.size(), messages);
        QCOMPARE(run.text("Text3"), QString());
        QCOMPARE(run.text("Command1"), QStringLiteral("&Start"));

        // Start runs the new exercise from its whole bank; the old miss does not follow.
        run.click("Command1");
        QCOMPARE(run.text("Label8"), first);
        QCOMPARE(run.fields().ItemCount(), items);
        QCOMPARE(run.progress(), QStringLiteral("0 of %1 done").arg(items));
        // The old run was left with a miss pending. If that mark survived the switch, this first
        // right answer would get an asterisk and the progress would stay at 0 done.
        run.answerRight();
        QVERIFY(!run.text("Text3").contains(u'*'));
        QCOMPARE(run.progress(), QStringLiteral("1 of %1 done").arg(items));
    }

    // The switch has to bring title, hint and disabled button along together, already before
    // Start, so that the heading does not describe the exercise that was left.
    void theSwitchedHeadingOfExercise1b() {
        SingleGapFixture run(ExerciseId::Ex1a);
        run.click("Command1");
        run.click("Command5");
        QVERIFY(run.window->windowTitle().endsWith(QStringLiteral(": 1/b.")));
        QCOMPARE(run.text("Label3"), QStringLiteral("-hoz/-hez/-höz"));
        QVERIFY(run.get("Label3")->isVisible());
        QCOMPARE(backColour(run.get("Label3")), LockedAdverbialColour);
        QVERIFY(!run.get("Command5")->isEnabled());
    }

    // The figures count what the learner did, and the box of the last answer stands over
    // the run with that answer counted.
    void theStatusCountsTheRun() {
        SingleGapFixture run(ExerciseId::Ex2);
        run.click("Command1");
        QCOMPARE(run.progress(), QStringLiteral("0 of 11 done"));
        run.answer(QStringLiteral("x"));
        QCOMPARE(run.progress(), QStringLiteral("0 of 11 done, 1 to repeat, 1 wrong answer"));
        // The right answer after a miss changes no figure: the item is still to be repeated. Its
        // clean answer afterwards removes "1 to repeat" and raises the done count, while the wrong
        // answer stays on record until the restart.
        run.answerRight();
        QCOMPARE(run.text("Text3"), QStringLiteral("orvosnak*; "));
        QCOMPARE(run.progress(), QStringLiteral("0 of 11 done, 1 to repeat, 1 wrong answer"));
        run.answerRight(); // drawn again at once, and right at once
        QCOMPARE(run.progress(), QStringLiteral("1 of 11 done, 1 wrong answer"));
        QString shownWithTheBox;
        // The callback reads the progress line at the moment the closing message is raised.
        // Reading it after the loop would be too late, because by then it says that the run is
        // complete.
        run.program.feedback.onMessage = [&](const RecordedMessage& m) {
            if (m.text == MsgAccomplished) shownWithTheBox = run.progress();
        };
        // One item is already done, so counting starts at 1 and ten more right answers finish the
        // 11.
        for (int i = 1; i < 11; ++i)
            run.answerRight();
        QCOMPARE(shownWithTheBox, QStringLiteral("11 of 11 done, 1 wrong answer"));
        QCOMPARE(run.progress(),
                 QStringLiteral("Run complete. Click Restart to practise again, 1 wrong answer."));
        run.click("Command1");
        QCOMPARE(run.progress(), QStringLiteral("0 of 11 done"));
    }

    // The learner's earlier misses open each run, when the practice is remembered.
    void missedItemsComeBackFirst() {
        // A remembered miss is written as the exercise, a colon and the right answer. The plain 1a
        // run does not hold posta, so three remembered misses give "2 from last time", and the two
        // come in the order of the list before the scripted draws take over.
        SingleGapFixture run(ExerciseId::Ex1a);
        run.program.practice.back = {"1a:mérnöknél", "1a:postánál", "1a:lépcsőnél"};
        run.click("Command1");
        QCOMPARE(run.text("Label8"), QStringLiteral("  mérnök"));
        QCOMPARE(run.progress(), QStringLiteral("0 of 16 done, 2 from last time"));
        run.answerRight();
        QCOMPARE(run.text("Label8"), QStringLiteral("  lépcső"));
        QCOMPARE(run.progress(), QStringLiteral("1 of 16 done, 1 from last time"));
        run.answerRight();
        QCOMPARE(run.text("Label8"), QStringLiteral("  orvos"));
        QCOMPARE(run.progress(), QStringLiteral("2 of 16 done"));
        QCOMPARE(run.text("Text3"), QStringLiteral("mérnöknél; lépcsőnél; "));

        // The normal run is answered to its end first, because Plus is disabled while a run is
        // going.
        while (run.fields().state() == RunState::Going)
            run.answerRight();

        // The Plus run holds posta too.
        run.click("Command9");
        run.click("Command1");
        // The Plus run of 1a has 43 items and includes posta, so now all three misses count. The
        // order is again that of the list, with posta second after mérnök.
        QCOMPARE(run.progress(), QStringLiteral("0 of 43 done, 3 from last time"));
        run.answerRight();
        QCOMPARE(run.text("Label8"), QStringLiteral("  posta"));

        // Not remembered, or no history: the designed run.
        run.program.practice.back << "1b:tükörhöz";
        // The list now holds a miss for 1b too, so it is the switched-off option that makes this
        // run open with tanárnő.
        run.program.registry->options.rememberPractice = false;
        run.click("Command5");
        run.click("Command1");
        QCOMPARE(run.text("Label8"), QStringLiteral("  tanárnő"));
        QCOMPARE(run.progress(), QStringLiteral("0 of 16 done"));
        // Remembering is switched on again so that the null history alone is tested: Start has to
        // work without it and give the usual opening.
        run.program.registry->options.rememberPractice = true;
        run.program.registry->practice = nullptr;
        run.click("Command13");
        run.click("Command1");
        QCOMPARE(run.text("Label8"), QStringLiteral("  szálloda"));
        QCOMPARE(run.progress(), QStringLiteral("0 of 14 done"));
    }

    // 3&a borrows exercise 1c in two steps. The click selects it, sets the label "3." and hides
    // the hint, but leaves the window title of exercise 2. Start then puts in the label and hint
    // of 1c and shows the hint in the object colour.
    void threeAPreparesExercise1cUnderItsOwnLabel() {
        SingleGapFixture run(ExerciseId::Ex2);
        const QString title = run.window->windowTitle();
        run.click("Command6");
        QCOMPARE(run.selected(), ExerciseId::Ex1c);
        QCOMPARE(run.window->windowTitle(), title);
        QCOMPARE(run.text("Label7"), QStringLiteral("3."));
        QVERIFY(run.get("Label3")->isHidden());
        // The hidden hint already holds a text of its own. Start has to replace it before showing
        // it, or the wrong suffixes would appear over the items of 1c.
        QCOMPARE(run.text("Label3"), QStringLiteral("-t/-ot/-at/-et/-öt"));
        for (const char* b : {"Command10", "Command5", "Command13", "Command16"})
            QVERIFY(run.get(b)->isEnabled());
        QVERIFY(!run.get("Command6")->isEnabled());

        run.click("Command1");
        QCOMPARE(run.text("Label7"), QStringLiteral("1c."));
        QCOMPARE(run.text("Label3"), QStringLiteral("-tól/-től"));
        QVERIFY(run.get("Label3")->isVisible());
        QCOMPARE(backColour(run.get("Label3")), LockedObjectColour);
        QCOMPARE(run.text("Label8"), QStringLiteral("  szálloda"));
        QCOMPARE(run.fields().ItemCount(), 14);

        // An exercise button restyles the hint; 3&a stays disabled while the window is open.
        run.click("Command13");
        QCOMPARE(backColour(run.get("Label3")), LockedAdverbialColour);
        QVERIFY(!run.get("Command6")->isEnabled());
    }

    // The run fields outlive the window, whereas its controls are built anew. After reopening, the
    // two can therefore disagree: Plus is visible and Start has its first caption although the
    // Plus mode is still 1.
    void closingKeepsTheFieldsButNotTheControls() {
        SingleGapFixture run(ExerciseId::Ex1a);
        run.click("Command9");
        run.click("Command1");
        QTest::keyClick(run.get("Text1"), Qt::Key_Return); // a miss left pending
        run.click("Command3");
        QVERIFY(!run.program.registry->loaded(Windows::Ex07d1));
        QVERIFY(run.program.registry->loaded(Windows::Alap));

        run.open(ExerciseId::Ex1a);
        QVERIFY(run.window);
        QVERIFY(run.get("Command9")->isVisible());
        QVERIFY(run.get("Label5")->isVisible());
        QCOMPARE(run.text("Command1"), QStringLiteral("&Start"));
        QVERIFY(!run.get("Command2")->isEnabled());
        QCOMPARE(run.fields().PlusMode(), 1);

        run.click("Command1");
        // Plus was not clicked again, yet Start gives 43 items, because the kept mode decides the
        // size of the run and not the state of the button.
        QCOMPARE(run.fields().ItemCount(), 43);
        run.answerRight();
        // The miss made before closing is still pending, so the first right answer after reopening
        // gets the asterisk and is not counted.
        QCOMPARE(run.text("Text3"), QStringLiteral("orvosnál*; "));
        QCOMPARE(run.fields().DoneCount(), 0);
    }

    void charShowsTheLegendAndHelpExplains() {
        SingleGapFixture run(ExerciseId::Ex1c);
        auto* legend = run.get("Label6");
        run.click("Command11");
        QVERIFY(legend->isVisible());
        QCOMPARE(QApplication::focusWidget(), run.get("Text1"));
        // The focus is taken away from the gap before the second click on Char, which hides the
        // legend again.
        run.get("Command1")->setFocus();
        run.click("Command11");
        QVERIFY(legend->isHidden());

        run.get<QAction>("mnuHow")->trigger();
        // This is a reference into the list of recorded messages. Its text is copied before
        // further messages are recorded, since a growing list may move its elements.
        const RecordedMessage& how = run.program.feedback.messages.back();
        QCOMPARE(how.icon, MessageIcon::Information);
        QCOMPARE(how.title, run.window->windowTitle());
        QCOMPARE(how.text,
                 QStringLiteral("Click the \"Start\" button and put your solution in the gap. "
                                "Then press the \"Enter\" key. Go on.\r\n\r\nIf you want to see "
                                "how to type the special Hungarian characters (á, é etc.) on an "
                                "English keyboard, click the \"Char\" button. If you want that "
                                "information to desappear, click again."));

        // Enter on a menu item chooses the item, not the default button.
        const QString howText = how.text;
        // A run has to be going here so that the default button Next is enabled. If Enter reached
        // it instead of the menu, the unfinished gap would be judged wrong and the beep count
        // below would no longer be 0.
        run.click("Command1");
        auto* help = run.get<QMenu>("mnuHelp");
        // popup() returns at once, unlike exec(), so the test can go on to choose an item. It
        // waits until the menu is really on screen before sending the key, and the result is
        // polled because the action may fire a little later.
        help->popup(run.window->mapToGlobal(QPoint(40, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->setActiveAction(run.get<QAction>("mnuHow"));
        const qsizetype before = run.program.feedback.messages.size();
        QTest::keyClick(help, Qt::Key_Return);
        QTRY_COMPARE(run.program.feedback.messages.size(), before + 1);
        QCOMPARE(run.lastMessage(), howText);
        QCOMPARE(run.program.feedback.beeps, 0);

        run.get<QAction>("mnuAbout")->trigger();
        FormWindow* about = run.program.registry->loaded(Windows::Sobre);
        QVERIFY(about && about->isVisible());
        QVERIFY(about->findChild<QWidget*>(QStringLiteral("Command1"))->isVisible());
        QVERIFY(run.program.registry->loaded(Windows::Ex07d1));
    }

    // Random clicks and answers are mixed for 3000 steps, and after each step the controls are
    // compared with the run behind them. The fixed seed makes a failing sequence repeat exactly.
    void survivesAnySequenceOfClicksAndAnswers() {
        SingleGapFixture run(ExerciseId::Ex1a);
        std::mt19937 rng(7);
        const char* const buttons[] = {"Command1",  "Command2",  "Command4",  "Command9",
                                       "Command10", "Command5",  "Command13", "Command6",
                                       "Command16", "Command11", "Command3"};
        for (int step = 0; step < 3000; ++step) {
            // Command3 is among the buttons, so the window may have been closed in the step
            // before. It is then reopened for one of four exercises, with the exercise ids taken
            // as 0 to 3.
            if (!run.program.registry->loaded(Windows::Ex07d1)) {
                run.open(ExerciseId(rng() % 4));
                QVERIFY(run.window);
            }
            // The draw lies between 0.000 and 0.999 and so stays below 1, the upper end that an
            // index calculation could not take.
            run.program.random.fallback = double(rng() % 1000) / 1000.0;
            switch (rng() % 3) {
            case 0:
                run.answerRight();
                break;
            case 1:
                run.answer(QStringLiteral("x"));
                break;
            default:
                // Disabled or hidden buttons are passed over, as a user could not click them.
                // Pending deletions are carried out afterwards, so a window closed by this click
                // is gone before it is looked up again.
                if (auto* b = run.get<QPushButton>(buttons[rng() % std::size(buttons)]);
                    b->isEnabled() && b->isVisible())
                    b->click();
                ProgramFixture::flushDeletes();
            }
            // After a close there are no controls left to compare, so the checks are skipped until
            // the next step reopens the window.
            if (!run.program.registry->loaded(Windows::Ex07d1)) continue;
            const Ex07d1::Fields& f = run.fields();
            QVERIFY(f.DoneCount() <= f.ItemCount());
            const QString shown = run.text("Label8");
            // An empty prompt label is allowed, for example after a switch and before Start. When
            // it shows something, that has to be the current item, with the two leading blanks.
            if (!shown.isEmpty() && f.ItemCount() > 0)
                QCOMPARE(shown, QStringLiteral("  ") + f.prompt());
            // Nothing of the window's controls is ahead of or behind its run.
            QCOMPARE(run.get("Command2")->isEnabled(), f.state() == RunState::Going);
            QCOMPARE(run.get("Command1")->isEnabled(), f.state() != RunState::Going);
        }
    }

    void closeReturnsToTheMenuWithEndFocused() {
        SingleGapFixture run(ExerciseId::Ex1b);
        run.click("Command3");
        FormWindow* menu = run.program.registry->loaded(Windows::Alap);
        QVERIFY(menu);
        QCOMPARE(menu->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke"));
        // The application has a focus widget only while one of its windows is active, so the test
        // waits for the menu window before asking for it.
        QVERIFY(QTest::qWaitForWindowActive(menu));
        QCOMPARE(QApplication::focusWidget(),
                 menu->findChild<QWidget*>(QStringLiteral("Command1")));
    }

    // The aids beside the design: progress and hints, the legend's letters, identical-
    // looking input, screen-reader names; and the covered 3&a is a Tab stop between 1&b
    // and &3, as its place in the tab order says.
    void learnerAids() {
        SingleGapFixture run(ExerciseId::Ex1a);
        QCOMPARE(run.progress(), QStringLiteral("Click Start to begin."));
        run.click("Command1");
        QCOMPARE(run.fields().Expected(), QStringLiteral("orvosnál"));
        // The answer differs from the right one only in its accent, which brings the hint about
        // accents instead of leaving the learner with a bare miss.
        run.answer(QStringLiteral(" orvosnal"));
        QCOMPARE(run.window->hintText(),
                 QStringLiteral("Check the accents: á, é, í, ó, ö, ő, ú, ü, ű."));
        // Here á is sent as a plain a followed by the combining acute accent U+0301. It looks the
        // same as the single letter and must be accepted; the asterisk comes from the miss before
        // it.
        run.answer(QString::fromUtf8(" orvosna\u0301l"));
        QCOMPARE(run.text("Text3"), QStringLiteral("orvosnál*; "));
        // The same item drawn again at once: the hint was about the answer now accepted,
        // whose meaning takes its place.
        QCOMPARE(run.text("Label8"), QStringLiteral("  orvos"));
        QCOMPARE(run.window->hintText(), QStringLiteral("orvosnál — at the doctor's"));

        run.click("Command11");
        auto* legend = run.get<QLabel>("Label6");
        QCOMPARE(QApplication::focusWidget(), run.get("Text1"));
        const QFontMetrics m(legend->font());
        const QString text = legend->text();
        const QRect room = legend->contentsRect();
        // The place of é is worked out as for centred text: half of the free width, then the width
        // of the text before the letter, then two pixels to land inside it. A changed alignment of
        // the legend would make the click hit another letter.
        const int left = room.left() + (room.width() - m.horizontalAdvance(text)) / 2;
        const QPoint at(left + m.horizontalAdvance(text.left(text.indexOf(u'é'))) + 2,
                        room.top() + m.height() / 2);
        const QString before = run.text("Text1");
        // Shift with the click gives the capital, and the focus has to be back in the gap so that
        // typing can go on.
        QTest::mouseClick(legend, Qt::LeftButton, Qt::ShiftModifier, at);
        QCOMPARE(run.text("Text1"), before + QStringLiteral("É"));
        QCOMPARE(QApplication::focusWidget(), run.get("Text1"));

        QCOMPARE(QAccessible::queryAccessibleInterface(run.get("Text1"))->text(QAccessible::Name),
                 QStringLiteral("Answer"));
        QVERIFY(QAccessible::queryAccessibleInterface(run.get("Text1"))
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("-nál/-nél")));
        // An empty accessible name would leave a screen reader with nothing to say for the
        // control. The object name is passed as the failure text because the loop would otherwise
        // hide which one failed.
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command9",
                                 "Command11", "Command16", "Text3"})
            QVERIFY2(!QAccessible::queryAccessibleInterface(run.get(name))
                          ->text(QAccessible::Name)
                          .isEmpty(),
                     name);
        run.get("Command5")->setFocus(Qt::TabFocusReason);
        // The key goes to whichever widget has the focus now, so the second Tab starts from
        // Command6 where the first one landed.
        for (const char* next : {"Command6", "Command7"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), run.get(next));
        }
    }
};

// The macro supplies main() with the application object and runs the slots. Because the class with
// Q_OBJECT is defined in a .cpp file, the generated .moc has to be included after it, or its
// meta-object code would be missing at link time.
QTEST_MAIN(TestSingleGapWindow)
#include "test_single_gap_window.moc"
