// SPDX-License-Identifier: GPL-3.0-or-later
// The single-gap exercises without a window: the exercise table and banks as the content
// gives them, the draw, the acceptance rule and the log entries, the run (a whole run, a
// miss that comes back, Plus, a switch, 3&a, Restart, closing, the status figures and
// the run's record), and the refusal of malformed content.
#include "content/content_loader.h"
#include "core/blanks.h"
#include "exercises/single_gap/model/single_gap_model.h"
#include "model_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <set>

using namespace SingleGap;
using Common::ExerciseId;
using Common::RunState;
using Outcome = Common::CheckResult::Outcome;

namespace {

// Cases share one loaded lesson through this const reference. A case that needs to change a bank
// works on its own copy, as the draw comparison further down does.
const Bundled& bundled() {
    return bundledLesson().singleGap;
}

// A run of `id` started with the draw taking the first unanswered slot each time.
struct Practice {
    // Cases put numbers into random.script to steer the draw and read random.calls to see how many
    // were taken. The script has to be filled before the call that draws, and start() may already
    // draw.
    ScriptedRandom random;
    Run run{bundled()};

    explicit Practice(ExerciseId id) { run.load(id); }
    // QVERIFY returns from this helper only, so a refused start is recorded as a failure but the
    // calling case carries on. A case that expects a refusal therefore calls run.start() itself
    // and tests the returned bool. The keys in comingBack are item keys such as "2:Katinak".
    void start(const QStringList& comingBack = {}) { QVERIFY(run.start(random, comingBack)); }
    // The random source goes along with the answer because an accepted answer moves the run on to
    // its next item, which may need a draw.
    Answered answer(const QString& typed) { return run.check(typed, random); }
    // Expected() is read at the moment of the call, so this answers whatever item is current.
    // After a run has ended it still passes the last answer, which the run then ignores.
    Answered answerRight() { return answer(run.Expected()); }
    QString progress() const { return Common::progressText(run.status()); }
};

// Writes a small lesson of the window under a temporary root.
struct ContentFixture {
    // The directory is removed when the fixture is destroyed, so a fixture has to live until
    // loadBundled() has read from it.
    QTemporaryDir root;

    // The path is relative to the root and may name folders that do not exist yet, so the parent
    // folder is made first. The file is opened without QIODevice::Text, which keeps line ends
    // exactly as given on every platform; the carriage return case below relies on that. Writing
    // the same file again replaces its content.
    void write(const QString& file, const QString& text) const {
        QDir(root.path()).mkpath(QFileInfo(root.filePath(file)).path());
        QFile out(root.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    // Three items in every bank; the table as given.
    void writeLesson(const QString& table, const QString& threeA) const {
        write(QStringLiteral("exercises/single_gap.tsv"), table);
        write(QStringLiteral("exercises/single_gap_3a.tsv"), threeA);
        for (const char* code : {"1a", "1b", "1c", "2"})
            write(QStringLiteral("b/%1.tsv").arg(QLatin1String(code)),
                  QStringLiteral("prompt\tanswer\nfa\tfánál\nház\tháznál\nkert\tkertnél\n"));
    }
};

// The column order here is the order in which row() fills its cells, so the two have to change
// together. The constant also has to stay above GoodTable, which is built from it during start-up
// in order of definition.
const QString Header =
    QStringLiteral("exercise\tlabel\thint\ttitle\tbank\tslots\tnormal_items\tplus_items\n");
// Each arg() call replaces every occurrence of the lowest marker left, so the code fills four
// places at once. For example, row("1a", 5, 2, 3) gives label "1a.", title ": 1a.", bank
// "b/1a.tsv" and then the sizes 5, 2 and 3.
QString row(const char* code, int slotCount, int normal, int plus) {
    return QStringLiteral("%1\t%1.\t-nál/-nél\t: %1.\tb/%1.tsv\t%2\t%3\t%4\n")
        .arg(QLatin1String(code))
        .arg(slotCount)
        .arg(normal)
        .arg(plus);
}
const QString GoodTable =
    Header + row("1a", 5, 2, 3) + row("1b", 3, 1, 3) + row("1c", 4, 2, 2) + row("2", 3, 3, 3);
// 3a has no bank of its own: its single row names the exercise that it runs, which has to be one
// of the table above.
const QString GoodThreeA = QStringLiteral("label\thint\truns\n3.\t-t/-ot\t1c\n");

} // namespace

// QTest calls the private slots one after another and feeds a case from the slot of the same name
// ending in _data. Runs, scripted numbers and temporary lessons are locals of a case, so no case
// depends on the order in which they run.
class TestSingleGapModel : public QObject {
    Q_OBJECT
  private slots:
    // Slots count from 0, so each item count is its last slot plus one: a normal run of 1a uses
    // slots 0 to 15, which is 16 items. The slot count may be larger than the Plus run needs, as
    // with 1a, where 51 slots hold only 43 items.
    void theExerciseTableComesFromTheContent_data() {
        QTest::addColumn<ExerciseId>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("normalLast");
        QTest::addColumn<int>("normalCount");
        QTest::addColumn<int>("plusLast");
        QTest::addColumn<int>("plusCount");
        QTest::addRow("1a") << ExerciseId::Ex1a << "1a."
                            << "-nál/-nél"
                            << ": 1/a.." << 51 << 15 << 16 << 42 << 43;
        QTest::addRow("1b") << ExerciseId::Ex1b << "1b."
                            << "-hoz/-hez/-höz"
                            << ": 1/b." << 51 << 15 << 16 << 50 << 51;
        QTest::addRow("1c") << ExerciseId::Ex1c << "1c."
                            << "-tól/-től"
                            << ": 1/c." << 51 << 13 << 14 << 50 << 51;
        QTest::addRow("2") << ExerciseId::Ex2 << "2."
                           << "-nak/-nek"
                           << ": 2." << 26 << 10 << 11 << 25 << 26;
    }
    void theExerciseTableComesFromTheContent() {
        QFETCH(ExerciseId, id);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(QString, suffix);
        QFETCH(int, slotCount);
        QFETCH(int, normalLast);
        QFETCH(int, normalCount);
        QFETCH(int, plusLast);
        QFETCH(int, plusCount);
        const Exercise* ex = bundled().exercise(id);
        // A null pointer means that the lesson has no such exercise. Stopping here keeps the
        // comparisons below from dereferencing it.
        QVERIFY(ex);
        QCOMPARE(ex->label, label);
        QCOMPARE(ex->hint, hint);
        QCOMPARE(ex->titleSuffix, suffix);
        QCOMPARE(ex->slotCount, slotCount);
        QCOMPARE(runRange(*ex, NormalMode).lastSlot, normalLast);
        QCOMPARE(runRange(*ex, NormalMode).itemCount, normalCount);
        QCOMPARE(runRange(*ex, PlusVariant).lastSlot, plusLast);
        QCOMPARE(runRange(*ex, PlusVariant).itemCount, plusCount);

        // The bank is padded to the slot count with empty prompts, and an empty prompt is what the
        // draw takes for an answered slot. For 1a, slots 0 to 42 must hold a prompt and 43 to 50
        // must be empty; a gap inside the range would make the run shorter than its item count.
        const Bank bank = loadedBank(bundled(), id);
        QCOMPARE(bank.prompts.size(), slotCount);
        QCOMPARE(bank.answers.size(), slotCount);
        for (int slot = 0; slot < slotCount; ++slot)
            QCOMPARE(bank.prompts[slot].isEmpty(), slot > plusLast);
    }

