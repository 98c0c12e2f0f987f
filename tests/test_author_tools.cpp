// SPDX-License-Identifier: GPL-3.0-or-later
// The command line for teachers and authors, through the built program without any
// display: --inflect and --explain, from the arguments and from standard input, their
// refusals and their exit status.
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

struct Ran {
    int status;
    QStringList out; // the lines of standard output
    QStringList err; // the lines of standard error
};

// The program as a teacher starts it from a terminal without a display.
Ran run(const QStringList& arguments, const QByteArray& input = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess lurdo;
    lurdo.setProcessEnvironment(env);
    lurdo.start(qEnvironmentVariable("LURDO_BINARY"), arguments);
    if (!lurdo.waitForStarted()) qFatal("lurdo does not start");
    lurdo.write(input);
    lurdo.closeWriteChannel();
    if (!lurdo.waitForFinished(60000)) qFatal("lurdo does not end");
    const auto lines = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    };
    return {lurdo.exitStatus() == QProcess::NormalExit ? lurdo.exitCode() : -1,
            lines(lurdo.readAllStandardOutput()), lines(lurdo.readAllStandardError())};
}

} // namespace

class TestAuthorTools : public QObject {
    Q_OBJECT
  private slots:
    // Each valid entry's form in order, each bad one named on a line of standard error.
    void inflectsTheEntriesGiven() {
        const Ran ran =
            run({"--inflect", "ház+ban", "olvas:1sg:def", "híd+pl+nál", "híd+pl", "ház+felé",
                 "Átmegy:2sg:indef", "megy:1sg:def", "ház+pl+kor", "4+ban", "tanít:2pl:indef"});
        QCOMPARE(ran.out,
                 (QStringList{"házban", "olvasom", "hidaknál", "hidak", "Átmész", "tanítotok"}));
        QCOMPARE(ran.err.size(), 4);
        const char* named[] = {"ház+felé", "megy:1sg:def", "ház+pl+kor", "4+ban"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(ran.err[i].startsWith(QStringLiteral("lurdo: \"%1\"").arg(named[i])),
                     qPrintable(ran.err[i]));
        }
        QCOMPARE(ran.status, 2);
    }

