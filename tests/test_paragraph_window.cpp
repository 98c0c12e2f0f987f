// SPDX-License-Identifier: GPL-3.0-or-later
// The paragraph window on real widgets, through the recording feedback: its controls and
// opening state, whole runs in any order, the step round the end of the text, the persons
// at Start and Restart, blanks, close and reopen, Go-to, and any sequence of clicks and
// answers.
#include "exercises/paragraph/window/paragraph_window.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/controls.h"
#include "widgets/globals.h"
#include "widgets/text_helpers.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

using namespace Common;

namespace {

// Gaps are numbered 0 to 21. The literals 21 and "0 of 22" further down rest on the same number,
// so they change together with it.
constexpr int Gaps = 22;

// Subjects, base words and opening texts are read from the lesson itself, so an expected value
// taken from here follows a change in the lesson, while the words spelled out in the tests do not.
const GapText::Text& paragraph() {
    return bundledLesson().paragraph;
}

} // namespace

// Drives the window the way a learner does, with clicks and typed answers, and then compares two
// sides: what the widgets show, and what the run object counts. Each test builds its own
// ParagraphFixture, so no choice, locked gap or recorded message passes from one test to the next,
// and the class itself holds no state.
class TestParagraphWindow : public QObject {
    Q_OBJECT
  private slots:
    // Of the two flags that end a row, the first is false for Command2, Command4 and Command14
    // alone; Command2 and Command4 are the ones that Start makes usable in aWholeRunInAnyOrder.
    // The boxes are a sample of both arrays that includes their last members: Text1_21 is gap 21
    // and Text2_17 the last of the 18 fixed boxes.
    void opensWithItsControlsAsDefined_data() {
        addControlRows({
            {"Command1", "&Start", {0, 0, 1095, 495}, true, true},
            {"Command4", "Sol&ution", {1080, 0, 1095, 495}, false, true},
            {"Command3", "Clos&e", {2160, 0, 1095, 495}, true, true},
            {"Label4", "Go to exercise:", {4440, 120, 2055, 375}, true, true},
            {"Command5", "1&a", {6840, 0, 615, 495}, true, true},
            {"Command6", "1&b", {7440, 0, 615, 495}, true, true},
            {"Command7", "1&c", {8040, 0, 615, 495}, true, true},
            {"Command8", "&2", {8640, 0, 615, 495}, true, true},
            {"Command11", "&3", {6840, 480, 615, 495}, true, true},
            {"Command12", "&4", {7440, 480, 615, 495}, true, true},
            {"Command13", "&5", {8040, 480, 615, 495}, true, true},
            {"Command14", "&6", {8640, 480, 615, 495}, false, true},
            {"Anna", "Anna", {5160, 600, 1455, 420}, true, true},
            {"Label2_0",
             "6.  Put in the missing words and suffixes.",
             {120, 720, 5055, 375},
             true,
             true},
            {"Text2_0", "Délután öt óra", {120, 1200, 1815, 435}, true, true},
            {"Text1_0", "", {1920, 1200, 855, 435}, true, true},
            {"Text2_1", ". Anna", {2760, 1200, 1095, 435}, true, true},
            {"Text1_1", "belép", {3840, 1200, 1335, 435}, true, true},
            {"Text1_3", "a fürdőszoba", {6840, 1200, 2295, 435}, true, true},
            {"Text2_6", ".", {8760, 1800, 270, 435}, true, true},
            {"Text1_9", "tea", {2880, 2400, 1935, 435}, true, true},
            {"Text2_12", ",", {8640, 3000, 375, 435}, true, true},
            {"Text1_18", "az íróasztal", {1560, 3600, 2055, 435}, true, true},
            {"Text2_15", ", és", {7920, 3600, 1095, 435}, true, true},
            {"Text1_21", "megy", {1200, 4200, 1335, 435}, true, true},
            {"Text2_17", "moziba.", {2520, 4200, 1215, 435}, true, true},
            {"Command2", "&Next", {4080, 4800, 1095, 495}, false, true},
            {"Command10", "&Char", {240, 4920, 735, 495}, true, true},
            {"Label3",
             " á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  "
             "ű ( \\ )",
             {240, 5400, 8895, 375},
             true,
             false},
        });
    }
    // Runs once for each row with a newly opened window, so a row describes the opening state and
    // not what an earlier row left behind.
    void opensWithItsControlsAsDefined() {
        QFETCH(ControlRow, control);
        ParagraphFixture s;
        verifyControl(s.window, control);
    }