    // An exercise of another window and no exercise at all both give a null pointer, so callers
    // need a single test. 3a is not looked up by an id; it is a separate entry that points to 1c.
    void onlyTheFourExercisesAreOfTheWindow() {
        for (ExerciseId id : {ExerciseId::Ex3, ExerciseId::Ex4, ExerciseId::Ex5, ExerciseId::Ex6})
            QVERIFY(!bundled().exercise(id));
        QVERIFY(!bundled().exercise(std::nullopt));
        QCOMPARE(bundled().threeA.label, QStringLiteral("3."));
        QCOMPARE(bundled().threeA.hint, QStringLiteral("-t/-ot/-at/-et/-öt"));
        QCOMPARE(bundled().threeA.runs, ExerciseId::Ex1c);
        // The first slot of one bank and the last of another, slot 25 of 26, show that the items
        // keep the order of their file and are not shifted.
        QCOMPARE(loadedBank(bundled(), ExerciseId::Ex1a).answers[0], QStringLiteral("orvosnál"));
        QCOMPARE(loadedBank(bundled(), ExerciseId::Ex2).answers[25],
                 QStringLiteral("külföldieknek"));
        // A key is made of the exercise code and the answer, not of the slot or the prompt. It can
        // therefore be kept between runs, but two items with the same answer cannot be told apart
        // by it.
        QCOMPARE(itemKey(ExerciseId::Ex1a, QStringLiteral("orvosnál")),
                 QStringLiteral("1a:orvosnál"));
    }

    // Each attempt is floor((high - low + 1) * r + low); attempts go on until one falls on
    // an unanswered slot, however many fall on answered ones first.
    void drawAttemptsUntilAnUnansweredSlot_data() {
        QTest::addColumn<QList<double>>("numbers");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("calls");
        // The range is slots 0 to 6, so r is multiplied by 7, and slots 1 and 4 are empty in the
        // prompts below. Here 0.3 gives 2.1 and so slot 2. In the next row 0.2 gives slot 1 and
        // 0.6 gives slot 4, both empty, and 0.9 gives 6.3 and so slot 6 on the third call.
        QTest::addRow("first attempt") << QList<double>{0.3} << 2 << 1;
        QTest::addRow("past two answered") << QList<double>{0.2, 0.6, 0.9} << 6 << 3;
        QTest::addRow("the lowest r") << QList<double>{0.0} << 0 << 1;
        // 0.999999 * 7 is just under 7 and rounds down to 6, so the top slot can be reached
        // without running past the end.
        QTest::addRow("the highest r") << QList<double>{0.999999} << 6 << 1;
    }
    void drawAttemptsUntilAnUnansweredSlot() {
        QFETCH(QList<double>, numbers);
        const QStringList prompts{"a", "", "c", "d", "", "f", "g"};
        ScriptedRandom random;
        random.script.assign(numbers.begin(), numbers.end());
        QTEST(*drawSlot(prompts, 0, 6, random), "slot");
        QTEST(random.calls, "calls");
    }

