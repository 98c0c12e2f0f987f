// Common services without any window: the key table, the legend, title composition,
// messages, gap colours and blank collapsing.
#include "common/colours.h"
#include "common/globals.h"
#include "common/key_mapping.h"
#include "common/text_helpers.h"
#include "common/window_helpers.h"

#include <QTest>

using namespace Common;

class TestCommonLogic : public QObject {
    Q_OBJECT
  private slots:
    void init() { ResetGlobals(); }

    void mapsEveryKeyOfTheTable_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("produced");
        // Keys as the US layout types them; letters as Unicode (ő U+0151, ű U+0171).
        const struct {
            char16_t key;
            char16_t letter;
        } table[] = {
            {39, 0xE1}, {59, 0xE9}, {96, 0xED},   {61, 0xF3},  {48, 0xF6}, {91, 0x151},
            {93, 0xFA}, {45, 0xFC}, {92, 0x171},  {34, 0xC1},  {58, 0xC9}, {126, 0xCD},
            {43, 0xD3}, {41, 0xD6}, {123, 0x150}, {125, 0xDA}, {95, 0xDC}, {124, 0x170},
        };
        for (const auto& row : table)
            QTest::addRow("%d", int(row.key)) << int(row.key) << int(row.letter);
    }
    void mapsEveryKeyOfTheTable() {
        QFETCH(int, key);
        QFETCH(int, produced);
        char16_t code = char16_t(key);
        MapHungarianKey(code);
        QCOMPARE(int(code), produced);
    }

    void leavesOtherKeysUnchanged() {
        for (char16_t code : {u'a', u'Z', u'/', u'1', u'9', u'.', u',', u' ', u'\r', u'\b', u'á',
                              u'ő', u'û', u'?', u'!'}) {
            char16_t mapped = code;
            MapHungarianKey(mapped);
            QCOMPARE(int(mapped), int(code));
        }
        QCOMPARE(mapHungarianText(QStringLiteral("sz'lloda /x")), QStringLiteral("szálloda /x"));
    }

    void legendListsTheNineUnshiftedKeys() {
        const QString withBlank = QStringLiteral(
            " á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  "
            "ű ( \\ )");
        QCOMPARE(keyLegendText(true), withBlank);
        QCOMPARE(keyLegendText(false), withBlank.mid(1));
    }

    void composesTitlesFromTheBaseEveryTime() {
        QCOMPARE(ComposeAppTitle(QStringLiteral(": 1/b.")),
                 QStringLiteral("  Lurdo!   ---   7. lecke: 1/b."));
        QCOMPARE(AppTitle, QStringLiteral("  Lurdo!   ---   7. lecke: 1/b."));
        QCOMPARE(ComposeAppTitle(QString()), QStringLiteral("  Lurdo!   ---   7. lecke"));
    }

    void initMessagesSetsTheExactTexts() {
        AppTitle = QStringLiteral("anything");
        InitMessages();
        QCOMPARE(AppTitle, QStringLiteral("  Lurdo!"));
        QCOMPARE(MsgWrong, QStringLiteral(
                               "Sorry, it's wrong. Try again. Pay attention to the spelling too."));
        QCOMPARE(MsgAccomplished,
                 QStringLiteral("This exercise has been accomplished. If you want to restart it, "
                                "click on the \"Restart\" button."));
        QCOMPARE(MsgSolutionIs, QStringLiteral("The correct solution is:"));
    }

    void gapColoursHaveTheirExactValues() {
        InitGapColours();
        QCOMPARE(bgrValue(OpenSubjectColour), 13430476u);
        QCOMPARE(bgrValue(LockedSubjectColour), 43520u);
        QCOMPARE(bgrValue(OpenPredicateColour), 12304639u);
        QCOMPARE(bgrValue(LockedPredicateColour), 255u);
        QCOMPARE(bgrValue(OpenObjectColour), 12644095u);
        QCOMPARE(bgrValue(LockedObjectColour), 1096703u);
        QCOMPARE(bgrValue(OpenAdverbialColour), 12307677u);
        QCOMPARE(bgrValue(LockedAdverbialColour), 7838156u);
        QCOMPARE(LockedAdverbialColour, QColor(204, 153, 119));
        QCOMPARE(OpenPredicateColour, QColor(255, 192, 187));
    }

    void collapsesRunsOfBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("collapsed");
        QTest::addColumn<int>("passes");
        QTest::addRow("four between words") << "a    b"
                                            << "a b" << 3;
        QTest::addRow("only blanks") << "     "
                                     << " " << 4;
        QTest::addRow("start, middle and end") << "  a  b  "
                                               << " a b " << 3;
        QTest::addRow("nothing to do") << " a b "
                                       << " a b " << 0;
        QTest::addRow("empty") << ""
                               << "" << 0;
    }
    void collapsesRunsOfBlanks() {
        QFETCH(QString, text);
        QFETCH(QString, collapsed);
        QFETCH(int, passes);
        int count = 0;
        while (dropFirstDoubleBlank(text))
            ++count;
        QCOMPARE(text, collapsed);
        QCOMPARE(count, passes);
    }

    void centresEvenWhenTheWindowIsLarger() {
        QCOMPARE(centredPosition({1280, 800}, {400, 300}), QPoint(440, 250));
        QCOMPARE(centredPosition({800, 600}, {1000, 700}), QPoint(-100, -50));
        QCOMPARE(centredPosition({801, 601}, {400, 300}), QPoint(200, 150));
    }
};

QTEST_GUILESS_MAIN(TestCommonLogic)
#include "test_common_logic.moc"
