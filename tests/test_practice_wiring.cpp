// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's practice as the windows keep it: every run that ends or is abandoned is
// told to the history, the results follow the end message, the Options that switch it
// on and off, forgetting, and what the history has to tell the learner; with the real
// store, a missed item comes back in the next session and a damaged file is set aside; the
// choices kept for the next session, and the main menu's own practice options.
#include "core/options_file.h"
#include "exercises/picture_story/window/picture_story_window.h"
#include "exercises/single_gap/window/single_gap_window.h"
#include "practice/history_store.h"
#include "practice/store_log.h"
#include "shell/startup.h"
#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Common;

namespace {

QAction* menuItem(const ProgramFixture& program, const QString& window, const char* name) {
    FormWindow* shown = program.registry->loaded(window);
    return shown ? shown->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// The program itself, started on the offscreen platform over a home of its own.
struct ProgramProcess {
    QString config;
    QString data;
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    ProgramProcess(const QString& home, const QString& name)
        : config(home + u'/' + name + QStringLiteral("/config")),
          data(home + u'/' + name + QStringLiteral("/data")) {}
    QString settingsPath() const { return config + QStringLiteral("/lurdo/lurdo.conf"); }
    QString progressFolder() const { return data + QStringLiteral("/Lurdo!"); }
    QString progressPath() const { return progressFolder() + QStringLiteral("/progress.txt"); }
    void start(const QStringList& arguments = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), QFileInfo(config).path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        process->setProcessEnvironment(env);
        process->start(qEnvironmentVariable("LURDO_BINARY"), arguments);
    }
    ~ProgramProcess() {
        process->kill();
        process->waitForFinished();
    }
};

const QByteArray DamagedProgress("lurdo-progress 1\nrun\tnot a run\n");

// Started again with this, the test is a session that finishes a run of exercise 1a with the
// real store and stays under the end message (a nested event loop, as a box has) until it
// is killed; it says when the box is up.
constexpr QLatin1String UnderTheBoxOption("--finish-under-the-box");
constexpr QLatin1String BoxUpLine("box up\n");

int finishUnderTheBox(const QString& path) {
    Practice::StoreLog log(path);
    log.startReading();
    ProgramFixture program;
    program.registry->practice = &log;
    program.feedback.onMessage = [](const RecordedMessage& m) {
        if (m.text != MsgAccomplished) return;
        std::fputs(BoxUpLine.data(), stdout);
        std::fflush(stdout);
        QEventLoop box;
        box.exec();
    };
    SingleGapFixture run(program);
    run.start();
    run.finish();
    return 1; // the box never closes
}

} // namespace