    // A whole Plus run of 1a (slots 0 to 42, emptied one by one as they are answered)
    // shows, number for number, what a direct coding of the steps shows: repeat r, slot =
    // floor((high - low + 1) * r + low), until the slot holds a prompt.
    void aRunDrawsNumberForNumberAsTheSteps() {
        // The seed is fixed to make a failure repeatable. The distribution may give other numbers
        // with another standard library, which does no harm because the expected slots are worked
        // out from the same numbers.
        std::mt19937 engine(7);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        // Emptying 43 slots by repeated attempts takes about 190 numbers on average, so 20000
        // leaves plenty of room. Should they run out, at() below throws instead of reading past
        // the end.
        std::vector<double> numbers(20000);
        for (double& r : numbers)
            r = uniform(engine);

        // This is a copy, so clearing prompts here leaves the shared lesson as it is.
        QStringList prompts = loadedBank(bundled(), ExerciseId::Ex1a).prompts;
        const int low = 0;
        const int high = 42;
        std::vector<int> expected;
        std::size_t taken = 0;
        for (int item = 0; item < 43; ++item) {
            int slot = 0;
            do {
                // Every attempt takes a number, including those that fall on an emptied slot, so
                // taken ends as the exact number of calls that the run has to make.
                const double r = numbers.at(taken++);
                slot = int(std::floor((high - low + 1) * r + low));
            } while (prompts[slot].isEmpty());
            expected.push_back(slot);
            prompts[slot].clear();
        }

        Practice p(ExerciseId::Ex1a);
        // Plus has to be chosen before the start, since the start fixes the range, and the script
        // has to be in place by then because the start already draws the first item.
        p.run.choosePlus();
        p.random.script.assign(numbers.begin(), numbers.end());
        p.start();
        std::vector<int> shown;
        while (p.run.state() == RunState::Going) {
            // The slot is noted before the answer, because answering moves the run on to the next
            // one.
            shown.push_back(p.run.CurrentItem());
            p.answerRight();
        }
        QCOMPARE(shown, expected);
        // Equal slots alone would not show a number taken needlessly. The run draws once at the
        // start and once after each of the first 42 answers; a draw after the last answer would
        // make the counts differ.
        QCOMPARE(std::size_t(p.random.calls), taken);
    }

    // A source that keeps giving one number would make plain repetition endless. Over 51 slots
    // 0.25 gives slot 12 and 0.5 gives slot 25, while 1.0, -0.5 and 7.0 fall outside the range
    // altogether. None of the numbers reaches slot 17, yet the draw has to return it as the only
    // slot left.
    void drawEndsWhateverTheNumbers() {
        QStringList prompts(51);
        prompts[17] = QStringLiteral("last");
        ScriptedRandom stuck;
        for (double r : {0.0, 0.25, 0.5, 0.999999, 1.0, -0.5, 7.0}) {
            stuck.fallback = r;
            QCOMPARE(drawSlot(prompts, 0, 50, stuck), std::optional<int>(17));
        }
        // With nothing left to draw the result is nullopt, not a slot. The same holds for a range
        // that reaches beyond a list with no entries, where indexing by the range would go out of
        // bounds.
        prompts[17].clear();
        QCOMPARE(drawSlot(prompts, 0, 50, stuck), std::nullopt);
        QCOMPARE(drawSlot(QStringList{}, 0, 10, stuck), std::nullopt);
    }

    // Only spaces at the two ends are dropped. Tabs and line ends stay, and so does a space inside
    // an answer, which is part of what has to be typed.
    void comparesWithoutSurroundingBlanksOnly() {
        QCOMPARE(Common::trimBlanks(QStringLiteral("  orvosnál ")), QStringLiteral("orvosnál"));
        QCOMPARE(Common::trimBlanks(QStringLiteral("     ")), QString());
        QCOMPARE(Common::trimBlanks(QStringLiteral("\torvosnál\n")),
                 QStringLiteral("\torvosnál\n"));
        QCOMPARE(Common::trimBlanks(QStringLiteral(" Vörösmarty tértől ")),
                 QStringLiteral("Vörösmarty tértől"));
    }

    // Each entry carries its own closing "; ", so the log is built by simply appending entries.
    // The flag marks an answer given after a miss with "*".
    void logEntriesAndTheShownPrompt() {
        QCOMPARE(logEntry(QStringLiteral("orvosnál"), false) +
                     logEntry(QStringLiteral("lépcsőnél"), true),
                 QStringLiteral("orvosnál; lépcsőnél*; "));
        QCOMPARE(gapText(QStringLiteral("orvos")), QStringLiteral(" orvos"));
        QCOMPARE(promptLabelText(QStringLiteral("orvos")), QStringLiteral("  orvos"));
    }

