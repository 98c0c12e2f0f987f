// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's choices in their settings file, without any window: kept and read back,
// where the file lives, a damaged file set aside, what is no file never opened, a folder
// that cannot be written, and two running copies changing choices at once.
#include "core/options_file.h"

#include "core_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Common;

namespace {

// Started again with this, the program is one of two copies that change choices at once.
constexpr QLatin1String ToggleOption("--toggle");
constexpr int Toggles = 60;
constexpr int WaitMs = 10000;
const QString AsideFilter = QStringLiteral("lurdo.damaged-*.conf");

const LearnerOption& optionOf(bool LearnerOptions::*field) {
    return *findLearnerOption(field);
}

// Switches `key` on and off, each change written before the next, ending off.
int toggle(const QString& path, const QString& key) {
    for (const LearnerOption& option : LearnerOptionKeys) {
        if (key != QLatin1String(option.key)) continue;
        OptionsFile file(path);
        file.load();
        for (int i = 1; i <= Toggles; ++i) {
            file.keep(option, i % 2 == 1);
            if (!file.finish(WaitMs)) return 1;
        }
        return file.takeNotices().isEmpty() ? 0 : 1;
    }
    return 2;
}

} // namespace

class TestOptionsFile : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        path_ = folder_->filePath(QStringLiteral("lurdo/lurdo.conf"));
    }

    // What one session changed, the next reads back; a choice the file leaves out, or one
    // that this program does not know, keeps its default or stays in the file.
    void choicesAreKeptForTheNextSession() {
        {
            OptionsFile file(path_);
            const LearnerOptions read = file.load();
            QVERIFY(read.showHints && read.rememberPractice && read.showResults &&
                    !read.readableDoneGaps);
            QVERIFY2(!QFileInfo::exists(QFileInfo(path_).path()), "read alone writes nothing");
            file.keep(optionOf(&LearnerOptions::rememberPractice), false);
            file.keep(optionOf(&LearnerOptions::readableDoneGaps), true);
        }
        QVERIFY(contents(path_).contains("[Options]"));
        QVERIFY(writeFile(path_, contents(path_) + "showLater=true\n"));
        OptionsFile again(path_);
        const LearnerOptions read = again.load();
        QVERIFY(!read.rememberPractice);
        QVERIFY(read.readableDoneGaps);
        QVERIFY(read.showHints && read.showResults);
        again.keep(optionOf(&LearnerOptions::showHints), false);
        QVERIFY(again.finish(WaitMs));
        QVERIFY(contents(path_).contains("showLater=true"));
        QVERIFY(again.takeNotices().isEmpty());
    }

    // A file that does not read as settings is ignored with the defaults, moved aside under
    // a dated name that the notice gives, and the next change begins a new file.
    void aDamagedFileIsSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("broken group") << QByteArray("[Opt\nshowHints=false\n");
        QTest::addRow("binary") << QByteArray("\x01\x02\xff\xfe\x00garbage ===\n[[[\n", 20);
        QTest::addRow("not a choice") << QByteArray("[Options]\nshowHints=maybe\n");
        QTest::addRow("too large") << QByteArray(100 * 1024, 'x');
    }
    void aDamagedFileIsSetAside() {
        QFETCH(QByteArray, bytes);
        QVERIFY(writeFile(path_, bytes));
        OptionsFile file(path_);
        QSignalSpy waiting(&file, &OptionsFile::noticesWaiting);
        const LearnerOptions read = file.load();
        QVERIFY(read.showHints && read.rememberPractice && !read.readableDoneGaps);
        const QStringList aside = QDir(QFileInfo(path_).path()).entryList({AsideFilter});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contents(QFileInfo(path_).dir().filePath(aside.front())), bytes);
        QVERIFY(!QFileInfo::exists(path_));
        QCOMPARE(waiting.count(), 1);
        const QStringList notices = file.takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.front().contains(aside.front()));
        file.keep(optionOf(&LearnerOptions::showHints), false);
        QVERIFY(file.finish(WaitMs));
        QVERIFY(!OptionsFile(path_).load().showHints);
        QCOMPARE(QDir(QFileInfo(path_).path()).entryList({AsideFilter}).size(), 1);
    }

    // A folder or a pipe in the file's place is never opened (a pipe would hold the program
    // up) nor replaced: the choices hold for the session, said once.
    void whatIsNoFileIsLeftAlone_data() {
        QTest::addColumn<bool>("pipe");
        QTest::addRow("folder") << false;
        QTest::addRow("pipe") << true;
    }
    void whatIsNoFileIsLeftAlone() {
        QFETCH(bool, pipe);
        QVERIFY(QDir().mkpath(QFileInfo(path_).path()));
        if (pipe)
            QCOMPARE(::mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(path_));
        OptionsFile file(path_);
        QVERIFY(file.load().showHints);
        file.keep(optionOf(&LearnerOptions::showHints), false);
        file.keep(optionOf(&LearnerOptions::showResults), false);
        QVERIFY(!file.finish(WaitMs));
        QCOMPARE(file.takeNotices().size(), 1);
        const QFileInfo info(path_);
        QVERIFY(pipe ? !info.isFile() && !info.isDir() : info.isDir());
        QCOMPARE(QDir(info.path())
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                     .size(),
                 1);
    }

    // A folder that cannot be written is said once; a choice that missed its write goes
    // with the next write once the folder can be written.
    void anUnwritableFolderIsSaidOnceAndTriedAgain() {
        const QString blocker = folder_->filePath(QStringLiteral("lurdo"));
        QVERIFY(writeFile(blocker, "a file where the folder goes"));
        OptionsFile file(path_);
        file.load();
        file.keep(optionOf(&LearnerOptions::showHints), false);
        QVERIFY(!file.finish(WaitMs));
        file.keep(optionOf(&LearnerOptions::showResults), false);
        QVERIFY(!file.finish(WaitMs));
        const QStringList notices = file.takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.front().contains(QStringLiteral("cannot be written")),
                 qPrintable(notices.front()));
        QVERIFY(QFile::remove(blocker));
        file.keep(optionOf(&LearnerOptions::readableDoneGaps), true);
        QVERIFY(file.finish(WaitMs));
        const LearnerOptions read = OptionsFile(path_).load();
        QVERIFY(!read.showHints && !read.showResults && read.readableDoneGaps);
    }

    // The XDG rules: a relative or empty XDG_CONFIG_HOME is ignored, and without a usable
    // home there is no file at all; nothing then tries to write one.
    void thePathFollowsTheXdgRules_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("path");
        const QString conf = QStringLiteral("/lurdo/lurdo.conf");
        QTest::addRow("config home") << QByteArray("/x/cfg") << QByteArray("/h") << "/x/cfg" + conf;
        QTest::addRow("config home untidy")
            << QByteArray("/x//cfg/") << QByteArray("/h") << "/x/cfg" + conf;
        QTest::addRow("relative config home")
            << QByteArray("cfg") << QByteArray("/h") << "/h/.config" + conf;
        QTest::addRow("empty config home")
            << QByteArray("") << QByteArray("/h") << "/h/.config" + conf;
        QTest::addRow("no home") << QByteArray() << QByteArray() << QString();
        QTest::addRow("relative home") << QByteArray() << QByteArray("h") << QString();
        QTest::addRow("root as home") << QByteArray() << QByteArray("/") << QString();
        QTest::addRow("config without home")
            << QByteArray("/x/cfg") << QByteArray() << "/x/cfg" + conf;
    }
    void thePathFollowsTheXdgRules() {
        QFETCH(QByteArray, config);
        QFETCH(QByteArray, home);
        QFETCH(QString, path);
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", config);
        const ScopedEnvironment userHome("HOME", home);
        QCOMPARE(OptionsFile::defaultPath(), path);
    }
    void withoutAFolderChoicesHoldForTheSession() {
        OptionsFile file{QString()};
        QVERIFY(file.load().showHints);
        file.keep(optionOf(&LearnerOptions::showHints), false);
        file.keep(optionOf(&LearnerOptions::showResults), false);
        QVERIFY(!file.finish(WaitMs));
        QCOMPARE(file.takeNotices().size(), 1);
    }

    // Two running copies, each switching its own choice on and off: the file reads as
    // settings all along and ends with the last choice of each.
    void twoCopiesKeepEachOthersChoices() {
        QProcess first;
        QProcess second;
        first.start(QCoreApplication::applicationFilePath(),
                    {ToggleOption, path_, QStringLiteral("showHints")});
        second.start(QCoreApplication::applicationFilePath(),
                     {ToggleOption, path_, QStringLiteral("showResults")});
        QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        OptionsFile file(path_);
        const LearnerOptions read = file.load();
        QVERIFY(file.takeNotices().isEmpty());
        QVERIFY(!read.showHints && !read.showResults);
        const QStringList left =
            QDir(QFileInfo(path_).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        QCOMPARE(left, QStringList{QStringLiteral("lurdo.conf")});
    }

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == ToggleOption)
        return toggle(arguments[2], arguments[3]);
    TestOptionsFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_options_file.moc"
