// SPDX-License-Identifier: GPL-3.0-or-later
// Common services without any window: the key table, the legend, title composition,
// messages, gap colours, blank collapsing, answer normalisation and the mistake hints.
#include "core/answer_check.h"
#include "core/key_mapping.h"
#include "widgets/colours.h"
#include "widgets/globals.h"
#include "widgets/text_helpers.h"
#include "widgets/window_helpers.h"

#include <QTest>

using namespace Common;

// Feeds fixed inputs to free functions and compares what comes back with exact texts, numbers and
// colours, so a change of one character in a message or the legend fails here. The larger tables
// sit in functions ending in _data, and Qt Test runs the function of the same name once for each
// row they add. ResetGlobals goes before each of these runs. Some functions change their argument
// in place, so those tests hand over a variable and look at it afterwards.
class TestCommonLogic : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls init before each test function and again before each data row, not once for
    // the class.
    void init() { ResetGlobals(); }

    void mapsEveryKeyOfTheTable_data() {
        // QFETCH must name the same type as addColumn, so the char16_t codes are widened to int
        // here, and a failure then prints numbers.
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
        // The key is replaced in place, so the call needs a char16_t variable and not the fetched
        // int.
        MapHungarianKey(code);
        QCOMPARE(int(code), produced);
    }

    void leavesOtherKeysUnchanged() {
        // Of the digits only 0 is in the table, so 1 and 9 must stay. Letters that already carry
        // an accent stay too, and û is left alone here although normaliseAnswer turns it into ű.
        for (char16_t code : {u'a', u'Z', u'/', u'1', u'9', u'.', u',', u' ', u'\r', u'\b', u'á',
                              u'ő', u'û', u'?', u'!'}) {
            char16_t mapped = code;
            MapHungarianKey(mapped);
            QCOMPARE(int(mapped), int(code));
        }
        // The same rule over a whole text: the apostrophe becomes á, while the blank and the slash
        // pass through.
        QCOMPARE(mapHungarianText(QStringLiteral("sz'lloda /x")), QStringLiteral("szálloda /x"));
    }

    void legendListsTheNineUnshiftedKeys() {
        // The letters come in the order of the first nine entries of the key table; the shifted
        // keys are left out.
        const QString withBlank = QStringLiteral(
            " á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  "
            "ű ( \\ )");
        QCOMPARE(keyLegendText(true), withBlank);
        // Without the leading blank the text is otherwise equal: mid(1) drops one character, and
        // the two blanks after á remain.
        QCOMPARE(keyLegendText(false), withBlank.mid(1));
    }

    void composesTitlesFromTheBaseEveryTime() {
        QCOMPARE(AppTitle(QStringLiteral(": 1/b.")),
                 QStringLiteral("  Lurdo!   ---   7. lecke: 1/b."));
        // Called after a title with an addition, this must give the bare base again; a title built
        // by appending to the last one would still end in ": 1/b.".
        QCOMPARE(AppTitle(), QStringLiteral("  Lurdo!   ---   7. lecke"));
    }

    void messagesHaveTheirExactTexts() {
        QCOMPARE(MsgWrong, QStringLiteral(
                               "Sorry, it's wrong. Try again. Pay attention to the spelling too."));
        QCOMPARE(MsgAccomplished,
                 QStringLiteral("This exercise has been accomplished. If you want to restart it, "
                                "click on the \"Restart\" button."));
        QCOMPARE(MsgSolutionIs, QStringLiteral("The correct solution is:"));
    }

    void gapColoursHaveTheirExactValues() {
        // The colours are filled by this call, so it comes before the first comparison.
        InitGapColours();
        // The numbers hold red in the lowest byte and blue in the highest. For QColor(204, 153,
        // 119) that is 204 + 153 * 256 + 119 * 65536 = 7838156, the value of
        // LockedAdverbialColour.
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
        // Each pass takes out one blank, so a run of n blanks costs n - 1 passes: four blanks need
        // 3, and three separate pairs also need 3.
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
        // The return value says whether a blank was dropped, and it must become false once no pair
        // is left, or this loop would not end.
        while (dropFirstDoubleBlank(text))
            ++count;
        QCOMPARE(text, collapsed);
        QCOMPARE(count, passes);
    }

    void centresEvenWhenTheWindowIsLarger() {
        // Half the difference on each axis: (1280 - 400) / 2 = 440 and (800 - 300) / 2 = 250.
        QCOMPARE(centredPosition({1280, 800}, {400, 300}), QPoint(440, 250));
        // A window larger than the screen gets a negative position and is not held at zero: (800 -
        // 1000) / 2 = -100.
        QCOMPARE(centredPosition({800, 600}, {1000, 700}), QPoint(-100, -50));
        // An odd difference loses its half pixel: 401 / 2 gives 200 and 301 / 2 gives 150.
        QCOMPARE(centredPosition({801, 601}, {400, 300}), QPoint(200, 150));
    }

    // What a learner types that looks like the answer is the answer.
    void identicalLookingAnswersAreTheSame_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normal");
        // The letter a followed by U+0301 is two characters that show as á; the normal form has
        // the single character.
        QTest::addRow("combining acute") << QString::fromUtf8("orvosna\u0301l") << "orvosnál";
        QTest::addRow("combining double acute")
            << QString::fromUtf8("lépcso\u030Bnél") << "lépcsőnél";
        QTest::addRow("tilde o") << "lépcsõnél"
                                 << "lépcsőnél";
        QTest::addRow("circumflex u") << "tûzhelynél"
                                      << "tűzhelynél";
        QTest::addRow("capitals") << "Õ Û"
                                  << "Ő Ű";
        // Only the form of the letters is settled here. Capitals and blanks must survive, because
        // classifyMistake has hints of its own for them.
        QTest::addRow("case and blanks stay") << " Orvosnál  "
                                              << " Orvosnál  ";
    }
    void identicalLookingAnswersAreTheSame() {
        QFETCH(QString, typed);
        QFETCH(QString, normal);
        QCOMPARE(normaliseAnswer(typed), normal);
    }

    // Real mistakes on the lesson's own items, for front and back words.
    void mistakesGetTheirHint_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // A row without a text leaves that column empty, and the test then checks the kind alone.
        // The name goes through "%s" so that it is not read as a format.
        const auto row = [](const char* name, const char* typed, const char* expected,
                            MistakeKind kind, const char* text = nullptr) {
            QTest::addRow("%s", name) << QString::fromUtf8(typed) << QString::fromUtf8(expected)
                                      << int(kind) << (text ? QString::fromUtf8(text) : QString());
        };
        row("accents, back", "orvosnal", "orvosnál", MistakeKind::Accents,
            "Check the accents: á, é, í, ó, ö, ő, ú, ü, ű.");
        row("accents, front", "lepcsonel", "lépcsőnél", MistakeKind::Accents);
        // Both ö and ő are front vowels, so only the accent is wrong and the kind is not harmony.
        row("accents, ö for ő", "lépcsönél", "lépcsőnél", MistakeKind::Accents);
        row("capitals, back", "pestről", "Pestről", MistakeKind::Capitals,
            "Check the capital letters.");
        row("capitals, front", "a körtérnél", "A Körtérnél", MistakeKind::Capitals);
        // A blank left out or doubled must count as Blanks, not as a missing or an extra letter.
        row("blanks, back", "aharmadik emeletre", "a harmadik emeletre", MistakeKind::Blanks,
            "Check the blanks between the words.");
        row("blanks, front", "fél  nyolckor", "fél nyolckor", MistakeKind::Blanks);
        row("harmony -hez", "lifthoz", "lifthez", MistakeKind::VowelHarmony,
            "Vowel harmony: this word takes suffixes with front vowels.");
        // Both -hez and -höz have front vowels, so this hint speaks of rounding instead.
        row("harmony -höz", "tükörhez", "tükörhöz", MistakeKind::VowelHarmony,
            "Vowel harmony: the last vowel of this word is rounded, and so is the suffix's.");
        row("harmony -nál", "orvosnél", "orvosnál", MistakeKind::VowelHarmony,
            "Vowel harmony: this word takes suffixes with back vowels.");
        row("harmony -nek", "Péternak", "Péternek", MistakeKind::VowelHarmony);
        // Without their accents ó and ő are both o, yet a back vowel in place of a front one in
        // the suffix must be reported as harmony and not as Accents.
        row("harmony -től", "repülőtértól", "repülőtértől", MistakeKind::VowelHarmony);
        // The hint must follow the word with the mistake: székre takes front vowels although
        // konyhában, earlier in the answer, takes back ones.
        row("harmony -ben, second phrase", "a konyhában a székra", "a konyhában a székre",
            MistakeKind::VowelHarmony,
            "Vowel harmony: this word takes suffixes with front vowels.");
        row("harmony -ból", "Londonből Budapestre", "Londonból Budapestre",
            MistakeKind::VowelHarmony);
        row("missing letter", "Jánosnk", "Jánosnak", MistakeKind::MissingLetter,
            "A letter is missing.");
        row("extra letter", "csinálsz", "csinász", MistakeKind::ExtraLetter,
            "There is one letter too many.");
        row("swapped letters", "orvonsál", "orvosnál", MistakeKind::SwappedLetters,
            "Two letters are the wrong way round.");
        row("wrong letter", "szállodátol", "szállodától", MistakeKind::Accents);
        // Two letters differ, e and k against s and z, which is already too much for a
        // single-letter hint.
        row("wrong consonant", "kilépek", "kilépsz", MistakeKind::FarOff, "Try again.");
        // Here o stands for a, and both are back vowels, so harmony does not explain the mistake.
        row("one consonant", "dolgoznok", "dolgoznak", MistakeKind::WrongLetter,
            "One letter is wrong.");
        // Two letters are missing at the end; MissingLetter is for one.
        row("far off", "csinál", "csinálsz", MistakeKind::FarOff);
        row("empty", "", "orvosnál", MistakeKind::FarOff);
    }
    void mistakesGetTheirHint() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const MistakeHint hint = classifyMistake(typed, expected);
        QCOMPARE(int(hint.kind), kind);
        if (!text.isEmpty()) QCOMPARE(hint.text, text);
        // Whatever the kind, a hint must not give the expected answer away.
        QVERIFY(!hint.text.contains(expected));
    }
};

// This main creates only a QCoreApplication, so tests that need widgets or fonts cannot go in this
// program.
QTEST_GUILESS_MAIN(TestCommonLogic)
#include "test_common_logic.moc"