    void aWholeNormalRunOfExercise2() {
        Practice p(ExerciseId::Ex2);
        QCOMPARE(p.run.state(), RunState::NotStarted);
        QCOMPARE(p.progress(), QStringLiteral("Click Start to begin."));
        QVERIFY(!p.run.solutionEnabled());
        p.start();
        QCOMPARE(p.run.state(), RunState::Going);
        QCOMPARE(p.run.ItemCount(), 11);
        // With no script the draw takes the lowest unanswered slot, so the order of the bank is
        // also the order of the run and the prompts can be named in advance.
        QCOMPARE(p.run.prompt(), QStringLiteral("orvos"));
        QCOMPARE(p.run.status().currentKey, QStringLiteral("2:orvosnak"));
        QCOMPARE(p.progress(), QStringLiteral("0 of 11 done"));
        QVERIFY(p.run.solutionEnabled());
        // The Plus choice stays visible during a normal run but cannot be used until the run has
        // ended.
        QVERIFY(p.run.plusShown() && !p.run.plusEnabled());

        // A set drops repeats, so 11 prompts in it after 11 right answers prove that no item came
        // twice and none was left out.
        QSet<QString> prompts;
        QString log;
        for (int i = 0; i < 11; ++i) {
            prompts.insert(p.run.prompt());
            const Answered a = p.answerRight();
            log += a.logEntry;
            QCOMPARE(a.result.outcome, i < 10 ? Outcome::Accepted : Outcome::Finished);
            if (i == 4) QCOMPARE(p.progress(), QStringLiteral("5 of 11 done"));
        }
        QCOMPARE(prompts.size(), 11);
        QVERIFY(log.startsWith(QStringLiteral("orvosnak; Péternek; Évának; ")));
        QCOMPARE(p.run.state(), RunState::Complete);
        QCOMPARE(p.progress(), QStringLiteral("Run complete. Click Restart to practise again."));
        // The status keeps the figures of the finished run, while DoneCount() and ItemCount() are
        // already reset. Code that reports on a finished run has to read the status or the record.
        QCOMPARE(p.run.status().done, 11);
        // As the window's fields are after the run: counts back to 0, the last answer kept.
        QCOMPARE(p.run.DoneCount(), 0);
        QCOMPARE(p.run.ItemCount(), 0);
        QVERIFY(!p.run.Expected().isEmpty());
        QVERIFY(p.run.startReadsRestart() && p.run.plusEnabled() && p.run.solutionEnabled());
        // Expected() still holds the last answer, so this types a correct text; it is ignored
        // because the run is no longer going.
        QCOMPARE(p.answerRight().result.outcome, Outcome::Ignored);

        // A record can be taken once for each run. The second call further down gets nothing, so a
        // run cannot be recorded twice.
        const std::optional<Common::RunRecord> record = p.run.takeRecord(false);
        QVERIFY(record && record->finished);
        QCOMPARE(record->exercise, ExerciseId::Ex2);
        QVERIFY(!record->plus);
        QCOMPARE(record->done, 11);
        QCOMPARE(record->total, 11);
        QCOMPARE(record->items.size(), std::size_t(11));
        QVERIFY(!p.run.takeRecord(false));

        // Restart: the same exercise and variant afresh, from its whole bank.
        p.start();
        QCOMPARE(p.run.ItemCount(), 11);
        QCOMPARE(p.run.prompt(), QStringLiteral("orvos"));
        QCOMPARE(p.progress(), QStringLiteral("0 of 11 done"));
        QVERIFY(p.run.startReadsRestart()); // Start keeps its caption while disabled
    }

    void aMissComesBackAndCountsWhenRightAtOnce() {
        Practice p(ExerciseId::Ex1a);
        p.start();
        // The leading space is dropped before the comparison, and the result reports the trimmed
        // text. The answer is wrong because the suffix is missing.
        Answered a = p.answer(QStringLiteral(" orvos"));
        QCOMPARE(a.result.outcome, Outcome::Wrong);
        QCOMPARE(a.result.typed, QStringLiteral("orvos"));
        QCOMPARE(a.result.expected, QStringLiteral("orvosnál"));
        QCOMPARE(a.result.itemKey, QStringLiteral("1a:orvosnál"));
        QCOMPARE(p.run.Missed(), 1);
        // An empty answer is a wrong answer like any other. The progress line counts wrong answers
        // and items to repeat separately, so two misses on one item give "1 to repeat, 2 wrong
        // answers".
        QCOMPARE(p.answer(QString()).result.outcome, Outcome::Wrong);
        QCOMPARE(p.progress(), QStringLiteral("0 of 16 done, 1 to repeat, 2 wrong answers"));

        // Right after a miss: logged with "*", not counted, and still in the run.
        a = p.answer(QStringLiteral("  orvosnál "));
        // Accepted means only that the text was right. Missed() goes back to 0 here, but
        // DoneCount() does not move and the item stays to be repeated until it is answered right
        // without a miss just before.
        QCOMPARE(a.result.outcome, Outcome::Accepted);
        QCOMPARE(a.logEntry, QStringLiteral("orvosnál*; "));
        QCOMPARE(p.run.Missed(), 0);
        QCOMPARE(p.run.DoneCount(), 0);
        QCOMPARE(p.progress(), QStringLiteral("0 of 16 done, 1 to repeat, 2 wrong answers"));
        QCOMPARE(p.run.prompt(), QStringLiteral("orvos")); // the draw may take it at once
        QCOMPARE(p.answerRight().logEntry, QStringLiteral("orvosnál; "));
        QCOMPARE(p.progress(), QStringLiteral("1 of 16 done, 2 wrong answers"));
        QCOMPARE(p.run.prompt(), QStringLiteral("lépcső"));
        // The comparison is case-sensitive, so a capital at the start is enough for a miss.
        QCOMPARE(p.answer(QStringLiteral("Lépcsőnél")).result.outcome, Outcome::Wrong);
        QCOMPARE(p.progress(), QStringLiteral("1 of 16 done, 1 to repeat, 3 wrong answers"));

        // The mistake kind is attached through the item key and ends up in the entry of that item
        // in the record.
        p.run.noteMistakeKind(QStringLiteral("1a:lépcsőnél"), QStringLiteral("Capitals"));
        // Switching to the exercise that is already chosen still ends the run.
        p.run.switchTo(ExerciseId::Ex1a); // the run ends unfinished
        const std::optional<Common::RunRecord> record = p.run.takeRecord(false);
        QVERIFY(record && !record->finished);
        QCOMPARE(record->done, 1);
        QCOMPARE(record->wrongAnswers, 3);
        QCOMPARE(record->items.size(), std::size_t(2));
        // The wrong answers of an item are kept in the order typed, trimmed, with the empty one
        // included. A later right answer does not turn firstTryRight back to true.
        QCOMPARE(record->items[0].wrongAnswers, (QStringList{"orvos", ""}));
        QVERIFY(!record->items[0].firstTryRight);
        QCOMPARE(record->items[1].mistakeKinds, QStringList{"Capitals"});
    }

