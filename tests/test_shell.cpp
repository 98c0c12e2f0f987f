// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, main menu, background window and the splash/About window on real widgets.
#include "exercises/lesson/lesson.h"
#include "shell/alap.h"
#include "shell/build_settings.h"
#include "shell/sobre.h"
#include "test_support.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/controls.h"
#include "widgets/picture.h"
#include "widgets/text_helpers.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace Common;

namespace {
// Drives the program's real windows as a user would and checks what the registry, the widgets and
// the message boxes then show. The window tests start from a fresh program, open windows through
// startRun (splash first) or the registry's show (straight to the menu), and click controls found
// by object name. Window changes are read back from the registry, boxes from the fixture's
// feedback and the end of the run from its quits count. The last tests work without that fixture:
// they load a damaged copy of the lesson files, and run the built program as a separate process.
template <class T = QWidget> T* child(FormWindow* window, const char* name) {
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Runs start-up until the main menu has replaced the splash window.
FormWindow* startToMainMenu(ProgramFixture& program) {
    // The splash gives way to the menu on a timer, so the wait has to run the event loop; a plain
    // sleep would never let the menu appear. After three seconds the result is null, which callers
    // must check before using it.
    startRun(*program.registry);
    if (!QTest::qWaitFor([&] { return program.registry->loaded(Windows::Alap) != nullptr; }, 3000))
        return nullptr;
    return program.registry->loaded(Windows::Alap);
}

// From the menu on the screen, opens exercise 1a, waits until the next menu has been
// built ahead, and closes the exercise: the menu now shown.
FormWindow* returnToMenuBuiltAhead(ProgramFixture& program) {
    // A menu must already be loaded here, since its button is clicked without a null check.
    FormWindow* menu = program.registry->loaded(Windows::Alap);
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("AniButton1")), Qt::LeftButton);
    ProgramFixture::flushDeletes();
    // The Form outlives the windows it makes, so it can be asked for a spare after the clicked
    // menu has left the registry.
    Form* form = program.registry->find(Windows::Alap);
    // The spare is built from the event loop some time after the exercise opens. Closing the
    // exercise sooner would bring back a menu that was not built ahead, and the caller would test
    // the wrong case.
    if (!QTest::qWaitFor([&] { return form->spare() != nullptr; }, 3000)) return nullptr;
    FormWindow* exercise = program.registry->loaded(Windows::Ex07d1);
    QTest::mouseClick(exercise->findChild<QPushButton*>(QStringLiteral("Command3")),
                      Qt::LeftButton);
    ProgramFixture::flushDeletes();
    return program.registry->loaded(Windows::Alap);
}

// What a label, button or text box is drawn on: its own background, or its container's
// when it is transparent.
QColor shownBackground(const QWidget* w) {
    // A label that does not fill its background lets its parent show through, so its own palette
    // would give a colour nobody sees. Just the direct parent is asked, which must exist.
    if (qobject_cast<const QLabel*>(w) && !w->autoFillBackground())
        return w->parentWidget()->palette().color(QPalette::Window);
    return backColour(w);
}

