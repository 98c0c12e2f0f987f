// SPDX-License-Identifier: GPL-3.0-or-later
// The hint after a wrong answer in the real windows: a learner's form of the right word is
// named before its spelling; a spelling slip keeps its own hint; neither spells the answer.
#include "widgets/control_access.h"
#include "widgets/exercise_window.h"
#include "widgets/grammar_notes_window.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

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
        QTest::addColumn<QString>("note"); // that its "Why?" opens
        QTest::addColumn<QString>("answer");
        QTest::addRow("another case")
            << "AniButton1" << Windows::Ex07d1 << "orvoshoz"
            << "-hoz/-hez/-höz answers 'where to? (to, towards; to someone's)'; this gap asks "
               "'where? (at, by; at someone's)'."
            << "WrongCase"
            << "nal"
            << "orvosnál";
        QTest::addRow("another case without its accents")
            << "AniPushButton1" << Windows::Ex07d1 << "tanarnonel"
            << "-nál/-nél answers 'where? (at, by; at someone's)'; this gap asks 'where to? (to, "
               "towards; to someone's)'."
            << "WrongCase"
            << "hoz"
            << "tanárnőhöz";
        QTest::addRow("only the accents") << "AniPushButton1" << Windows::Ex07d1 << "tanarnohoz"
                                          << "Check the accents: á, é, í, ó, ö, ő, ú, ü, ű."
                                          << "Accents"
                                          << "accents"
                                          << "tanárnőhöz";
        QTest::addRow("nothing explains it") << "AniButton1" << Windows::Ex07d1 << "ablak"
                                             << "Try again."
                                             << "FarOff"
                                             << "building"
                                             << "orvosnál";
        QTest::addRow("where instead of where from")
            << "AniPushButton2" << Windows::Ex07d4 << "Pesten"
            << "-on/-en/-ön/-n answers 'where?'; this gap asks 'where from?'."
            << "WrongCase"
            << "rol"
            << "Pestről";
        QTest::addRow("singular for a plural subject")
            << "AniPushButton4" << Windows::Ex07d4 << "beszélget"
            << "That is the singular; the subject is more than one person."
            << "WrongNumber"
            << "persons"
            << "beszélgetnek";
    }
    void theHintNamesTheLearnersForm() {
        QFETCH(QString, launcher);
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, hint);
        QFETCH(QString, kind);
        QFETCH(QString, note);
        QFETCH(QString, answer);
        LaunchedWindow<> opened(launcher, window);
        ProgramFixture& program = opened.program;
        auto* w = opened.window;
        QVERIFY(w);
        opened.start();
        QWidget* gap = w->findChild<QWidget*>(QStringLiteral("Text1"));
        setControlText(gap, typed);
        QTest::keyClick(gap, Qt::Key_Return);
        QCOMPARE(program.feedback.beeps, 1);
        QCOMPARE(w->hintText(), hint);
        // The whole hint is there for the learner, even where the bar is too narrow for it.
        auto* label = w->findChild<QLabel*>(QStringLiteral("hint"));
        QCOMPARE(label->toolTip(), hint);
        QCOMPARE(label->accessibleDescription(), hint);
        // Its "Why?" opens the note on the rule, from the keyboard; the note leaves out the
        // answer of the item on show.
        auto* why = w->findChild<QToolButton*>(QStringLiteral("why"));
        QVERIFY(why->isVisible());
        QVERIFY(!why->accessibleName().isEmpty());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
        // An access key presses its button after a short animation.
        QTRY_VERIFY(w->findChild<GrammarNotesWindow*>());
        auto* notes = w->findChild<GrammarNotesWindow*>();
        QVERIFY(notes->isVisible());
        QCOMPARE(notes->shownNote()->id, note);
        QVERIFY(!notes->noteText().isEmpty());
        QVERIFY2(!notes->noteText().contains(answer), qPrintable(notes->noteText()));
        w->close(); // the abandoned run's record carries the hint's class
        QCOMPARE(recordedKinds(program), QStringList{kind});
    }

    // Help > Grammar notes during a run: the examples leave out the answer of the item on
    // show and follow it to the next; the window takes the desktop's colours.
    void theNotesFollowTheItemOnShow() {
        SingleGapFixture opened;
        auto* w = opened.window;
        opened.start();
        w->findChild<QAction*>(QStringLiteral("mnuNotes"))->trigger();
        auto* notes = w->findChild<GrammarNotesWindow*>();
        QVERIFY(notes && notes->isVisible());
        QCOMPARE(notes->windowTitle(), QStringLiteral("Grammar notes"));
        notes->showNote(*bundledNotes().byId(QStringLiteral("nal")));
        QVERIFY(!notes->noteText().contains(QStringLiteral("orvosnál")));
        QVERIFY(notes->noteText().contains(QStringLiteral("mérnöknél")));
        QWidget* gap = w->findChild<QWidget*>(QStringLiteral("Text1"));
        setControlText(gap, QStringLiteral("orvosnál"));
        QTest::keyClick(gap, Qt::Key_Return);
        QVERIFY(notes->noteText().contains(QStringLiteral("orvosnál")));
        // No hint, no "Why?".
        QVERIFY(!w->findChild<QToolButton*>(QStringLiteral("why"))->isVisible());
        QVERIFY(notes->styleSheet().isEmpty());
        QCOMPARE(
            notes->findChild<QWidget*>(QStringLiteral("noteText"))->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));
    }

    // A suffix's hyphen stays with its suffix: at no width does a line of any note end in
    // "-" with the suffix's letters on the next line.
    void noLineOfTheNotesEndsInASuffixHyphen() {
        SingleGapFixture opened;
        opened.window->findChild<QAction*>(QStringLiteral("mnuNotes"))->trigger();
        auto* notes = opened.window->findChild<GrammarNotesWindow*>();
        QVERIFY(notes);
        auto* browser = notes->findChild<QTextBrowser*>(QStringLiteral("noteText"));
        QVERIFY(browser);
        int suffixes = 0;
        for (const Grammar::Note& note : bundledNotes().all()) {
            notes->showNote(note);
            QTextDocument* document = browser->document();
            for (int width = 200; width <= 720; width += 5) {
                document->setTextWidth(width);
                for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                    const QString text = block.text();
                    suffixes += int(text.count(QStringLiteral(" -")));
                    QTextLayout* layout = block.layout();
                    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                        const QTextLine line = layout->lineAt(i);
                        const int end = line.textStart() + line.textLength();
                        const QString shown = text.mid(line.textStart(), line.textLength());
                        QVERIFY2(
                            !(shown.endsWith(u'-') && end < text.size() && text.at(end).isLetter()),
                            qPrintable(
                                QStringLiteral("%1 at %2: %3").arg(note.id).arg(width).arg(shown)));
                    }
                }
            }
        }
        QVERIFY(suffixes > 0);
        QVERIFY(!notes->noteText().contains(QChar(0x2060)));
    }

    // With the hints off there is no hint and so no "Why?"; the hint goes with its item,
    // and its "Why?" with it.
    void whyGoesWithItsHint() {
        SingleGapFixture opened;
        const ProgramFixture& program = opened.program;
        auto* w = opened.window;
        auto* why = w->findChild<QToolButton*>(QStringLiteral("why"));
        opened.start();
        QWidget* gap = w->findChild<QWidget*>(QStringLiteral("Text1"));
        setControlText(gap, QStringLiteral("orvoshoz"));
        QTest::keyClick(gap, Qt::Key_Return);
        QVERIFY(why->isVisible());
        setControlText(gap, QStringLiteral("orvosnál"));
        QTest::keyClick(gap, Qt::Key_Return);
        // The accepted answer's meaning takes the hint's place, without a "Why?".
        QCOMPARE(w->hintText(), QStringLiteral("orvosnál — at the doctor's"));
        QVERIFY(!why->isVisible());
        w->findChild<QAction*>(QStringLiteral("mnuHints"))->trigger();
        setControlText(gap, QStringLiteral("xq"));
        QTest::keyClick(gap, Qt::Key_Return);
        QCOMPARE(program.feedback.beeps, 2);
        QVERIFY(!why->isVisible());
        QVERIFY(!w->findChild<GrammarNotesWindow*>());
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