    void plusRunsTheWholeBank() {
        Practice p(ExerciseId::Ex1b);
        p.run.choosePlus();
        QCOMPARE(p.run.PlusMode(), PlusVariant);
        // Once Plus is chosen the choice is no longer offered. It stays hidden after the run as
        // well, because the variant is kept for the next start.
        QVERIFY(!p.run.plusShown());
        QCOMPARE(p.run.state(), RunState::NotStarted);
        p.start();
        QCOMPARE(p.run.ItemCount(), 51);
        int tukor = 0;
        for (int i = 0; i < 51; ++i) {
            // The comparison binds tighter than the conditional, so this adds 1 for each time the
            // prompt is shown. Distinct prompts would be the wrong measure here, since this bank
            // holds one pair twice.
            tukor += p.run.prompt() == QStringLiteral("tükör") ? 1 : 0;
            p.answerRight();
        }
        QCOMPARE(tukor, 2); // a repeated pair is two items
        QCOMPARE(p.run.state(), RunState::Complete);
        QVERIFY(!p.run.plusShown());
        QVERIFY(p.run.takeRecord(false)->plus);
        p.start(); // Restart after a Plus run runs Plus again
        QCOMPARE(p.run.ItemCount(), 51);
    }

    // Earlier misses open the run in their order, without a random number; the draw then
    // goes on among the rest as designed.
    void missesOfEarlierRunsComeFirst() {
        Practice p(ExerciseId::Ex2);
        p.random.script = {0.95, 0.0, 0.3};
        // Only two of the six keys count. "2:nincs" is no item, the second "2:Katinak" is a
        // repeat, "1a:orvosnál" belongs to another exercise and "2:pincérnek" lies beyond the
        // normal range. The progress line therefore says "2 from last time", and that figure
        // includes the item being shown.
        p.start({"2:Katinak", "2:nincs", "2:Évának", "2:Katinak", "1a:orvosnál",
                 "2:pincérnek"}); // pincér is of the Plus run only
        QCOMPARE(p.run.prompt(), QStringLiteral("Kati"));
        QCOMPARE(p.random.calls, 0);
        QCOMPARE(p.progress(), QStringLiteral("0 of 11 done, 2 from last time"));
        p.answerRight();
        QCOMPARE(p.run.prompt(), QStringLiteral("Éva"));
        QCOMPARE(p.progress(), QStringLiteral("1 of 11 done, 1 from last time"));
        QCOMPARE(p.random.calls, 0);
        p.answerRight();
        // Slots 2 and 7 are answered: 0.95 falls on slot 10, 0.0 on slot 0, 0.3 on
        // slot 3.
        QCOMPARE(p.run.prompt(), QStringLiteral("tanárnő"));
        QCOMPARE(p.random.calls, 1);
        QCOMPARE(p.progress(), QStringLiteral("2 of 11 done"));
        QCOMPARE(p.answerRight().result.outcome, Outcome::Accepted);
        QCOMPARE(p.run.prompt(), QStringLiteral("orvos"));
        QCOMPARE(p.answerRight().result.outcome, Outcome::Accepted);
        QCOMPARE(p.run.prompt(), QStringLiteral("tanár"));
        QCOMPARE(p.random.calls, 3);
        // The four items already answered are put in by hand and the loop adds the other seven. A
        // total of 11 shows that a returning item, once answered, is not drawn a second time.
        QSet<QString> prompts{"Kati", "Éva", "tanárnő", "orvos"};
        for (int i = 4; i < 11; ++i) {
            prompts.insert(p.run.prompt());
            QCOMPARE(p.answerRight().result.outcome,
                     i < 10 ? Outcome::Accepted : Outcome::Finished);
        }
        QCOMPARE(prompts.size(), 11);
        // The count is kept so that the restart can be measured alone: it has to take one number
        // for its first item, which proves that the earlier misses are not carried over when
        // start() gets none.
        const int calls = p.random.calls;
        QCOMPARE(p.progress(), QStringLiteral("Run complete. Click Restart to practise again."));
        QCOMPARE(p.run.takeRecord(false)->items.front().key, QStringLiteral("2:Katinak"));

        // Restart without a history: the designed run.
        p.start();
        QCOMPARE(p.run.prompt(), QStringLiteral("orvos"));
        QCOMPARE(p.random.calls, calls + 1);
        QCOMPARE(p.progress(), QStringLiteral("0 of 11 done"));
    }

    // A run holds at most its own items, each once: a history of them all, and more, is
    // the whole run in that order without a single random number.
    void asManyComeBackAsTheRunCollects() {
        Practice p(ExerciseId::Ex2);
        // The candidates are known as soon as the exercise is loaded, before any start. They are
        // the keys of the current variant in slot order, so a normal run of exercise 2 gives 11.
        QStringList keys = p.run.candidates();
        QCOMPARE(keys.size(), 11);
        QCOMPARE(keys.front(), QStringLiteral("2:orvosnak"));
        // Reversed, the order differs from what the draw would give with an empty script, so the
        // comparison below can tell the history from the draw.
        std::reverse(keys.begin(), keys.end());
        // The list holds 13 keys: one is outside the normal run and one is a repeat, which leaves
        // the 11 of the run.
        p.start(keys + QStringList{"2:pincérnek", "2:orvosnak"});
        QCOMPARE(p.progress(), QStringLiteral("0 of 11 done, 11 from last time"));
        QStringList shown;
        Answered last;
        for (int i = 0; i < 11; ++i) {
            shown << itemKey(ExerciseId::Ex2, p.run.Expected());
            last = p.answerRight();
        }
        QCOMPARE(shown, keys);
        QCOMPARE(last.result.outcome, Outcome::Finished);
        QCOMPARE(p.random.calls, 0);
    }

