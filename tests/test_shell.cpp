// Start-up, main menu, background window and the splash/About window on real widgets.
#include "common/control_access.h"
#include "common/controls.h"
#include "common/picture.h"
#include "common/window_names.h"
#include "shell/alap.h"
#include "shell/sobre.h"
#include "test_support.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Common;

namespace {
template <class T = QWidget> T* child(FormWindow* window, const char* name) {
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Runs start-up until the main menu has replaced the splash window.
FormWindow* startToMainMenu(ProgramFixture& program) {
    startRun(*program.registry);
    if (!QTest::qWaitFor([&] { return program.registry->loaded(Windows::Alap) != nullptr; }, 3000))
        return nullptr;
    return program.registry->loaded(Windows::Alap);
}

QString frameOf(FormWindow* sobre) {
    return child<Picture>(sobre, "Image1")->picture();
}
} // namespace

class TestShell : public QObject {
    Q_OBJECT
  private slots:
    void startsWithTheSplashThenTheMenu() {
        ProgramFixture program;
        startRun(*program.registry);
        FormWindow* splash = program.registry->loaded(Windows::Sobre);
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->windowTitle(), QStringLiteral("  About Lurdo!"));
        QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!splash->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(splash->cursor().shape(), Qt::WaitCursor);
        QVERIFY(child(splash, "Command1")->isHidden());
        QCOMPARE(child<QTimer>(splash, "Timer1")->interval(), 800);
        QCOMPARE(child<QTimer>(splash, "Timer2")->interval(), 700);
        QCOMPARE(frameOf(splash), QStringLiteral(":/pictures/about_frame1.svg"));
        QVERIFY(!program.registry->loaded(Windows::Alap));
        QCOMPARE(AboutSeen, 0);