class TestPracticeWiring : public QObject {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(tempHome.isValid()); }

    // A finished run reaches the history, then its results follow the end message.
    void aFinishedRunIsKeptAndItsResultsFollowTheEndMessage() {
        ProgramFixture program;
        SingleGapFixture run(program);
        // Kept before the end message opens: a session that ends under the box keeps it.
        std::size_t keptAtTheBox = 0;
        program.feedback.onMessage = [&](const RecordedMessage& m) {
            if (m.text == MsgAccomplished) keptAtTheBox = program.practice.runs.size();
        };
        run.start();
        run.answer(QStringLiteral("orvoshoz"));
        run.finish();
        QCOMPARE(program.practice.runs.size(), std::size_t(1));
        QCOMPARE(keptAtTheBox, std::size_t(1));
        const RunRecord& kept = program.practice.runs.front();
        QVERIFY(kept.finished);
        QCOMPARE(kept.exercise, ExerciseId::Ex1a);
        QCOMPARE(kept.wrongAnswers, 1);
        QCOMPARE(kept.done, kept.total);
        QCOMPARE(program.feedback.results.size(), std::size_t(1));
        QCOMPARE(program.feedback.messages.back().text, MsgAccomplished);
        QCOMPARE(program.feedback.results.front().items.front().wrongAnswers,
                 QStringList{QStringLiteral("orvoshoz")});
    }

    // "Practise these again" in the results: a run of just the items missed, in the order
    // missed, which counts and ends as a run and is kept as a review.
    void practiseTheseAgainRunsTheMissedItems() {
        ProgramFixture program;
        SingleGapFixture run(program);
        run.start();
        QStringList missed;
        for (int i = 0; i < 2; ++i) {
            missed << QStringLiteral("1a:") + run.window->fields().Expected();
            run.answer(QStringLiteral("x"));
            run.answerRight();
            run.answerRight(); // drawn again at once, and counted
        }
        program.feedback.practiseAgain = true;
        // Up to the end of this run: the review begins right after its results.
        for (int guard = 0; guard < 200 && program.feedback.results.empty(); ++guard)
            run.answerRight();
        program.feedback.practiseAgain = false;
        QCOMPARE(program.feedback.results.size(), std::size_t(1));
        QVERIFY(!program.practice.runs.front().review);
        // The review is going, its size the number of misses.
        QCOMPARE(run.window->fields().state(), RunState::Going);
        QVERIFY(run.window->fields().isReview());
        QCOMPARE(run.window->findChild<QLabel*>(QStringLiteral("progress"))->text(),
                 QStringLiteral("0 of 2 done"));
        QStringList shown;
        for (int guard = 0; guard < 10 && run.window->fields().state() == RunState::Going;
             ++guard) {
            shown << QStringLiteral("1a:") + run.window->fields().Expected();
            run.answerRight();
        }
        QCOMPARE(shown, missed);
        QCOMPARE(program.practice.runs.size(), std::size_t(2));
        const RunRecord& review = program.practice.runs.back();
        QVERIFY(review.review && review.finished);
        QCOMPARE(review.total, 2);
        QCOMPARE(review.done, 2);
        QCOMPARE(program.feedback.results.size(), std::size_t(2));
        // Nothing missed, nothing to practise again: Restart runs the designed run.
        QTest::mouseClick(run.window->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        QVERIFY(!run.window->fields().isReview());
        QCOMPARE(run.window->fields().ItemCount(), 16);
    }

    // In the picture story the same button begins a new run of the text for the same
    // person, kept as a review, with the focus on the first gap that was missed.
    void practiseTheseAgainInAWholeText() {
        PictureStoryFixture opened;
        ProgramFixture& program = opened.program;
        Ex07d3* story = opened.window;
        QVERIFY(story);
        story->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(story));
        QTest::mouseClick(story->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        const auto answerCurrent = [&](const QString& text) {
            QWidget* gap = QApplication::focusWidget();
            setControlText(gap, text);
            QTest::keyClick(gap, Qt::Key_Return);
        };
        // Gap 0 right, gap 1 missed once, then the rest right.
        answerCurrent(story->fields().expectedAnswer(0));
        QCOMPARE(story->fields().CurrentItem(), 1);
        answerCurrent(QStringLiteral("x"));
        program.feedback.practiseAgain = true;
        for (int guard = 0; guard < 30 && program.practice.runs.empty(); ++guard)
            answerCurrent(story->fields().expectedAnswer(story->fields().CurrentItem()));
        program.feedback.practiseAgain = false;
        QCOMPARE(program.practice.runs.size(), std::size_t(1));
        QCOMPARE(story->fields().state(), RunState::Going);
        QCOMPARE(story->fields().DoneCount(), 0);
        QCOMPARE(story->fields().CurrentItem(), 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1_1"));
        for (int guard = 0; guard < 30 && story->fields().state() == RunState::Going; ++guard)
            answerCurrent(story->fields().expectedAnswer(story->fields().CurrentItem()));
        QCOMPARE(program.practice.runs.size(), std::size_t(2));
        QVERIFY(program.practice.runs.back().review);
        QCOMPARE(program.practice.runs.back().person, std::optional<int>(0));
    }

    // Closing the window in the middle of a run keeps what was answered, as abandoned.
    void aRunLeftInTheMiddleIsKeptAsAbandoned() {
        ProgramFixture program;
        SingleGapFixture run(program);
        run.start();
        run.answerRight();
        run.window->close();
        ProgramFixture::flushDeletes();
        QCOMPARE(program.practice.runs.size(), std::size_t(1));
        QVERIFY(!program.practice.runs.front().finished);
        QCOMPARE(program.practice.runs.front().done, 1);
        QVERIFY(program.feedback.results.empty());
    }

    void theOptionsSwitchItOff() {
        ProgramFixture program;
        SingleGapFixture run(program);
        QAction* results = run.get<QAction>("mnuResults");
        QAction* remember = run.get<QAction>("mnuRemember");
        QVERIFY(results && remember && run.get<QAction>("mnuForget"));
        QVERIFY(results->isChecked() && remember->isChecked());
        QVERIFY(results->text().contains(u'&') && remember->text().contains(u'&'));
        results->trigger();
        remember->trigger();
        QCOMPARE(program.practice.kept, std::vector<bool>{false});
        run.start();
        run.finish();
        QVERIFY(program.practice.runs.empty());
        QVERIFY(program.feedback.results.empty());
        QCOMPARE(program.feedback.messages.back().text, MsgAccomplished);
        // The choice holds for the next window of the session.
        run.window->close();
        ProgramFixture::flushDeletes();
        SingleGapFixture again(program);
        QVERIFY(!again.get<QAction>("mnuRemember")->isChecked());
        QVERIFY(!again.get<QAction>("mnuResults")->isChecked());
    }

    void forgettingAsksFirst() {
        ProgramFixture program;
        SingleGapFixture run(program);
        run.get<QAction>("mnuForget")->trigger();
        QCOMPARE(program.feedback.questions.size(), 1);
        QCOMPARE(program.practice.forgotten, 0); // No is the default answer
        program.feedback.yes = true;
        run.get<QAction>("mnuForget")->trigger();
        QCOMPARE(program.practice.forgotten, 1);
    }

    // What the history has to say is said once, in a box over the window in front, even
    // when it comes up while a window unloads.
    void aNoticeIsToldOnce() {
        ProgramFixture program;
        SingleGapFixture run(program);
        run.start();
        run.answerRight();
        program.practice.notices = {QStringLiteral("This session's practice will not be kept.")};
        run.window->findChild<QPushButton*>(QStringLiteral("Command3"))->click(); // Close
        QTRY_COMPARE(program.feedback.texts().count(
                         QStringLiteral("This session's practice will not be kept.")),
                     1);
        QVERIFY(program.registry->loaded(Windows::Alap));
    }

    // Two sessions on one progress file: what was missed in the first comes back first in
    // the second.
    void aMissedItemComesBackNextSession() {
        const QString path = tempHome.filePath(QStringLiteral("progress.txt"));
        QString missed;
        {
            Practice::StoreLog log(path);
            log.startReading();
            ProgramFixture program;
            program.registry->practice = &log;
            program.random.fallback = 0.99; // the last open item of the run
            SingleGapFixture run(program);
            run.start();
            missed = run.window->fields().Expected();
            run.answer(QStringLiteral("x"));
            run.finish();
        }
        QVERIFY(QFile::exists(path));
        Practice::StoreLog log(path);
        log.startReading();
        QTRY_VERIFY(!log.isBusy());
        ProgramFixture program;
        program.registry->practice = &log;
        SingleGapFixture run(program);
        run.start();
        QCOMPARE(run.window->fields().Expected(), missed);
        QVERIFY(run.window->findChild<QLabel*>(QStringLiteral("progress"))
                    ->text()
                    .endsWith(QStringLiteral("1 from last time")));
    }

    // With the real store: the finished run is on disk while the end message is still up,
    // so that a session killed under the box keeps it.
    void theRunIsOnDiskWhileTheEndMessageIsUp() {
        const QString path = tempHome.filePath(QStringLiteral("box/progress.txt"));
        Practice::StoreLog log(path);
        log.startReading();
        ProgramFixture program;
        program.registry->practice = &log;
        bool onDiskUnderTheBox = false;
        program.feedback.onMessage = [&](const RecordedMessage& m) {
            if (m.text != MsgAccomplished) return;
            onDiskUnderTheBox = QTest::qWaitFor(
                [&] { return Practice::HistoryStore(path).load().runs.size() == 1; });
        };
        SingleGapFixture run(program);
        run.start();
        run.finish();
        QVERIFY(onDiskUnderTheBox);
    }

    // A session killed while the end message is up keeps the run it had just finished.
    void aKillUnderTheEndMessageKeepsTheRun() {
        const QString path = tempHome.filePath(QStringLiteral("killed/progress.txt"));
        QProcess session;
        session.start(QCoreApplication::applicationFilePath(), {UnderTheBoxOption, path});
        QVERIFY(session.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(session.canReadLine(), 30000);
        QCOMPARE(session.readLine(), QByteArray(BoxUpLine.data()));
        QTRY_VERIFY(Practice::HistoryStore(path).load().runs.size() == 1);
        session.kill();
        QVERIFY(session.waitForFinished());
        Practice::HistoryStore after(path);
        QCOMPARE(after.load().runs.size(), 1u);
        QVERIFY(after.history().runs.front().finished);
        QVERIFY(after.takeNotices().isEmpty());
        QCOMPARE(entries(QFileInfo(path).path()), QStringList{QStringLiteral("progress.txt")});
    }

    void aDamagedFileIsSetAsideAndSaidOnce() {
        const QString path = tempHome.filePath(QStringLiteral("damaged/progress.txt"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("lurdo-progress 1\nrun\tnot a run\n");
        file.close();
        Practice::HistoryStore store(path);
        store.load();
        const QStringList notices = store.takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY(store.takeNotices().isEmpty());
        const QStringList aside =
            QDir(QFileInfo(path).path()).entryList({QStringLiteral("progress.damaged-*.txt")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(notices.front().contains(aside.front()));
    }

    // The choices of one session hold in the next, read as the program reads them at
    // start; --no-history switches the practice off for its own session only.
    void theOptionsAreKeptAcrossSessions() {
        const QString path = tempHome.filePath(QStringLiteral("config/lurdo/lurdo.conf"));
        {
            OptionsFile file(path);
            ProgramFixture program;
            keepLearnerOptions(*program.registry, file, false);
            SingleGapFixture run(program);
            run.get<QAction>("mnuHints")->trigger();
            run.get<QAction>("mnuResults")->trigger();
            run.window->close();
            ProgramFixture::flushDeletes();
            program.registry->show(Windows::Alap);
            menuItem(program, Windows::Alap, "mnuRemember")->trigger();
            QVERIFY(!program.registry->options.rememberPractice);
        }
        // A session that finds Remember my practice as `remembered` says, and may switch it on.
        const auto session = [&path](bool noHistory, bool remembered, bool switchOn) {
            OptionsFile file(path);
            ProgramFixture program;
            keepLearnerOptions(*program.registry, file, noHistory);
            program.registry->show(Windows::Alap);
            QAction* remember = menuItem(program, Windows::Alap, "mnuRemember");
            QCOMPARE(remember->isChecked(), remembered);
            QCOMPARE(program.registry->options.rememberPractice, remembered);
            if (switchOn) remember->trigger();
            SingleGapFixture run(program);
            QVERIFY(!run.get<QAction>("mnuHints")->isChecked());
            QVERIFY(!run.get<QAction>("mnuResults")->isChecked());
            QCOMPARE(run.get<QAction>("mnuRemember")->isChecked(),
                     program.registry->options.rememberPractice);
        };
        session(false, false, true); // off as left, and switched on again
        if (QTest::currentTestFailed()) return;
        session(true, false, false); // off for this session alone
        if (QTest::currentTestFailed()) return;
        session(false, true, false);
    }

    // The program as started: switched off in an earlier session (or with --no-history),
    // the practice's file is neither read nor written, and a damaged settings file is set
    // aside with the defaults. That the file is read shows as the damaged file set aside:
    // the copies start together, and those that must not read it are looked at only once
    // the one that reads it has done so.
    void theProgramReadsThePracticeOnlyWhileItIsRemembered() {
        if (qEnvironmentVariableIsEmpty("LURDO_BINARY")) QSKIP("run through ctest");
        const QString home = tempHome.path();
        ProgramProcess remembered(home, QStringLiteral("remembered"));
        ProgramProcess switchedOff(home, QStringLiteral("off"));
        ProgramProcess noHistory(home, QStringLiteral("noHistory"));
        ProgramProcess damaged(home, QStringLiteral("damaged"));
        const QByteArray off("[Options]\nrememberPractice=false\n");
        const QByteArray garbage("[Opt\nrememberPractice=false\n");
        for (ProgramProcess* p : {&remembered, &switchedOff, &noHistory, &damaged})
            QVERIFY(writeFile(p->progressPath(), DamagedProgress));
        QVERIFY(writeFile(switchedOff.settingsPath(), off));
        QVERIFY(writeFile(damaged.settingsPath(), garbage));
        remembered.start();
        switchedOff.start();
        noHistory.start({QStringLiteral("--no-history")});
        damaged.start();
        for (ProgramProcess* p : {&remembered, &damaged})
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(p->progressPath()), 20000);
        QTest::qWait(1000);
        for (ProgramProcess* p : {&switchedOff, &noHistory}) {
            QCOMPARE(p->process->state(), QProcess::Running);
            QCOMPARE(entries(p->progressFolder()), QStringList{QStringLiteral("progress.txt")});
            QCOMPARE(contents(p->progressPath()), DamagedProgress);
        }
        QCOMPARE(contents(switchedOff.settingsPath()), off);
        QVERIFY(!QFileInfo::exists(noHistory.settingsPath()));
        const QStringList aside = entries(QFileInfo(damaged.settingsPath()).path());
        QCOMPARE(aside.size(), 1);
        QVERIFY(aside.front().startsWith(QStringLiteral("lurdo.damaged-")));
        QCOMPARE(contents(QFileInfo(damaged.settingsPath()).dir().filePath(aside.front())),
                 garbage);
    }

    // The main menu's Options: Remember my practice switches the practice and the menu's
    // notes with it, Forget my practice... asks first, and a choice made in an exercise
    // window shows in the next main menu.
    void theMainMenuHasThePracticeOptions() {
        ProgramFixture program;
        program.practice.shown.exercises = {{.exercise = ExerciseId::Ex1a,
                                             .runs = 1,
                                             .recentRuns = {{1.0, true, 4, 4}},
                                             .lastPractised = QDateTime::currentDateTime()}};
        FormWindow* menu = program.registry->show(Windows::Alap);
        auto* options = menu->findChild<QMenu*>(QStringLiteral("mnuOptions"));
        QVERIFY(options);
        QCOMPARE(options->title(), QStringLiteral("&Options"));
        QCOMPARE(menu->findChild<QMenuBar*>()->actions().at(0)->text(), QStringLiteral("&Help"));
        QAction* remember = menuItem(program, Windows::Alap, "mnuRemember");
        QAction* forget = menuItem(program, Windows::Alap, "mnuForget");
        QVERIFY(remember && forget && remember->isChecked());
        QCOMPARE(remember->text(), QStringLiteral("Re&member my practice"));
        QCOMPARE(forget->text(), QStringLiteral("&Forget my practice..."));
        auto* launcher = menu->findChild<QPushButton*>(QStringLiteral("AniButton1"));
        QVERIFY(!launcher->toolTip().isEmpty());

        remember->trigger();
        QCOMPARE(program.practice.kept, std::vector<bool>{false});
        QVERIFY(!program.registry->options.rememberPractice);
        QVERIFY(!menuItem(program, Windows::Alap, "mnuProgressView")->isEnabled());
        QVERIFY(launcher->toolTip().isEmpty());
        remember->trigger();
        QVERIFY(program.registry->options.rememberPractice);
        QVERIFY(menuItem(program, Windows::Alap, "mnuProgressView")->isEnabled());
        QVERIFY(!launcher->toolTip().isEmpty());

        forget->trigger();
        QCOMPARE(program.feedback.questions.size(), 1);
        QCOMPARE(program.practice.forgotten, 0);
        program.feedback.yes = true;
        program.practice.shown = {};
        forget->trigger();
        QCOMPARE(program.practice.forgotten, 1);
        QCOMPARE(launcher->toolTip(), QStringLiteral("Not practised yet."));

        // The next menu is built while the exercise is open, before the choice changes.
        SingleGapFixture run(program);
        QTRY_VERIFY(program.registry->find(Windows::Alap)->spare());
        run.get<QAction>("mnuRemember")->trigger();
        run.window->findChild<QPushButton*>(QStringLiteral("Command3"))->click(); // Close
        ProgramFixture::flushDeletes();
        QVERIFY(!menuItem(program, Windows::Alap, "mnuRemember")->isChecked());
    }

  private:
    QTemporaryDir tempHome;
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == UnderTheBoxOption)
        return finishUnderTheBox(arguments[2]);
    TestPracticeWiring test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_practice_wiring.moc"