    // A review runs just the items asked for, in their order and from the whole bank; a
    // miss comes back among them only; the run ends like any run and its record says so.
    void aReviewRunsJustTheItemsAskedFor() {
        Practice p(ExerciseId::Ex1a);
        // With no usable key the review is refused and the state stays as it was, so the caller
        // can carry on as if nothing had been asked.
        QVERIFY(!p.run.startReview({"1a:nosuch", "2:orvosnak"}, p.random));
        QCOMPARE(p.run.state(), Common::RunState::NotStarted);
        // An unknown key among good ones is skipped, and the total counts only the items found,
        // here 2 of 3.
        QVERIFY(p.run.startReview({"1a:iskolánál", "1a:orvosnál", "1a:nosuch"}, p.random));
        QVERIFY(p.run.isReview());
        QCOMPARE(p.progress(), QStringLiteral("0 of 2 done"));
        QCOMPARE(p.run.Expected(), QStringLiteral("iskolánál")); // beyond the normal run
        QCOMPARE(p.answer(QStringLiteral("iskolánál x")).result.outcome, Outcome::Wrong);
        // The correction after the miss is starred and not counted, so the first item is still
        // open. The run then shows the second item, returns to the first, and finishes on the
        // fourth right or wrong answer, with 2 done.
        QCOMPARE(p.answerRight().logEntry, QStringLiteral("iskolánál*; "));
        QCOMPARE(p.run.Expected(), QStringLiteral("orvosnál"));
        p.answerRight();
        QCOMPARE(p.progress(), QStringLiteral("1 of 2 done, 1 to repeat, 1 wrong answer"));
        QCOMPARE(p.run.Expected(), QStringLiteral("iskolánál")); // the only one left
        QCOMPARE(p.answerRight().result.outcome, Outcome::Finished);
        const std::optional<Common::RunRecord> record = p.run.takeRecord(false);
        QVERIFY(record && record->review && record->finished);
        QCOMPARE(record->total, 2);
        QCOMPARE(record->done, 2);
        // The next Start is a run of the designed size again.
        p.start();
        QVERIFY(!p.run.isReview());
        QCOMPARE(p.progress(), QStringLiteral("0 of 16 done"));
    }

    // Two items with one answer share a key: the first of the run comes back, the other
    // stays in the draw. A Plus run's candidates are its whole bank.
    void aSharedKeyAndThePlusRun() {
        Practice p(ExerciseId::Ex1a);
        // The key is dropped as out of range, so the first item comes from the draw, which
        // explains the one call and the count of 0 coming back.
        p.start({"1a:iskolánál"}); // slot 20, beyond the normal run
        QCOMPARE(p.random.calls, 1);
        QCOMPARE(p.run.prompt(), QStringLiteral("orvos"));
        QCOMPARE(p.run.status().comingBack, 0);

        // The model accepts the choice although a run is going, and the start below begins a fresh
        // run with the whole bank.
        p.run.choosePlus();
        QCOMPARE(p.run.candidates().size(), 42); // 43 items, lépcső twice
        p.start({"1a:lépcsőnél", "1a:iskolánál"});
        QCOMPARE(p.run.CurrentItem(), 1);
        QCOMPARE(p.run.status().currentKey, QStringLiteral("1a:lépcsőnél"));
        p.answerRight();
        QCOMPARE(p.run.CurrentItem(), 20);
        p.answerRight();
        // One call is from the first start. The two returning items took none, and the second
        // comes after the last of them was answered.
        QCOMPARE(p.random.calls, 2);
        // Answering slot 1 must not clear the other item with the same key: slots are cleared by
        // position, not by key.
        QVERIFY(!p.run.bank(ExerciseId::Ex1a).prompts[36].isEmpty());
        QCOMPARE(p.progress(), QStringLiteral("2 of 43 done"));
    }

    // Missed again, a returning item is a miss like any: logged with "*", not counted,
    // still in the run; it no longer counts as coming back once it has been answered.
    void aReturningItemMissedAgainStaysInTheRun() {
        Practice p(ExerciseId::Ex1a);
        p.start({"1a:lépcsőnél", "1a:postánál"}); // posta, slot 16, is of the Plus run only
        QCOMPARE(p.run.prompt(), QStringLiteral("lépcső"));
        QCOMPARE(p.answer(QStringLiteral("lépcsőn")).result.outcome, Outcome::Wrong);
        // Until it has been answered right, the item counts both as one to repeat and as one from
        // last time, so the two figures overlap and must not be added up.
        QCOMPARE(p.progress(),
                 QStringLiteral("0 of 16 done, 1 to repeat, 1 from last time, 1 wrong answer"));
        // The script can be set this late because a returning item takes no number. The next draw
        // then falls on slot 0 and not on the item just missed.
        p.random.script = {0.0};
        QCOMPARE(p.answerRight().logEntry, QStringLiteral("lépcsőnél*; "));
        QCOMPARE(p.run.prompt(), QStringLiteral("orvos"));
        QCOMPARE(p.random.calls, 1);
        QCOMPARE(p.progress(), QStringLiteral("0 of 16 done, 1 to repeat, 1 wrong answer"));
        // A starred answer leaves the prompt in its slot, and that is what keeps the item in the
        // draw.
        QVERIFY(!p.run.bank(ExerciseId::Ex1a).prompts[1].isEmpty());
    }

