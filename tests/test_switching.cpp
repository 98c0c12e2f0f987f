// SPDX-License-Identifier: GPL-3.0-or-later
// Every way from one window to another: the main menu's launchers and every Go-to
// button of every exercise window, each checked on the window it opens (the exercise
// selector, the caption, and what the opener prepares there).
#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Common;

namespace {

// Clicks through a table of ways between windows and inspects the window that each click leaves.
// The data function fills a static vector of these records and hands QtTest only row numbers; the
// test body finds its record through `waysTable`, sets up a fixture, reaches the source window,
// clicks and then checks the target. The text fields point at string literals, so copying a record
// into the vector leaves them valid. A null pointer or -1 means that the column does not apply to
// that row. A separate test covers the disabled buttons of the two whole-text windows.
struct Way {
    const char* source;   // the window the learner is in
    const char* launcher; // the main menu's button that opens it (none for the menu)
    const char* button;
    const char* target;
    int exercise;         // the exercise the target opens for, 1 to 7 for 1a to 5; -1: none
    const char* suffix;   // of the target's caption
    const char* disabled; // the target's own button, disabled by the entry; null: none
    const char* shown;    // ex07d1's Label7, or ex07d4's heading; null: not checked
};

// Indexed by exercise number, so slot 0 is only a filler: the rows that open ex07d1 carry 1 to 4.
// Exercise 3, for instance, has to show "1c." with the hint "-tól/-től".
const QString Labels[] = {"", "1a.", "1b.", "1c.", "2."};
const QString Hints[] = {"", "-nál/-nél", "-hoz/-hez/-höz", "-tól/-től", "-nak/-nek"};

// By the same index, the ex07d1 button that leads to the exercise already open: entering as
// exercise 2 must leave Command5 disabled.
const char* const ToEx1[] = {nullptr, "Command10", "Command5", "Command13", "Command16"};

} // namespace