    // The whole table of forms beyond the lesson, one entry a line on standard input.
    void inflectsStandardInput() {
        QFile table(qEnvironmentVariable("LURDO_SOURCE_DIR") +
                    QStringLiteral("/tests/morphology_forms.tsv"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        QStringList entries;
        QStringList forms;
        for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
            if (line.isEmpty() || line.startsWith(u'#') || line == QStringLiteral("entry\tform"))
                continue;
            entries << line.section(u'\t', 0, 0);
            forms << line.section(u'\t', 1);
        }
        QVERIFY(entries.size() >= 500);
        const Ran ran = run({"--inflect", "-"}, (entries.join(QStringLiteral("\r\n\n"))).toUtf8());
        QCOMPARE(ran.err, QStringList());
        QCOMPARE(ran.out, forms);
        QCOMPARE(ran.status, 0);
    }

    // What each exercise accepts, by its own rule, and the hint its window gives otherwise.
    void explainsAnAnswer_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line"); // the whole line, or "~" and a part of it
        const auto add = [](const char* name, QStringList arguments, const char* line) {
            QTest::addRow("%s", name) << arguments << QString::fromUtf8(line);
        };
        add("right", {"1a", "orvosnál", "orvosnál"}, "right");
        add("blanks around it are trimmed", {"1b", "orvoshoz", "  orvoshoz "}, "right");
        add("õ reads as ő", {"1a", "lépcsőnél", "lépcsõnél"}, "right");
        add("another case", {"1a", "orvosnál", "orvoshoz"}, "~-hoz/-hez/-höz answers");
        add("the singular of a plural", {"1a", "hidaknál", "hídnál"},
            "~That is the singular; the word here is plural.");
        add("a spelling slip", {"2", "orvosnak", "orvosank"}, "~");
        add("a sentence, double blanks collapsed", {"4", "a postára", "a  postára"}, "right");
        add("a sentence, another case", {"4", "a postára", "a postán"}, "~-on/-en/-ön/-n");
        add("a verb form, another person", {"5", "tanulok", "tanulsz"}, "~'te'");
        add("the story: the alternative answer", {"3", "kilép", "kilépnek"}, "~right\t");
        add("the story: another person", {"3", "kilépek", "kilépsz"}, "~'te'");
        add("the story collapses double blanks", {"3", "fél nyolckor", "fél  nyolckor"}, "right");
        add("the paragraph does not", {"6", "a fürdőszobában", "a  fürdőszobában"}, "~");
        add("the paragraph: another case", {"6", "a fürdőszobában", "a fürdőszobába"},
            "~-ba/-be answers");
    }
    void explainsAnAnswer() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        const Ran ran = run(QStringList{"--explain"} + arguments);
        QCOMPARE(ran.err, QStringList());
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.out.size(), 1);
        if (line.startsWith(u'~')) {
            QVERIFY2(ran.out[0].contains(line.mid(1)), qPrintable(ran.out[0]));
            if (!line.startsWith(QStringLiteral("~right")))
                QVERIFY2(ran.out[0] != QStringLiteral("right") &&
                             !ran.out[0].contains(arguments[1]),
                         qPrintable(ran.out[0]));
        } else {
            QCOMPARE(ran.out[0], line);
        }
    }

    // One line out for each valid line in; a bad line is named by its number.
    void explainsStandardInput() {
        const QByteArray input = "1a\torvosnál\torvosnál\n"
                                 "7\torvosnál\torvosnál\n"
                                 "1a\tnincs ilyen\tx\n"
                                 "5\ttanulok\ttanulsz\n"
                                 "two\tcells\n"
                                 "3\tkilépek\tkilépek\r\n";
        const Ran ran = run({"--explain", "-"}, input);
        QCOMPARE(ran.out.size(), 3);
        QCOMPARE(ran.out[0], QStringLiteral("right"));
        QVERIFY(ran.out[1].contains(QStringLiteral("'te'")));
        QCOMPARE(ran.out[2], QStringLiteral("right"));
        QCOMPARE(ran.err.size(), 3);
        QVERIFY2(ran.err[0].startsWith(QStringLiteral("lurdo: line 2: \"7\"")),
                 qPrintable(ran.err[0]));
        QVERIFY2(ran.err[1].startsWith(QStringLiteral("lurdo: line 3: \"nincs ilyen\"")),
                 qPrintable(ran.err[1]));
        QVERIFY2(ran.err[2].startsWith(QStringLiteral("lurdo: line 5:")), qPrintable(ran.err[2]));
        QCOMPARE(ran.status, 2);
    }

    void refusesAMalformedCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addRow("no entry") << QStringList{"--inflect"};
        QTest::addRow("two of three") << QStringList{"--explain", "1a", "orvosnál"};
        QTest::addRow("both commands") << QStringList{"--inflect", "--explain", "ház+ban"};
        QTest::addRow("an answer of another exercise")
            << QStringList{"--explain", "1b", "orvosnál", "x"};
    }
    void refusesAMalformedCommandLine() {
        QFETCH(QStringList, arguments);
        const Ran ran = run(arguments);
        QCOMPARE(ran.status, 2);
        QCOMPARE(ran.out, QStringList());
        QVERIFY(!ran.err.isEmpty());
        QVERIFY2(ran.err[0].startsWith(QStringLiteral("lurdo: ")), qPrintable(ran.err[0]));
    }

    void helpNamesTheCommands() {
        const Ran ran = run({"--help"});
        QCOMPARE(ran.status, 0);
        const QString help = ran.out.join(u'\n');
        QVERIFY(help.contains(QStringLiteral("--inflect")));
        QVERIFY(help.contains(QStringLiteral("--explain")));
    }
};

QTEST_GUILESS_MAIN(TestAuthorTools)
#include "test_author_tools.moc"