    // Keys that the run does not hold change nothing: the designed run, number for number.
    void unknownKeysLeaveTheDesignedRun() {
        const std::deque<double> numbers{0.3,  0.71, 0.05, 0.99, 0.5,  0.42, 0.6,
                                         0.17, 0.88, 0.25, 0.66, 0.33, 0.12};
        QStringList designed;
        QStringList withUnknown;
        // The first pass runs without a history and the second with keys the run does not hold: an
        // unknown answer, another exercise's item and a key with no answer. The pointer being
        // filled tells the passes apart. Each step is noted as prompt@calls, so a number taken too
        // many shows up even where the prompts agree.
        for (QStringList* shown : {&designed, &withUnknown}) {
            Practice p(ExerciseId::Ex1c);
            p.random.script = numbers;
            p.start(shown == &designed ? QStringList{}
                                       : QStringList{"1c:nincs", "1a:orvosnál", "1c:"});
            QCOMPARE(p.run.status().comingBack, 0);
            // Every fourth item missed first, so that items come again.
            for (int step = 1; p.run.state() == RunState::Going && step < 100; ++step) {
                *shown << QStringLiteral("%1@%2").arg(p.run.prompt()).arg(p.random.calls);
                if (step % 4 == 0) p.answer(QStringLiteral("x"));
                p.answerRight();
            }
        }
        // Steps 4, 8, 12 and 16 begin with a miss and do not count, so the 14 items of the run
        // need 14 + 4 = 18 steps. The limit of 100 only stops a run that would never end.
        QCOMPARE(designed.size(), 18);
        QCOMPARE(withUnknown, designed);
    }

    // The switch ends the run: nothing of the old exercise stays answerable, and Start
    // runs the new one from its whole bank.
    void aSwitchEndsTheRun() {
        Practice p(ExerciseId::Ex1a);
        p.start();
        p.answerRight();
        // The answer of the old run is kept to show that even the right text is ignored after the
        // switch. The wrong answer that follows leaves a miss pending, which the switch has to
        // clear.
        const QString pending = p.run.Expected();
        p.answer(QStringLiteral("x"));
        p.run.switchTo(ExerciseId::Ex1b);
        QCOMPARE(p.run.exerciseId(), ExerciseId::Ex1b);
        QCOMPARE(p.run.state(), RunState::NotStarted);
        QCOMPARE(p.progress(), QStringLiteral("Click Start to begin."));
        QVERIFY(!p.run.solutionEnabled());
        QVERIFY(!p.run.plusEnabled()); // as the started run left it
        QVERIFY(p.run.plusShown());
        QCOMPARE(p.run.PlusMode(), NormalMode);
        QCOMPARE(p.answer(pending).result.outcome, Outcome::Ignored);
        QCOMPARE(p.answer(QStringLiteral("x")).result.outcome, Outcome::Ignored);
        // The ended run's record can still be taken after the switch.
        QVERIFY(p.run.takeRecord(false).has_value());

        p.start();
        QCOMPARE(p.run.ItemCount(), 16);
        QCOMPARE(p.run.prompt(), QStringLiteral("tanárnő"));
        // The miss of the ended run does not follow the learner into the new one.
        QCOMPARE(p.answerRight().logEntry, QStringLiteral("tanárnőhöz; "));
        QCOMPARE(p.progress(), QStringLiteral("1 of 16 done"));
        // Only slot 0 has been answered, so the rest of the normal range must still hold its
        // prompts.
        for (int slot = 1; slot <= 15; ++slot)
            QVERIFY(!p.run.bank(ExerciseId::Ex1b).prompts[slot].isEmpty());

        // A switch after Plus returns to the normal variant.
        p.run.choosePlus();
        // Without the return to the normal variant the next run would have 26 items instead of 11.
        p.run.switchTo(ExerciseId::Ex2);
        p.start();
        QCOMPARE(p.run.ItemCount(), 11);
    }

    void threeARunsItsExerciseAfterASwitch() {
        Practice p(ExerciseId::Ex2);
        p.start();
        p.run.chooseThreeA();
        QCOMPARE(p.run.exerciseId(), bundled().threeA.runs);
        QCOMPARE(p.run.state(), RunState::NotStarted);
        QVERIFY(!p.run.solutionEnabled());
        QCOMPARE(p.answer(p.run.Expected()).result.outcome, Outcome::Ignored);
        p.start();
        // The exercise shown is the one that 3a points to, with its own label and its normal size,
        // not an exercise labelled "3.".
        QCOMPARE(p.run.exercise()->label, QStringLiteral("1c."));
        QCOMPARE(p.run.ItemCount(), 14);
        QCOMPARE(p.run.prompt(), QStringLiteral("szálloda"));
    }

    // Closing keeps the fields as the window keeps them: the variant, and a miss still
    // pending, which makes the first right answer of the next opening's run not count.
    void closingAbandonsTheRunAndKeepsTheFields() {
        Practice p(ExerciseId::Ex1a);
        p.run.choosePlus();
        p.start();
        p.answer(QStringLiteral("x"));
        // Unlike switchTo(), unload() leaves the variant and the pending miss alone. The record of
        // the abandoned run can still be taken, marked as unfinished.
        p.run.unload();
        QCOMPARE(p.run.takeRecord(false)->finished, false);
        p.run.load(ExerciseId::Ex1a);
        QCOMPARE(p.run.state(), RunState::NotStarted);
        QVERIFY(p.run.plusShown() && p.run.plusEnabled() && !p.run.solutionEnabled());
        QVERIFY(!p.run.startReadsRestart());
        QCOMPARE(p.run.PlusMode(), PlusVariant);
        p.start();
        QCOMPARE(p.run.ItemCount(), 43);
        QCOMPARE(p.answerRight().logEntry, QStringLiteral("orvosnál*; "));
        // One item is to be repeated although this run had no wrong answer, since the miss came
        // from the run before.
        QCOMPARE(p.progress(), QStringLiteral("0 of 43 done, 1 to repeat"));
    }