// The resource path stands for the frame on show, so tests can follow the animation by comparing
// names instead of pixels. The window and its Image1 must exist.
QString frameOf(FormWindow* sobre) {
    return child<Picture>(sobre, "Image1")->picture();
}
} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test it is named after. A failed QVERIFY or QCOMPARE returns from the function it stands
// in, so the lines after a check may rely on it.
class TestShell : public QObject {
    Q_OBJECT
  private slots:
    void startsWithTheSplashThenTheMenu() {
        ProgramFixture program;
        startRun(*program.registry);
        FormWindow* splash = program.registry->loaded(Windows::Sobre);
        QVERIFY(splash && splash->isVisible());
        // The window icon comes ready-made at each size that window managers take.
        const QList<QSize> iconSizes = QApplication::windowIcon().availableSizes();
        // The size list is checked as well as the pixmap below, because a pixmap of 32 could also
        // be had by scaling another size.
        for (const int size : {16, 32, 64, 128})
            QVERIFY2(iconSizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        QVERIFY(!QApplication::windowIcon().pixmap(32).toImage().isNull());
        QCOMPARE(splash->windowTitle(), QStringLiteral("  About Lurdo!"));
        QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!splash->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // The wait cursor comes as soon as the splash is drawn, well before the menu.
        const QPointer<FormWindow> drawn = splash;
        // The pointer becomes null if the splash is deleted, and that ends the wait too. The next
        // check then reports a splash that went before its cursor changed, instead of the test
        // reading a destroyed window.
        QTRY_VERIFY_WITH_TIMEOUT(!drawn || drawn->cursor().shape() == Qt::WaitCursor, 3000);
        QVERIFY(drawn);
        QCOMPARE(drawn->cursor().shape(), Qt::WaitCursor);
        QVERIFY(child(splash, "Command1")->isHidden());
        // Timer1 is the one that leads on to the menu and Timer2 the one that changes the frame,
        // as the About window shows by running with Timer2 alone.
        QCOMPARE(child<QTimer>(splash, "Timer1")->interval(), 800);
        QCOMPARE(child<QTimer>(splash, "Timer2")->interval(), 700);
        QCOMPARE(frameOf(splash), QStringLiteral(":/pictures/about_frame1.svg"));
        // This has to come before the next wait: once the event loop runs again, the menu may load
        // at any moment.
        QVERIFY(!program.registry->loaded(Windows::Alap));

        QTRY_VERIFY_WITH_TIMEOUT(program.registry->loaded(Windows::Alap), 3000);
        // No event runs between the two checks, so the splash must already be out of the registry
        // when the menu is found in it.
        QVERIFY(!program.registry->loaded(Windows::Sobre));
        FormWindow* menu = program.registry->loaded(Windows::Alap);
        QVERIFY(menu->isVisible());
        QVERIFY(menu->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(menu->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke"));
        QCOMPARE(CrLf, QStringLiteral("\r\n"));
        FormWindow* background = program.registry->loaded(Windows::Hatter);
        QVERIFY(background && background->isVisible());
        QVERIFY(background->isMaximized());
        // The background fills the screen, so it must lack the flag that the menu has, or it could
        // cover the menu.
        QVERIFY(!background->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(background->windowTitle(), QStringLiteral("   L U R D O  !"));
    }

    // The splash draws its pictures from pixels that the build rendered at the sizes it
    // shows them (one and two device pixels a point): no SVG to parse before its first
    // frame, and the same pixels as the SVG drawn there.
    void theSplashsPicturesComeReadyMade() {
        ProgramFixture program;
        startRun(*program.registry);
        FormWindow* splash = program.registry->loaded(Windows::Sobre);
        QVERIFY(splash);
        const auto* frame = child<Picture>(splash, "Image1");
        const auto* information = child<Picture>(splash, "Image2");
        // Each pair joins the picture that sets the size with the SVG drawn at that size. Image3
        // to Image5 lend just their paths here, because the frames are shown in Image1 and so at
        // its size.
        const std::pair<const Picture*, QString> shown[] = {
            {frame, child<Picture>(splash, "Image3")->picture()},
            {frame, child<Picture>(splash, "Image4")->picture()},
            {frame, child<Picture>(splash, "Image5")->picture()},
            {information, information->picture()}};
        for (const auto& [picture, svg] : shown) {
            // The file name carries a single number for both sides, and the byte count below
            // squares it, so the picture has to be square.
            QCOMPARE(picture->height(), picture->width());
            for (const int scale : {1, 2}) {
                // With a picture 100 pixels wide, scale 2 gives 200, and about_frame1.svg becomes
                // about_frame1.200.argb. Changing the width of the control therefore needs pixels
                // rendered under a new name.
                const int size = picture->width() * scale;
                QString raw = svg;
                raw.replace(QStringLiteral(".svg"), QStringLiteral(".%1.argb").arg(size));
                // The resource may be stored compressed, so the unpacked data is asked for. A name
                // that is not in the resources gives no bytes and fails the size check.
                const QByteArray bytes = QResource(raw).uncompressedData();
                // Four bytes a pixel and no padding between rows: a size of 200 needs 160000
                // bytes. Widening the first factor makes the whole product use the wide type.
                QCOMPARE(bytes.size(), qsizetype(size) * size * 4);
                // The image reads straight from these bytes without copying them, so the byte
                // array must live as long as the image does.
                const QImage pixels(reinterpret_cast<const uchar*>(bytes.constData()), size, size,
                                    QImage::Format_ARGB32_Premultiplied);
                QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
                // A new QImage holds undefined pixels. Without this fill, the parts the SVG leaves
                // empty would differ from the ready-made ones at random.
                drawn.fill(Qt::transparent);
                QPainter painter(&drawn);
                painter.setRenderHint(QPainter::Antialiasing);
                QSvgRenderer(svg).render(&painter);
                // The painter has to let go of the image before its pixels are compared.
                painter.end();
                // The comparison is exact, so a change in how the build renders, such as drawing
                // without antialiasing, shows up here even if the eye would miss it.
                QVERIFY2(pixels == drawn, qPrintable(raw));
            }
        }
    }

    void mainMenuControlsAreWhereTheyBelong_data() {
        // The shared control column has to be added before the test's own one, since values are
        // streamed into a row in the order of its columns.
        addControlColumn();
        QTest::addColumn<bool>("builtAhead");
        // Each control of the first menu, and of one built ahead while an exercise was open.
        const ControlRow rows[] = {
            {"Panel3D1", "Choose an exercise and click the icon", {360, 240, 5295, 750}, true},
            {"AniButton1", "1&a", {360, 1200, 1215, 510}, true},
            {"AniPushButton1", "1&b", {360, 1800, 1215, 510}, true},
            {"AniButton4", "1&c", {360, 2400, 1215, 510}, true},
            {"AniButton3", "&2", {360, 3000, 1215, 510}, true},
            {"AniPushButton3", "&3", {360, 3600, 1215, 510}, true},
            {"AniPushButton2", "&4", {360, 4200, 1215, 510}, true},
            {"AniPushButton4", "&5", {360, 4800, 1215, 510}, true},
            {"AniPushButton5", "&6", {360, 5400, 1215, 510}, true},
            {"Label1", "Put in the correct suffixes. (-nál/-nél)", {1680, 1320, 4095, 375}, true},
            {"Label3",
             "Put in the correct suffixes. (-hoz-/hez-/höz)",
             {1680, 1920, 4215, 375},
             true},
            {"Label4", "Put in the correct suffixes. (-tól/-től)", {1680, 2520, 4335, 495}, true},
            {"Label2", "Put in the correct suffixes. (-nak/-nek)", {1680, 3120, 4335, 375}, true},
            {"Label6", "Put in the correct verb forms", {1680, 3720, 4215, 375}, true},
            {"Label5", "Put in the missing adverbial suffixes.", {1680, 4320, 3975, 375}, true},
            {"Label7", "Put in the right verb forms.", {1680, 4920, 4095, 375}, true},
            {"Label8", "Put in the  missing  words  and suffixes.", {1680, 5520, 4095, 375}, true},
            {"Command1", "&End", {2280, 6240, 1215, 495}, true},
        };
        // The 18 controls give 36 rows, and the suffix keeps the two rows of one control apart by
        // name.
        for (const ControlRow& row : rows)
            for (const bool ahead : {false, true})
                addControlRow(row, ahead ? " (built ahead)" : "") << ahead;
    }
    void mainMenuControlsAreWhereTheyBelong() {
        QFETCH(ControlRow, control);
        QFETCH(bool, builtAhead);
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        // The menu shown first is just the way in for these rows; from here on the variable holds
        // the one that came back after an exercise.
        if (builtAhead) {
            menu = returnToMenuBuiltAhead(program);
            QVERIFY(menu);
        }
        verifyControl(menu, control);
    }

    // While an exercise is open the next menu is built, hidden; Close shows that one, which
    // is the menu a Close would build: on top, centred, titled once, End focused.
    void theMenuBuiltAheadComesBackAsTheDesignHasIt() {
        ProgramFixture program;
        FormWindow* first = program.registry->show(Windows::Alap);
        // Taken from a menu built in the ordinary way, as the measure for the spare's place later
        // on.
        const QRect place = first->geometry();
        QTest::mouseClick(child<QPushButton>(first, "AniButton1"), Qt::LeftButton);
        FormWindow* exercise = program.registry->loaded(Windows::Ex07d1);
        QVERIFY(exercise);
        Form* form = program.registry->find(Windows::Alap);
        QTRY_VERIFY(form->spare());
        FormWindow* spare = form->spare();
        // The spare does not count as loaded, so code that asks whether the menu is open gets no
        // for an answer while an exercise is up.
        QVERIFY(!form->isLoaded());
        QVERIFY(!spare->isVisible());
        // winId creates the native window if there is none yet. Finding the same id after Close
        // shows that the window was not created anew on its way to the screen.
        const WId native = spare->winId();

        QTest::mouseClick(child<QPushButton>(exercise, "Command3"), Qt::LeftButton);
        ProgramFixture::flushDeletes();
        FormWindow* menu = program.registry->loaded(Windows::Alap);
        QCOMPARE(menu, spare);
        // Showing the spare uses it up: the same window is now the loaded one, and another
        // exercise has to open before there is a new spare.
        QVERIFY(!form->spare());
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->winId(), native);
        QVERIFY(menu->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(menu->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke"));
        QCOMPARE(menu->geometry(), place);
        // The window system activates a window in its own time, and no widget has the
        // application's focus until then, so the focus check has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(menu));
        QCOMPARE(QApplication::focusWidget(), child(menu, "Command1"));
        QVERIFY(!program.registry->loaded(Windows::Ex07d1));

        // The end of the run takes the spare too.
        QTest::mouseClick(child<QPushButton>(menu, "AniButton1"), Qt::LeftButton);
        QTRY_VERIFY(form->spare());
        // A guarded pointer tells whether the window is really deleted. The registry could not
        // tell, since a spare is not among its loaded windows.
        const QPointer<FormWindow> left = form->spare();
        program.registry->endRun();
        // Deletion may be put off to the event loop, so the pending deletes are carried out before
        // looking.
        ProgramFixture::flushDeletes();
        QVERIFY(!left);
    }

    void howToListsTheKeyAssignments() {
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        // Triggering the action runs what choosing it in the menu would, without opening the menu.
        child<QAction>(menu, "mnuHow")->trigger();
        // Checked first because front below needs at least one message.
        QCOMPARE(program.feedback.messages.size(), 1);
        const RecordedMessage& m = program.feedback.messages.front();
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(m.title, QStringLiteral("How to ..."));
        // Each assignment stands on its own line after 20 spaces, so the second line of the box is
        // the padding followed by "á = '". The first line ends in a space after its colon, which
        // counts in the comparison as well.
        const QString pad(20, u' ');
        QString expected = QStringLiteral("You can type the special Hungarian characters (á, é "
                                          "etc.) on an English keyboard this way: ");
        for (const char* line :
             {"á = '", "é = ;", "í = `", "ó = =", "ö = 0", "ő = [", "ú = ]", "ü = -", "ű = \\"})
            expected += QStringLiteral("\r\n") + pad + QString::fromUtf8(line);
        QCOMPARE(m.text, expected);
    }

    void aboutWindowOpensInAboutMode() {
        ProgramFixture program;
        FormWindow* menu = startToMainMenu(program);
        QVERIFY(menu);
        child<QAction>(menu, "mnuabout")->trigger();
        FormWindow* about = program.registry->loaded(Windows::Sobre);
        QVERIFY(about && about->isVisible());
        QVERIFY(child(about, "Command1")->isVisible());
        QVERIFY(child(about, "Command1")->isEnabled());
        QCOMPARE(about->cursor().shape(), Qt::ArrowCursor);
        // With Timer1 running, the About window would go on to open the menu as the splash does;
        // Timer2 alone keeps the pictures moving.
        QVERIFY(!child<QTimer>(about, "Timer1")->isActive());
        QVERIFY(child<QTimer>(about, "Timer2")->isActive());
        QCOMPARE(frameOf(about), QStringLiteral(":/pictures/about_frame1.svg"));

        // The animation runs 1, 2, 3, 1 and the window never opens the menu by itself.
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(about), QStringLiteral(":/pictures/about_frame2.svg"),
                                  1500);
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(about), QStringLiteral(":/pictures/about_frame3.svg"),
                                  1500);
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(about), QStringLiteral(":/pictures/about_frame1.svg"),
                                  1500);
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(about), QStringLiteral(":/pictures/about_frame2.svg"),
                                  1500);
        QCOMPARE(program.registry->loaded(Windows::Sobre), about);
        QCOMPARE(program.registry->loaded(Windows::Alap), menu);

        // Opening it again while open only brings it forward: same window, same frame.
        child<QAction>(menu, "mnuabout")->trigger();
        QCOMPARE(program.registry->loaded(Windows::Sobre), about);
        QCOMPARE(frameOf(about), QStringLiteral(":/pictures/about_frame2.svg"));

        QTest::mouseClick(child(about, "Command1"), Qt::LeftButton);
        QVERIFY(!program.registry->loaded(Windows::Sobre));
        // The closed window is really deleted before the next one opens, so the lookups below
        // concern a new window.
        ProgramFixture::flushDeletes();

        child<QAction>(menu, "mnuabout")->trigger();
        FormWindow* again = program.registry->loaded(Windows::Sobre);
        QVERIFY(again);
        // A window opened after a close starts again at the first frame, unlike one that is merely
        // brought forward.
        QCOMPARE(frameOf(again), QStringLiteral(":/pictures/about_frame1.svg"));
        QVERIFY(child(again, "Command1")->isVisible());
    }

    void informationPictureShowsTheProgramsInformation() {
        ProgramFixture program;
        startRun(*program.registry);
        FormWindow* splash = program.registry->loaded(Windows::Sobre);
        // The click comes before the event loop has had time to replace the splash, so this is the
        // splash's own picture and not that of the About window.
        QTest::mouseClick(child(splash, "Image2"), Qt::LeftButton);
        QCOMPARE(program.feedback.messages.size(), 1);
        const RecordedMessage& m = program.feedback.messages.front();
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(m.title, QStringLiteral("About Lurdo!"));
        // Splitting at the line ends gives six parts: three paragraphs, the empty lines between
        // them and the last line. A bare newline would not split and would show as a wrong count.
        const QStringList parts = m.text.split(QStringLiteral("\r\n"));
        QCOMPARE(parts.size(), 6);
        QVERIFY(parts[0].startsWith(QStringLiteral("     This program is the first (trial) "
                                                   "version")));
        QCOMPARE(parts[1], QString());
        QVERIFY(parts[2].startsWith(QStringLiteral("     ")));
        // Together with the check before it, this asks for an indent of exactly five spaces.
        QVERIFY(!parts[2].startsWith(QStringLiteral("      ")));
        QCOMPARE(parts[3], QString());
        QCOMPARE(parts[4],
                 QStringLiteral("     If you have any remark or suggestion, or you just want to "
                                "let us know you are using the program, please contact me:  "));
        QVERIFY(parts[5].startsWith(QString(49, u' ')));
        // The 50th character must be something other than a space, so the indent is exactly 49 and
        // the line holds more than padding.
        QVERIFY(parts[5].at(49) != u' ');
        // Answering the box leaves the splash where it was.
        QVERIFY(program.registry->loaded(Windows::Sobre));
    }

    void launchingAnExerciseReplacesTheMenu() {
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        QTest::mouseClick(child(menu, "AniButton4"), Qt::LeftButton);
        // Nothing is waited for: the click itself takes the menu out of the registry and loads the
        // exercise.
        QVERIFY(!program.registry->loaded(Windows::Alap));
        FormWindow* exercise = program.registry->loaded(Windows::Ex07d1);
        QVERIFY(exercise && exercise->isVisible());
        // The same window serves 1a and 1c, so its title, number and suffix label show whether the
        // clicked button chose the right exercise.
        QVERIFY(exercise->windowTitle().endsWith(QStringLiteral(": 1/c.")));
        QVERIFY(!child(exercise, "Command13")->isEnabled());
        QVERIFY(child(exercise, "Command10")->isEnabled());
        QCOMPARE(controlText(child(exercise, "Label7")), QStringLiteral("1c."));
        QVERIFY(child(exercise, "Label3")->isVisible());
        QCOMPARE(controlText(child(exercise, "Label3")), QStringLiteral("-tól/-től"));

        // Close brings the menu back with its plain caption and End focused.
        QTest::mouseClick(child(exercise, "Command3"), Qt::LeftButton);
        FormWindow* back = program.registry->loaded(Windows::Alap);
        QVERIFY(back);
        QVERIFY(!program.registry->loaded(Windows::Ex07d1));
        QCOMPARE(back->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke"));
        QVERIFY(QTest::qWaitForWindowActive(back));
        QCOMPARE(QApplication::focusWidget(), child(back, "Command1"));
    }

    void endUnloadsEveryWindowAndEndsTheRun() {
        ProgramFixture program;
        FormWindow* menu = startToMainMenu(program);
        QVERIFY(menu);
        // The About window is opened so that End has three windows to unload.
        child<QAction>(menu, "mnuabout")->trigger();
        QVERIFY(program.registry->loaded(Windows::Sobre));
        QTest::mouseClick(child(menu, "Command1"), Qt::LeftButton);
        // One end is counted for the whole run, not one for each window that goes.
        QCOMPARE(program.quits, 1);
        for (const QString& name : {Windows::Alap, Windows::Hatter, Windows::Sobre})
            QVERIFY2(!program.registry->loaded(name), qPrintable(name));
    }

    void closingTheMenuLeavesTheBackgroundAlone() {
        ProgramFixture program;
        // Asking for the menu alone loads the background too, as the check after the close relies
        // on.
        FormWindow* menu = program.registry->show(Windows::Alap);
        menu->close();
        QVERIFY(!program.registry->loaded(Windows::Alap));
        QVERIFY(program.registry->loaded(Windows::Hatter));
        // The background is still open, so the run goes on. It takes End or the loss of the last
        // window to finish it.
        QCOMPARE(program.quits, 0);
    }

    // The splash's timer and a Close or End pressed by an access key while a box of the
    // window is up: the box's event loop never sees its window destroyed, and whatever
    // was asked for happens once the box has been answered.
    void nothingUnloadsUnderAnOpenBox() {
        // With this feedback a box runs an event loop of its own until answer is called, so timers
        // and clicks still arrive while it is up.
        ProgramWith<NestedLoopFeedback> program;
        startRun(*program.registry);
        FormWindow* splash = program.registry->loaded(Windows::Sobre);
        bool splashStayedUnderTheBox = false;
        // The click below returns only when the box is answered, so the answer has to be scheduled
        // first. At 1200 ms the splash's 800 ms timer is past due, which makes this a test of a
        // switch asked for under the box.
        QTimer::singleShot(1200, [&] {
            splashStayedUnderTheBox = program.registry->loaded(Windows::Sobre) == splash &&
                                      !program.registry->loaded(Windows::Alap);
            program.feedback.answer();
        });
        QTest::mouseClick(child(splash, "Image2"), Qt::LeftButton);
        QVERIFY(splashStayedUnderTheBox);
        // The switch that was held back is carried out from the event loop after the box has
        // closed, hence the wait.
        QTRY_VERIFY(program.registry->loaded(Windows::Alap));
        QVERIFY(!program.registry->loaded(Windows::Sobre));

        FormWindow* menu = program.registry->loaded(Windows::Alap);
        QTest::mouseClick(child(menu, "AniButton3"), Qt::LeftButton);
        FormWindow* exercise = program.registry->loaded(Windows::Ex07d1);
        QTest::mouseClick(child(exercise, "Command1"), Qt::LeftButton);
        bool exerciseStayedUnderTheBox = false;
        // Close is pressed 50 ms into the box and the window is looked at 100 ms later, so the
        // request has been made by then and must still be pending. Both timers are set before the
        // key press, which does not return until the answer.
        QTimer::singleShot(50,
                           [&] { QTest::mouseClick(child(exercise, "Command3"), Qt::LeftButton); });
        QTimer::singleShot(150, [&] {
            exerciseStayedUnderTheBox = program.registry->loaded(Windows::Ex07d1) == exercise;
            program.feedback.answer();
        });
        QTest::keyClick(child(exercise, "Text1"), Qt::Key_Return); // wrong: the box opens
        QVERIFY(exerciseStayedUnderTheBox);
        // One text from the splash's information box and one from the wrong answer; the postponed
        // Close adds none.
        QCOMPARE(program.feedback.texts.size(), 2);
        QTRY_VERIFY(program.registry->loaded(Windows::Alap));
        QVERIFY(!program.registry->loaded(Windows::Ex07d1));

        // The earlier menu was unloaded when the exercise opened, so the pointer must be fetched
        // again before the timer uses it.
        menu = program.registry->loaded(Windows::Alap);
        QTimer::singleShot(50, [&] { QTest::mouseClick(child(menu, "Command1"), Qt::LeftButton); });
        QTimer::singleShot(150, [&] {
            // End was pressed 100 ms ago, but the run must not finish while the box is open; it is
            // counted after the answer.
            QCOMPARE(program.quits, 0);
            program.feedback.answer();
        });
        child<QAction>(menu, "mnuHow")->trigger();
        QTRY_COMPARE(program.quits, 1);
    }

    // Two Go-to clicks under one box (two access keys pressed quickly): the first one
    // switches, the second finds its window gone and does nothing.
    void twoSwitchesUnderOneBoxOpenOneWindow() {
        ProgramWith<NestedLoopFeedback> program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        QTimer::singleShot(20, [&] {
            // Without the box the first click would take the menu away at once. Under it the menu
            // stays, so the second click still reaches a living button and asks for another
            // switch.
            child<QPushButton>(menu, "AniPushButton3")->click();
            child<QPushButton>(menu, "AniButton1")->click();
            program.feedback.answer();
        });
        child<QAction>(menu, "mnuHow")->trigger();
        QTRY_VERIFY(program.registry->loaded(Windows::Ex07d3));
        // Waits until nothing is held back any more. The next checks say that something did not
        // happen, and they would pass too early if the second switch were still to come.
        QTRY_VERIFY(!program.registry->holdsBack());
        QVERIFY(!program.registry->loaded(Windows::Ex07d1));
        QVERIFY(!program.registry->loaded(Windows::Alap));
    }

    // Every window is centred on its real outer size.
    void windowsOpenCentred() {
        ProgramFixture program;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The outer frame is measured, title bar included. One pixel is allowed because odd
        // differences cannot be halved: on a screen 1024 wide with centre 511, a window 363 wide
        // is centred at 511 if it starts at 330 and at 512 if it starts at 331.
        auto centred = [&](FormWindow* w) {
            const QRect frame = w->frameGeometry();
            return std::abs(frame.center().x() - screen.center().x()) <= 1 &&
                   std::abs(frame.center().y() - screen.center().y()) <= 1;
        };
        startRun(*program.registry);
        FormWindow* splash = program.registry->loaded(Windows::Sobre);
        // The designed width is that of the window without its frame, while centring goes by the
        // frame, so the two are checked on different rectangles.
        QCOMPARE(splash->size().width(), twipsToPixels(5445));
        QVERIFY2(centred(splash), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                 .arg(splash->x())
                                                 .arg(splash->y())
                                                 .arg(splash->frameGeometry().width())
                                                 .arg(splash->frameGeometry().height())
                                                 .arg(screen.width())
                                                 .arg(screen.height())));
        QTRY_VERIFY(program.registry->loaded(Windows::Alap));
        FormWindow* menu = program.registry->loaded(Windows::Alap);
        QCOMPARE(menu->size().width(), twipsToPixels(5985));
        QVERIFY(centred(menu));
        QTest::mouseClick(child(menu, "AniButton1"), Qt::LeftButton);
        FormWindow* exercise = program.registry->loaded(Windows::Ex07d1);
        QCOMPARE(exercise->size().width(), twipsToPixels(9210));
        QVERIFY(centred(exercise));
        ShowAboutWindow(*program.registry);
        QVERIFY(centred(program.registry->loaded(Windows::Sobre)));
    }

    // A window's colour is its background alone, and every text keeps its contrast even
    // when the desktop's palette is dark.
    void coloursStayTheDesignsUnderADarkDesktop() {
        QPalette dark;
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            dark.setColor(role, QColor(0x20, 0x20, 0x20));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
        // Set before the program is built, so that it meets the dark palette as the desktop's. The
        // palette read back afterwards is the one the program put in its place.
        QApplication::setPalette(dark);
        ProgramFixture program;
        const QPalette own = QApplication::palette();
        QVERIFY(contrastRatio(own.color(QPalette::WindowText), own.color(QPalette::Window)) > 7);

        // Every text keeps its contrast with what it is drawn on.
        const auto checkContrast = [](FormWindow* w) {
            // A failed check in here leaves just this helper, and the test goes on with the next
            // window.
            QVERIFY(w);
            for (QWidget* c : w->findChildren<QWidget*>()) {
                // Controls of other kinds are passed over, because the check is about text and
                // these are the kinds whose text is read.
                if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c) &&
                    !qobject_cast<TextBox*>(c) && !qobject_cast<QLineEdit*>(c))
                    continue;
                // Disabled controls are meant to look faint; colours that the design sets
                // itself are the design's.
                if (controlText(c).trimmed().isEmpty() || !c->isEnabled() ||
                    c->palette().isBrushSet(QPalette::Active, QPalette::WindowText) ||
                    c->palette().isBrushSet(QPalette::Active, QPalette::ButtonText) ||
                    c->palette().isBrushSet(QPalette::Active, QPalette::Text))
                    continue;
                // A transparent label is measured against its container, since its own background
                // colour is never painted.
                const double ratio = contrastRatio(foreColour(c), shownBackground(c));
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: %3")
                                                      .arg(w->objectName(), c->objectName())
                                                      .arg(ratio)));
            }
        };
        startRun(*program.registry);
        checkContrast(program.registry->loaded(Windows::Sobre));
        // Showing the menu directly spares the wait for the splash's timer.
        FormWindow* menu = program.registry->show(Windows::Alap);
        checkContrast(menu);
        checkContrast(program.registry->loaded(Windows::Hatter));
        // The main menu's picture buttons are named for screen readers by their task.
        QCOMPARE(QAccessible::queryAccessibleInterface(child(menu, "AniPushButton5"))
                     ->text(QAccessible::Name),
                 QStringLiteral("Exercise 6: Put in the  missing  words  and suffixes."));
        // Every exercise window, one after the other.
        const struct {
            const char* launcher;
            const QString& window;
        } exercises[] = {{"AniPushButton3", Windows::Ex07d3},
                         {"AniPushButton2", Windows::Ex07d4},
                         {"AniPushButton5", Windows::Ex07d6},
                         {"AniButton1", Windows::Ex07d1}};
        // Exercise 1a comes last because the checks after the loop use its window, which is still
        // loaded then. The menu is shown again in each round, since launching an exercise unloads
        // it.
        for (const auto& e : exercises) {
            FormWindow* again = program.registry->show(Windows::Alap);
            QTest::mouseClick(child(again, e.launcher), Qt::LeftButton);
            checkContrast(program.registry->loaded(e.window));
        }
        FormWindow* exercise = program.registry->loaded(Windows::Ex07d1);

        // The single-gap window's peach stays in its background.
        QCOMPARE(backColour(child(exercise, "Text1")), own.color(QPalette::Base));
        QCOMPARE(backColour(child(exercise, "Text3")), own.color(QPalette::Base));
        QCOMPARE(backColour(child(exercise, "Command1")), own.color(QPalette::Button));
        QCOMPARE(child(exercise, "Command1")->palette().color(QPalette::Window),
                 own.color(QPalette::Window));
        QCOMPARE(exercise->findChild<QMenuBar*>()->palette().color(QPalette::Window),
                 own.color(QPalette::Window));
        // The label itself is transparent, so the peach seen here is that of its container.
        QCOMPARE(shownBackground(child(exercise, "Label4")), QColor(0xFF, 0xEE, 0xDD));
    }

    // Closing every window, whichever way, ends the run as End does.
    void theRunEndsWithItsLastWindow() {
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        ShowAboutWindow(*program.registry);
        menu->close();
        program.registry->loaded(Windows::Hatter)->close();
        // Two windows are gone, but the About window still holds the run open; closing it brings
        // the count to one.
        QCOMPARE(program.quits, 0);
        QTest::mouseClick(child(program.registry->loaded(Windows::Sobre), "Command1"),
                          Qt::LeftButton);
        QCOMPARE(program.quits, 1);
    }

    // A damaged lesson file is named with its line, before any window opens.
    void damagedContentIsRefusedAtStartUp_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::addRow("extra column")
            << "banks/ex1b.tsv" << QByteArray("prompt\tanswer\nfa\tfához\tx\n")
            << "banks/ex1b.tsv:2:";
        QTest::addRow("too few items")
            << "banks/ex2.tsv" << QByteArray("prompt\tanswer\nÉva\tÉvának\n") << "banks/ex2.tsv:3:";
        // Empty content means that the file is left out altogether, and a file that cannot be read
        // has no line to name.
        QTest::addRow("missing") << "banks/ex1c.tsv" << QByteArray() << "banks/ex1c.tsv: cannot";
    }
    void damagedContentIsRefusedAtStartUp() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir root;
        // The whole bundled lesson is copied out, so that the one damaged file is the sole reason
        // for a refusal.
        QDirIterator bundled(QStringLiteral(":/"), QDirIterator::Subdirectories);
        while (bundled.hasNext()) {
            const QString path = bundled.next();
            if (!path.endsWith(QLatin1String(".tsv"))) continue;
            // Dropping the leading ":/" turns ":/banks/ex2.tsv" into "banks/ex2.tsv", the form
            // that the rows and the error messages use.
            const QString relative = path.mid(2);
            // QFile::copy does not create directories, so the folder has to be there first.
            QDir(root.path()).mkpath(QFileInfo(relative).path());
            QFile::copy(path, root.filePath(relative));
        }
        // A file copied out of the resources is read-only and could not be opened for writing, so
        // it is removed and written anew. For the row without content the removal is all that is
        // done.
        QFile::remove(root.filePath(file));
        if (!content.isEmpty()) {
            // The file is closed at the end of this block, which puts its content on disk before
            // the lesson is loaded.
            QFile damaged(root.filePath(file));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(content);
        }
        try {
            (void)loadLesson(root.path());
            QFAIL("accepted");
        } catch (const Content::ContentError& e) {
            // Just the start is compared, with the file and line; the wording after it is free to
            // change.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(expected), e.what());
        }
        (void)loadLesson(); // the bundled lesson itself is sound
    }

    // --help, --help-all and --version need no display and say nothing else; a display
    // that cannot be opened is said in one line; what the program does not know is refused
    // before any display is opened.
    void commandLine_data() {
        // Status 0 is an answer, 1 a display that could not be had and 2 a command line that was
        // refused. An empty display means that DISPLAY is left unset.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        // The leading space joins the advice to the sentence before it, and the final newline
        // belongs to it as well, because the display rows compare the whole error output.
        const QString advice = QStringLiteral(
            " Start the program from a graphical desktop session, or set DISPLAY to a running X "
            "server that this user may connect to (for example DISPLAY=:0).\n");
        QTest::addRow("version")
            << QStringList{"--version"} << QString() << 0
            << QStringLiteral("lurdo %1").arg(QString::fromUtf8(BuildSettings::Version));
        QTest::addRow("help") << QStringList{"--help"} << QString() << 0 << "--help-all";
        QTest::addRow("help with a display") << QStringList{"-h"} << ":0" << 0 << "--help";
        QTest::addRow("help with the toolkit's options")
            << QStringList{"--help-all"} << QString() << 0 << "--platform <platformName";
        // The display named here does not answer, so a status of 0 shows that the full help is
        // given without needing it.
        QTest::addRow("help with the toolkit's options, a silent display")
            << QStringList{"--help-all"} << ":93" << 0 << "--no-history";
        QTest::addRow("no display") << QStringList{} << QString() << 1
                                    << QStringLiteral("lurdo: No display found.") + advice;
        QTest::addRow("silent display")
            << QStringList{} << ":93" << 1
            << QStringLiteral("lurdo: The display \":93\" could not be opened.") + advice;
        // A bad option given along with a display that would fail must end in 2, not 1, which
        // proves that the arguments are looked at first.
        QTest::addRow("unknown option")
            << QStringList{"--frob"} << ":93" << 2 << "lurdo: Unknown option 'frob'.\nUsage:";
        QTest::addRow("unknown short option")
            << QStringList{"-x"} << ":93" << 2 << "lurdo: Unknown option 'x'.\nUsage:";
        QTest::addRow("stray argument")
            << QStringList{"lesson"} << ":93" << 2 << "lurdo: Unexpected argument 'lesson'.";
        // The toolkit's own options stand before --version and must not be taken for unknown ones,
        // though the program itself does not define them.
        QTest::addRow("toolkit options pass")
            << QStringList{"-platform", "offscreen", "-reverse", "--version"} << QString() << 0
            << "lurdo ";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(int, status);
        QFETCH(QString, output);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The display settings of the session that runs the tests are taken out, or the rows
        // without a display would find one. QT_QPA_PLATFORM could pick a platform that needs no
        // display, and Wayland sockets are looked up under XDG_RUNTIME_DIR.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
        QProcess lurdo;
        lurdo.setProcessEnvironment(env);
        lurdo.start(qEnvironmentVariable("LURDO_BINARY"), arguments);
        // This fails both when the program could not be started and when it is still running after
        // ten seconds, for example because it opened a window.
        QVERIFY(lurdo.waitForFinished(10000));
        QCOMPARE(lurdo.exitCode(), status);
        const QString out = QString::fromUtf8(lurdo.readAllStandardOutput());
        const QString err = QString::fromUtf8(lurdo.readAllStandardError());
        // An answer goes to standard output alone; a failed display is the one line.
        if (status == 0) QCOMPARE(err, QString());
        // Equality, not just containment: a further line from the toolkit would fail the test.
        if (status == 1) QCOMPARE(err, output);
        // The two streams are joined, so for a refused command line the text may be on either of
        // them.
        QVERIFY2((out + err).contains(output), qPrintable(out + err));
    }
};

// Q_OBJECT stands in a source file and not in a header, so the generated meta-object code has to
// be included here, after the class it refers to.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
