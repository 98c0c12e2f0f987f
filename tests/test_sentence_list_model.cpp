// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence-list exercises without a window: the bank's shape and the conventions its
// sentences follow, the person pictures, the exercises and their ranges, the draws, the
// acceptance rule, the logged sentences, the item keys and the run.
#include "exercises/sentence_list/model/sentence_list_model.h"
#include "model_support.h"

#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

using namespace SentenceList;
using Common::CheckResult;
using Common::ExerciseId;
using Common::RunState;
using Outcome = Common::CheckResult::Outcome;

namespace {
// The tests share the bundled sentences by reference, so those that empty answers one by one first
// copy the answers into a list of their own.
const Sentences& sentences() {
    return bundledLesson().sentences;
}
const Bank& bank() {
    return sentences().bank;
}

// Runs the condition over the whole bank and gathers the indexes that meet it. Comparing the
// result with a set written by hand catches both kinds of slip: an item that lost a property and
// one that gained it.
std::set<int> indicesWhere(const std::function<bool(const Item&)>& test) {
    std::set<int> found;
    for (int i = 0; i < BankSize; ++i)
        if (test(bank()[std::size_t(i)])) found.insert(i);
    return found;
}

// Gives the failing item's index and its texts as the message of a check made in a loop, where the
// line of the check alone would not tell which item failed.
QString shown(int i) {
    const Item& item = bank()[std::size_t(i)];
    return QStringLiteral("%1: %2 [%3] %4").arg(i).arg(item.before, item.answer, item.after);
}
} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table of
// rows for the slot it is named after. Each test of a run builds its own Run and random source, so
// no test depends on what another left behind.
class TestSentenceListModel : public QObject {
    Q_OBJECT
  private slots:
    // Pins sample rows of both exercises to their positions. The ranges and the indexes in the
    // other tests rely on these positions, so a row inserted in the middle of the bank would show
    // up here.
    void tellingRowsStandAtTheirIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("row"); // before, preset, hint, answer, after
        QTest::addColumn<int>("picture");
        // The index is the row's name as well as its first column, so a failure names the item.
        const auto row = [](int i, QStringList texts, int picture) {
            QTest::addRow("%d", i) << i << texts << picture;
        };
        row(0, {"", "Pest", "Pest...", "Pestről", "jövök."}, 0);
        // Two blanks part the two presets where nothing stands between them, while the hint gives
        // each its own dots.
        row(6,
            {"", "London  Budapest", "London... Budapest...", "Londonból Budapestre", "utazunk."},
            0);
        row(19,
            {"Kati leül", "a konyha a szék", "a konyha... a szék...", "a konyhában a székre", "."},
            0);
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

    // Checks the whole bank, first by sets of exceptions and then item by item. The sets hold
    // fixed indexes, so adding, removing or moving a row means updating them together with the
    // ranges.
    void bankFollowsItsConventions() {
        QCOMPARE(int(bank().size()), BankSize);
        QCOMPARE(
            indicesWhere([](const Item& i) { return i.before.isEmpty(); }),
            (std::set<int>{0, 1, 2, 3, 6, 9, 11, 30, 31, 32, 44, 45, 57, 82, 85, 88, 95, 98, 108}));
        // In these items the bare form is already right: item 105 shows "kér" and expects "kér".
        QCOMPARE(indicesWhere([](const Item& i) { return i.answer == i.preset; }),
                 (std::set<int>{65, 74, 105, 106, 107, 108, 109, 110}));
        QCOMPARE(
            indicesWhere([](const Item& i) { return i.after == "." || i.after == "?"; }).size(),
            std::size_t(57));
        // Item 22 alone has text after its closing punctuation: ". Jó?". The size test leaves out
        // the items that have just "." or "?", which are counted above.
        QCOMPARE(indicesWhere([](const Item& i) {
                     return i.after.size() > 1 &&
                            (i.after.front() == u'.' || i.after.front() == u'?' ||
                             i.after.front() == u',');
                 }),
                 (std::set<int>{22}));
        // The items that ask for two suffixed phrases. Just 6 and 13 of them have the double blank
        // in the preset; in the others words such as an article part the phrases, as in "a konyha
        // a szék" of item 19.
        const std::set<int> twoPhrases{6, 13, 19, 23, 28, 29, 30, 36, 50};
        QCOMPARE(indicesWhere([](const Item& i) { return i.preset.contains("  "); }),
                 (std::set<int>{6, 13}));
        for (int i = 0; i < BankSize; ++i) {
            const Item& item = bank()[std::size_t(i)];
            QVERIFY2(item.after.endsWith(u'.') || item.after.endsWith(u'?'), qPrintable(shown(i)));
            // Double blanks are allowed in the preset alone. In an answer one would have to be
            // typed exactly, since the comparison does not fold inner blanks.
            QVERIFY2(!item.answer.contains("  ") && !item.hint.contains("  ") &&
                         !item.before.contains("  ") && !item.after.contains("  "),
                     qPrintable(shown(i)));
            // Items 0 to 50 are the Plus range of exercise 4, and the rest belong to exercise 5,
            // whose verb forms follow other rules.
            if (i <= 50) {
                // The phrase of place, suffixed: each word of the answer grows from the
                // preset's word (a final a or e lengthened).
                const QStringList words = item.preset.split(u' ', Qt::SkipEmptyParts);
                // Unlike the split of the preset, this one keeps empty parts, which works because
                // the check above has ruled out double blanks in answers. "London  Budapest" and
                // "Londonból Budapestre" both come to two words, so the words can be paired by
                // position.
                const QStringList suffixed = item.answer.split(u' ');
                QCOMPARE(words.size(), suffixed.size());
                QCOMPARE(twoPhrases.count(i) == 1, item.hint.count(QStringLiteral("...")) == 2);
                int changed = 0;
                // For item 19, "konyha" becomes the stem "konyhá", which "konyhában" starts with,
                // and "szék" is found in "székre". The two articles "a" become "á" and fail the
                // stem test, so they pass by being equal to their own word. That leaves two
                // changed words, as a two-phrase item must have.
                for (qsizetype w = 0; w < words.size(); ++w) {
                    QString stem = words[w];
                    if (stem.endsWith(u'a')) stem.back() = u'á';
                    if (stem.endsWith(u'e')) stem.back() = u'é';
                    QVERIFY2(suffixed[w].startsWith(stem) || suffixed[w] == words[w],
                             qPrintable(shown(i)));
                    changed += suffixed[w] != words[w] ? 1 : 0;
                }
                // This also refuses an answer left the same as its preset, which the stem test
                // alone would let through for words that do not end in a or e.
                QVERIFY2(changed == (twoPhrases.count(i) == 1 ? 2 : 1), qPrintable(shown(i)));
                // With two phrases the dots follow each of them, so the hint is not simply the
                // preset with dots at its end; the count of "..." above covers those items.
                if (twoPhrases.count(i) == 0)
                    QCOMPARE(item.hint, item.preset + QStringLiteral("..."));
                QCOMPARE(item.picture, 0);
            } else {
                // A verb's hint comes in one of two shapes, "csinál..." or "(dolgozik)", and both
                // must repeat the preset exactly.
                QVERIFY2(item.hint == item.preset + QStringLiteral("...") ||
                             item.hint == u'(' + item.preset + u')',
                         qPrintable(shown(i)));
                // The gap opens the sentence exactly when nothing comes before it.
                QCOMPARE(item.preset.front().isUpper(), item.before.isEmpty());
            }
        }
    }