class TestSwitching : public QObject {
    Q_OBJECT
  private slots:
    void everyWayLeadsWhereItSays_data() {
        QTest::addColumn<int>("row");
        // Static because the rows run after this function has returned, when `waysTable` still
        // points here. It also lets the lambda reach the vector without a capture.
        static std::vector<Way> ways;
        const auto add = [](Way way) { ways.push_back(way); };
        // In exercise order, so that entry n - 1 opens exercise n: AniButton4 at index 2 opens
        // exercise 3, captioned ": 1/c.".
        const char* const menuButtons[] = {"AniButton1", "AniPushButton1", "AniButton4",
                                           "AniButton3"};
        for (int n = 1; n <= 4; ++n)
            add({"alap", nullptr, menuButtons[n - 1], "ex07d1", n, "", ToEx1[n], "label"});
        add({"alap", nullptr, "AniPushButton3", "ex07d3", 5, ": 3.", nullptr, nullptr});
        // The menu's heading for this exercise ends in a full stop, while the Go-to buttons of the
        // other windows give it a colon. The comparison is exact, so the two spellings must be
        // kept apart.
        add({"alap", nullptr, "AniPushButton2", "ex07d4", 6, ": 4.", "Command12",
             "4. Put in the missing suffixes."});
        add({"alap", nullptr, "AniPushButton4", "ex07d4", 7, ": 5.", "Command13",
             "5. Put in the missing suffixes."});
        add({"alap", nullptr, "AniPushButton5", "ex07d6", -1, ": 6.", nullptr, nullptr});

        // From here on every row names a launcher, because its source window has to be opened from
        // the menu before its button can be clicked.
        add({"ex07d1", "AniButton1", "Command7", "ex07d3", -1, ": 3.", nullptr, nullptr});
        add({"ex07d1", "AniButton1", "Command15", "ex07d4", 6, ": 4.", "Command12",
             "4. Put in the missing suffixes:"});
        add({"ex07d1", "AniButton1", "Command8", "ex07d4", 7, ": 5.", "Command13",
             "5. Put in the missing suffixes."});
        add({"ex07d1", "AniButton1", "Command14", "ex07d6", -1, ": 6.", nullptr, nullptr});

        // A button name means different things in different windows: Command5 leads to exercise 2
        // here but to exercise 1 from ex07d3. Each source therefore has its own list, while
        // `ToEx1` serves them all, since it names buttons of the target.
        const char* const fromEx4[] = {"Command10", "Command5", "Command6", "Command7"};
        for (int n = 1; n <= 4; ++n)
            add({"ex07d4", "AniPushButton2", fromEx4[n - 1], "ex07d1", n, "", ToEx1[n], "label"});
        add({"ex07d4", "AniPushButton2", "Command11", "ex07d3", -1, ": 3.", nullptr, nullptr});
        add({"ex07d4", "AniPushButton2", "Command14", "ex07d6", -1, ": 6.", nullptr, nullptr});

        const char* const fromEx3[] = {"Command5", "Command8", "Command9", "Command6"};
        for (int n = 1; n <= 4; ++n)
            add({"ex07d3", "AniPushButton3", fromEx3[n - 1], "ex07d1", n, "", ToEx1[n], "label"});
        add({"ex07d3", "AniPushButton3", "Command11", "ex07d4", 6, ": 4.", "Command12",
             "4. Put in the missing suffixes:"});
        add({"ex07d3", "AniPushButton3", "Command12", "ex07d4", 7, ": 5.", "Command13",
             "5. Put in the missing suffixes."});
        add({"ex07d3", "AniPushButton3", "Command13", "ex07d6", -1, ": 6.", nullptr, nullptr});

        const char* const fromEx6[] = {"Command5", "Command6", "Command7", "Command8"};
        for (int n = 1; n <= 4; ++n)
            add({"ex07d6", "AniPushButton5", fromEx6[n - 1], "ex07d1", n, "", ToEx1[n], "label"});
        add({"ex07d6", "AniPushButton5", "Command11", "ex07d3", -1, ": 3.", nullptr, nullptr});
        add({"ex07d6", "AniPushButton5", "Command12", "ex07d4", 6, ": 4.", "Command12",
             "4. Put in the missing suffixes:"});
        add({"ex07d6", "AniPushButton5", "Command13", "ex07d4", 7, ": 5.", "Command13",
             "5. Put in the missing suffixes."});
        // The ways back to the menu, whose caption is the bare base text; hence the empty suffix.
        add({"ex07d1", "AniButton3", "Command3", "alap", -1, "", nullptr, nullptr});
        add({"ex07d3", "AniPushButton3", "Command3", "alap", -1, "", nullptr, nullptr});
        add({"ex07d4", "AniPushButton4", "Command3", "alap", -1, "", nullptr, nullptr});
        add({"ex07d6", "AniPushButton5", "Command3", "alap", -1, "", nullptr, nullptr});
        // A row carries an index rather than the record, so `Way` needs no metatype registration.
        // Source and button together make a distinct row name, such as "ex07d4 Command5", as no
        // source lists a button twice.
        for (std::size_t i = 0; i < ways.size(); ++i)
            QTest::addRow("%s %s", ways[i].source, ways[i].button) << int(i);
        waysTable = &ways;
    }
    void everyWayLeadsWhereItSays() {
        QFETCH(int, row);
        const Way& way = waysTable->at(std::size_t(row));
        WindowFixture<FormWindow> from;
        ProgramFixture& program = from.program;
        FormWindow* source = nullptr;
        if (way.launcher) {
            from.openFrom(way.launcher, QString::fromLatin1(way.source));
            source = from.window;
            // QVERIFY returns from the function when it fails, so a launcher that opens nothing
            // ends the row before `source` is used.
            QVERIFY(source);
        } else {
            source = program.registry->show(Windows::Alap);
        }
        auto* button = source->findChild<QPushButton*>(way.button);
        // A disabled button ignores clicks, so without this check such a failure would show up
        // only later, as a missing target.
        QVERIFY(button && button->isEnabled() && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        // Has to come before the registry is queried, since the checks below expect the source
        // window to be gone already.
        ProgramFixture::flushDeletes();

        const QString target = QString::fromLatin1(way.target);
        FormWindow* opened = program.registry->loaded(target);
        QVERIFY(opened && opened->isVisible());
        // The target must be the only one of the five windows still loaded, which also proves that
        // the source was unloaded. The failure message names the window that stayed.
        for (const QString& other :
             {Windows::Alap, Windows::Ex07d1, Windows::Ex07d3, Windows::Ex07d4, Windows::Ex07d6})
            if (other != target) QVERIFY2(!program.registry->loaded(other), qPrintable(other));
        (void)QTest::qWaitForWindowActive(opened);
        const QString base = QStringLiteral("  Lurdo!   ---   7. lecke");
        // Also indexed by exercise number, so exercise 2 expects "  Lurdo!   ---   7. lecke:
        // 1/b.". The double full stop after 1/a is part of the expected caption.
        const QStringList singleGapSuffixes{"", ": 1/a..", ": 1/b.", ": 1/c.", ": 2."};
        if (target == Windows::Ex07d1)
            QCOMPARE(opened->windowTitle(), base + singleGapSuffixes[way.exercise]);
        else
            QCOMPARE(opened->windowTitle(), base + QString::fromLatin1(way.suffix));
        if (way.disabled) {
            QVERIFY(!opened->findChild<QWidget*>(way.disabled)->isEnabled());
        }
        if (target == Windows::Ex07d1) {
            QCOMPARE(controlText(opened->findChild<QWidget*>("Label7")), Labels[way.exercise]);
            auto* hint = opened->findChild<QLabel*>("Label3");
            QVERIFY(hint->isVisible());
            QCOMPARE(hint->text(), Hints[way.exercise]);
            QCOMPARE(backColour(hint), LockedAdverbialColour);
            QCOMPARE(foreColour(hint), QColor(Qt::white));
        }
        if (target == Windows::Ex07d4) {
            QCOMPARE(controlText(opened->findChild<QWidget*>("Label2")),
                     QString::fromUtf8(way.shown));
            // Exactly one of the two may be enabled. Together with the check of `disabled` this
            // settles both: when exercise 6 disables Command12, Command13 has to be enabled.
            QVERIFY(opened->findChild<QWidget*>("Command12")->isEnabled() !=
                    opened->findChild<QWidget*>("Command13")->isEnabled());
        }
        // QApplication::focusWidget() is null while no window of the application is active, which
        // is why activation is awaited above. The result of that wait is dropped, so a menu that
        // never becomes active fails here.
        if (target == Windows::Alap)
            QCOMPARE(QApplication::focusWidget(), opened->findChild<QWidget*>("Command1"));
    }

    // The own button of the whole-text windows leads nowhere.
    void ownButtonsOfTheWholeTextWindowsAreDisabled() {
        // The test relies on this fixture having ex07d3 loaded at once, as the pointer from the
        // registry is used without a check.
        PictureStoryFixture story;
        ProgramFixture& program = story.program;
        QVERIFY(!program.registry->loaded(Windows::Ex07d3)
                     ->findChild<QWidget*>("Command7")
                     ->isEnabled());
        // The same way as the table's row from ex07d3 to ex07d6, used here only to reach the
        // second window.
        QTest::mouseClick(
            program.registry->loaded(Windows::Ex07d3)->findChild<QPushButton*>("Command13"),
            Qt::LeftButton);
        QVERIFY(!program.registry->loaded(Windows::Ex07d6)
                     ->findChild<QWidget*>("Command14")
                     ->isEnabled());
    }

  private:
    // Not owned. Null until the data function has run, which QtTest does on this same object
    // before the first row.
    const std::vector<Way>* waysTable = nullptr;
};

// Supplies main() with the application object that widgets need. The moc file follows because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestSwitching)
#include "test_switching.moc"
