// SPDX-License-Identifier: GPL-3.0-or-later
// The hint after a wrong answer in the real windows: a learner's form of the right word is
// named before its spelling; a spelling slip keeps its own hint; neither spells the answer.
#include "test_support.h"
#include "widgets/control_access.h"
#include "widgets/exercise_window.h"
#include "widgets/window_names.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Common;

class TestGrammarHints : public QObject {
    Q_OBJECT
  private slots:
    // With the draw scripted to its first item: 1a "orvosnál", 1b "tanárnőhöz",
    // 4 "Pestről", 5 "beszélgetnek" (the subject "A lányok").
    void theHintNamesTheLearnersForm_data() {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("kind");
        QTest::addRow("another case")
            << "AniButton1" << Windows::Ex07d1 << "orvoshoz"
            << "-hoz/-hez/-höz answers 'where to? (to, towards; to someone's)'; this gap asks "
               "'where? (at, by; at someone's)'."
            << "WrongCase";
        QTest::addRow("another case without its accents")
            << "AniPushButton1" << Windows::Ex07d1 << "tanarnonel"
            << "-nál/-nél answers 'where? (at, by; at someone's)'; this gap asks 'where to? (to, "
               "towards; to someone's)'."
            << "WrongCase";
        QTest::addRow("only the accents") << "AniPushButton1" << Windows::Ex07d1 << "tanarnohoz"
                                          << "Check the accents: á, é, í, ó, ö, ő, ú, ü, ű."
                                          << "Accents";
        QTest::addRow("nothing explains it")
            << "AniButton1" << Windows::Ex07d1 << "ablak" << "Try again." << "FarOff";
        QTest::addRow("where instead of where from")
            << "AniPushButton2" << Windows::Ex07d4 << "Pesten"
            << "-on/-en/-ön/-n answers 'where?'; this gap asks 'where from?'."
            << "WrongCase";
        QTest::addRow("singular for a plural subject")
            << "AniPushButton4" << Windows::Ex07d4 << "beszélget"
            << "That is the singular; the subject is more than one person." << "WrongNumber";
    }
    void theHintNamesTheLearnersForm() {
        QFETCH(QString, launcher);
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, hint);
        QFETCH(QString, kind);
        ProgramFixture program;
        FormWindow* menu = program.registry->show(Windows::Alap);
        QTest::mouseClick(menu->findChild<QPushButton*>(launcher), Qt::LeftButton);
        auto* w = program.registry->loaded<ExerciseWindow>(window);
        QVERIFY(w);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QWidget* gap = w->findChild<QWidget*>(QStringLiteral("Text1"));
        setControlText(gap, typed);
        QTest::keyClick(gap, Qt::Key_Return);
        QCOMPARE(program.feedback.beeps, 1);
        QCOMPARE(w->hintText(), hint);
        // The whole hint is there for the learner, even where the bar is too narrow for it.
        auto* label = w->findChild<QLabel*>(QStringLiteral("hint"));
        QCOMPARE(label->toolTip(), hint);
        QCOMPARE(label->accessibleDescription(), hint);
        w->close(); // the abandoned run's record carries the hint's class
        QCOMPARE(recordedKinds(program), QStringList{kind});
    }

  private:
    static QStringList recordedKinds(const ProgramFixture& program) {
        QStringList kinds;
        for (const RunRecord& run : program.practice.runs)
            for (const ItemRecord& item : run.items)
                kinds << item.mistakeKinds;
        return kinds;
    }
};

QTEST_MAIN(TestGrammarHints)
#include "test_grammar_hints.moc"