    void nothingStartsWithoutAnExerciseOfTheWindow() {
        // Loading an exercise that the window does not have is allowed; it is the start that
        // refuses. Answers are then ignored, and the same goes for loading no exercise at all.
        Practice p(ExerciseId::Ex4);
        QVERIFY(!p.run.start(p.random));
        QCOMPARE(p.run.state(), RunState::NotStarted);
        QCOMPARE(p.answer(QString()).result.outcome, Outcome::Ignored);
        p.run.load(std::nullopt);
        QVERIFY(!p.run.start(p.random));
    }

    void theSizesOfASmallLessonAreItsOwn() {
        ContentFixture f;
        f.writeLesson(GoodTable, GoodThreeA);
        // The lesson is a local declared before the run that is built on it, so it outlives the
        // run.
        const Bundled small = loadBundled(f.root.path());
        QCOMPARE(small.exercise(ExerciseId::Ex1a)->label, QStringLiteral("1a."));
        // The size is the 5 slots of the table, not the 3 items of the bank file; the other two
        // slots are empty.
        QCOMPARE(loadedBank(small, ExerciseId::Ex1a).prompts.size(), 5);
        Run run(small);
        ScriptedRandom random;
        run.load(ExerciseId::Ex1a);
        run.start(random);
        QCOMPARE(run.ItemCount(), 2);
        run.check(run.Expected(), random);
        QCOMPARE(run.check(run.Expected(), random).result.outcome, Outcome::Finished);
    }

    // Each row breaks one rule of the lesson, and the reason is a part of the message that names
    // the file and, where there is one, the line.
    void malformedTablesAreRefused_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("threeA");
        QTest::addColumn<QString>("reason");
        QTest::addRow("another window's exercise")
            << GoodTable + row("4", 3, 1, 1) << GoodThreeA << "single_gap.tsv:6: \"4\" is not";
        QTest::addRow("twice") << GoodTable + row("1b", 3, 1, 1) << GoodThreeA
                               << "single_gap.tsv:6: 1b again";
        QTest::addRow("missing") << Header + row("1a", 5, 2, 3) + row("1b", 3, 1, 3) +
                                        row("1c", 4, 2, 2)
                                 << GoodThreeA << "no row for 2";
        QTest::addRow("Plus beyond the items") << Header + row("1a", 5, 2, 4) + row("1b", 3, 1, 3) +
                                                      row("1c", 4, 2, 2) + row("2", 3, 3, 3)
                                               << GoodThreeA << "b/1a.tsv:5: the Plus run needs 4";
        // The Plus size has the normal size as its lower bound, here 3. The table also lacks three
        // exercises, so this case relies on a row being checked before missing rows are looked
        // for.
        QTest::addRow("normal beyond Plus") << Header + row("1a", 5, 3, 2) << GoodThreeA
                                            << "single_gap.tsv:2: \"2\" is not a number from 3";
        QTest::addRow("more items than slotCount")
            << Header + row("1a", 2, 1, 2) + row("1b", 3, 1, 3) + row("1c", 4, 2, 2) +
                   row("2", 3, 3, 3)
            << GoodThreeA << "b/1a.tsv:4: more items";
        QTest::addRow("no run") << Header + row("1a", 5, 0, 3) << GoodThreeA
                                << "single_gap.tsv:2: \"0\" is not";
        QTest::addRow("3a runs another window")
            << GoodTable << QStringLiteral("label\thint\truns\n3.\t-t\t3\n")
            << "single_gap_3a.tsv:2: \"3\" is not";
        QTest::addRow("3a twice") << GoodTable << GoodThreeA + QStringLiteral("3.\t-t\t1c\n")
                                  << "single_gap_3a.tsv:3: one row";
        QTest::addRow("3a missing")
            << GoodTable << QStringLiteral("label\thint\truns\n") << "single_gap_3a.tsv:2: one row";
    }
    void malformedTablesAreRefused() {
        QFETCH(QString, table);
        QFETCH(QString, threeA);
        QFETCH(QString, reason);
        ContentFixture f;
        f.writeLesson(table, threeA);
        // If nothing is thrown, QFAIL ends the case. Only ContentError is caught, so another kind
        // of exception does not pass for a refusal, and a mismatch prints the message that was
        // received.
        try {
            loadBundled(f.root.path());
            QFAIL("accepted");
        } catch (const Content::ContentError& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
    }

    void malformedBanksAreRefused_data() {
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
    void malformedBanksAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        ContentFixture f;
        f.writeLesson(GoodTable, GoodThreeA);
        // The good lesson is written first and then this one bank is replaced, so the refusal can
        // come only from the text under test. The message has to start with the bank's path
        // relative to the lesson root.
        f.write(QStringLiteral("b/1c.tsv"), text);
        try {
            loadBundled(f.root.path());
            QFAIL("accepted");
        } catch (const Content::ContentError& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.startsWith(QStringLiteral("b/1c.tsv:")), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
    }
};

// The guiless main sets up an application without a GUI, so the tests run without a display. The
// moc file has to be included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSingleGapModel)
#include "test_single_gap_model.moc"
