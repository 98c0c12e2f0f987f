// SPDX-License-Identifier: GPL-3.0-or-later
// The picture-story window on real widgets, through the recording feedback: its controls,
// the scenes and arrows, whole runs in any order, wrong and repeated answers, blanks,
// person changes, Restart, Solution, Go-to and coming back, keys, and any sequence of
// clicks and answers.
#include "exercises/picture_story/model/story_model.h"
#include "exercises/picture_story/window/picture_story_window.h"
#include "views/results_window.h"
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
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

using namespace Common;

namespace {

// The number of gaps in the story, used as the loop bound throughout. The opening test compares it
// with the run's own ItemCount, so a change in the lesson's text shows up there first.
constexpr int Gaps = 23;

// The bundled lesson's own data, used for the expected base words. A comparison with it proves
// that the window shows what the lesson holds, not that the Hungarian words themselves are right.
const GapText::Text& story() {
    return bundledLesson().story;
}

// The pictures of the three places: left, centre, right; -1 for an empty place.
void verifyScene(const PictureStoryFixture& s, int left, int centre, int right) {
    const auto expected = [](int scene) {
        return scene < 0 ? QString() : PictureStory::scenePicture(scene);
    };
    QCOMPARE(s.picture("Image1"), expected(left));
    QCOMPARE(s.picture("Image2"), expected(centre));
    QCOMPARE(s.picture("Image3"), expected(right));
}

} // namespace

// Drives the window as a learner would, by clicks and keys on its named controls, and then reads
// back the widgets, the run and the feedback recorded in place of message boxes. Each test builds
// its own PictureStoryFixture, so no test relies on what another left behind. Two rules recur: the
// first run begins at Start and a completed one turns that button into Restart, and a window that
// has been left must be flushed and opened or looked up again before the fixture's helpers are
// used on it.
class TestPictureStoryWindow : public QObject {
    Q_OBJECT
  private slots:
    // One row per control: name, text, place and size in the design's units, then whether it is
    // enabled and whether it is visible. Solution and Next begin disabled because they need a
    // started run, button 3 is disabled because it stands for this very exercise, and Label3
    // begins hidden until Char is clicked.
    void opensWithItsControlsAsDefined_data() {
        addControlRows({
            {"Command1", "&Start", {0, 0, 1095, 495}, true, true},
            {"Command4", "Sol&ution", {1080, 0, 1095, 495}, false, true},
            {"Command3", "Clos&e", {2160, 0, 1095, 495}, true, true},
            {"Label1", "Ki?", {3360, 240, 495, 375}, true, true},
            {"Combo1", "Laci", {3840, 120, 1215, 420}, true, true},
            {"Label4", "Go to exercise:", {5040, 120, 1815, 375}, true, true},
            {"Command5", "1&a", {6840, 0, 615, 495}, true, true},
            {"Command8", "1&b", {7440, 0, 615, 495}, true, true},
            {"Command9", "1&c", {8040, 0, 615, 495}, true, true},
            {"Command6", "&2", {8640, 0, 615, 495}, true, true},
            {"Command7", "&3", {6840, 480, 615, 495}, false, true},
            {"Command11", "&4", {7440, 480, 615, 495}, true, true},
            {"Command12", "&5", {8040, 480, 615, 495}, true, true},
            {"Command13", "&6", {8640, 480, 615, 495}, true, true},
            {"Label2_0", "3.  Put in the missing suffixes.", {120, 600, 3735, 375}, true, true},
            {"Image4", "", {1680, 1320, 480, 480}, true, true},
            {"Image1", "", {2280, 1095, 1455, 945}, true, true},
            {"Picture2", "", {3855, 1095, 1455, 945}, true, true},
            {"Image3", "", {5400, 1110, 1335, 915}, true, true},
            {"Image5", "", {6840, 1320, 480, 480}, true, true},
            {"Text2_0", "Laci reggel", {240, 2325, 1365, 375}, true, true},
            {"Text1_0", "fél nyolc", {1560, 2280, 1455, 405}, true, true},
            {"Text2_1", ", és", {5400, 2340, 1695, 375}, true, true},
            {"Text1_3", "elsiet", {7080, 2280, 1215, 405}, true, true},
            {"Text2_5", "az irodaházig.", {255, 3765, 1815, 390}, true, true},
            {"Text2_8", ", és", {4560, 4200, 495, 360}, true, true},
            {"Text1_14", "A kapu", {2040, 3720, 1335, 405}, true, true},
            {"Text2_19", ".", {6840, 3285, 255, 375}, true, true},
            {"Text1_22", "a harmadik emelet", {6600, 4200, 2295, 405}, true, true},
            {"Text2_9", ".", {8880, 4200, 135, 375}, true, true},
            {"Command2", "&Next", {4080, 4800, 1095, 375}, false, true},
            {"Command10", "&Char", {120, 5400, 735, 495}, true, true},
            {"Label3",
             "á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  "
             "ű ( \\ )",
             {840, 5400, 8415, 375},
             true,
             false},
        });
    }
    // Runs once for each row with a fresh window, so one wrong control is reported by name and
    // does not hide the others.
    void opensWithItsControlsAsDefined() {
        QFETCH(ControlRow, control);
        PictureStoryFixture s;
        verifyControl(s.window, control);
    }

