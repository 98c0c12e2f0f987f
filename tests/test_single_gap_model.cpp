// SPDX-License-Identifier: GPL-3.0-or-later
// The single-gap exercises without a window: banks, run sizes, the draw, the acceptance
// rule and the log entries, and the refusal of malformed content.
#include "content/content_loader.h"
#include "exercises/single_gap/single_gap_model.h"
#include "model_support.h"

#include <QTest>

#include <set>

using namespace SingleGap;

class TestSingleGapModel : public QObject {
    Q_OBJECT
  private slots:
    void loadsEachBankIntoItsOwnSlots() {
        Fields fields(bundledLesson().singleGap);
        LoadItemBanks(fields, 1);
        QCOMPARE(fields.bank(1).prompts.size(), 51);
        QCOMPARE(fields.bank(1).prompts[0], QStringLiteral("orvos"));
        QCOMPARE(fields.bank(1).answers[0], QStringLiteral("orvosnál"));
        for (int slot = 43; slot <= 50; ++slot)
            QVERIFY(fields.bank(1).prompts[slot].isEmpty());
        // The other banks have all their slots, still empty.
        QCOMPARE(fields.bank(2).prompts.size(), 51);
        QVERIFY(fields.bank(2).prompts[0].isEmpty());
        QCOMPARE(fields.bank(4).prompts.size(), 26);
        QVERIFY(fields.bank(4).prompts[0].isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, fields.bank(4).emptySlot(26));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, fields.bank(0));