    void opensWithGap0FocusedAndEmpty() {
        ParagraphFixture s;
        QCOMPARE(s.window->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke: 6."));
        QVERIFY(s.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(s.get<QAction>("mnuOntop")->isChecked());
        QCOMPARE(QApplication::focusWidget(), s.gap(0));
        QCOMPARE(s.gap(0)->text(), QString());
        QCOMPARE(s.run().CurrentItem(), 0);
        QCOMPARE(s.run().ItemCount(), Gaps);
        // Next is the default button from the beginning, although its row above has it disabled
        // until Start.
        QCOMPARE(s.get("Command2"), s.window->defaultButton());
        QCOMPARE(backColour(s.get("Anna")), bgrColour(0x00C000));
        QCOMPARE(foreColour(s.get("Label4")), bgrColour(White));

        // Gaps 0, 2 and 6 stand for the three colour groups, one gap for each.
        QCOMPARE(backColour(s.gap(0)), OpenPredicateColour);
        QCOMPARE(backColour(s.gap(2)), OpenAdverbialColour);
        QCOMPARE(backColour(s.gap(6)), OpenObjectColour);
        QCOMPARE(s.gap(0)->font().family(), QStringLiteral("MS Serif"));
        // The fixed boxes are ordinary text boxes.
        for (int box = 0; box < 18; ++box) {
            auto* fixed = s.get<GapBox>(arrayName("Text2", box));
            QVERIFY(!isLocked(fixed));
            QVERIFY(fixed->hasFrame());
            // Four fixed boxes, 2, 4, 6 and 12, are aligned left and the other fourteen centred.
            // The mask drops the vertical part of the alignment, which would otherwise make the
            // comparison fail.
            const bool left = box == 2 || box == 4 || box == 6 || box == 12;
            QCOMPARE(int(fixed->alignment() & Qt::AlignHorizontal_Mask),
                     int(left ? Qt::AlignLeft : Qt::AlignHCenter));
            // The size is fractional, so it has to be read with pointSizeF(); pointSize() gives
            // whole points only.
            QCOMPARE(fixed->font().pointSizeF(), 13.5);
        }
        QCOMPARE(backColour(s.get("Text2_14")), bgrColour(White));

        // Typed into a fixed box, a text stays there, unmapped, and counts for nothing.
        QTest::mouseClick(s.get("Text2_5"), Qt::LeftButton);
        // Moves the cursor behind ", aztán", so that the two keys are appended. After the click
        // alone their place would depend on where the mouse hit the text.
        QTest::keyClick(s.get("Text2_5"), Qt::Key_End);
        QTest::keyClicks(s.get("Text2_5"), QStringLiteral("';"));
        QCOMPARE(s.text("Text2_5"), QStringLiteral(", aztán';"));
        // The focus is now in a fixed box, yet the current gap is still gap 0: only entering a gap
        // changes it, as the click on gap 5 below does.
        QCOMPARE(s.run().CurrentItem(), 0);
        // A gap maps the keys.
        QTest::mouseClick(s.gap(5), Qt::LeftButton);
        QCOMPARE(s.run().CurrentItem(), 5);
        // The beginning is set directly, so only what follows goes through the key mapping. Each 0
        // becomes ö, as the Label3 row lists it: "át" and "0lt0z0m" give "átöltözöm".
        s.gap(5)->setText(QStringLiteral("át"));
        QTest::keyClicks(s.gap(5), QStringLiteral("0lt0z0m"));
        QCOMPARE(s.gap(5)->text(), QStringLiteral("átöltözöm"));
    }

    // Answers the gaps in a shuffled order and after each one works out independently where the
    // step must land. What is checked on the way is the lock, its colour, the count, the silence
    // until the last gap and the disabled selector.
    void aWholeRunInAnyOrder() {
        ParagraphFixture s;
        s.click("Command1");
        auto* selector = s.get<QComboBox>("Anna");
        QVERIFY(!selector->isEnabled());
        QVERIFY(s.get("Command2")->isEnabled());
        QVERIFY(s.get("Command4")->isEnabled());
        QCOMPARE(s.window->findChild<QLabel*>(QStringLiteral("progress"))->text(),
                 QStringLiteral("0 of 22 gaps done"));
        QCOMPARE(s.text("Text2_1"), QStringLiteral(". Anna"));
        QCOMPARE(s.gap(1)->text(), QStringLiteral("belép"));

        std::vector<int> order(Gaps);
        std::iota(order.begin(), order.end(), 0);
        // The seed is fixed, but the order that std::shuffle makes of it may differ between
        // standard libraries. The checks below must therefore hold for any order and not lean on a
        // particular one.
        std::shuffle(order.begin(), order.end(), std::mt19937(5));
        for (int k = 0; k < Gaps; ++k) {
            const int i = order[std::size_t(k)];
            s.answerRight(i);
            QVERIFY(isLocked(s.gap(i)));
            QCOMPARE(backColour(s.gap(i)), s.lockedColourOf(i));
            QCOMPARE(s.run().DoneCount(), k + 1);
            // After the last gap no open one is left, so the search below would never end. The
            // closing message has also been given by then, which the next check would refuse.
            if (k + 1 == Gaps) break;
            QVERIFY(s.messages().isEmpty());
            QVERIFY(!selector->isEnabled());
            // The expected step is the first open gap after i, going round at the end: after gap
            // 21 the search begins at 22 % 22 = 0, and if gap 0 is locked it goes on to 1.
            int next = (i + 1) % Gaps;
            while (isLocked(s.gap(next)))
                next = (next + 1) % Gaps;
            QCOMPARE(QApplication::focusWidget(), s.gap(next));
            QCOMPARE(s.run().CurrentItem(), next);
        }
        QCOMPARE(s.messages(), QStringList{MsgAccomplished});
        QCOMPARE(s.window->findChild<QLabel*>(QStringLiteral("progress"))->text(),
                 QStringLiteral("Run complete. Click Restart to practise again."));
        QCOMPARE(s.program.feedback.messages.back().title, s.window->windowTitle());
        QCOMPARE(s.program.feedback.messages.back().icon, MessageIcon::Exclamation);
        QCOMPARE(s.text("Command1"), QStringLiteral("&Restart"));
        QVERIFY(!s.get("Command2")->isEnabled());
        QVERIFY(!s.get("Command4")->isEnabled());
        QVERIFY(selector->isEnabled());
        QCOMPARE(s.get("Command2"), s.window->defaultButton());
        // With no open gap to step to, the focus stays on the gap answered last.
        QCOMPARE(QApplication::focusWidget(), s.gap(order.back()));
    }

    // Begins with the last gap, so that the very first step already has to go round to gap 0.
    void theStepGoesRoundTheEndOfTheText() {
        ParagraphFixture s;
        s.click("Command1");
        s.answerRight(21);
        QCOMPARE(QApplication::focusWidget(), s.gap(0));
        QCOMPARE(s.run().CurrentItem(), 0);
        s.answerRight(0);
        QCOMPARE(QApplication::focusWidget(), s.gap(1));
        // A locked gap confirmed again counts once and passes over the locked gaps.
        QTest::mouseClick(s.gap(21), Qt::LeftButton);
        // From gap 21 the step goes to 0, finds it locked and stops at 1. The count stays at 2,
        // since gap 21 was counted when it was first answered.
        QTest::keyClick(s.gap(21), Qt::Key_Return);
        QCOMPARE(s.run().DoneCount(), 2);
        QCOMPARE(QApplication::focusWidget(), s.gap(1));
        QVERIFY(s.messages().isEmpty());
        // Solution of the current gap, which it leaves as it was.
        s.click("Command4");
        QCOMPARE(s.messages(), QStringList{QStringLiteral("The correct solution is: belép")});
        QCOMPARE(QApplication::focusWidget(), s.gap(1));
        QCOMPARE(s.gap(1)->text(), QStringLiteral("belép"));
    }

    // Blanks around an answer are ignored, but two blanks inside it make it wrong. The refused
    // text stays in the gap with the focus, ready to be corrected, and adds nothing to the count.
    void twoBlanksAreRefused() {
        ParagraphFixture s;
        s.click("Command1");
        s.answer(18, QStringLiteral("az  íróasztalhoz"));
        QCOMPARE(s.messages(), QStringList{MsgWrong});
        QCOMPARE(s.program.feedback.beeps, 1);
        QCOMPARE(s.gap(18)->text(), QStringLiteral("az  íróasztalhoz"));
        QCOMPARE(QApplication::focusWidget(), s.gap(18));
        s.answer(18, QStringLiteral(" az íróasztalhoz  "));
        QVERIFY(isLocked(s.gap(18)));
        QCOMPARE(s.run().DoneCount(), 1);
    }

    // The person chosen before a run shows at its Start; the one chosen after a run, at
    // Restart, which also empties gap 0.
    void personsAtStartAndRestart_data() {
        // The numbers are positions in the selector. The three rows put each person once before
        // the first run and once before the second.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("then");
        QTest::addRow("Anna, then én") << 0 << 1;
        QTest::addRow("én, then te") << 1 << 2;
        QTest::addRow("te, then Anna") << 2 << 0;
    }
    // Two runs in one window, with a change of person between them. A choice reaches the run
    // object at once, but the text follows only at the next click on Command1.
    void personsAtStartAndRestart() {
        QFETCH(int, first);
        QFETCH(int, then);
        const auto subject = [](int person) {
            return paragraph().persons[std::size_t(person)].subject;
        };
        // Only with Anna does gap 1 begin in lower case, because her name stands before it; for
        // the other two the verb opens with a capital.
        const auto gap1 = [](int person) {
            return person == 0 ? QStringLiteral("belép") : QStringLiteral("Belép");
        };
        ParagraphFixture s;
        s.choose(first);
        QCOMPARE(s.run().Person(), first);
        QCOMPARE(s.text("Text2_1"), QStringLiteral(". Anna")); // nothing shows before Start
        s.click("Command1");
        QCOMPARE(s.text("Text2_1"), subject(first));
        QCOMPARE(s.gap(1)->text(), gap1(first));
        QCOMPARE(s.gap(0)->text(), QString());
        s.answerAll();
        // The finished text still holds the answer for the first person; it is Restart that puts
        // the opening word back.
        QCOMPARE(s.gap(1)->text(), s.rightAnswer(1, first));
        QCOMPARE(s.messages(), QStringList{MsgAccomplished});

        s.choose(then);
        QCOMPARE(s.run().Person(), then);
        s.click("Command1");
        QCOMPARE(s.text("Text2_1"), subject(then));
        QCOMPARE(s.gap(1)->text(), gap1(then));
        QCOMPARE(s.gap(0)->text(), QString());
        // Starts at 2 because gaps 0 and 1 have just been checked by themselves: gap 0 must be
        // empty and the word in gap 1 depends on the person.
        for (int i = 2; i < Gaps; ++i)
            QCOMPARE(s.gap(i)->text(), paragraph().gaps[std::size_t(i)].base);
        QCOMPARE(s.lockedGaps(), 0);
        QCOMPARE(s.run().DoneCount(), 0);
        QVERIFY(!s.get("Anna")->isEnabled());
        s.answerAll();
        // The recorded messages add up over both runs, one closing message for each. A refused
        // answer in the second run would make the list longer.
        QCOMPARE(s.messages().size(), 2);
    }

    void startKeepsALockedOpeningGap() {
        ParagraphFixture s;
        // Choosing another person and then Anna again must leave no trace: Start shows the text as
        // it opened.
        s.choose(1);
        s.choose(0);
        s.click("Command1");
        QCOMPARE(s.text("Text2_1"), QStringLiteral(". Anna"));
        QCOMPARE(s.gap(1)->text(), QStringLiteral("belép"));
        s.click("Command3");
        // The closed window is removed by a pending delete, which has to run before the window is
        // opened again.
        ProgramFixture::flushDeletes();
        s.open();

        s.choose(1);
        s.click("Command1");
        s.answer(1, QStringLiteral("Belépek"));
        QVERIFY(isLocked(s.gap(1)));
        // Start again in the run: the learner's locked answer stays.
        s.click("Command1");
        QCOMPARE(s.gap(1)->text(), QStringLiteral("Belépek"));
        QVERIFY(isLocked(s.gap(1)));
        QCOMPARE(s.run().DoneCount(), 1);
        // The answer in gap 1 had moved the step on, and the second Start brings it back to gap 0.
        QCOMPARE(QApplication::focusWidget(), s.gap(0));
        // Confirming it again still holds, and the run can end.
        for (int i = 0; i < Gaps; ++i)
            if (!isLocked(s.gap(i))) s.answerRight(i);
        QCOMPARE(s.messages(), QStringList{MsgAccomplished});
    }

    void theSelectorCannotBeUsedDuringARun() {
        ParagraphFixture s;
        s.click("Command1");
        auto* selector = s.get<QComboBox>("Anna");
        QTest::keyClick(selector, Qt::Key_Down);
        QCOMPARE(selector->currentIndex(), 0);
        QCOMPARE(s.run().Person(), 0);
        // "Belépek" is right for person 1, as startKeepsALockedOpeningGap shows, but wrong for
        // Anna. The refusal proves that the key press did not change the person that answers are
        // judged by.
        s.answer(1, QStringLiteral("Belépek"));
        QCOMPARE(s.messages(), QStringList{MsgWrong});
    }

    void closeAndReopen() {
        ParagraphFixture s;
        s.choose(2);
        s.click("Command1");
        s.answerRight(0);
        s.answerRight(1);
        // Changes a fixed box too, so that finding "kezet" after reopening shows that these boxes
        // also return to their opening text.
        s.get<GapBox>("Text2_3")->setText(QStringLiteral("xyz"));
        s.click("Command3");
        ProgramFixture::flushDeletes();
        QVERIFY(!s.program.registry->loaded(Windows::Ex07d6));
        // Closing takes away this window alone; Alap stays loaded.
        QVERIFY(s.program.registry->loaded(Windows::Alap));

        s.open();
        QVERIFY(s.window);
        QCOMPARE(s.text("Anna"), QStringLiteral("Anna"));
        QCOMPARE(s.run().Person(), 0);
        QCOMPARE(s.run().DoneCount(), 0);
        QCOMPARE(s.text("Command1"), QStringLiteral("&Start"));
        QVERIFY(s.get("Anna")->isEnabled());
        QCOMPARE(s.text("Text2_1"), QStringLiteral(". Anna"));
        QCOMPARE(s.text("Text2_3"), QStringLiteral("kezet"));
        QCOMPARE(s.lockedGaps(), 0);
        for (int i = 0; i < Gaps; ++i)
            QCOMPARE(s.gap(i)->text(), paragraph().designText(i));
        s.click("Command1");
        s.answerRight(0);
        QCOMPARE(s.run().DoneCount(), 1);
    }

    void goToHelpAndTheOwnButton() {
        ParagraphFixture s;
        s.get<QAction>("mnuHow")->trigger();
        QCOMPARE(s.program.feedback.messages.back().icon, MessageIcon::Information);
        QVERIFY(s.messages().back().startsWith(
            QStringLiteral("Select the person of the subject (Anna/én/te) in the green selection "
                           "field and click the \"Start\" button. Put your solution in any of the "
                           "gaps. Click on the \"Next\" button or press the \"Enter\" key. Go "
                           "on.\r\n\r\nIf you want")));
        s.get<QAction>("mnuAbout")->trigger();
        QVERIFY(s.program.registry->loaded(Windows::Sobre));
        s.program.registry->unload(Windows::Sobre);

        // Command14 is the button of this very exercise and is disabled. Comparing the pointers
        // shows that the click neither closed the window nor put a new one in its place.
        QTest::mouseClick(s.get("Command14"), Qt::LeftButton);
        QCOMPARE(s.program.registry->loaded(Windows::Ex07d6), s.window);

        s.click("Command5");
        ProgramFixture::flushDeletes();
        // Command5 has replaced the exercise window, so from here on the controls are looked up in
        // the window that the registry returns and no longer through the fixture.
        FormWindow* single = s.program.registry->loaded(Windows::Ex07d1);
        QVERIFY(single);
        QVERIFY(!s.program.registry->loaded(Windows::Ex07d6));
        QVERIFY(!single->findChild<QWidget*>(QStringLiteral("Command10"))->isEnabled());
        QCOMPARE(controlText(single->findChild<QWidget*>(QStringLiteral("Label3"))),
                 QStringLiteral("-nál/-nél"));
    }

    // Makes 2500 random steps and checks after each one what must hold in every state: the count
    // equals the locked gaps, the current gap is in range, and the selector and Next are never
    // usable together. Nothing is said about single results, since those depend on the path taken.
    void survivesAnySequenceOfClicksAndAnswers() {
        ParagraphFixture s;
        // The numbers of mt19937 are laid down by the C++ standard, and taking remainders instead
        // of a standard distribution keeps the sequence the same with every library. A failing
        // step therefore comes back on the next run.
        std::mt19937 rng(13);
        const char* const buttons[] = {"Command1",  "Command2",  "Command4",
                                       "Command10", "Command14", "Command3"};
        for (int step = 0; step < 2500; ++step) {
            // An earlier step may have closed the window with Command3. That draw has a chance of
            // 1 in 5 times 1 in 6, so about 83 closings can be expected in 2500 steps.
            if (!s.program.registry->loaded(Windows::Ex07d6)) {
                s.open();
                QVERIFY(s.window);
            }
            const int i = int(rng() % Gaps);
            // Right answers take two of the five cases, so that runs get far enough to finish
            // between the wrong answers, changes of person and clicks.
            switch (rng() % 5) {
            case 0:
            case 1:
                s.answerRight(i);
                break;
            case 2:
                // Has two blanks inside, which no gap accepts.
                s.answer(i, QStringLiteral("x  y"));
                break;
            case 3:
                s.choose(int(rng() % 3));
                break;
            default:
                // A disabled button is passed over, so the step then changes nothing and only the
                // checks are made again.
                if (QWidget* w = s.get(buttons[rng() % std::size(buttons)]); w->isEnabled())
                    QTest::mouseClick(w, Qt::LeftButton);
                ProgramFixture::flushDeletes();
            }
            // Without a window there is no run to ask and no control to look up; the next step
            // opens a new one.
            if (!s.program.registry->loaded(Windows::Ex07d6)) continue;
            QCOMPARE(s.run().DoneCount(), s.lockedGaps());
            QVERIFY(s.run().CurrentItem() >= 0 && s.run().CurrentItem() < Gaps);
            // The selector is usable exactly when no run is going on.
            const bool running = s.get("Command2")->isEnabled();
            // Start enables Next and the last gap disables it again, so its state tells whether a
            // run is going on without asking the run object.
            QCOMPARE(s.get("Anna")->isEnabled(), !running);
        }
    }
};

// The windows need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestParagraphWindow)
#include "test_paragraph_window.moc"
