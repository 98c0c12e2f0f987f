// SPDX-License-Identifier: GPL-3.0-or-later
// The bookkeeping that every kind of run shares, without any run or window: the state,
// the wrong answers, the items that come back, and the record that is taken once.
#include "core/run_book.h"

#include <QTest>

using namespace Common;

namespace {
const QString Key = QStringLiteral("1a:orvosnál");
const QString Other = QStringLiteral("1a:boltban");
} // namespace

class TestRunBook : public QObject {
    Q_OBJECT
  private slots:
    void aFinishedRunIsRecordedAndTakenOnce() {
        RunBook book;
        book.begin(ExerciseId::Ex1a, true, std::nullopt, 2);
        QCOMPARE(book.state(), RunState::Going);
        book.wrong(Key, QStringLiteral("orvosnál"), QStringLiteral("orvosnal"));
        book.noteMistakeKind(Key, QStringLiteral("Accents"));
        book.wrong(Key, QStringLiteral("orvosnál"), QStringLiteral("orvos"));
        book.accepted(Key, QStringLiteral("orvosnál"), false);
        book.accepted(Other, QStringLiteral("boltban"), true);
        QCOMPARE(book.wrongAnswers(), 2);
        book.complete();
        QCOMPARE(book.state(), RunState::Complete);

        const std::optional<RunRecord> record = book.takeRecord(false);
        QVERIFY(record && record->finished && record->plus && !record->review);
        QCOMPARE(record->wrongAnswers, 2);
        QCOMPARE(record->done, 1);
        QCOMPARE(record->total, 2);
        QCOMPARE(record->items.size(), std::size_t(2));
        QCOMPARE(record->items[0].key, Key);
        QCOMPARE(record->items[0].wrongAnswers,
                 (QStringList{QStringLiteral("orvosnal"), QStringLiteral("orvos")}));
        QCOMPARE(record->items[0].mistakeKinds, QStringList{QStringLiteral("Accents")});
        QVERIFY(!record->items[0].firstTryRight && record->items[1].firstTryRight);
        QVERIFY(!book.takeRecord(true));
        // What is not going ends nothing and leaves no record.
        book.complete();
        book.abandon();
        QVERIFY(!book.takeRecord(false));
    }

    // A run given up keeps what was answered; one with nothing answered leaves no record
    // and never replaces one that nobody has taken yet.
    void anAbandonedRunKeepsWhatWasAnswered() {
        RunBook book;
        book.begin(ExerciseId::Ex4, false, std::nullopt, 5);
        book.accepted(Key, QStringLiteral("orvosnál"), true);
        book.abandon();
        QCOMPARE(book.state(), RunState::NotStarted);
        book.begin(ExerciseId::Ex4, false, std::nullopt, 5);
        book.abandon();
        const std::optional<RunRecord> record = book.takeRecord(false);
        QVERIFY(record && !record->finished);
        QCOMPARE(record->done, 1);
        QVERIFY(!book.takeRecord(false));

        book.begin(ExerciseId::Ex4, false, std::nullopt, 5);
        book.abandon();
        QVERIFY(!book.takeRecord(false));
    }

    // The window goes while the run goes on: its record ends with the taking, as the
    // caller says; a run begun over one still going keeps that one's record.
    void aRunGoingEndsWithItsRecord() {
        RunBook book;
        book.begin(ExerciseId::Ex3, false, 2, 23, true);
        book.wrong(Key, QStringLiteral("a"), QStringLiteral("b"));
        const std::optional<RunRecord> taken = book.takeRecord(false);
        QVERIFY(taken && !taken->finished && taken->review);
        QCOMPARE(taken->person, std::optional<int>(2));
        QCOMPARE(book.state(), RunState::Going);
        QVERIFY(!book.takeRecord(false));
        // Answers after the taking belong to no record.
        book.wrong(Key, QStringLiteral("a"), QStringLiteral("c"));
        QVERIFY(!book.takeRecord(false));

        book.begin(ExerciseId::Ex3, false, 0, 23);
        book.accepted(Key, QStringLiteral("a"), true);
        book.begin(ExerciseId::Ex3, false, 1, 23);
        QCOMPARE(book.wrongAnswers(), 0);
        const std::optional<RunRecord> replaced = book.takeRecord(true);
        QVERIFY(replaced && !replaced->finished);
        QCOMPARE(replaced->person, std::optional<int>(0));
        book.accepted(Other, QStringLiteral("b"), true);
        QVERIFY(book.takeRecord(true)->finished);
    }

    // The items that come back are drawn in turn; the one on show still counts until the
    // next is drawn; a review brings all of its items back and counts none.
    void itemsComeBackInTurn() {
        RunBook book;
        book.begin(ExerciseId::Ex1b, false, std::nullopt, 16, false, {7, 3});
        QCOMPARE(book.comingBack(), 2);
        QCOMPARE(book.nextComingBack(), std::optional<int>(7));
        QCOMPARE(book.comingBack(), 2);
        QCOMPARE(book.nextComingBack(), std::optional<int>(3));
        QCOMPARE(book.comingBack(), 1);
        QCOMPARE(book.nextComingBack(), std::nullopt);
        QCOMPARE(book.comingBack(), 0);

        book.begin(ExerciseId::Ex1b, false, std::nullopt, 2, true, {4, 9});
        QVERIFY(book.isReview());
        QCOMPARE(book.nextComingBack(), std::optional<int>(4));
        QCOMPARE(book.comingBack(), 0);
        book.begin(ExerciseId::Ex1b, false, std::nullopt, 16);
        QVERIFY(!book.isReview());
        QCOMPARE(book.comingBack(), 0);
        QCOMPARE(book.nextComingBack(), std::nullopt);
    }

    // A fresh opening of a whole-text window: nothing of the last one stays.
    void aResetDropsWhatNobodyTook() {
        RunBook book;
        book.begin(ExerciseId::Ex6, false, 0, 22);
        book.wrong(Key, QStringLiteral("a"), QStringLiteral("b"));
        book.complete();
        book.reset();
        QCOMPARE(book.state(), RunState::NotStarted);
        QCOMPARE(book.wrongAnswers(), 0);
        QVERIFY(!book.takeRecord(false));
    }
};

QTEST_GUILESS_MAIN(TestRunBook)
#include "test_run_book.moc"