        LoadItemBanks(fields, 4);
        QCOMPARE(fields.bank(4).prompts.size(), 26);
        QCOMPARE(fields.bank(4).answers[25], QStringLiteral("külföldieknek"));
    }

    void reloadingRestoresAnsweredSlots() {
        Fields fields(bundledLesson().singleGap);
        LoadItemBanks(fields, 2);
        fields.bank(2).prompts[0].clear();
        fields.bank(2).prompts[50].clear();
        LoadItemBanks(fields, 2);
        QCOMPARE(fields.bank(2).prompts[0], QStringLiteral("tanárnő"));
        QVERIFY(!fields.bank(2).prompts[50].isEmpty());
        LoadItemBanks(fields, 0); // no such exercise: nothing happens
        LoadItemBanks(fields, 5);
    }

    void runSizesFollowTheVariant_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("normalLast");
        QTest::addColumn<int>("normalCount");
        QTest::addColumn<int>("plusLast");
        QTest::addColumn<int>("plusCount");
        QTest::addRow("1a") << 1 << 15 << 16 << 42 << 43;
        QTest::addRow("1b") << 2 << 15 << 16 << 50 << 51;
        QTest::addRow("1c") << 3 << 13 << 14 << 50 << 51;
        QTest::addRow("2") << 4 << 10 << 11 << 25 << 26;
    }
    void runSizesFollowTheVariant() {
        QFETCH(int, value);
        QFETCH(int, normalLast);
        QFETCH(int, normalCount);
        QFETCH(int, plusLast);
        QFETCH(int, plusCount);
        const Exercise* ex = exercise(value);
        QVERIFY(ex);
        QCOMPARE(runRange(*ex, 0).lastSlot, normalLast);
        QCOMPARE(runRange(*ex, 0).itemCount, normalCount);
        QCOMPARE(runRange(*ex, 1).lastSlot, plusLast);
        QCOMPARE(runRange(*ex, 1).itemCount, plusCount);
    }

    void onlyValuesOneToFourAreExercisesOfTheWindow() {
        for (int value : {-1, 0, 5, 6, 7, 100})
            QVERIFY(!exercise(value));
        QCOMPARE(exercise(1)->titleSuffix, QStringLiteral(": 1/a.."));
        QCOMPARE(exercise(3)->hint, QStringLiteral("-tól/-től"));
    }

    void drawIsUniformOverUnansweredSlots() {
        QStringList prompts{"a", "", "c", "d", "", "f", "g"};
        ScriptedRandom random;
        std::multiset<int> drawn;
        const int unanswered = 5;
        for (int k = 0; k < unanswered; ++k) {
            random.script = {(k + 0.5) / unanswered};
            drawn.insert(*drawSlot(prompts, 0, 6, random));
        }
        QCOMPARE(drawn, (std::multiset<int>{0, 2, 3, 5, 6}));
        QCOMPARE(random.calls, unanswered); // one number a draw

        // Only the range counts: slots past `high` are never drawn.
        for (double r : {0.0, 0.3, 0.6, 0.999}) {
            random.script = {r};
            QVERIFY(*drawSlot(prompts, 0, 3, random) <= 3);
        }
    }

    void drawEndsWhateverTheNumbers() {
        QStringList prompts(51);
        prompts[17] = QStringLiteral("last");
        ScriptedRandom stuck;
        for (double r : {0.0, 0.25, 0.5, 0.999999, 1.0, -0.5, 7.0}) {
            stuck.fallback = r;
            QCOMPARE(drawSlot(prompts, 0, 50, stuck), std::optional<int>(17));
        }
        prompts[17].clear();
        QCOMPARE(drawSlot(prompts, 0, 50, stuck), std::nullopt);
        QCOMPARE(drawSlot(QStringList{}, 0, 10, stuck), std::nullopt);
    }

    void aMissedItemCanComeAgainAtOnce() {
        // A miss leaves the slot filled, so the very next draw may fall on it.
        QStringList prompts{"orvos", "lépcső"};
        ScriptedRandom random;
        random.script = {0.1, 0.1};
        QCOMPARE(*drawSlot(prompts, 0, 1, random), 0);
        QCOMPARE(*drawSlot(prompts, 0, 1, random), 0);
    }

    void comparesWithoutSurroundingBlanksOnly() {
        QCOMPARE(trimBlanks(QStringLiteral("  orvosnál ")), QStringLiteral("orvosnál"));
        QCOMPARE(trimBlanks(QStringLiteral("     ")), QString());
        QCOMPARE(trimBlanks(QStringLiteral("\torvosnál\n")), QStringLiteral("\torvosnál\n"));
        QCOMPARE(trimBlanks(QStringLiteral(" Vörösmarty tértől ")),
                 QStringLiteral("Vörösmarty tértől"));
    }

    void logEntriesAndTheShownPrompt() {
        QCOMPARE(logEntry(QStringLiteral("orvosnál"), false) +
                     logEntry(QStringLiteral("lépcsőnél"), true),
                 QStringLiteral("orvosnál; lépcsőnél*; "));
        QCOMPARE(gapText(QStringLiteral("orvos")), QStringLiteral(" orvos"));
        QCOMPARE(promptLabelText(QStringLiteral("orvos")), QStringLiteral("  orvos"));
    }

    void malformedContentIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::addRow("empty") << ""
                               << "empty";
        QTest::addRow("wrong header") << "word\tanswer\na\tb\n"
                                      << "header";
        QTest::addRow("missing column") << "prompt\tanswer\nfa\n"
                                        << ":2: expected 2 columns";
        QTest::addRow("extra column") << "prompt\tanswer\nfa\tfánál\tx\n"
                                      << "found 3";
        QTest::addRow("carriage return") << "prompt\tanswer\nfa\tfánál\r\n"
                                         << "carriage";
        QTest::addRow("empty cell") << "prompt\tanswer\nfa\tfánál\n\t\n"
                                    << ":3: a cell";
        QTest::addRow("blank around") << "prompt\tanswer\n fa\tfánál\n"
                                      << "blanks";
    }
    void malformedContentIsRefused() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        try {
            Content::parseTable(text, {QStringLiteral("prompt"), QStringLiteral("answer")},
                                QStringLiteral("bank.tsv"));
            QFAIL("accepted");
        } catch (const Content::ContentError& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.startsWith(QStringLiteral("bank.tsv:")), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
    }

    void wellFormedContentIsRead() {
        const Content::Table t = Content::parseTable(
            QStringLiteral("prompt\tanswer\nfa\tfánál\nÉva\tÉvának"),
            {QStringLiteral("prompt"), QStringLiteral("answer")}, QStringLiteral("x"));
        QCOMPARE(t.rows.size(), std::size_t(2));
        QCOMPARE(t.rows[1], (QStringList{"Éva", "Évának"}));
        QVERIFY_THROWS_EXCEPTION(Content::ContentError,
                                 Content::loadTable(Content::BundledRoot, QStringLiteral("no/such.tsv"), {"a"}));
    }
};

QTEST_GUILESS_MAIN(TestSingleGapModel)
#include "test_single_gap_model.moc"