    // Compares the full set of items for each picture, then the number of those without one.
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
        // The six sets hold 40 items, so 71 of the 111 must have picture 0. An item with a number
        // outside 0 to 6 would be in neither group and make this count fall short.
        QCOMPARE(indicesWhere([](const Item& i) { return i.picture == 0; }).size(),
                 std::size_t(BankSize) - withPicture);
        // These samples use pictures 1, 2, 5 and 6, whose files must exist at the path given. Item
        // 51 has picture 0 and passes without a file.
        for (int i : {51, 52, 54, 57, 59, 60, 62})
            QVERIFY(QFile::exists(pictureOf(bank()[std::size_t(i)].picture)) ||
                    bank()[std::size_t(i)].picture == 0);
    }

    void exercisesHaveTheirRangesAndTexts() {
        const Exercise* four = sentences().exercise(ExerciseId::Ex4);
        const Exercise* five = sentences().exercise(ExerciseId::Ex5);
        QVERIFY(four && five);
        // The lookup gives null for an exercise that is not one of this window's and for no
        // exercise at all, so callers have to test the pointer.
        QVERIFY(!sentences().exercise(ExerciseId::Ex1a));
        QVERIFY(!sentences().exercise(std::nullopt));
        // Turns a range into a pair so that one comparison covers both ends, which are inclusive.
        const auto range = [](const Range& r) { return std::pair{r.low, r.high}; };
        QCOMPARE(range(four->normal), std::pair(0, 16));
        // The Plus range starts where the normal one does and reaches further, so it contains
        // every normal item. The ranges of the two exercises do not meet: 0 to 50 and 51 to 110.
        QCOMPARE(range(four->plus), std::pair(0, 50));
        QCOMPARE(range(five->normal), std::pair(51, 62));
        QCOMPARE(range(five->plus), std::pair(51, 110));
        QCOMPARE(four->titleSuffix, QStringLiteral(": 4."));
        QCOMPARE(five->titleSuffix, QStringLiteral(": 5."));
        QCOMPARE(four->heading, QStringLiteral("4. Put in the missing suffixes."));
        QCOMPARE(five->heading, QStringLiteral("5. Put in the missing suffixes."));
        QCOMPARE(four->switchedHeading, QStringLiteral("4. Put in the missing suffixes."));
        QCOMPARE(five->switchedHeading, QStringLiteral("5. Put in the right verb forms."));
        // The closing full stop alone becomes a colon; the one after the number stays.
        QCOMPARE(colonHeading(four->heading), QStringLiteral("4. Put in the missing suffixes:"));
        // The second argument is the Plus flag, so the mode tells both the exercise and its
        // variant.
        QCOMPARE(rangeModeOf(ExerciseId::Ex4, 0), 1);
        QCOMPARE(rangeModeOf(ExerciseId::Ex5, 0), 2);
        QCOMPARE(rangeModeOf(ExerciseId::Ex4, 1), 4);
        QCOMPARE(rangeModeOf(ExerciseId::Ex5, 1), Exercise5PlusMode);
    }

    // "<code>:<answer>", unique; the two sentences of exercise 5 answered "laknak" are
    // told apart by what comes before the gap.
    void itemKeysAreStableAndUnique() {
        // Keys stand at the same index as their items in the bank. The history finds a sentence
        // again by its key, so two items with one key could not be told apart.
        const std::vector<QString>& keys = sentences().keys;
        QCOMPARE(keys.at(0), QStringLiteral("4:Pestről"));
        QCOMPARE(keys.at(52), QStringLiteral("5:csinálsz"));
        QCOMPARE(keys.at(76), QStringLiteral("5:laknak:A Körtéren"));
        QCOMPARE(keys.at(94), QStringLiteral("5:laknak:A szüleim Debrecenben"));
        QCOMPARE(std::set<QString>(keys.begin(), keys.end()).size(), std::size_t(BankSize));
    }

    // A run drawn to its end shows every item of its range once, whatever the numbers.
    void drawsCoverTheRangeOnceAndEnd() {
        // The draw takes an item with an empty answer as already shown, so this copy of the
        // answers is all the state it works on.
        QStringList answers;
        for (const Item& item : bank())
            answers << item.answer;
        ScriptedRandom random;
        // The script takes in the ends of the interval and values beyond it. By the plain formula
        // for 51 to 110, 1.0 would give 111 and -3.0 would give -129, yet each item drawn must lie
        // in the range.
        random.script = {0.999999, 0.0, 0.5, 1.0, -3.0};
        // A constant number lands on the same item each time: floor(60 * 0.37 + 51) is 73. Once 73
        // is answered, repeating the formula would not end, so the draw must reach the open items
        // in another way too.
        random.fallback = 0.37;
        const Range range = sentences().exercise(ExerciseId::Ex5)->plus;
        // The first draw is not given the answers, since nothing has been answered yet. Its item
        // must be emptied here, or the loop could draw it again.
        std::set<int> seen{drawFirstItem(range, random)};
        answers[*seen.begin()].clear();
        // The draw returns no value once each answer of the range is empty, and that ends the
        // loop.
        while (const std::optional<int> item = drawItem(answers, range, random)) {
            // The insertion reports false for an item seen before, so a repeat fails at once.
            QVERIFY(seen.insert(*item).second);
            QVERIFY(range.holds(*item));
            answers[*item].clear();
        }
        QCOMPARE(int(seen.size()), range.count());
    }

    // A whole Plus run of exercise 5 shows, number for number, what a direct coding of the
    // steps shows: the first item floor((high - low + 1) * r + low) untested; then, after
    // each answer empties its item, repeat r and that formula until the item's answer is
    // not empty.
    void aRunDrawsNumberForNumberAsTheSteps() {
        // The fixed seed repeats the same numbers on each execution with the same library, so a
        // failure can be reproduced.
        std::mt19937 engine(11);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        // Drawing 60 items with repeats takes about 281 numbers on average, so 20000 leave ample
        // room, and at() below throws if they should still run out.
        std::vector<double> numbers(20000);
        for (double& r : numbers)
            r = uniform(engine);

        const Range range = sentences().exercise(ExerciseId::Ex5)->plus;
        QStringList answers;
        for (const Item& item : bank())
            answers << item.answer;
        // One attempt takes one number and counts it through the reference. For 51 to 110, 0.5
        // gives floor(60 * 0.5 + 51), which is 81.
        const auto attempt = [&](std::size_t& taken) {
            const double r = numbers.at(taken++);
            return int(std::floor((range.high - range.low + 1) * r + range.low));
        };
        std::size_t taken = 0;
        std::vector<int> expected{attempt(taken)};
        answers[expected.back()].clear();
        while (int(expected.size()) < range.count()) {
            int item = 0;
            // An attempt that hits an answered item is thrown away, but its number stays spent.
            // Late in the run most attempts end so, which is why the count of numbers is compared
            // as well as the order.
            do
                item = attempt(taken);
            while (answers[item].isEmpty());
            expected.push_back(item);
            answers[item].clear();
        }

        Run run(sentences());
        ScriptedRandom random;
        // The run gets the same numbers from their start. Its Plus variant has to be chosen before
        // the start, as the range is settled there.
        random.script.assign(numbers.begin(), numbers.end());
        run.enter(ExerciseId::Ex5);
        run.choosePlus();
        QVERIFY(run.start(random));
        std::vector<int> shown;
        // Notes the item before answering it, because a right answer already draws the next one.
        while (run.isGoing()) {
            shown.push_back(run.CurrentItem());
            (void)run.check(run.itemOnShow().answer, random);
        }
        QCOMPARE(shown, expected);
        // Equal counts show that the run spent a number on each rejected attempt too and took none
        // besides.
        QCOMPARE(std::size_t(random.calls), taken);
    }

    // Blanks are dropped at the two ends of what was typed and nothing else is forgiven: capitals
    // and inner blanks count.
    void answersAreComparedWithoutTheirOuterBlanks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::addRow("exact") << "az erkélyre"
                               << "az erkélyre" << true;
        QTest::addRow("outer blanks") << "  az erkélyre "
                                      << "az erkélyre" << true;
        QTest::addRow("capital") << "Az erkélyre"
                                 << "az erkélyre" << false;
        QTest::addRow("inner double blank") << "az  erkélyre"
                                            << "az erkélyre" << false;
        // A line break at the end is not an outer blank. QString::trimmed() would remove it and
        // accept this answer, so it cannot stand in for the rule.
        QTest::addRow("line break") << "az erkélyre\n"
                                    << "az erkélyre" << false;
        // An answered item has an empty answer, so an empty field would equal it; the rule must
        // refuse this pair.
        QTest::addRow("answered item") << ""
                                       << "" << false;
    }
    void answersAreComparedWithoutTheirOuterBlanks() {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        QCOMPARE(isRightAnswer(typed, answer), right);
    }

    // The blank after the first part stays even when that part is empty, which gives item 0 its
    // leading blank. A last part that begins with punctuation is joined without a blank, and each
    // line ends in "\r\n".
    void loggedSentencesJoinPunctuation_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::addRow("0, empty before") << 0 << " Pestről jövök.\r\n";
        QTest::addRow("22, after begins with a full stop")
            << 22 << "Felmegyünk a Gellérthegyre. Jó?\r\n";
        QTest::addRow("27, question mark") << 27 << "Nem jöttök ki az erkélyre?\r\n";
    }
    void loggedSentencesJoinPunctuation() {
        QFETCH(int, index);
        QFETCH(QString, line);
        const Item& item = bank()[std::size_t(index)];
        QCOMPARE(loggedSentence(item.before, item.answer, item.after), line);
        // A comma joins like a full stop or a question mark. No item of the bank begins its last
        // part with one, so the case is given by hand.
        QCOMPARE(loggedSentence("Tessék", "itt", ", kérem."),
                 QStringLiteral("Tessék itt, kérem.\r\n"));
        // The field in the window takes no notice of punctuation: item 27 is logged as "erkélyre?"
        // but its field shows " ?".
        QCOMPARE(afterFieldText(item.after), u' ' + item.after);
        QCOMPARE(hintLabelText(item.hint), u' ' + item.hint);
    }

    void damagedContentIsRefusedWithItsLine_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("refusal");
        const QString bank = QStringLiteral("banks/ex4_5.tsv");
        const QString exercises = QStringLiteral("exercises/sentence_list.tsv");
        // Builds one exercise line. The first arg() fills each "%1" and the next ones fill the
        // lowest marker left, so row("4", 0, 16, 50) gives code 4, its three texts, then 0, 16 and
        // 50.
        const auto row = [](const char* code, int first, int last, int plusLast) {
            return QStringLiteral("%1\t: %1.\t%1. Heading.\t%1. Other.\t%2\t%3\t%4\n")
                .arg(QString::fromLatin1(code))
                .arg(first)
                .arg(last)
                .arg(plusLast);
        };
        QTest::addRow("picture 7") << bank << "\tPest\tPest...\tPestről\tjövök.\t7\n"
                                   << "banks/ex4_5.tsv:2:";
        // Only some cells may be empty: the same line has an empty first cell, as item 0 does, and
        // it is the missing answer that is refused.
        QTest::addRow("empty answer") << bank << "\tPest\tPest...\t\tjövök.\t0\n"
                                      << ":2: a cell is empty";
        // The line itself is well formed, so reading gets as far as the count of the whole bank.
        QTest::addRow("too few items") << bank << "\tPest\tPest...\tPestről\tjövök.\t0\n"
                                       << "111 items";
        QTest::addRow("exercise of another window")
            << exercises << row("4", 0, 16, 50) + row("6", 51, 62, 110)
            << "sentence_list.tsv:3: \"6\" is not an exercise";
        QTest::addRow("exercise twice") << exercises << row("4", 0, 16, 50) + row("4", 51, 62, 110)
                                        << ":3: exercise 4 is given twice";
        // The bounds in the message come from two places: 16 is the end of the normal range, which
        // Plus must not fall short of, and 110 is the last index of a bank of 111.
        QTest::addRow("beyond the bank")
            << exercises << row("4", 0, 16, 111) << ":2: \"111\" is not a number from 16 to 110";
        QTest::addRow("Plus shorter")
            << exercises << row("4", 0, 16, 10) << ":2: \"10\" is not a number from 16 to 110";
        // Both ends are inclusive, so Plus of exercise 4 ending at 51 shares that item with
        // exercise 5, which starts there.
        QTest::addRow("overlapping") << exercises << row("4", 0, 16, 51) + row("5", 51, 62, 110)
                                     << ":3: the items of exercise 5 overlap";
        QTest::addRow("exercise 5 missing")
            << exercises << row("4", 0, 16, 50) << ":3: exercises 4 and 5 must be given";
    }
    // Each case damages one file of a copy of the bundled content.
    void damagedContentIsRefusedWithItsLine() {
        QFETCH(QString, file);
        QFETCH(QString, body);
        QFETCH(QString, refusal);
        // The folder and the copies in it are removed when the test leaves this scope, also after
        // a failed check.
        QTemporaryDir root;
        for (const QString& name :
             {QStringLiteral("banks/ex4_5.tsv"), QStringLiteral("exercises/sentence_list.tsv")}) {
            // Opening a file for writing does not create its folder, so "banks" and "exercises"
            // must be made first.
            QDir(root.path()).mkpath(QFileInfo(name).path());
            QFile bundled(Content::BundledRoot + name);
            QVERIFY(bundled.open(QIODevice::ReadOnly));
            QByteArray text = bundled.readAll();
            // Keeps the text up to and including the first line break, which is the header, and
            // puts the case's body after it. The other file is copied whole, so the refusal can
            // come from the damaged one alone.
            if (name == file) text = text.left(text.indexOf('\n') + 1) + body.toUtf8();
            // The file object ends with each turn of the loop, which closes it and writes out its
            // buffer before the content is loaded below.
            QFile copy(root.filePath(name));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(text);
        }
        try {
            (void)loadSentences(root.path());
            QFAIL("the damaged content was read");
        } catch (const Content::ContentError& e) {
            // Only a part of the message is compared, but the message in full is printed on
            // failure.
            QVERIFY2(QString::fromUtf8(e.what()).contains(refusal), e.what());
        }
    }

    // Exercise 5 to its end: every item of 51 to 62 once, a wrong answer refused and
    // counted, the item staying on show until it is answered, and no item coming back.
    void aWholeRunCountsEveryAcceptedSentence() {
        Run run(sentences());
        ScriptedRandom random;
        random.fallback = 0.41;
        QCOMPARE(progressText(run.status()), QStringLiteral("Click Start to begin."));
        // Before a start there is no item to answer, so the check is ignored and not counted as
        // wrong.
        QCOMPARE(run.check(QStringLiteral("x"), random).outcome, Outcome::Ignored);
        run.enter(ExerciseId::Ex5);
        QVERIFY(run.start(random));
        QCOMPARE(run.RangeMode(), 2);
        QCOMPARE(progressText(run.status()), QStringLiteral("0 of 12 done"));

        // Item and key are kept before the wrong answer, to show below that it moves neither.
        const int missed = run.CurrentItem();
        const QString missedKey = run.currentKey();
        const CheckResult wrong = run.check(QStringLiteral("nem tudom"), random);
        QCOMPARE(wrong.outcome, Outcome::Wrong);
        QCOMPARE(wrong.typed, QStringLiteral("nem tudom"));
        QCOMPARE(wrong.expected, bank()[std::size_t(missed)].answer);
        QCOMPARE(wrong.itemKey, missedKey);
        QCOMPARE(run.CurrentItem(), missed);
        QCOMPARE(run.solution(), wrong.expected);
        QCOMPARE(progressText(run.status()), QStringLiteral("0 of 12 done, 1 wrong answer"));

        std::vector<int> shown;
        CheckResult last;
        // The limit of 20 is above the 12 items, so a run that did not end would fail the count
        // below instead of looping on.
        while (run.isGoing() && shown.size() < 20) {
            shown.push_back(run.CurrentItem());
            // The two counts differ by the item on show: with the first sentence open, DoneCount()
            // is 1 and status().done is 0.
            QCOMPARE(run.DoneCount(), int(shown.size()));
            QCOMPARE(run.status().done, int(shown.size()) - 1);
            QCOMPARE(run.status().currentKey, sentences().keys.at(std::size_t(run.CurrentItem())));
            // The outer blanks send the acceptance rule through the run as well, and the twelfth
            // right answer reports Finished in place of Accepted.
            last = run.check(QStringLiteral("  ") + run.itemOnShow().answer + u' ', random);
            QCOMPARE(last.outcome, shown.size() < 12 ? Outcome::Accepted : Outcome::Finished);
        }
        QCOMPARE(shown.size(), std::size_t(12));
        QCOMPARE(std::set<int>(shown.begin(), shown.end()).size(), std::size_t(12));
        QVERIFY(std::all_of(shown.begin(), shown.end(), [](int i) { return i >= 51 && i <= 62; }));
        // The result names the item that was answered, although the run has no current item any
        // more.
        QCOMPARE(last.itemKey, sentences().keys.at(std::size_t(shown.back())));

        QCOMPARE(run.state(), RunState::Complete);
        // At the end DoneCount() falls back to 0 and the emptied answers are filled again, ready
        // for the next run. Only the status still tells that 12 were done.
        QCOMPARE(run.DoneCount(), 0);
        QVERIFY(!run.Answers().contains(QString()));
        QCOMPARE(run.solution(), QString());
        // The text would have been right for the last item, so it is ignored because the run is
        // over, not because it is wrong.
        QCOMPARE(run.check(last.expected, random).outcome, Outcome::Ignored);
        QCOMPARE(run.status().done, 12);
        QCOMPARE(run.status().currentKey, QString());
        QCOMPARE(progressText(run.status()),
                 QStringLiteral("Run complete. Click Restart to practise again, 1 wrong answer."));

        const std::optional<Common::RunRecord> record = run.takeRecord(false);
        QVERIFY(record && record->finished);
        QCOMPARE(record->exercise, ExerciseId::Ex5);
        QVERIFY(!record->plus);
        // The missed sentence counts as done once it is answered; the miss shows in the number of
        // wrong answers and in its own entry.
        QCOMPARE(record->done, 12);
        QCOMPARE(record->total, 12);
        QCOMPARE(record->wrongAnswers, 1);
        QCOMPARE(int(record->items.size()), 12);
        // Entries stand in the order in which the items were first answered, so the missed one
        // comes first.
        QCOMPARE(record->items.front().key, missedKey);
        QVERIFY(!record->items.front().firstTryRight);
        QCOMPARE(record->items.front().wrongAnswers, QStringList{"nem tudom"});
        QVERIFY(record->items.back().firstTryRight);
        QVERIFY(!run.takeRecord(false));

        // Restart: a fresh run, its wrong answers counted from none.
        QVERIFY(run.start(random));
        QCOMPARE(progressText(run.status()), QStringLiteral("0 of 12 done"));
    }

    // Earlier misses open the run in their order, without a random number; the draw then
    // goes on among the rest as designed.
    void missesOfEarlierRunsComeFirst() {
        Run run(sentences());
        ScriptedRandom random;
        // These numbers serve the draws after the two returning items: 0.0 gives 51 and 0.999999
        // gives floor(12 * 0.999999 + 51), which is 62.
        random.script = {0.0, 0.999999};
        random.fallback = 0.41;
        run.enter(ExerciseId::Ex5);
        // Six keys leave two items, 54 and 52. The unknown key, the item outside the normal range,
        // the one of exercise 4 and the repeated key are dropped, and the others keep their order.
        QVERIFY(run.start(random, {"5:laktok", "5:nincs", "5:laknak:A Körtéren", "4:Pestről",
                                   "5:csinálsz", "5:laktok"})); // item 76 is of Plus only
        QCOMPARE(run.CurrentItem(), 54);
        QCOMPARE(random.calls, 0);
        // The returning item on show still counts, so the text says 2 until it is answered. The
        // wrong answer below leaves that number as it is.
        QCOMPARE(progressText(run.status()), QStringLiteral("0 of 12 done, 2 from last time"));
        QCOMPARE(run.check(QStringLiteral("lakik"), random).outcome, Outcome::Wrong);
        QCOMPARE(run.CurrentItem(), 54);
        QCOMPARE(progressText(run.status()),
                 QStringLiteral("0 of 12 done, 2 from last time, 1 wrong answer"));
        (void)run.check(run.itemOnShow().answer, random);
        QCOMPARE(run.CurrentItem(), 52);
        QCOMPARE(progressText(run.status()),
                 QStringLiteral("1 of 12 done, 1 from last time, 1 wrong answer"));
        (void)run.check(run.itemOnShow().answer, random);
        QCOMPARE(run.CurrentItem(), 51); // the first open item of the range
        // The two returning items took no number, so this is the first one taken.
        QCOMPARE(random.calls, 1);
        QCOMPARE(progressText(run.status()), QStringLiteral("2 of 12 done, 1 wrong answer"));
        (void)run.check(run.itemOnShow().answer, random);
        QCOMPARE(run.CurrentItem(), 62);

        // Three items are answered by now and 51, 52 and 54 are entered by hand; the loop's nine
        // turns, from 3 to 11, supply the others, the last of which finishes the run.
        std::set<int> shown{54, 52, 51};
        CheckResult last;
        for (int i = 3; i < 12; ++i) {
            shown.insert(run.CurrentItem());
            last = run.check(run.itemOnShow().answer, random);
            QCOMPARE(last.outcome, i < 11 ? Outcome::Accepted : Outcome::Finished);
        }
        QCOMPARE(int(shown.size()), 12);
        const int calls = random.calls;
        QCOMPARE(run.takeRecord(false)->items.front().key, QStringLiteral("5:laktok"));

        // Restart without a history: the designed first draw.
        QVERIFY(run.start(random));
        // An ordinary start takes exactly one number, for its first item.
        QCOMPARE(random.calls, calls + 1);
        QCOMPARE(progressText(run.status()), QStringLiteral("0 of 12 done"));
    }

    // A review runs the sentences asked for, Plus ones too, each once in their order and
    // without a random number; the missed one's record holds its sentence in full.
    void aReviewRunsJustTheSentencesAskedFor() {
        Run run(sentences());
        ScriptedRandom random;
        run.enter(ExerciseId::Ex5);
        // With no key of this exercise among those asked for there is nothing to review, so no run
        // starts and the caller is told by false.
        QVERIFY(!run.startReview({"5:nincs", "4:Pestről"}));
        QVERIFY(run.startReview({"5:laknak:A Körtéren", "5:laktok", "5:nincs"}));
        QVERIFY(run.isReview());
        // Item 76 belongs to Plus, which has not been chosen: a review looks in the exercise's
        // whole range.
        QCOMPARE(run.CurrentItem(), 76);
        QCOMPARE(progressText(run.status()), QStringLiteral("0 of 2 done"));
        // Kept for the comparison of the record below, when the run has long moved on from this
        // item.
        const Item& first = run.itemOnShow();
        QCOMPARE(run.check(QStringLiteral("lakik"), random).outcome, Outcome::Wrong);
        QCOMPARE(run.check(first.answer, random).outcome, Outcome::Accepted);
        QCOMPARE(run.CurrentItem(), 54);
        QCOMPARE(run.check(run.itemOnShow().answer, random).outcome, Outcome::Finished);
        QCOMPARE(random.calls, 0);
        const std::optional<Common::RunRecord> record = run.takeRecord(false);
        QVERIFY(record && record->review && record->finished);
        QCOMPARE(record->total, 2);
        // The record holds the sentence as it is logged, less the blank at its start and the line
        // end.
        QCOMPARE(record->items.front().context,
                 loggedSentence(first.before, first.answer, first.after).trimmed());
        QVERIFY(record->items.front().context.contains(first.answer));
    }

    // A run holds at most its own items, each once: a history of them all, and more, is
    // the whole run in that order without a single random number. A Plus run's
    // candidates are its whole range.
    void asManyComeBackAsTheRunHolds() {
        Run run(sentences());
        ScriptedRandom random;
        run.enter(ExerciseId::Ex5);
        // The candidates follow the variant chosen for the next run, so they grow from 12 to 60
        // with Plus before anything is started.
        QCOMPARE(run.candidates().size(), 12);
        run.choosePlus();
        QStringList keys = run.candidates();
        QCOMPARE(keys.size(), 60);
        QCOMPARE(keys.front(), sentences().keys.at(51));
        // Reversed, the keys run from item 110 down to 51, so an ascending run cannot pass for one
        // that follows the history.
        std::reverse(keys.begin(), keys.end());
        // This gives 62 keys, one unknown and one repeated, but 60 items come back.
        QVERIFY(run.start(random, keys + QStringList{"5:nincs", keys.front()}));
        QCOMPARE(progressText(run.status()), QStringLiteral("0 of 60 done, 60 from last time"));
        QStringList shown;
        CheckResult last;
        for (int i = 0; i < 60; ++i) {
            shown << run.currentKey();
            last = run.check(run.itemOnShow().answer, random);
        }
        QCOMPARE(shown, keys);
        QCOMPARE(last.outcome, Outcome::Finished);
        QCOMPARE(random.calls, 0);
    }

    // Keys that the run does not hold change nothing: the designed run, number for number.
    void unknownKeysLeaveTheDesignedRun() {
        std::vector<std::pair<int, int>> designed; // item on show, numbers taken
        std::vector<std::pair<int, int>> withUnknown;
        // The same run is made twice, first without a history and then with keys it does not hold;
        // the pointer tells which list is being filled.
        for (auto* shown : {&designed, &withUnknown}) {
            Run run(sentences());
            ScriptedRandom random;
            random.script = {0.3, 0.71, 0.05, 0.99, 0.5, 0.42, 0.6, 0.17, 0.88, 0.25, 0.66};
            run.enter(ExerciseId::Ex4);
            QVERIFY(run.start(random, shown == &designed
                                          ? QStringList{}
                                          : QStringList{"4:nincs", "5:csinálsz", "4:a színházba"}));
            QCOMPARE(run.status().comingBack, 0);
            for (int step = 1; run.isGoing() && step < 100; ++step) {
                // Noting the numbers taken beside the item catches a run that shows the right
                // items but spends a number too many on the way.
                shown->emplace_back(run.CurrentItem(), random.calls);
                // A wrong answer on every fourth step adds a pause that must not take a number or
                // move the item. The limit on the steps ends a run that would not finish.
                if (step % 4 == 0) (void)run.check(QStringLiteral("x"), random);
                (void)run.check(run.itemOnShow().answer, random);
            }
        }
        // Without this check two runs that both stopped early would compare as equal. The normal
        // range 0 to 16 holds 17 items.
        QCOMPARE(designed.size(), std::size_t(17));
        QCOMPARE(withUnknown, designed);
    }

    // Plus is chosen for the next run: a run going keeps its range.
    void plusExtendsTheNextRun() {
        Run run(sentences());
        ScriptedRandom random;
        run.enter(ExerciseId::Ex4);
        run.choosePlus();
        QCOMPARE(run.PlusMode(), 1);
        // With 51 items from 0, this gives floor(51 * 0.999999), which is 50 and lies beyond the
        // normal range's end at 16, so Plus is in force.
        random.script = {0.999999};
        QVERIFY(run.start(random));
        QCOMPARE(run.CurrentItem(), 50);
        QCOMPARE(run.RangeMode(), 4);
        QCOMPARE(run.status().total, 51);
        // A second choice while the run goes changes neither its total nor, below, the variant in
        // its record.
        run.choosePlus();
        QCOMPARE(run.status().total, 51);
        for (int i = 0; i < 51; ++i)
            (void)run.check(run.itemOnShow().answer, random);
        QCOMPARE(run.state(), RunState::Complete);
        QVERIFY(run.takeRecord(false)->plus);
    }

    // A switch in the middle of a run ends it: nothing of the old item can be answered or
    // shown, and the next run is the new exercise's, from its whole bank.
    void aSwitchEndsTheRunGoing() {
        Run run(sentences());
        ScriptedRandom random;
        random.fallback = 0.2;
        run.enter(ExerciseId::Ex5);
        run.choosePlus();
        QVERIFY(run.start(random));
        // Five right answers and then a wrong one give the record below its done 5 and its one
        // wrong answer.
        for (int i = 0; i < 5; ++i)
            (void)run.check(run.itemOnShow().answer, random);
        (void)run.check(QStringLiteral("rossz"), random);
        const QString old = run.itemOnShow().answer;

        // True tells the caller that a run was going and has been ended by the switch.
        QVERIFY(run.switchTo(ExerciseId::Ex4));
        QCOMPARE(run.exercise(), ExerciseId::Ex4);
        QCOMPARE(run.state(), RunState::NotStarted);
        // A switch also drops the Plus variant, so the next run is a normal one.
        QCOMPARE(run.PlusMode(), 0);
        QCOMPARE(run.solution(), QString());
        QCOMPARE(run.check(old, random).outcome, Outcome::Ignored);
        QCOMPARE(progressText(run.status()), QStringLiteral("Click Start to begin."));
        // The run given up is still there to be taken after the switch, and it counts the five
        // sentences answered.
        const std::optional<Common::RunRecord> abandoned = run.takeRecord(false);
        QVERIFY(abandoned && !abandoned->finished);
        QCOMPARE(abandoned->done, 5);
        QCOMPARE(abandoned->wrongAnswers, 1);
        // False means that there was no run to end. The switch takes place all the same, as the
        // mode 2 of the next start shows.
        QVERIFY(!run.switchTo(ExerciseId::Ex5));
        QVERIFY(!run.takeRecord(false));

        QVERIFY(run.start(random));
        QCOMPARE(run.RangeMode(), 2);
        // The five answers emptied in the run given up must be filled again, or those sentences
        // could not be drawn any more.
        QVERIFY(!run.Answers().contains(QString()));
        std::set<int> shown;
        while (run.isGoing()) {
            shown.insert(run.CurrentItem());
            (void)run.check(run.itemOnShow().answer, random);
        }
        QCOMPARE(shown.size(), std::size_t(12));
    }

    // The run decides its buttons; Plus stays withdrawn across a switch during a run, until
    // a run is accomplished or the window is opened again.
    void buttonsFollowTheRun() {
        using Caption = Run::StartCaption;
        // The expected state of the controls at one step, in the order in which the checks below
        // compare it.
        struct Buttons {
            bool start;
            Caption caption;
            bool answer;
            bool plus;
        };
        Run run(sentences());
        ScriptedRandom random;
        random.fallback = 0.3;
        // A failed check returns from this lambda alone, so the test goes on with the next step;
        // the step's name in the message tells where it failed.
        const auto expect = [&run](const char* step, Buttons b) {
            const QByteArray where = QByteArray("after ") + step;
            QVERIFY2(run.startEnabled() == b.start, where);
            QVERIFY2(run.startCaption() == b.caption, where);
            QVERIFY2(run.answerEnabled() == b.answer, where);
            QVERIFY2(run.plusEnabled() == b.plus, where);
        };
        expect("the design", {true, Caption::Start, false, true});
        run.enter(ExerciseId::Ex5);
        QVERIFY(run.start(random));
        expect("Start", {false, Caption::Start, true, false});
        (void)run.check(QStringLiteral("rossz"), random);
        expect("a wrong answer", {false, Caption::Start, true, false});
        while (run.isGoing())
            (void)run.check(run.itemOnShow().answer, random);
        // The run is complete, but all buttons stay off until offerRestart() is called, so nothing
        // can be started while the box is still to come.
        expect("the last answer, before its box", {false, Caption::Start, false, false});
        run.offerRestart();
        expect("the accomplished box", {true, Caption::Restart, false, true});
        QVERIFY(run.start(random));
        // The caption Restart lasts through the new run, while the button itself is off.
        expect("Restart", {false, Caption::Restart, true, false});
        QVERIFY(run.switchTo(ExerciseId::Ex4));
        // Start is open again under its own caption, but Plus stays off until a run is
        // accomplished or the window is closed.
        expect("a switch", {true, Caption::AfterSwitch, false, false});
        run.close();
        expect("closing", {true, Caption::Start, false, true});
    }

    // Closing the window abandons the run, whether its record is taken before or after;
    // the variant and the exercise stay.
    void closingAbandonsTheRun() {
        Run run(sentences());
        ScriptedRandom random;
        run.enter(ExerciseId::Ex4);
        run.choosePlus();
        QVERIFY(run.start(random));
        (void)run.check(run.itemOnShow().answer, random);
        // Taken while the run is still going, the record is unfinished and holds the one answer
        // given.
        const std::optional<Common::RunRecord> taken = run.takeRecord(false);
        QVERIFY(taken && !taken->finished);
        QCOMPARE(taken->done, 1);
        run.close();
        // The answers have already been handed over, so closing must not leave them a second time.
        QVERIFY(!run.takeRecord(false));
        // Closing puts the mode back to 0, which no variant uses, but keeps the Plus choice. The
        // start below needs no new enter().
        QCOMPARE(run.RangeMode(), 0);
        QCOMPARE(run.PlusMode(), 1);
        QCOMPARE(run.state(), RunState::NotStarted);
        QVERIFY(run.start(random));
        (void)run.check(run.itemOnShow().answer, random);
        run.close();
        QVERIFY(!run.takeRecord(false)->finished);
        // An exercise that this window does not have is ignored, and the one chosen before stays.
        run.enter(ExerciseId::Ex1a);
        QCOMPARE(run.exercise(), ExerciseId::Ex4);
        // Without an exercise there is no range to draw from, so the start is refused and the
        // state does not change.
        Run fresh(sentences());
        QVERIFY(!fresh.start(random));
        QCOMPARE(fresh.state(), RunState::NotStarted);
    }
};

// Runs the tests on a core application without a GUI, so nothing here may need a window or a
// screen.
QTEST_GUILESS_MAIN(TestSentenceListModel)
#include "test_sentence_list_model.moc"
