// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence-list exercises without a window: the bank's shape and the conventions its
// sentences follow, the person pictures, the ranges, the draws, the acceptance rule and
// the logged sentences.
#include "exercises/sentence_list/sentence_list_model.h"
#include "model_support.h"

#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <set>

using namespace SentenceList;

namespace {
const Bank& bank() {
    return bundledLesson().sentences;
}

std::set<int> indicesWhere(const std::function<bool(const Item&)>& test) {
    std::set<int> found;
    for (int i = 0; i < BankSize; ++i)
        if (test(bank()[std::size_t(i)])) found.insert(i);
    return found;
}

QString shown(int i) {
    const Item& item = bank()[std::size_t(i)];
    return QStringLiteral("%1: %2 [%3] %4").arg(i).arg(item.before, item.answer, item.after);
}
} // namespace

class TestSentenceListModel : public QObject {
    Q_OBJECT
  private slots:
    void tellingRowsStandAtTheirIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("row"); // before, preset, hint, answer, after
        QTest::addColumn<int>("picture");
        const auto row = [](int i, QStringList texts, int picture) {
            QTest::addRow("%d", i) << i << texts << picture;
        };
        row(0, {"", "Pest", "Pest...", "Pestről", "jövök."}, 0);
        row(6, {"", "London  Budapest", "London... Budapest...", "Londonból Budapestre", "utazunk."}, 0);
        row(19, {"Kati leül", "a konyha a szék", "a konyha... a szék...", "a konyhában a székre", "."}, 0);
        row(22, {"Felmegyünk", "a Gellérthegy", "a Gellérthegy...", "a Gellérthegyre", ". Jó?"}, 0);
        row(27, {"Nem jöttök ki", "az erkély", "az erkély...", "az erkélyre", "?"}, 0);
        row(51, {"A lányok az erkélyen", "beszélget", "beszélget...", "beszélgetnek", "."}, 0);
        row(52, {"Mit", "csinál", "csinál...", "csinálsz", "délután?"}, 2);
        row(55, {"Önök is itt", "dolgozik", "(dolgozik)", "dolgoznak", "?"}, 0);
        row(57, {"", "Segít", "Segít...", "Segítesz", "a lányoknak?"}, 2);
        row(105, {"Nem", "kér", "kér...", "kér", "kávét?"}, 3);
    }
    void tellingRowsStandAtTheirIndex() {
        QFETCH(int, index);
        QFETCH(QStringList, row);
        QFETCH(int, picture);
        const Item& item = bank()[std::size_t(index)];
        QCOMPARE((QStringList{item.before, item.preset, item.hint, item.answer, item.after}), row);
        QCOMPARE(item.picture, picture);
    }

    void bankFollowsItsConventions() {
        QCOMPARE(int(bank().size()), BankSize);
        QCOMPARE(indicesWhere([](const Item& i) { return i.before.isEmpty(); }),
                 (std::set<int>{0, 1, 2, 3, 6, 9, 11, 30, 31, 32, 44, 45, 57, 82, 85, 88, 95,
                                98, 108}));
        QCOMPARE(indicesWhere([](const Item& i) { return i.answer == i.preset; }),
                 (std::set<int>{65, 74, 105, 106, 107, 108, 109, 110}));
        QCOMPARE(indicesWhere([](const Item& i) { return i.after == "." || i.after == "?"; })
                     .size(),
                 std::size_t(57));
        QCOMPARE(indicesWhere([](const Item& i) {
                     return i.after.size() > 1 &&
                            (i.after.front() == u'.' || i.after.front() == u'?' ||
                             i.after.front() == u',');
                 }),
                 (std::set<int>{22}));
        const std::set<int> twoPhrases{6, 13, 19, 23, 28, 29, 30, 36, 50};
        QCOMPARE(indicesWhere([](const Item& i) { return i.preset.contains("  "); }),
                 (std::set<int>{6, 13}));
        for (int i = 0; i < BankSize; ++i) {
            const Item& item = bank()[std::size_t(i)];
            QVERIFY2(item.after.endsWith(u'.') || item.after.endsWith(u'?'), qPrintable(shown(i)));
            QVERIFY2(!item.answer.contains("  ") && !item.hint.contains("  ") &&
                         !item.before.contains("  ") && !item.after.contains("  "),
                     qPrintable(shown(i)));
            if (i <= 50) {
                // The phrase of place, suffixed: each word of the answer grows from the
                // preset's word (a final a or e lengthened).
                const QStringList words = item.preset.split(u' ', Qt::SkipEmptyParts);
                const QStringList suffixed = item.answer.split(u' ');
                QCOMPARE(words.size(), suffixed.size());
                QCOMPARE(twoPhrases.count(i) == 1, item.hint.count(QStringLiteral("...")) == 2);
                int changed = 0;
                for (qsizetype w = 0; w < words.size(); ++w) {
                    QString stem = words[w];
                    if (stem.endsWith(u'a')) stem.back() = u'á';
                    if (stem.endsWith(u'e')) stem.back() = u'é';
                    QVERIFY2(suffixed[w].startsWith(stem) || suffixed[w] == words[w],
                             qPrintable(shown(i)));
                    changed += suffixed[w] != words[w] ? 1 : 0;
                }
                QVERIFY2(changed == (twoPhrases.count(i) == 1 ? 2 : 1), qPrintable(shown(i)));
                if (twoPhrases.count(i) == 0)
                    QCOMPARE(item.hint, item.preset + QStringLiteral("..."));
                QCOMPARE(item.picture, 0);
            } else {
                QVERIFY2(item.hint == item.preset + QStringLiteral("...") ||
                             item.hint == u'(' + item.preset + u')',
                         qPrintable(shown(i)));
                // The gap opens the sentence exactly when nothing comes before it.
                QCOMPARE(item.preset.front().isUpper(), item.before.isEmpty());
            }
        }
    }

    void personPicturesAreTheTablesOwn() {
        const std::map<int, std::set<int>> table{
            {1, {59, 66, 69, 78, 85, 87}},
            {2, {52, 57, 70, 86, 90, 91, 92, 95, 97, 101, 102, 103}},
            {3, {105, 106, 107, 108, 109, 110}},
            {4, {63, 67, 72, 82, 88}},
            {5, {54, 62, 77, 80, 89}},
            {6, {60, 76, 79, 83, 99, 104}},
        };
        std::size_t withPicture = 0;
        for (const auto& [picture, items] : table) {
            QCOMPARE(indicesWhere([p = picture](const Item& i) { return i.picture == p; }), items);
            withPicture += items.size();
        }
        QCOMPARE(indicesWhere([](const Item& i) { return i.picture == 0; }).size(),
                 std::size_t(BankSize) - withPicture);
        for (int i : {51, 52, 54, 57, 59, 60, 62})
            QVERIFY(QFile::exists(pictureOf(bank()[std::size_t(i)].picture)) ||
                    bank()[std::size_t(i)].picture == 0);
    }

    void rangesBelongToOneExerciseEach() {
        QCOMPARE(rangeOf(1)->low, 0);
        QCOMPARE(rangeOf(1)->count(), 17);
        QCOMPARE(rangeOf(4)->count(), 51);
        QCOMPARE(rangeOf(2)->low, 51);
        QCOMPARE(rangeOf(2)->count(), 12);
        QCOMPARE(rangeOf(5)->high, 110);
        QCOMPARE(rangeOf(5)->count(), 60);
        QVERIFY(!rangeOf(0));
        QVERIFY(!rangeOf(3));
        QCOMPARE(rangeModeFor(true, false, 0), 1);
        QCOMPARE(rangeModeFor(false, true, 0), 2);
        QCOMPARE(rangeModeFor(true, false, 1), 4);
        QCOMPARE(rangeModeFor(false, true, 1), 5);
        QVERIFY(!rangeModeFor(false, false, 0));
    }

    // A run drawn to its end shows every item of its range once, whatever the numbers.
    void drawsCoverTheRangeOnceAndEnd() {
        Fields fields(bank());
        LoadItemBanks(fields);
        ScriptedRandom random;
        random.script = {0.999999, 0.0, 0.5, 1.0, -3.0};
        random.fallback = 0.37;
        const Range range = *rangeOf(5);
        std::set<int> seen{drawFirstItem(range, random)};
        fields.Answers[*seen.begin()].clear();
        while (const std::optional<int> item = drawItem(fields.Answers, range, random)) {
            QVERIFY(seen.insert(*item).second);
            QVERIFY(*item >= range.low && *item <= range.high);
            fields.Answers[*item].clear();
        }
        QCOMPARE(int(seen.size()), range.count());
        QVERIFY(hasAnsweredItems(fields, range));
        QVERIFY(!hasAnsweredItems(fields, *rangeOf(1)));
        RefillAnswers(fields);
        QVERIFY(!hasAnsweredItems(fields, range));
        QCOMPARE(fields.Answers[52], QStringLiteral("csinálsz"));
    }

    void answersAreComparedWithoutTheirOuterBlanks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::addRow("exact") << "az erkélyre" << "az erkélyre" << true;
        QTest::addRow("outer blanks") << "  az erkélyre " << "az erkélyre" << true;
        QTest::addRow("capital") << "Az erkélyre" << "az erkélyre" << false;
        QTest::addRow("inner double blank") << "az  erkélyre" << "az erkélyre" << false;
        QTest::addRow("line break") << "az erkélyre\n" << "az erkélyre" << false;
        QTest::addRow("answered item") << "" << "" << false;
    }
    void answersAreComparedWithoutTheirOuterBlanks() {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        QCOMPARE(isRightAnswer(typed, answer), right);
    }

    void loggedSentencesJoinPunctuation_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::addRow("0, empty before") << 0 << " Pestről jövök.\r\n";
        QTest::addRow("22, after begins with a full stop") << 22 << "Felmegyünk a Gellérthegyre. Jó?\r\n";
        QTest::addRow("27, question mark") << 27 << "Nem jöttök ki az erkélyre?\r\n";
    }
    void loggedSentencesJoinPunctuation() {
        QFETCH(int, index);
        QFETCH(QString, line);
        const Item& item = bank()[std::size_t(index)];
        QCOMPARE(loggedSentence(item.before, item.answer, item.after), line);
        QCOMPARE(loggedSentence("Tessék", "itt", ", kérem."), QStringLiteral("Tessék itt, kérem.\r\n"));
        QCOMPARE(afterFieldText(item.after), u' ' + item.after);
        QCOMPARE(hintLabelText(item.hint), u' ' + item.hint);
    }

    void aDamagedBankIsRefusedWithItsLine() {
        const QString header = QStringLiteral("before\tpreset\thint\tanswer\tafter\tpicture\n");
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("banks"));
        auto write = [&](const QString& body) {
            QFile file(root.filePath(QStringLiteral("banks/ex4_5.tsv")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write((header + body).toUtf8());
        };
        auto refusal = [&]() -> QString {
            try {
                (void)loadBundledBank(root.path());
            } catch (const Content::ContentError& e) {
                return QString::fromUtf8(e.what());
            }
            return {};
        };
        write(QStringLiteral("\tPest\tPest...\tPestről\tjövök.\t7\n"));
        QVERIFY2(refusal().startsWith(QStringLiteral("banks/ex4_5.tsv:2:")), qPrintable(refusal()));
        write(QStringLiteral("\tPest\tPest...\t\tjövök.\t0\n"));
        QVERIFY2(refusal().contains(QStringLiteral(":2: a cell is empty")), qPrintable(refusal()));
        write(QStringLiteral("\tPest\tPest...\tPestről\tjövök.\t0\n"));
        QVERIFY2(refusal().contains(QStringLiteral("111 items")), qPrintable(refusal()));
    }
};

QTEST_GUILESS_MAIN(TestSentenceListModel)
#include "test_sentence_list_model.moc"