    void opensWithItsLookOnTopAndGap0Focused() {
        PictureStoryFixture s;
        QCOMPARE(s.window->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke: 3."));
        QVERIFY(s.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(s.get<QAction>("mnuOntop")->isChecked());
        // The design's width is in twips and has to be converted before it can be compared with
        // pixels. The height is not compared with a fixed figure, because the window has to make
        // room for Char.
        QCOMPARE(s.window->size().width(), twipsToPixels(9210));
        // Char, which the design lets overhang the bottom edge, is shown whole.
        QWidget* charButton = s.get("Command10");
        // QRect::bottom() is the last row inside the rectangle, so the comparison is strict: in a
        // parent 400 pixels high the lowest row is 399.
        QVERIFY(charButton->geometry().bottom() < charButton->parentWidget()->height());

        auto* selector = s.get<QComboBox>("Combo1");
        QCOMPARE(selector->count(), 3);
        QCOMPARE(selector->itemText(1), QStringLiteral("én"));
        QCOMPARE(selector->itemText(2), QStringLiteral("te"));
        QCOMPARE(backColour(selector), bgrColour(0x00C000));
        QCOMPARE(s.run().Person(), 0);
        QCOMPARE(s.run().ItemCount(), Gaps);
        QCOMPARE(s.run().DoneCount(), 0);

        // Before Start the gaps already show their base words in their open colours and can be
        // edited.
        for (int i = 0; i < Gaps; ++i) {
            QCOMPARE(s.gap(i)->text(), story().gaps[std::size_t(i)].base);
            QCOMPARE(backColour(s.gap(i)), s.openColourOf(i));
            QCOMPARE(foreColour(s.gap(i)), bgrColour(Black));
            QVERIFY(!isLocked(s.gap(i)));
            // The mask drops the vertical alignment flags, so that the horizontal setting is
            // compared alone.
            QCOMPARE(int(s.gap(i)->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
        }
        // The fixed pieces of the sentences are GapBox widgets too. The lock and the missing frame
        // are what set them apart from the gaps, so both are checked.
        for (int box : story().definition->fixedBoxes) {
            auto* fixed = s.get<GapBox>(arrayName("Text2", box));
            QVERIFY(isLocked(fixed));
            QVERIFY(!fixed->hasFrame());
            // Box 1 is the one fixed piece set to the left; the others are centred.
            QCOMPARE(int(fixed->alignment() & Qt::AlignHorizontal_Mask),
                     int(box == 1 ? Qt::AlignLeft : Qt::AlignHCenter));
        }
        QCOMPARE(s.get("Text2_19")->font().family(), QStringLiteral("MS Serif"));
        QCOMPARE(s.get("Text2_0")->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(s.get("Text1_0")->font().family(), QStringLiteral("Times New Roman"));

        // Gap 0 holds the focus: its scene is shown and it is the current gap.
        QCOMPARE(QApplication::focusWidget(), s.gap(0));
        QCOMPARE(s.gap(0)->cursorPosition(), int(s.gap(0)->text().size()));
        QCOMPARE(s.run().CurrentItem(), 0);
        // Gap 0 belongs to scene 0, which has no scene before it, so the left place is empty and
        // scene 1 stands on the right.
        verifyScene(s, -1, 0, 1);
        // Next is the default button from the beginning although it is still disabled. That is why
        // Enter has no effect until Start enables it.
        QCOMPARE(s.window->defaultButton(), s.get<QPushButton>("Command2"));
        for (int scene = 0; scene < PictureStory::SceneCount; ++scene)
            QVERIFY(s.get(arrayName("Image6", scene))->isHidden());

        // The gaps come first in the focus chain, in index order, then Next.
        QWidget* w = s.gap(0);
        // Walks the focus chain from gap 0. An extra widget between two gaps would break the Tab
        // order that the tests below depend on.
        for (int i = 1; i < Gaps; ++i) {
            w = w->nextInFocusChain();
            QCOMPARE(w, s.gap(i));
        }
        QCOMPARE(w->nextInFocusChain(), s.get("Command2"));
    }

    // The centre place holds the gap's own scene and its neighbours are one less and one more,
    // with -1 past either end. The rows sit where the scene changes: gap 2 is still in scene 0 and
    // gap 3 in scene 1, gap 20 is in scene 8 and gap 21 in scene 9, the last, so its right place
    // is empty.
    void sceneOfTheFocusedGap_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("centre");
        QTest::addColumn<int>("right");
        QTest::addRow("gap 2") << 2 << -1 << 0 << 1;
        QTest::addRow("gap 3") << 3 << 0 << 1 << 2;
        QTest::addRow("gap 13") << 13 << 4 << 5 << 6;
        QTest::addRow("gap 20") << 20 << 7 << 8 << 9;
        QTest::addRow("gap 21") << 21 << 8 << 9 << -1;
        QTest::addRow("gap 22") << 22 << 8 << 9 << -1;
    }
    void sceneOfTheFocusedGap() {
        QFETCH(int, gap);
        QFETCH(int, left);
        QFETCH(int, centre);
        QFETCH(int, right);
        PictureStoryFixture s;
        QTest::mouseClick(s.gap(gap), Qt::LeftButton);
        QCOMPARE(s.run().CurrentItem(), gap);
        QCOMPARE(s.fields().ShownPicture, centre);
        verifyScene(s, left, centre, right);
        // Tab moves on to the next gap with the same effect, before Start as well.
        QTest::keyClick(s.gap(gap), Qt::Key_Tab);
        // Gap 22 is the last one and has no next gap to move to, so nothing is expected of the
        // current gap after that Tab.
        if (gap + 1 < Gaps) QCOMPARE(s.run().CurrentItem(), gap + 1);
    }

    void arrowsPageFromWhereTheyWere() {
        PictureStoryFixture s;
        s.click("Image4"); // 0 - 1 is raised to 1
        QCOMPARE(s.fields().ArrowPosition, 1);
        verifyScene(s, 0, 1, 2);
        // Going back from 1 gives 0, which is raised to 1 again. The back arrow therefore cannot
        // bring scene 0 to the centre; focusing one of its gaps can.
        s.click("Image4");
        QCOMPARE(s.fields().ArrowPosition, 1);
        for (int i = 0; i < 12; ++i)
            s.click("Image5");
        // From position 1, eight clicks reach 9 and the remaining four are held there.
        QCOMPARE(s.fields().ArrowPosition, 9);
        verifyScene(s, 8, 9, -1);

        // A gap shows its own scene without moving the arrows; Start leaves them alone.
        QTest::mouseClick(s.gap(5), Qt::LeftButton);
        // Gap 5 shows scene 2 in the centre while the arrow position is still 9. The shown scene
        // and the arrow position are separate values, and the next arrow click counts from the
        // latter.
        verifyScene(s, 1, 2, 3);
        s.click("Command1");
        QCOMPARE(s.fields().ArrowPosition, 9);
        // Start puts the focus back on gap 0, and it is that focus which brings its scene back.
        verifyScene(s, -1, 0, 1);

        // The position outlives the window.
        s.click("Command3");
        // The closed window has to be gone before a new one is opened, or the checks below could
        // be reading the old one.
        ProgramFixture::flushDeletes();
        s.open();
        QCOMPARE(s.fields().ArrowPosition, 9);
        verifyScene(s, -1, 0, 1);
        s.click("Image4");
        // The step back is taken from the remembered 9, not from scene 0, which the reopened
        // window is showing.
        QCOMPARE(s.fields().ArrowPosition, 8);
        verifyScene(s, 7, 8, 9);

        // A second fixture starts from 0 although the first still exists, so the position is kept
        // per program and not shared between them. Had the 8 leaked over, this click would give 9
        // and not 1.
        PictureStoryFixture fresh;
        fresh.click("Image5");
        QCOMPARE(fresh.fields().ArrowPosition, 1);
        verifyScene(fresh, 0, 1, 2);
    }

    // Enter in a gap must not even check the answer: no message, no lock, and the base word stays
    // as it was.
    void nothingIsConfirmedBeforeStart() {
        PictureStoryFixture s;
        QTest::keyClick(s.gap(0), Qt::Key_Return);
        QVERIFY(s.messages().isEmpty());
        QCOMPARE(s.lockedGaps(), 0);
        QCOMPARE(s.text("Text1_0"), QStringLiteral("fél nyolc"));
    }

    // Any order of right answers: each locks its gap and moves to the next open one; the
    // 23rd ends the run, and only the 23rd.
    void aWholeRunInAnyOrder() {
        PictureStoryFixture s;
        s.click("Command1");
        QVERIFY(s.get("Command2")->isEnabled());
        QVERIFY(s.get("Command4")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), s.gap(0));

        std::vector<int> order(Gaps);
        std::iota(order.begin(), order.end(), 0);
        // The fixed seed makes the order repeat from one execution to the next. The result of
        // std::shuffle may differ between standard libraries, so nothing below may depend on a
        // particular order.
        std::shuffle(order.begin(), order.end(), std::mt19937(3));
        for (int k = 0; k < Gaps; ++k) {
            const int i = order[std::size_t(k)];
            s.answerRight(i);
            QVERIFY(isLocked(s.gap(i)));
            QCOMPARE(backColour(s.gap(i)), s.lockedColourOf(i));
            QCOMPARE(foreColour(s.gap(i)), bgrColour(White));
            QCOMPARE(s.gap(i)->text(), s.rightAnswer(i, 0));
            QCOMPARE(s.run().DoneCount(), k + 1);
            // After the last answer no gap is open, so the search below would go round for ever.
            // The completion message is also up by then, which the check for no messages would
            // reject.
            if (k + 1 == Gaps) break;
            QVERIFY(s.messages().isEmpty());
            // Works out the expected next gap independently of the window: start one further on,
            // wrap at the end, skip locked gaps. After gap 22 the search begins at (22 + 1) % 23 =
            // 0, and if 0 and 1 are locked it stops at 2.
            int next = (i + 1) % Gaps;
            while (isLocked(s.gap(next)))
                next = (next + 1) % Gaps;
            QCOMPARE(QApplication::focusWidget(), s.gap(next));
            QCOMPARE(s.run().CurrentItem(), next);
        }
        QCOMPARE(s.messages(), QStringList{MsgAccomplished});
        const RecordedMessage& done = s.program.feedback.messages.back();
        QCOMPARE(done.icon, MessageIcon::Exclamation);
        QCOMPARE(done.title, s.window->windowTitle());
        // Completing the run shows its message without a beep; the beep belongs to a wrong answer.
        QCOMPARE(s.program.feedback.beeps, 0);
        QCOMPARE(s.text("Command1"), QStringLiteral("&Restart"));
        QVERIFY(!s.get("Command2")->isEnabled());
        QVERIFY(!s.get("Command4")->isEnabled());
        QVERIFY(!s.window->defaultButton());
        // With no open gap to move to, the focus stays in the gap that was answered last.
        QCOMPARE(QApplication::focusWidget(), s.gap(order.back()));
        // The person can still be changed after the run, so that Restart can begin with another
        // one.
        QVERIFY(s.get("Combo1")->isEnabled());

        // Enter now does nothing: no default button, and the gap is locked.
        QTest::keyClick(s.gap(order.back()), Qt::Key_Return);
        QCOMPARE(s.messages().size(), 1);
    }

    void aWrongAnswerKeepsTheTextTheFocusAndTheCount() {
        PictureStoryFixture s;
        s.click("Command1");
        // The right noun with the wrong suffix: the sentence needs "a megállóhoz", as the results
        // test further down shows.
        s.answer(4, QStringLiteral("a megállónál"));
        QCOMPARE(s.program.feedback.beeps, 1);
        QCOMPARE(s.messages(), QStringList{MsgWrong});
        QCOMPARE(s.program.feedback.messages.back().icon, MessageIcon::Exclamation);
        QCOMPARE(s.program.feedback.messages.back().title, s.window->windowTitle());
        QCOMPARE(s.gap(4)->text(), QStringLiteral("a megállónál"));
        QCOMPARE(QApplication::focusWidget(), s.gap(4));
        QVERIFY(!isLocked(s.gap(4)));
        QCOMPARE(s.run().DoneCount(), 0);
        // Enter again checks the same text again.
        QTest::keyClick(s.gap(4), Qt::Key_Return);
        QCOMPARE(s.program.feedback.beeps, 2);
        // Next does what Enter does.
        s.gap(4)->setText(s.rightAnswer(4, 0));
        // The click is on the button, yet the answer checked is that of gap 4, the current gap.
        // The gap's text was set directly here, so Next has to read the box itself at that moment.
        s.click("Command2");
        QVERIFY(isLocked(s.gap(4)));
        QCOMPARE(QApplication::focusWidget(), s.gap(5));
    }

    void aLockedGapIsConfirmedAgainWithoutCounting() {
        PictureStoryFixture s;
        s.click("Command1");
        s.answerRight(9);
        s.answerRight(11);
        // Answering 9 leads to gap 10; answering 11 then skips on to 12, leaving 10 open between
        // two locked gaps.
        QCOMPARE(s.run().DoneCount(), 2);
        QCOMPARE(QApplication::focusWidget(), s.gap(12));
        // Gap 9 is locked, 10 open, 11 locked: confirming 9 again goes to 10, then 12.
        QTest::mouseClick(s.gap(9), Qt::LeftButton);
        QCOMPARE(s.run().CurrentItem(), 9);
        QTest::keyClick(s.gap(9), Qt::Key_Return);
        // Enter on a locked gap only moves on. Counting it again would bring the run to 23 with
        // gaps still open.
        QCOMPARE(s.run().DoneCount(), 2);
        QVERIFY(isLocked(s.gap(9)));
        QCOMPARE(backColour(s.gap(9)), s.lockedColourOf(9));
        QCOMPARE(QApplication::focusWidget(), s.gap(10));
        QCOMPARE(s.run().CurrentItem(), 10);
        QTest::mouseClick(s.gap(11), Qt::LeftButton);
        QTest::keyClick(s.gap(11), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.gap(12));
        QVERIFY(s.messages().isEmpty());
    }

    // A gap's kind and lock are the run's: a gap whose colour was changed behind the
    // window's back still locks in its kind's colour, counts, and opens again at Restart.
    void theRunNotTheColourKnowsAGap() {
        PictureStoryFixture s;
        s.click("Command1");
        // White is not a colour of this gap's kind. If the window worked out the kind from the
        // box's present colour, it could not find the right locked colour here.
        setBackColour(s.gap(3), bgrColour(White));
        s.answerRight(3);
        QVERIFY(isLocked(s.gap(3)));
        QCOMPARE(backColour(s.gap(3)), LockedPredicateColour);
        QCOMPARE(s.run().DoneCount(), 1);
        // Spoils the colour once more, now on the locked gap, to show that Restart does not read
        // it either.
        setBackColour(s.gap(3), bgrColour(White));
        // Goes over gap 3 again although it is already locked. The single completion message shows
        // that the repeated answer neither ended the run early nor ended it twice.
        for (int i = 0; i < Gaps; ++i)
            s.answerRight(i);
        QCOMPARE(s.messages(), QStringList{MsgAccomplished});
        s.click("Command1");
        QVERIFY(!isLocked(s.gap(3)));
        QCOMPARE(backColour(s.gap(3)), OpenPredicateColour);
        QCOMPARE(foreColour(s.gap(3)), bgrColour(Black));
    }

    void blanksAndTheAlternativeInTheGap() {
        PictureStoryFixture s;
        s.click("Command1");
        // Runs of blanks become one blank in the gap itself before the check.
        s.answer(22, QStringLiteral("  a  harmadik    emeletre "));
        // The runs of two and four blanks each become one, and the blanks at both ends stay in the
        // box. The answer is accepted all the same, so outer blanks do not count against the
        // regular solution.
        QCOMPARE(s.gap(22)->text(), QStringLiteral(" a harmadik emeletre "));
        QVERIFY(isLocked(s.gap(22)));
        s.answer(20, QStringLiteral("a   liftbe  x"));
        // The blanks are reduced before the verdict, so a wrong answer keeps the tidied text too.
        QCOMPARE(s.gap(20)->text(), QStringLiteral("a liftbe x"));
        QCOMPARE(s.messages(), QStringList{MsgWrong});

        // Laci's alternative in gap 1, untrimmed only.
        s.answer(1, QStringLiteral("kilépnek "));
        QCOMPARE(s.messages().size(), 2);
        s.answer(1, QStringLiteral("kilépnek"));
        QVERIFY(isLocked(s.gap(1)));
        // Gaps 22 and 1 are counted; gap 20, answered wrongly, is still open.
        QCOMPARE(s.run().DoneCount(), 2);
    }

    // Laci's alternative is accepted as the design says, and the hint line says what the
    // sentence needs; with the hints and meanings switched off the window is as designed.
    void theAlternativeIsAcceptedWithANote() {
        // The second pass shows that the two switches affect only what is said: the alternative
        // locks the gap either way, and the hint line stays empty.
        for (const bool hints : {true, false}) {
            PictureStoryFixture s;
            s.get<QAction>("mnuHints")->setChecked(hints);
            s.get<QAction>("mnuMeanings")->setChecked(hints);
            s.click("Command1");
            s.answer(1, QStringLiteral("kilépnek"));
            QVERIFY(isLocked(s.gap(1)));
            QCOMPARE(s.window->hintText(),
                     hints ? QStringLiteral("Accepted, but the subject is one person: the "
                                            "sentence needs the singular.")
                           : QString());
            // The note goes with its gap; the next answer's meaning is no note.
            s.answerRight(2);
            // The note about gap 1 must not linger once gap 2 is answered; the meaning of the new
            // answer takes its place.
            QCOMPARE(s.window->hintText(),
                     hints ? QStringLiteral("a házból — out of the house") : QString());
        }
    }

    void aPersonChosenDuringARun() {
        PictureStoryFixture s;
        s.click("Command1");
        s.answerRight(0);
        s.answerRight(1);
        s.choose(1);
        // The run takes the new person at once, although nothing in the text shows it yet. Checks
        // and solutions follow the run, not the subject shown in the sentence.
        QCOMPARE(s.run().Person(), 1);
        // Nothing changes at once: the subject text, the locks and the count stay.
        QCOMPARE(s.text("Text2_0"), QStringLiteral("Laci reggel"));
        QCOMPARE(s.gap(1)->text(), QStringLiteral("kilép"));
        QVERIFY(isLocked(s.gap(1)));
        QCOMPARE(s.run().DoneCount(), 2);
        // Every check from now on is for "én".
        s.answer(3, QStringLiteral("elsiet"));
        QCOMPARE(s.messages(), QStringList{MsgWrong});
        QTest::mouseClick(s.gap(8), Qt::LeftButton);
        // Solution tells the answer for the new person and gives the focus back to the gap. It
        // neither fills in nor locks the gap, so the learner still has to type the answer.
        s.click("Command4");
        QCOMPARE(s.messages().back(), QStringLiteral("The correct solution is: Átmegyek"));
        QCOMPARE(QApplication::focusWidget(), s.gap(8));
        QVERIFY(!isLocked(s.gap(8)));
        // The second argument is the person the answer is meant for; left out, it is Laci. It must
        // match the run's person or the answer is refused.
        s.answerRight(3, 1);
        QVERIFY(isLocked(s.gap(3)));

        // Start in the first run resets nothing and brings the subject text.
        s.click("Command1");
        QCOMPARE(s.text("Text2_0"), QStringLiteral("(Én) reggel"));
        // Gaps 0, 1 and 3 stay done, two answered for Laci and one for "én". The focus goes to gap
        // 0 although it is locked.
        QCOMPARE(s.run().DoneCount(), 3);
        QCOMPARE(s.lockedGaps(), 3);
        QCOMPARE(QApplication::focusWidget(), s.gap(0));
        QCOMPARE(s.run().CurrentItem(), 0);
        s.choose(2);
        s.click("Command1");
        QCOMPARE(s.text("Text2_0"), QStringLiteral("(Te) reggel"));
    }

    void restartRestoresEveryBaseWordAndColour() {
        PictureStoryFixture s;
        s.click("Command1");
        for (int i = 0; i < Gaps; ++i)
            s.answerRight(i);
        QCOMPARE(s.text("Command1"), QStringLiteral("&Restart"));

        // Shared by both restarts below. As in verifyScene, a failed check leaves only the lambda,
        // and the test goes on.
        const auto verifyRestored = [&s] {
            for (int i = 0; i < Gaps; ++i) {
                QCOMPARE(s.gap(i)->text(), story().gaps[std::size_t(i)].base);
                QVERIFY(!isLocked(s.gap(i)));
                QCOMPARE(backColour(s.gap(i)), s.openColourOf(i));
                QCOMPARE(foreColour(s.gap(i)), bgrColour(Black));
                QCOMPARE(s.gap(i)->font().pointSizeF(), 12.0);
            }
            QCOMPARE(s.run().DoneCount(), 0);
            // The button keeps this caption for the new run. From here on a click on it begins
            // afresh even in mid-run, whereas Start in the first run keeps what was done.
            QCOMPARE(s.text("Command1"), QStringLiteral("&Restart"));
            QVERIFY(s.get("Command2")->isEnabled());
            QVERIFY(s.get("Command4")->isEnabled());
            QCOMPARE(s.window->defaultButton(), s.get<QPushButton>("Command2"));
            QCOMPARE(QApplication::focusWidget(), s.gap(0));
        };
        s.choose(2);
        // The person was chosen before the click, so the new run is for "te" from its first gap
        // and the subject text changes with it.
        s.click("Command1");
        verifyRestored();
        QCOMPARE(s.text("Text2_0"), QStringLiteral("(Te) reggel"));

        // A second Restart in the middle of a run undoes typed text in open gaps too.
        s.answerRight(6, 2);
        s.answerRight(7, 2);
        // Typed but never confirmed, so the run knows nothing of this text. Restart has to reset
        // the boxes of open gaps as well as the locked ones.
        s.gap(12)->setText(QStringLiteral("xyz"));
        s.click("Command1");
        verifyRestored();
        s.answerRight(0, 2);
        QCOMPARE(s.run().DoneCount(), 1);
    }

    // The learner's history is told of every run: accomplished, given up by Restart,
    // and left by Close.
    void runsReachTheHistory() {
        PictureStoryFixture s;
        // A reference to the list itself, so records added later are seen through it. Elements are
        // indexed anew each time, since a growing vector may move them.
        const std::vector<RunRecord>& runs = s.program.practice.runs;
        s.click("Command1");
        s.answer(4, QStringLiteral("a megálló"));
        for (int i = 0; i < Gaps; ++i)
            s.answerRight(i);
        QCOMPARE(runs.size(), 1u);
        QVERIFY(runs[0].finished);
        QCOMPARE(runs[0].exercise, ExerciseId::Ex3);
        QCOMPARE(runs[0].done, Gaps);
        QCOMPARE(runs[0].wrongAnswers, 1);
        // The key's last two parts are the gap and the person: gap 4 answered for Laci, person 0.
        // The wrong answer stays on record although the gap was answered rightly later.
        const auto missed = std::find_if(runs[0].items.begin(), runs[0].items.end(),
                                         [](const ItemRecord& r) { return r.key == "3:4:0"; });
        QVERIFY(missed != runs[0].items.end());
        QCOMPARE(missed->wrongAnswers, QStringList{"a megálló"});

        s.click("Command1");
        // The finished run was recorded when its last gap was locked, so the Restart after it must
        // not record it a second time.
        QCOMPARE(runs.size(), 1u);
        s.answerRight(2);
        s.click("Command1");
        // This Restart interrupts a run with one gap done, which is therefore recorded as
        // unfinished.
        QCOMPARE(runs.size(), 2u);
        QVERIFY(!runs[1].finished);
        QCOMPARE(runs[1].done, 1);

        s.answerRight(5);
        // Changing the person does not split the run: gap 5 for Laci and gap 6 for "én" land in
        // one record with two done, and the key 3:6:1 carries the person in force when gap 6 was
        // answered.
        s.choose(1);
        s.answerRight(6, 1);
        s.click("Command3");
        ProgramFixture::flushDeletes();
        QCOMPARE(runs.size(), 3u);
        QVERIFY(!runs[2].finished);
        QCOMPARE(runs[2].done, 2);
        QCOMPARE(runs[2].items.back().key, QStringLiteral("3:6:1"));
    }

    // The results of a run show a missed gap in its sentence, told for the run's person,
    // with the learner's wrong answer beside it.
    void theResultsShowAMissedGapInItsSentence() {
        PictureStoryFixture s;
        // Chosen before Start, so the whole run, its answers and the sentence in the results are
        // for "én".
        s.choose(1);
        s.click("Command1");
        s.answer(1, QStringLiteral("kilépsz"));
        for (int i = 0; i < Gaps; ++i)
            s.answerRight(i, 1);
        QCOMPARE(s.program.feedback.results.size(), 1u);
        // Built here from the recorded results, since the feedback keeps them and the table can
        // then be read directly. It is declared after the fixture and so destroyed before it,
        // while s.window still exists.
        Practice::ResultsWindow results(s.window, QString(), s.program.feedback.results.back());
        auto* table = results.findChild<QTableWidget*>(QStringLiteral("missedItems"));
        QVERIFY(table);
        // Twenty-two gaps were right at the first try, so gap 1 alone gets a row.
        QCOMPARE(table->rowCount(), 1);
        // The sentence covers gaps 0 to 4, all filled with the solutions for "én" and joined with
        // the fixed pieces between them.
        QCOMPARE(table->item(0, 0)->text(),
                 QStringLiteral("(Én) reggel fél nyolckor kilépek a házból, és elsietek a "
                                "megállóhoz."));
        QVERIFY(table->item(0, 1)->text().contains(QStringLiteral("kilépsz")));
    }

    void leavingBy6AndComingBack() {
        PictureStoryFixture s;
        // Two steps forward bring the arrow position from 0 to 2, the one value expected to
        // survive the trip to exercise 6.
        s.click("Image5");
        s.click("Image5");
        s.choose(2);
        s.click("Command1");
        s.answerRight(0, 2);
        s.answerRight(1, 2);
        QTest::mouseClick(s.gap(17), Qt::LeftButton);
        s.click("Command13");
        // After this the fixture's window pointer no longer leads to a live window. Its helpers
        // are not used again until s.window is set from the registry below.
        ProgramFixture::flushDeletes();
        QVERIFY(!s.program.registry->loaded(Windows::Ex07d3));
        FormWindow* paragraph = s.program.registry->loaded(Windows::Ex07d6);
        QVERIFY(paragraph);

        QVERIFY(QTest::qWaitForWindowActive(paragraph));
        // Control names belong to their own window: here Command11 leads back to exercise 3, while
        // in the story window it opens exercise 4.
        QTest::mouseClick(paragraph->findChild<QWidget*>(QStringLiteral("Command11")),
                          Qt::LeftButton);
        ProgramFixture::flushDeletes();
        s.window = s.program.registry->loaded<Ex07d3>(Windows::Ex07d3);
        QVERIFY(s.window);
        QVERIFY(!s.program.registry->loaded(Windows::Ex07d6));
        QVERIFY(QTest::qWaitForWindowActive(s.window));
        // The person, the answers and the button's caption all start afresh, so the run belongs to
        // the window and ends with it.
        QCOMPARE(s.text("Combo1"), QStringLiteral("Laci"));
        QCOMPARE(s.run().Person(), 0);
        QCOMPARE(s.run().DoneCount(), 0);
        QCOMPARE(s.text("Command1"), QStringLiteral("&Start"));
        QCOMPARE(s.text("Text2_0"), QStringLiteral("Laci reggel"));
        QCOMPARE(s.lockedGaps(), 0);
        for (int i = 0; i < Gaps; ++i)
            QCOMPARE(s.gap(i)->text(), story().gaps[std::size_t(i)].base);
        QCOMPARE(s.fields().ArrowPosition, 2);
        // The next step counts on from the remembered 2.
        s.click("Image5");
        QCOMPARE(s.fields().ArrowPosition, 3);
    }

    void goToButtonsOpenTheirExercise() {
        PictureStoryFixture s;
        s.click("Command8");
        ProgramFixture::flushDeletes();
        QVERIFY(!s.program.registry->loaded(Windows::Ex07d3));
        FormWindow* single = s.program.registry->loaded(Windows::Ex07d1);
        QVERIFY(single);
        auto* hint = single->findChild<QWidget*>(QStringLiteral("Label3"));
        QVERIFY(hint->isVisible());
        // Button 1b opens the shared window of exercise 1 with this group of suffixes already
        // chosen, so the hint has to be visible without a further click.
        QCOMPARE(controlText(hint), QStringLiteral("-hoz/-hez/-höz"));
        QCOMPARE(backColour(hint), LockedAdverbialColour);
        QVERIFY(!single->findChild<QWidget*>(QStringLiteral("Command5"))->isEnabled());

        // The window just opened is taken away and the story opened again, so that the next button
        // is tried from the same starting point.
        s.program.registry->unload(Windows::Ex07d1);
        ProgramFixture::flushDeletes();
        s.open();
        s.click("Command11");
        ProgramFixture::flushDeletes();
        FormWindow* sentences = s.program.registry->loaded(Windows::Ex07d4);
        QVERIFY(sentences);
        QCOMPARE(controlText(sentences->findChild<QWidget*>(QStringLiteral("Label2"))),
                 QStringLiteral("4. Put in the missing suffixes:"));

        s.program.registry->unload(Windows::Ex07d4);
        ProgramFixture::flushDeletes();
        s.open();
        s.click("Command3");
        ProgramFixture::flushDeletes();
        FormWindow* menu = s.program.registry->loaded(Windows::Alap);
        QVERIFY(menu);
        QVERIFY(!s.program.registry->loaded(Windows::Ex07d3));
        QCOMPARE(menu->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke"));
        // QApplication::focusWidget() gives null while none of the program's windows is active, so
        // the focus can be checked only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(menu));
        QCOMPARE(QApplication::focusWidget(),
                 menu->findChild<QWidget*>(QStringLiteral("Command1")));
    }

    void keysCharHowToAndAbout() {
        PictureStoryFixture s;
        // Taking the focus by the keyboard puts the caret at the end, nothing selected.
        s.gap(2)->setSelection(0, 3);
        QTest::mouseClick(s.gap(1), Qt::LeftButton);
        QTest::keyClick(s.gap(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.gap(2));
        // The base word "a ház" has five characters, so 5 is the caret position after the last
        // one.
        QCOMPARE(s.gap(2)->cursorPosition(), 5);
        QVERIFY(!s.gap(2)->hasSelectedText());
        // The = key gives ó, as the legend says, so typing b=l at the end of "a ház" makes "a
        // házból".
        QTest::keyClicks(s.gap(2), QStringLiteral("b=l"));
        QCOMPARE(s.gap(2)->text(), QStringLiteral("a házból"));
        // The person list maps nothing.
        auto* selector = s.get<QComboBox>("Combo1");
        selector->setFocus();
        // In a gap this key would give á. In the list it must neither be turned into a letter nor
        // pick another person.
        QTest::keyClicks(selector, QStringLiteral("'"));
        QCOMPARE(s.run().Person(), 0);

        s.click("Command10");
        QVERIFY(s.get("Label3")->isVisible());
        s.click("Command10");
        QVERIFY(s.get("Label3")->isHidden());

        s.get<QAction>("mnuHow")->trigger();
        // Refers into the recorded list, so it is read in full before the next action could add a
        // message and move the entries.
        const RecordedMessage& how = s.program.feedback.messages.back();
        QCOMPARE(how.icon, MessageIcon::Information);
        QCOMPARE(how.title, s.window->windowTitle());
        QCOMPARE(how.text,
                 QStringLiteral("Click the \"Start\" button and put your solution in any of the "
                                "gaps. Then click the \"Next\" button or press the \"Enter\" key. "
                                "Go on.\r\n\r\nIf you want to see how to type the special "
                                "Hungarian characters (á, é etc.) on an English keyboard, click "
                                "the \"Char\" button. If you want that information to desappear, "
                                "click again."));
        s.get<QAction>("mnuAbout")->trigger();
        QVERIFY(s.program.registry->loaded(Windows::Sobre));
        // About opens beside the exercise and does not replace it, unlike the Go-to buttons.
        QVERIFY(s.program.registry->loaded(Windows::Ex07d3));
    }

    // The aids beside the design: progress in gaps and hints, identical-looking input, the
    // legend's letters into the focused gap, screen-reader names.
    void learnerAids() {
        PictureStoryFixture s;
        auto* progress = s.window->findChild<QLabel*>(QStringLiteral("progress"));
        // What the status bar says while each box of the run is up.
        QStringList underBox;
        // Called while a message is being reported, so it catches the status bar as the learner
        // would see it behind the box. Reading it afterwards could not tell whether the figures
        // were updated before or after the box.
        s.program.feedback.onMessage = [&](const RecordedMessage&) {
            underBox << progress->text() + QStringLiteral(" | ") + s.window->hintText();
        };
        QCOMPARE(progress->text(), QStringLiteral("Click Start to begin."));
        s.click("Command1");
        QCOMPARE(progress->text(), QStringLiteral("0 of 23 gaps done"));
        const QString accents = QStringLiteral("Check the accents: á, é, í, ó, ö, ő, ú, ü, ű.");
        // Differs from the solution "fél nyolckor" in one accent. It counts as wrong, but the hint
        // names the accents instead of leaving the learner to guess.
        s.answer(0, QStringLiteral("fel nyolckor"));
        QCOMPARE(underBox,
                 QStringList{QStringLiteral("0 of 23 gaps done, 1 wrong answer | ") + accents});
        // The hint stays with its gap, which has the focus again, and goes when another
        // gap takes the focus.
        QCOMPARE(QApplication::focusWidget(), s.gap(0));
        QCOMPARE(s.window->hintText(), accents);
        QTest::keyClick(s.gap(0), Qt::Key_Tab);
        QVERIFY(s.window->hintText().isEmpty());
        // An accent typed as a combining mark is the accented letter.
        s.answer(0, QString::fromUtf8("fe\u0301l nyolckor"));
        QVERIFY(isLocked(s.gap(0)));
        QCOMPARE(s.gap(0)->text(), QStringLiteral("fél nyolckor"));
        QCOMPARE(progress->text(), QStringLiteral("1 of 23 gaps done, 1 wrong answer"));
        // Start in the run goes on counting; Restart counts afresh.
        s.click("Command1");
        QCOMPARE(progress->text(), QStringLiteral("1 of 23 gaps done, 1 wrong answer"));
        for (int i = 1; i < Gaps; ++i)
            s.answerRight(i);
        // The box for the last gap stands over the figures with that gap counted.
        QCOMPARE(underBox.size(), 2);
        QCOMPARE(underBox.back(), QStringLiteral("23 of 23 gaps done, 1 wrong answer | "
                                                 "a harmadik emeletre — to the third floor"));
        QCOMPARE(progress->text(),
                 QStringLiteral("Run complete. Click Restart to practise again, 1 wrong answer."));
        s.click("Command1");
        QCOMPARE(progress->text(), QStringLiteral("0 of 23 gaps done"));

        s.click("Command10");
        auto* legend = s.get<QLabel>("Label3");
        QTest::mouseClick(s.gap(2), Qt::LeftButton);
        // The mouse click may have put the caret anywhere in the word; End moves it to where the
        // letter is expected to be added.
        QTest::keyClick(s.gap(2), Qt::Key_End);
        const QFontMetrics m(legend->font());
        const QString text = legend->text();
        const QRect room = legend->contentsRect();
        // Finds where the centred text begins, assuming it fits on one line. With a room 500 wide
        // starting at 0 and a text 400 wide it begins at 50; if the part before ő is 250 wide, the
        // click lands at 50 + 250 + 2 = 302, just inside the letter.
        const int left = room.left() + (room.width() - m.horizontalAdvance(text)) / 2;
        const QPoint at(left + m.horizontalAdvance(text.left(text.indexOf(u'ő'))) + 2,
                        room.top() + m.height() / 2);
        QTest::mouseClick(legend, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(s.gap(2)->text(), QStringLiteral("a háző"));
        // A click on the legend must not take the focus from the gap, or the learner could not go
        // on typing.
        QCOMPARE(QApplication::focusWidget(), s.gap(2));

        const auto nameOf = [&s](const QString& name) {
            return QAccessible::queryAccessibleInterface(s.get(name))->text(QAccessible::Name);
        };
        // Control names count from 0 and the spoken names from 1, so Text1_4 is gap 5.
        QCOMPARE(nameOf(QStringLiteral("Text1_4")), QStringLiteral("Gap 5 of 23"));
        // A gap's state is said as well as shown in its colour.
        const auto descriptionOf = [&s](int gap) {
            return QAccessible::queryAccessibleInterface(s.gap(gap))
                ->text(QAccessible::Description);
        };
        // While the gap is open the base word is part of the description, because the learner may
        // have typed over it.
        QCOMPARE(descriptionOf(4),
                 QStringLiteral("adverbial, open. Base word: a megálló. Meaning: At half past "
                                "seven in the morning Laci steps out of the house and hurries "
                                "off to the stop."));
        s.answerRight(4);
        // Once the gap is done the base word is left out and the meaning follows the state
        // directly.
        QVERIFY(descriptionOf(4).startsWith(QStringLiteral("adverbial, done. Meaning: ")));
        QCOMPARE(nameOf(QStringLiteral("Command13")), QStringLiteral("Go to exercise 6"));
        QCOMPARE(s.get("Combo1")->accessibleName(), QStringLiteral("Person of the subject"));
        // The caption is "&Next"; the ampersand that marks the shortcut must not be read out.
        QCOMPARE(nameOf(QStringLiteral("Command2")), QStringLiteral("Next"));
    }

    void survivesAnySequenceOfClicksAndAnswers() {
        PictureStoryFixture s;
        // The generator's output is fixed by the C++ standard and used here without a
        // distribution, so the same 2500 steps come up each time and a failure can be repeated.
        std::mt19937 rng(11);
        const char* const buttons[] = {"Command1", "Command2", "Command4", "Command10",
                                       "Image4",   "Image5",   "Command3"};
        for (int step = 0; step < 2500; ++step) {
            // Close is among the buttons, so the window may have gone in an earlier step and has
            // to be opened again before anything touches it.
            if (!s.program.registry->loaded(Windows::Ex07d3)) {
                s.open();
                QVERIFY(s.window);
            }
            const int i = int(rng() % Gaps);
            // Two cases in five give the right answer, so that runs get completed in spite of the
            // wrong answers, person changes and restarts mixed in.
            switch (rng() % 5) {
            case 0:
            case 1:
                // The answer is taken for the run's present person, which an earlier step may have
                // changed in mid-run.
                s.answerRight(i, s.run().Person());
                break;
            case 2:
                s.answer(i, QStringLiteral("x  y"));
                break;
            case 3:
                s.choose(int(rng() % 3));
                break;
            default:
                // Next and Solution are disabled before Start and after a completed run, so a
                // disabled control is passed over.
                if (QWidget* w = s.get(buttons[rng() % std::size(buttons)]); w->isEnabled())
                    QTest::mouseClick(w, Qt::LeftButton);
                // Lets a Close take effect now, so that the registry check below sees whether the
                // window is still there.
                ProgramFixture::flushDeletes();
            }
            // After Close there is no run or gap left to look at; the rules below apply to a
            // living window.
            if (!s.program.registry->loaded(Windows::Ex07d3)) continue;
            // The run's count and the locks on the boxes are kept separately and must agree after
            // every kind of step, including answers before Start and repeated ones.
            QCOMPARE(s.run().DoneCount(), s.lockedGaps());
            QVERIFY(s.run().CurrentItem() >= 0 && s.run().CurrentItem() < Gaps);
            // 0 is the position before the first arrow click; once an arrow has been used it stays
            // between 1 and 9.
            QVERIFY(s.fields().ArrowPosition >= 0 && s.fields().ArrowPosition <= 9);
            // Only a completed run disables Next once Start has been clicked.
            if (s.text("Command1") == QStringLiteral("&Restart") && !s.get("Command2")->isEnabled())
                QCOMPARE(s.run().DoneCount(), Gaps);
        }
    }
};

// Supplies main() with the application object the widgets need. The .moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPictureStoryWindow)
#include "test_picture_story_window.moc"