        QTRY_VERIFY_WITH_TIMEOUT(program.registry->loaded(Windows::Alap), 3000);
        QVERIFY(!program.registry->loaded(Windows::Sobre));
        QCOMPARE(AboutSeen, 1);
        FormWindow* menu = program.registry->loaded(Windows::Alap);
        QVERIFY(menu->isVisible());
        QVERIFY(menu->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(menu->windowTitle(), QStringLiteral("  Lurdo!   ---   7. lecke"));
        QCOMPARE(CrLf, QStringLiteral("\r\n"));
        FormWindow* background = program.registry->loaded(Windows::Hatter);
        QVERIFY(background && background->isVisible());
        QVERIFY(background->isMaximized());
        QVERIFY(!background->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(background->windowTitle(), QStringLiteral("   L U R D O  !"));
    }

    void mainMenuControlsAreWhereTheyBelong_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<bool>("enabled");
        const auto row = [](const char* name, const char* caption, QRect twips, bool enabled) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << twips
                                << enabled;
        };
        row("Panel3D1", "Choose an exercise and click the icon", {360, 240, 5295, 750}, true);
        row("AniButton1", "1&a", {360, 1200, 1215, 510}, true);
        row("AniPushButton1", "1&b", {360, 1800, 1215, 510}, true);
        row("AniButton4", "1&c", {360, 2400, 1215, 510}, true);
        row("AniButton3", "&2", {360, 3000, 1215, 510}, true);
        // Their exercise windows are not part of the program yet.
        row("AniPushButton3", "&3", {360, 3600, 1215, 510}, false);
        row("AniPushButton2", "&4", {360, 4200, 1215, 510}, false);
        row("AniPushButton4", "&5", {360, 4800, 1215, 510}, false);
        row("AniPushButton5", "&6", {360, 5400, 1215, 510}, false);
        row("Label1", "Put in the correct suffixes. (-nál/-nél)", {1680, 1320, 4095, 375}, true);
        row("Label3", "Put in the correct suffixes. (-hoz-/hez-/höz)", {1680, 1920, 4215, 375},
            true);
        row("Label4", "Put in the correct suffixes. (-tól/-től)", {1680, 2520, 4335, 495}, true);
        row("Label2", "Put in the correct suffixes. (-nak/-nek)", {1680, 3120, 4335, 375}, true);
        row("Label6", "Put in the correct verb forms", {1680, 3720, 4215, 375}, true);
        row("Label5", "Put in the missing adverbial suffixes.", {1680, 4320, 3975, 375}, true);
        row("Label7", "Put in the right verb forms.", {1680, 4920, 4095, 375}, true);
        row("Label8", "Put in the  missing  words  and suffixes.", {1680, 5520, 4095, 375}, true);
        row("Command1", "&End", {2280, 6240, 1215, 495}, true);
    }
    void mainMenuControlsAreWhereTheyBelong() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        QFETCH(bool, enabled);
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        auto* control = menu->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(controlText(control), caption);
        QCOMPARE(control->geometry(),
                 (TwipRect{twips.x(), twips.y(), twips.width(), twips.height()}.toPixels()));
        QCOMPARE(control->isEnabled(), enabled);
    }

    void howToListsTheKeyAssignments() {
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        child<QAction>(menu, "mnuHow")->trigger();
        QCOMPARE(program.feedback.messages.size(), 1);
        const RecordedMessage& m = program.feedback.messages.front();
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(m.title, QStringLiteral("How to ..."));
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
        QCOMPARE(AboutSeen, 1);
        ProgramFixture::flushDeletes();

        child<QAction>(menu, "mnuabout")->trigger();
        FormWindow* again = program.registry->loaded(Windows::Sobre);
        QVERIFY(again);
        QCOMPARE(frameOf(again), QStringLiteral(":/pictures/about_frame1.svg"));
        QVERIFY(child(again, "Command1")->isVisible());
    }

    void informationPictureShowsTheProgramsInformation() {
        ProgramFixture program;
        startRun(*program.registry);
        FormWindow* splash = program.registry->loaded(Windows::Sobre);
        QTest::mouseClick(child(splash, "Image2"), Qt::LeftButton);
        QCOMPARE(program.feedback.messages.size(), 1);
        const RecordedMessage& m = program.feedback.messages.front();
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(m.title, QStringLiteral("About Lurdo!"));
        const QStringList parts = m.text.split(QStringLiteral("\r\n"));
        QCOMPARE(parts.size(), 6);
        QVERIFY(parts[0].startsWith(QStringLiteral("     This program is the first (trial) "
                                                   "version")));
        QCOMPARE(parts[1], QString());
        QVERIFY(parts[2].startsWith(QStringLiteral("     ")));
        QVERIFY(!parts[2].startsWith(QStringLiteral("      ")));
        QCOMPARE(parts[3], QString());
        QCOMPARE(parts[4],
                 QStringLiteral("     If you have any remark or suggestion, or you just want to "
                                "let us know you are using the program, please contact me:  "));
        QVERIFY(parts[5].startsWith(QString(49, u' ')));
        QVERIFY(parts[5].at(49) != u' ');
        QVERIFY(program.registry->loaded(Windows::Sobre));
    }

    void launchingAnExerciseReplacesTheMenu() {
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        QTest::mouseClick(child(menu, "AniButton4"), Qt::LeftButton);
        QCOMPARE(CurrentExercise, 3);
        QVERIFY(!program.registry->loaded(Windows::Alap));
        FormWindow* exercise = program.registry->loaded(Windows::Ex07d1);
        QVERIFY(exercise && exercise->isVisible());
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
        child<QAction>(menu, "mnuabout")->trigger();
        QVERIFY(program.registry->loaded(Windows::Sobre));
        QTest::mouseClick(child(menu, "Command1"), Qt::LeftButton);
        QCOMPARE(program.quits, 1);
        for (const QString& name : {Windows::Alap, Windows::Hatter, Windows::Sobre})
            QVERIFY2(!program.registry->loaded(name), qPrintable(name));
    }

    void closingTheMenuLeavesTheBackgroundAlone() {
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        menu->close();
        QVERIFY(!program.registry->loaded(Windows::Alap));
        QVERIFY(program.registry->loaded(Windows::Hatter));
        QCOMPARE(program.quits, 0);
    }
};

QTEST_MAIN(TestShell)
#include "test_shell.moc"
