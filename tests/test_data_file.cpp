// SPDX-License-Identifier: GPL-3.0-or-later
// The rules both data files share, without any window: the XDG folder, what stands at a
// file's path, and the name a damaged file is set aside under.
#include "core/data_file.h"

#include "core_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Common;

// Lets the two enums travel through QVariant, which addColumn and QFETCH need. The macro has to
// stand outside any namespace and before the first use, so the names are written in full.
Q_DECLARE_METATYPE(Common::XdgBase)
Q_DECLARE_METATYPE(Common::FileKind)

class TestDataFile : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this before every test and every data row, so each starts with an empty
    // folder. Assigning the new one deletes the folder of the row before.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    // A null value unsets the variable. The XDG variable is taken when it is absolute and
    // not the root; else HOME's default, unless HOME is not absolute or is the root.
    void theFolderFollowsTheXdgRules_data() {
        QTest::addColumn<XdgBase>("base");
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("path");
        const auto config = XdgBase::Config;
        const auto data = XdgBase::Data;
        QTest::addRow("config set")
            << config << QByteArray("/x/c") << QByteArray("/h") << "/x/c/app/f.conf";
        // The doubled slash and the trailing "/./" must be gone from the result: "/x//d/./"
        // becomes "/x/d".
        QTest::addRow("data set, untidy")
            << data << QByteArray("/x//d/./") << QByteArray("/h") << "/x/d/app/f.conf";
        // The slash at the end of HOME must not be doubled in the path either.
        QTest::addRow("config unset")
            << config << QByteArray() << QByteArray("/h/") << "/h/.config/app/f.conf";
        // QByteArray("") sets the variable to an empty text, unlike the null QByteArray(), which
        // unsets it. Both must lead to the default under HOME.
        QTest::addRow("data empty")
            << data << QByteArray("") << QByteArray("/h") << "/h/.local/share/app/f.conf";
        QTest::addRow("config relative")
            << config << QByteArray("c") << QByteArray("/h") << "/h/.config/app/f.conf";
        QTest::addRow("config the root")
            << config << QByteArray("/") << QByteArray("/h") << "/h/.config/app/f.conf";
        QTest::addRow("data the root")
            << data << QByteArray("/") << QByteArray("/h") << "/h/.local/share/app/f.conf";
        // HOME is not needed as long as the XDG variable can be used.
        QTest::addRow("data set, no home")
            << data << QByteArray("/d") << QByteArray() << "/d/app/f.conf";
        // With no folder to be had, the result is an empty path and not a relative one.
        QTest::addRow("no home") << config << QByteArray() << QByteArray() << QString();
        QTest::addRow("relative home") << data << QByteArray("") << QByteArray("h") << QString();
        // Two slashes are still the root once the path is tidied, so comparing the raw text with
        // "/" would not be enough.
        QTest::addRow("home the root") << config << QByteArray() << QByteArray("//") << QString();
    }
    void theFolderFollowsTheXdgRules() {
        QFETCH(XdgBase, base);
        QFETCH(QByteArray, xdg);
        QFETCH(QByteArray, home);
        QFETCH(QString, path);
        // Both settings are named variables, so that they last until xdgFilePath has read the
        // environment at the end of the test.
        const ScopedEnvironment variable(
            base == XdgBase::Config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME", xdg);
        const ScopedEnvironment userHome("HOME", home);
        QCOMPARE(xdgFilePath(base, QStringLiteral("app"), QStringLiteral("f.conf")), path);
    }

    // Never opened, so a pipe cannot hold the caller up; a link is what it leads to only
    // where links are followed.
    void whatStandsAtThePath_data() {
        // The first column says what the test puts at the path; the other two give the answer with
        // links followed and not followed.
        QTest::addColumn<QString>("made");
        QTest::addColumn<FileKind>("followed");
        QTest::addColumn<FileKind>("notFollowed");
        QTest::addRow("nothing") << "" << FileKind::Missing << FileKind::Missing;
        // A path that goes through a regular file as if it were a folder counts as missing, not as
        // an unknown state.
        QTest::addRow("under a file") << "under a file" << FileKind::Missing << FileKind::Missing;
        QTest::addRow("file") << "file" << FileKind::Regular << FileKind::Regular;
        QTest::addRow("folder") << "folder" << FileKind::NotAFile << FileKind::NotAFile;
        QTest::addRow("pipe") << "pipe" << FileKind::NotAFile << FileKind::NotAFile;
        QTest::addRow("link to a file")
            << "link to a file" << FileKind::Regular << FileKind::NotAFile;
        // Following the link leads to something that exists but is no regular file, so both
        // answers agree.
        QTest::addRow("link to a device")
            << "link to a device" << FileKind::NotAFile << FileKind::NotAFile;
        // Followed, the link leads nowhere and the file is missing. Not followed, the link itself
        // is what stands there.
        QTest::addRow("link to nothing")
            << "link to nothing" << FileKind::Missing << FileKind::NotAFile;
        // The loop cannot be resolved, so nothing is known about an end of it, and Missing would
        // claim too much.
        QTest::addRow("link loop") << "link loop" << FileKind::Unknown << FileKind::NotAFile;
    }
    void whatStandsAtThePath() {
        QFETCH(QString, made);
        QFETCH(FileKind, followed);
        QFETCH(FileKind, notFollowed);
        QString path = folder_->filePath(QStringLiteral("f.conf"));
        // Made in every row, as the target of a link or as the file that the path runs through.
        // Its five bytes are the size expected later.
        const QString file = folder_->filePath(QStringLiteral("real"));
        QVERIFY(writeFile(file, "12345"));
        if (made == "under a file") path = file + QStringLiteral("/f.conf");
        if (made == "file") QVERIFY(writeFile(path, "12345"));
        if (made == "folder") QVERIFY(QDir().mkdir(path));
        // mkfifo is a plain system call and takes the path as bytes in the file system's encoding.
        // Opening such a pipe for reading would wait for a writer.
        if (made == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (made == "link to a file") QVERIFY(QFile::link(file, path));
        if (made == "link to a device") QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        if (made == "link to nothing") QVERIFY(QFile::link(path + QStringLiteral(".gone"), path));
        // The link leads to itself.
        if (made == "link loop") QVERIFY(QFile::link(path, path));
        // Starts from a value that no file can have, which shows that the size is written for a
        // regular file and left alone for anything else.
        qint64 size = -1;
        QCOMPARE(fileKind(path, Links::Followed, &size), followed);
        QCOMPARE(size, followed == FileKind::Regular ? 5 : -1);
        // Set back, because the first call may have left 5 here. A link to a file gives 5 when
        // followed and must leave -1 when not.
        size = -1;
        QCOMPARE(fileKind(path, Links::NotFollowed, &size), notFollowed);
        QCOMPARE(size, notFollowed == FileKind::Regular ? 5 : -1);
    }

    // The dated name, numbered on where it is taken (a link to nothing too, which is left
    // as it is); the file moves whole.
    void aDamagedFileIsSetAsideUnderAFreeName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("taken");        // names taken before the call
        QTest::addColumn<bool>("link");        // the first of them a link to nothing
        QTest::addColumn<QString>("expected"); // after the time
        // The time itself is not known beforehand, so the expected text is just what follows it.
        QTest::addRow("free") << "progress.txt" << 0 << false << ".txt";
        QTest::addRow("taken once") << "lurdo.conf" << 1 << false << "-2.conf";
        // The plain name and "-2" are both taken, so the search has to go on to "-3".
        QTest::addRow("taken twice") << "lurdo.conf" << 2 << false << "-3.conf";
        QTest::addRow("taken by a link") << "progress.txt" << 1 << true << "-2.txt";
        // Without a suffix the number ends the name, and no dot is added.
        QTest::addRow("no suffix") << "progress" << 1 << false << "-2";
    }
    void aDamagedFileIsSetAsideUnderAFreeName() {
        QFETCH(QString, file);
        QFETCH(int, taken);
        QFETCH(bool, link);
        QFETCH(QString, expected);
        const QString path = folder_->filePath(file);
        QVERIFY(writeFile(path, "damaged"));
        const QFileInfo info(path);
        // Brings its own dot, or is empty for a name without a suffix, so it can simply be
        // appended to every name below.
        const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        // The names of this second and the next, so that the clock may tick meanwhile.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList stems;
        for (const QDateTime& when : {now, now.addSecs(1)})
            stems << folder_->filePath(info.completeBaseName() + QStringLiteral(".damaged-") +
                                       when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
        // This file is not created, so a link to it leads nowhere. A check that follows links
        // would take such a name for free.
        const QString target = folder_->filePath(QStringLiteral("target"));
        for (const QString& stem : stems)
            for (int n = 1; n <= taken; ++n) {
                // The first name has no number and the second ends in "-2". With two taken,
                // "lurdo.conf" finds both in use for either second.
                const QString name = (n == 1 ? stem : stem + u'-' + QString::number(n)) + suffix;
                QVERIFY(n == 1 && link ? QFile::link(target, name) : writeFile(name, "taken"));
            }

        const QString aside = setAsideDamaged(path);
        // Which of the two times fits depends on whether the clock ticked between reading it and
        // the call.
        QVERIFY2(aside == stems[0] + expected || aside == stems[1] + expected, qPrintable(aside));
        QCOMPARE(contents(aside), QByteArray("damaged"));
        QVERIFY(!QFileInfo::exists(path));
        // If something had been written through the link, its target would exist now.
        QVERIFY(!QFileInfo::exists(target));
        // What took the names is left as it was.
        const QStringList left = QDir(folder_->path()).entryList(QDir::Files | QDir::System);
        // The file set aside, and the taken names for both seconds. With two taken that makes 1 +
        // 2 * 2 = 5.
        QCOMPARE(left.size(), 1 + 2 * taken);
        // In the row with the link there is no content to compare, since its names lead to
        // nothing.
        for (const QString& name : left)
            if (!link && folder_->filePath(name) != aside)
                QCOMPARE(contents(folder_->filePath(name)), QByteArray("taken"));
    }
    void aFileThatIsGoneIsNotSetAside() {
        // A missing file gives an empty name, and the attempt leaves nothing behind in the folder.
        QVERIFY(setAsideDamaged(folder_->filePath(QStringLiteral("progress.txt"))).isEmpty());
        QVERIFY(QDir(folder_->path()).isEmpty());
    }

  private:
    // Owned through a pointer so that init can replace it before each row.
    std::unique_ptr<QTemporaryDir> folder_;
};

// Runs with a core application alone, so the tests need no display.
QTEST_GUILESS_MAIN(TestDataFile)
#include "test_data_file.moc"
