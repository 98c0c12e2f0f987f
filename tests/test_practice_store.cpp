// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's history without any window: the file format, the store on disk (failed
// and killed saves, two instances at once, damaged files, folders that cannot be written,
// off) and the items that come back.
#include "practice/history.h"
#include "practice/history_format.h"
#include "practice/history_store.h"
#include "practice/store_log.h"

#include "core_support.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Practice;
using Common::ExerciseId;
using Common::ItemRecord;
using Common::RunRecord;

namespace {

// Started again with one of these, this program is one of the instances that the tests
// race or kill.
constexpr QLatin1String KeepRunsOption("--keep-runs");
constexpr QLatin1String SaveLoopOption("--save-loop");
constexpr QLatin1String CheckOption("--check-after-kill");
constexpr QLatin1String Go("go\n");
constexpr QLatin1String KeptLine("kept\n");
constexpr QLatin1String ReadyLine("ready\n");
const QString SharedKey = QStringLiteral("shared");
const QString RacedKey = QStringLiteral("raced");
const QString FileName = QStringLiteral("progress.txt");
const QString AsideFilter = QStringLiteral("progress.damaged-*.txt");
constexpr QDir::Filters AllEntries = QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden;
constexpr int ChildTimeoutMs = 60000;
constexpr quint32 KillSeed = 7;
constexpr int KillRounds = 10;
constexpr int KillWithinMs = 30; // a save of the big history takes about that long
constexpr quint32 FuzzSeed = 20261225;
constexpr int FuzzCases = 3000;
const QString MemoryFolder = QStringLiteral("/dev/shm");

const QDateTime Morning(QDate(2026, 12, 25), QTime(10, 0), Qt::UTC);

ItemRecord right(const QString& key) {
    return {key, key, true, {}, {}};
}

ItemRecord missed(const QString& key, const QStringList& kinds = {}) {
    return {key, key, false, QStringList(qsizetype(std::max<qsizetype>(kinds.size(), 1)), "x"),
            kinds};
}

RunRecord run(ExerciseId exercise, std::vector<ItemRecord> items, int minute = 0) {
    RunRecord r;
    r.exercise = exercise;
    r.started = Morning.addSecs(60 * minute);
    r.ended = r.started.addSecs(30);
    r.total = int(items.size());
    for (const ItemRecord& item : items) {
        r.done += item.firstTryRight ? 1 : 0;
        r.wrongAnswers += int(item.wrongAnswers.size());
    }
    r.finished = true;
    r.items = std::move(items);
    return r;
}

bool put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int pick(QRandomGenerator& random, qsizetype count) {
    return random.bounded(int(count));
}

QList<QByteArray> sortedLines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    std::sort(lines.begin(), lines.end());
    return lines;
}

QStringList asideFiles(const QString& folder) {
    return QDir(folder).entryList({AsideFilter}, QDir::Files, QDir::Name);
}

// A history with something of every kind in it.
History sampleHistory(int runs) {
    History history;
    for (int i = 0; i < runs; ++i) {
        RunRecord r =
            run(Common::AllExercises.at(std::size_t(i) % Common::AllExercises.size()),
                {right(QStringLiteral("kérdés %1").arg(i % 3)),
                 missed(QStringLiteral("tab\there\\%1").arg(i % 2), {"Accents", "Wrong\tCase"}),
                 right(SharedKey)},
                i);
        r.plus = i % 2 == 1;
        if (i % 3) r.person = i % 3 == 1 ? i : -i;
        r.finished = i % 4 != 3;
        addRun(history, r, quint64(i) * 0x9e3779b97f4a7c15ull);
    }
    return history;
}

// ---------------------------------------------------------------------------------------
// The other instances

// Says it is ready, waits for the go, then keeps `count` runs, each with an item of its
// own and one that every run has.
int keepRuns(const QString& path, int count) {
    HistoryStore store(path);
    // The other instance holds the lock for a whole save of a long file, and a loaded
    // machine stretches that: what is tested is that no run is lost or doubled, so a keep
    // waits as long as the test waits for this instance.
    store.setLockWait(ChildTimeoutMs / 2);
    store.load();
    std::fputs(ReadyLine.data(), stdout);
    std::fflush(stdout);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly) || in.readLine() != QByteArray(Go.data())) return 2;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (int i = 0; i < count; ++i)
        if (!store.record(
                run(ExerciseId::Ex2,
                    {right(self + u'-' + QString::number(i)), missed(RacedKey, {"Accents"})}, i)))
            return 1;
    return 0;
}

// Keeps runs until killed, saying so after each.
int saveLoop(const QString& path) {
    HistoryStore store(path);
    for (int i = 0;; ++i) {
        if (!store.record(run(ExerciseId::Ex4, {missed(QString::number(i))}, i))) return 1;
        std::fputs(KeptLine.data(), stdout);
        std::fflush(stdout);
    }
}

// After an instance was killed: the file reads without a notice, a run is kept at once,
// and nothing but the file is left in its folder. Says how many runs the file holds.
int checkAfterKill(const QString& path) {
    HistoryStore store(path);
    // Past the moment when a lock left empty by the kill is taken over.
    store.setLockWait(3000);
    const std::size_t before = store.load().runs.size();
    if (!store.takeNotices().isEmpty()) return 1;
    if (!store.record(run(ExerciseId::Ex4, {right("after")}))) return 2;
    const QStringList left = QFileInfo(path).dir().entryList(AllEntries | QDir::System);
    if (left != QStringList{QFileInfo(path).fileName()}) return 3;
    std::printf("%zu\n", before);
    return 0;
}

struct Child {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    qint64 pid = 0;
    bool start(const QStringList& arguments) {
        process->start(QCoreApplication::applicationFilePath(), arguments);
        if (!process->waitForStarted(ChildTimeoutMs)) return false;
        pid = process->processId();
        return true;
    }
};

// ---------------------------------------------------------------------------------------
// Damaging a good file

struct FieldKind {
    enum Kind { Id, Exercise, Flag, Person, RunTime, ItemTime, Count, End, Text };
};

FieldKind::Kind kindOf(const QByteArray& tag, int field) {
    using K = FieldKind;
    if (tag == "run") {
        static const K::Kind run[] = {K::Id,      K::Exercise, K::Flag,  K::Person,
                                      K::RunTime, K::RunTime,  K::Count, K::Count,
                                      K::Count,   K::Count,    K::End};
        return run[field - 1];
    }
    if (tag == "item") {
        static const K::Kind item[] = {K::Exercise, K::Text,     K::Count,
                                       K::Count,    K::ItemTime, K::Count};
        if (field <= 6) return item[field - 1];
        return field % 2 ? K::Text : K::Count;
    }
    return K::Count; // the end line's
}

QByteArray wrongValue(FieldKind::Kind kind, QRandomGenerator& random) {
    static const QList<QList<QByteArray>> values = {
        {"xyz", "0123456789ABCDEF", "0123456789abcde", "0123456789abcdef0", ""},
        {"7", "1d", "", "1A", "01"},
        {"2", "yes", "", "01"},
        {"x", "--1", "", "1.5", "+1", "1234567890", "-"},
        {"2026-02-30T00:00:00Z", "2026-12-25 10:15:00Z", "2026-12-25T24:00:00Z",
         "2026-12-25T10:15:00", "", "x", "0000-01-01T00:00:00Z", "-"},
        {"2026-02-30T00:00:00Z", "2026-12-25T10:15:60Z", "", "x", "--"},
        {"x", "-1", "", "1.5", "+1", " 1", "1 ", "\xd9\xa3", "1e3", "0x1"},
        {"done", "", "Finished"},
        {"", "a\\q", "ends\\"},
    };
    QList<QByteArray> choices = values.at(kind);
    if (kind == FieldKind::Person) choices.removeAll("-"); // that one is none
    return choices.at(pick(random, choices.size()));
}

QByteArray hugeNumber(QRandomGenerator& random) {
    QByteArray digits = QByteArray::number(random.bounded(1, 10));
    for (int i = 0, n = random.bounded(9, 30); i < n; ++i)
        digits += char('0' + random.bounded(10));
    return digits;
}

QByteArray damaged(const QByteArray& good, int which, QRandomGenerator& random) {
    QList<QByteArray> lines = good.split('\n'); // header, records, end line, ""
    const qsizetype records = lines.size() - 3;
    const auto someRecord = [&] { return 1 + pick(random, records); };
    const auto join = [&] { return lines.join('\n'); };
    switch (which) {
    case 0: // cut short anywhere
        return good.left(pick(random, good.size()));
    case 1: { // noise, after the header or not
        QByteArray noise(random.bounded(1, 512), '\0');
        for (char& c : noise)
            c = char(random.bounded(256));
        return random.bounded(2) ? lines.first() + '\n' + noise : noise;
    }
    case 2:   // a number too large to be a count, anywhere one is
    case 3: { // a field of the wrong type
        const qsizetype at = pick(random, records + 1) + 1; // a record or the end line
        QList<QByteArray> fields = lines[at].split('\t');
        const int field = random.bounded(1, int(fields.size()));
        const FieldKind::Kind kind = kindOf(fields.first(), field);
        if (which == 2 && kind != FieldKind::Count && kind != FieldKind::Person)
            return damaged(good, which, random);
        fields[field] = which == 2 ? hugeNumber(random) : wrongValue(kind, random);
        lines[at] = fields.join('\t');
        return join();
    }
    case 4: { // a record twice, the end line counting both
        const qsizetype at = someRecord();
        const QByteArray record = lines[at];
        lines.insert(at + random.bounded(2), record);
        const bool item = record.startsWith("item");
        QList<QByteArray> end = lines[lines.size() - 2].split('\t');
        QByteArray& count = end[item ? 1 : 2];
        count = QByteArray::number(count.toInt() + 1);
        lines[lines.size() - 2] = end.join('\t');
        return join();
    }
    case 5: { // bytes that are not UTF-8
        static const QList<QByteArray> invalid = {"\xff", "\xc0\x80", "\xed\xa0\x80",
                                                  "\x80", "\xe2\x82", "\xf8\x88\x80\x80\x80"};
        QByteArray bytes = good;
        return bytes.insert(pick(random, bytes.size() + 1),
                            invalid.at(pick(random, invalid.size())));
    }
    default: { // a line that is no record, or one after the end
        static const QList<QByteArray> strays = {"",    "note\t1",   "item",
                                                 "run", "end\t0\t0", "lurdo-progress 1"};
        const QByteArray stray = strays.at(pick(random, strays.size()));
        lines.insert(random.bounded(2) ? someRecord() : lines.size() - 1, stray);
        return join();
    }
    }
}
constexpr int DamageKinds = 7;

} // namespace

class TestPracticeStore : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        path_ = folder_->filePath(FileName);
    }

    void formatReadsBackWhatItWrote() {
        History history = sampleHistory(24);
        // Keys as the content may make them: any text but an empty one.
        const QStringList keys = {"line\nbreak\r\n",
                                  "\\",
                                  "\\t",
                                  "-",
                                  " spaced ",
                                  QString(QChar(u'\0')) + "nul",
                                  "ő ű 😀"};
        for (const QString& key : keys)
            addRun(history, run(ExerciseId::Ex3, {missed(key, {key})}, 99), qHash(key));
        const auto back = readHistory(writeHistory(history));
        QVERIFY(back);
        QVERIFY(*back == history);

        // Through the store, and with a key that UTF-8 cannot carry as it is.
        const QString lone = QString(QChar(0xd800)) + "x";
        HistoryStore store(path_);
        QVERIFY(store.record(run(ExerciseId::Ex1b, {missed(lone), right("ok"), right("")}, 1)));
        QVERIFY(store.record(run(ExerciseId::Ex1b, {right("ok")}, 2)));
        HistoryStore again(path_);
        QVERIFY(again.load() == store.history());
        QCOMPARE(comingBack(again.history(), ExerciseId::Ex1b, {lone, "ok"}), QStringList{lone});
        QCOMPARE(again.history().itemsOf(ExerciseId::Ex1b).size(), 2); // the empty key is left out
        QVERIFY(again.takeNotices().isEmpty());
    }

    // The example of the format's description reads as it says.
    void readsTheDocumentedExample() {
        const QByteArray text =
            "lurdo-progress 2\n"
            "run\t00c0ffee12345678\t1a\t0\t-\t2026-12-25T10:00:00Z\t"
            "2026-12-25T10:04:10Z\t1\t2\t1\t2\tfinished\n"
            "item\t1a\torvos\\torvosnál\t1\t1\t-\t0\n"
            "item\t1a\ttanár\\ttanárnál\t1\t0\t2026-12-25T10:04:10Z\t0\tAccents\t2\n"
            "end\t2\t1\n";
        const auto history = readHistory(text);
        QVERIFY(history);
        QCOMPARE(history->runs.size(), 1u);
        const RunSummary& r = history->runs.front();
        QCOMPARE(r.id, 0x00c0ffee12345678ull);
        QCOMPARE(r.ended, QDateTime(QDate(2026, 12, 25), QTime(10, 4, 10), Qt::UTC));
        QVERIFY(!r.person && !r.plus && r.finished);
        QCOMPARE(r.firstTryRight, 1);
        const ItemHistory& item =
            history->itemsOf(ExerciseId::Ex1a)[QStringLiteral("tanár\ttanárnál")];
        QCOMPARE(item.lastMissed, r.ended);
        QCOMPARE(item.mistakes, (QList<MistakeCount>{{"Accents", 2}}));
        QCOMPARE(sortedLines(writeHistory(*history)), sortedLines(text));
    }

    // A review run carries its mark; a file written before the mark reads as before, and a
    // run line with anything else after its end is not read.
    void aReviewRunIsMarked() {
        const QByteArray line = "run\t00c0ffee12345678\t1a\t0\t-\t2026-12-25T10:00:00Z\t"
                                "2026-12-25T10:04:10Z\t1\t1\t1\t0\tfinished";
        const auto file = [](const QByteArray& run) {
            return "lurdo-progress 2\n" + run + "\nend\t0\t1\n";
        };
        const auto plain = readHistory(file(line));
        QVERIFY(plain && !plain->runs.front().review);
        const auto review = readHistory(file(line + "\treview"));
        QVERIFY(review && review->runs.front().review);
        QCOMPARE(writeHistory(*review), file(line + "\treview"));
        for (const QByteArray& spoilt :
             {line + "\treviewed", line + "\treview\treview", line + "\t"})
            QVERIFY2(!readHistory(file(spoilt)), spoilt.constData());

        Common::RunRecord again = run(ExerciseId::Ex4, {missed("4:Pestről")});
        again.review = true;
        HistoryStore store(path_);
        QVERIFY(store.record(again));
        QVERIFY(store.record(run(ExerciseId::Ex4, {right("4:Pestről")}, 2)));
        const History back = HistoryStore(path_).load();
        QCOMPARE(back.runs.size(), 2u);
        QVERIFY(back.runs.front().review != back.runs.back().review);
    }

    // A file of the version before: its gap keys of exercises 3 and 6 named the person by
    // the selector's text, and are carried over to the person's code; the others stay.
    void readsVersionOneWithItsKeysCarriedOver() {
        const QByteArray text = "lurdo-progress 1\n"
                                "item\t3\t3:1:Laci\t1\t0\t2026-12-25T10:04:10Z\t0\n"
                                "item\t3\t3:22:te\t1\t1\t-\t0\n"
                                "item\t6\t6:4:Anna\t1\t1\t-\t0\n"
                                "item\t6\t6:4:én\t2\t1\t-\t0\n"
                                "item\t1a\t1a:orvosnál\t1\t1\t-\t0\n"
                                "end\t5\t0\n";
        QVERIFY(put(path_, text));
        HistoryStore store(path_);
        const History& h = store.load();
        QVERIFY(store.takeNotices().isEmpty());
        QCOMPARE(QStringList(h.itemsOf(ExerciseId::Ex3).keys()).size(), 2);
        QVERIFY(h.itemsOf(ExerciseId::Ex3).contains("3:1:0") &&
                h.itemsOf(ExerciseId::Ex3).contains("3:22:2"));
        QCOMPARE(h.itemsOf(ExerciseId::Ex6)["6:4:1"].asked, 2);
        QVERIFY(h.itemsOf(ExerciseId::Ex6).contains("6:4:0"));
        QVERIFY(h.itemsOf(ExerciseId::Ex1a).contains("1a:orvosnál"));
        QCOMPARE(missedInLastRun(h, ExerciseId::Ex3), QStringList());
        QCOMPARE(comingBack(h, ExerciseId::Ex3, {"3:1:0"}), QStringList{"3:1:0"});
        // Written as this version at the next keep, with the keys carried over.
        QVERIFY(store.record(run(ExerciseId::Ex3, {right("3:1:0")})));
        const QByteArray after = contents(path_);
        QVERIFY(after.startsWith("lurdo-progress 2\n"));
        QVERIFY(!after.contains("Laci") && after.contains("\t3:1:0\t2\t1\t"));
    }

    void missedItemsComeBack() {
        History h;
        quint64 id = 0;
        addRun(h, run(ExerciseId::Ex1a, {missed("a"), missed("b", {"Accents"}), right("c")}, 1),
               ++id);
        addRun(h, run(ExerciseId::Ex1a, {missed("d", {"Accents"}), missed("e")}, 2), ++id);
        addRun(h, run(ExerciseId::Ex1b, {missed("c", {"WrongCase"})}, 3), ++id);
        const QStringList all = {"a", "b", "c", "d", "e", "f", "a"};
        // Most recently missed first, ties in the caller's order, each once; another
        // exercise's misses do not count.
        QCOMPARE(comingBack(h, ExerciseId::Ex1a, all), (QStringList{"d", "e", "a", "b"}));
        QCOMPARE(comingBack(h, ExerciseId::Ex1c, all), QStringList());

        // Two runs right at the first try after the last miss, and it stays away; a miss
        // in between begins the count again.
        addRun(h, run(ExerciseId::Ex1a, {right("a"), right("d")}, 4), ++id);
        QCOMPARE(comingBack(h, ExerciseId::Ex1a, all), (QStringList{"d", "e", "a", "b"}));
        addRun(h, run(ExerciseId::Ex1a, {right("a"), missed("d")}, 5), ++id);
        QCOMPARE(comingBack(h, ExerciseId::Ex1a, all), (QStringList{"d", "e", "b"}));
        addRun(h, run(ExerciseId::Ex1a, {right("d")}, 6), ++id);
        addRun(h, run(ExerciseId::Ex1a, {right("d")}, 7), ++id);
        QCOMPARE(comingBack(h, ExerciseId::Ex1a, all), (QStringList{"e", "b"}));
        // A run that ended before the last miss, kept late by another instance, changes
        // neither when it was missed nor the count since.
        addRun(h, run(ExerciseId::Ex1a, {missed("a")}, 0), ++id);
        QCOMPARE(comingBack(h, ExerciseId::Ex1a, all), (QStringList{"e", "b"}));
        QVERIFY(!addRun(h, run(ExerciseId::Ex1a, {missed("a")}, 9), id)); // kept once only

        const ItemHistory& d = h.itemsOf(ExerciseId::Ex1a)["d"];
        QCOMPARE(d.asked, 5);
        QCOMPARE(d.firstTryRight, 3);
        QCOMPARE(d.cleanRunsSinceMiss, 2);

        QCOMPARE(missedInLastRun(h, ExerciseId::Ex1a), QStringList()); // the 7th: all right
        QCOMPARE(missedInLastRun(h, ExerciseId::Ex1b), QStringList{"c"});
        QCOMPARE(missedInLastRun(h, ExerciseId::Ex6), QStringList());

        const ExerciseSummary s = summarise(h, ExerciseId::Ex1a, 3);
        QCOMPARE(s.runs, 7);
        QCOMPARE(s.waiting, 2);
        QCOMPARE(s.lastPractised, Morning.addSecs(7 * 60 + 30));
        QList<double> shares;
        for (const Common::RecentRun& r : s.recentRuns)
            shares << r.share;
        QCOMPARE(shares, (QList<double>{0.5, 1.0, 1.0})); // oldest first
        // A run left before its end is charted as such, with how far it went.
        RunRecord left = run(ExerciseId::Ex1a, {right("a"), missed("b"), right("c")}, 8);
        left.finished = false;
        left.done = 1;
        left.total = 10;
        addRun(h, left, ++id);
        QCOMPARE(summarise(h, ExerciseId::Ex1a, 2).recentRuns,
                 (QList<Common::RecentRun>{{1.0, true, 1, 1}, {0.2, false, 1, 10}}));
        QCOMPARE(summarise(h, ExerciseId::Ex6).runs, 0);
        QCOMPARE(summarise(h, ExerciseId::Ex1b).missedLastTime, 1);
        QCOMPARE(recurringMistakes(h), (QList<MistakeCount>{{"Accents", 2}, {"WrongCase", 1}}));
    }

    void failedSaveLeavesTheOldFile() {
        HistoryStore store(path_);
        for (int i = 0; i < 5; ++i)
            QVERIFY(store.record(run(ExerciseId::Ex5, {missed(QString::number(i))}, i)));
        const QByteArray before = contents(path_);

        // The file may not grow: the new one cannot be written out whole.
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit saved = limit;
        limit.rlim_cur = rlim_t(before.size());
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool kept = store.record(run(ExerciseId::Ex5, {missed("new")}, 9));
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);

        // Nothing is said yet: the run waits, and the old file stays as it was.
        QVERIFY(!kept);
        QVERIFY(store.isWaiting());
        QVERIFY(store.takeNotices().isEmpty());
        QCOMPARE(contents(path_), before);
        QCOMPARE(HistoryStore(path_).load().runs.size(), 5u);
        QCOMPARE(store.history().runs.size(), 6u);
        // Kept at the next try once the file may grow, with the run that waited.
        QCOMPARE(store.record(run(ExerciseId::Ex5, {missed("later")}, 10), 11),
                 HistoryStore::Outcome::Kept);
        QCOMPARE(HistoryStore(path_).load().runs.size(), 7u);
        QVERIFY(!store.isWaiting());
        QVERIFY(store.giveUpWaiting().isEmpty());
    }

    void killedSaveLeavesAReadableFile() {
        {
            History big = sampleHistory(3000);
            for (int i = 0; i < 20000; ++i)
                addRun(big, run(ExerciseId::Ex4, {missed(QStringLiteral("item %1").arg(i))}, i),
                       quint64(i) + 1);
            QVERIFY(put(path_, writeHistory(big)));
        }
        std::size_t kept = HistoryStore(path_).load().runs.size();
        QRandomGenerator random(KillSeed);
        for (int round = 0; round < KillRounds; ++round) {
            Child child;
            QVERIFY(child.start({SaveLoopOption, path_}));
            while (!child.process->canReadLine())
                QVERIFY2(child.process->waitForReadyRead(ChildTimeoutMs), "the child keeps no run");
            QCOMPARE(child.process->readLine(), QByteArray(KeptLine.data()));
            // Somewhere into the next save, past the taking of its lock.
            QTest::qSleep(random.bounded(1, KillWithinMs));
            child.process->kill();
            QVERIFY(child.process->waitForFinished(ChildTimeoutMs));

            HistoryStore after(path_);
            const std::size_t runs = after.load().runs.size();
            QVERIFY(after.takeNotices().isEmpty());
            QVERIFY(runs > kept);
            // The lock of the killed instance does not keep this one waiting.
            QVERIFY(after.record(run(ExerciseId::Ex4, {right("after")})));
            kept = after.history().runs.size();
            QCOMPARE(kept, runs + 1);
        }
        QVERIFY(asideFiles(folder_->path()).isEmpty());

        // Killed before it wrote who held it: taken over once it is old enough.
        QFile lock(path_ + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60),
                                 QFileDevice::FileModificationTime));
        lock.close();
        QVERIFY(HistoryStore(path_).record(run(ExerciseId::Ex4, {right("after")})));
    }

    void twoInstancesKeepEveryRun() {
        constexpr int RunsEach = 100;
        const History before = sampleHistory(2000); // long enough for the saves to overlap
        QVERIFY(put(path_, writeHistory(before)));
        Child first, second;
        for (Child* child : {&first, &second}) {
            QVERIFY(child->start({KeepRunsOption, path_, QString::number(RunsEach)}));
            while (!child->process->canReadLine())
                QVERIFY(child->process->waitForReadyRead(ChildTimeoutMs));
            QCOMPARE(child->process->readLine(), QByteArray(ReadyLine.data()));
        }
        for (Child* child : {&first, &second}) {
            child->process->write(Go.data());
            QVERIFY(child->process->waitForBytesWritten(ChildTimeoutMs));
        }
        for (Child* child : {&first, &second}) {
            QVERIFY(child->process->waitForFinished(ChildTimeoutMs));
            QCOMPARE(child->process->exitCode(), 0);
        }
        HistoryStore store(path_);
        const History& h = store.load();
        QCOMPARE(h.runs.size(), before.runs.size() + 2 * RunsEach);
        const ItemTable& items = h.itemsOf(ExerciseId::Ex2);
        QCOMPARE(items.size(), before.itemsOf(ExerciseId::Ex2).size() + 2 * RunsEach + 1);
        QCOMPARE(items[RacedKey].asked, 2 * RunsEach);
        QCOMPARE(items[RacedKey].mistakes, (QList<MistakeCount>{{"Accents", 2 * RunsEach}}));
        for (Child* child : {&first, &second}) {
            const QString pid = QString::number(child->pid);
            for (int i = 0; i < RunsEach; ++i)
                QVERIFY(items.contains(pid + u'-' + QString::number(i)));
        }
    }

    void damagedFileIsSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("runsKept"); // the lines that still read stay
        const QByteArray good = writeHistory(sampleHistory(2));
        QByteArray tooLarge = good;
        tooLarge.insert(tooLarge.indexOf('\n') + 1, QByteArray(MaxFileBytes, '\n'));
        QByteArray notUtf8 = good;
        notUtf8.replace("kérdés", "k\xe9rd\xe9s");
        QTest::newRow("another version")
            << QByteArray(good).replace("progress 2", "progress 3") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("no end line") << good.left(good.lastIndexOf("end")) << 2;
        QTest::newRow("cut inside a character") << good.left(good.indexOf("é") + 1) << 2;
        QTest::newRow("Latin-1") << notUtf8 << 2;
        QTest::newRow("larger than 32 MiB") << tooLarge << 0;
        QTest::newRow("first try above asked")
            << QByteArray("lurdo-progress 1\nitem\t1a\tk\t1\t2\t-\t0\nend\t1\t0\n") << 0;
        QTest::newRow("same kind twice")
            << QByteArray("lurdo-progress 1\nitem\t1a\tk\t1\t0\t2026-12-25T10:04:10Z\t0\t"
                          "Accents\t1\tAccents\t1\nend\t1\t0\n")
            << 0;
        QTest::newRow("a kind without its count")
            << QByteArray("lurdo-progress 1\nitem\t1a\tk\t1\t0\t2026-12-25T10:04:10Z\t0\t"
                          "Accents\nend\t1\t0\n")
            << 0;
        QTest::newRow("clean runs without a miss")
            << QByteArray("lurdo-progress 1\nitem\t1a\tk\t1\t1\t-\t1\nend\t1\t0\n") << 0;
    }

    void damagedFileIsSetAside() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, runsKept);
        QVERIFY(put(path_, bytes));
        HistoryStore store(path_);
        QCOMPARE(store.load().runs.size(), std::size_t(runsKept));
        const QStringList aside = asideFiles(folder_->path());
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contents(folder_->filePath(aside.first())), bytes);
        const QStringList notices = store.takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.first().contains(aside.first()));
        // The history goes on in a new file.
        QVERIFY(store.record(run(ExerciseId::Ex6, {missed("gap 1")})));
        QCOMPARE(HistoryStore(path_).load().runs.size(), std::size_t(runsKept) + 1);
        QVERIFY(store.takeNotices().isEmpty());
    }

    // One damaged line costs that line only: the rest is kept in a new file, and the notice
    // says how much.
    void aDamagedLineLosesOnlyItself() {
        QByteArray text = writeHistory(sampleHistory(3));
        text.insert(text.indexOf("\nitem") + 1, "a stray line\n");
        const int records = int(text.count('\n')) - 2; // without the first and the end line
        QVERIFY(put(path_, text));
        HistoryStore store(path_);
        QVERIFY(store.load() == sampleHistory(3));
        const QStringList notices = store.takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(
                     QStringLiteral("%1 of its %2 records").arg(records - 1).arg(records)),
                 qPrintable(notices.first()));
        const QStringList aside = asideFiles(folder_->path());
        QCOMPARE(aside.size(), 1);
        QVERIFY(notices.first().contains(aside.first()));
        QVERIFY(HistoryStore(path_).load() == sampleHistory(3));
    }

    // Damaged by someone else while the program runs: found when the next run is kept.
    void fileDamagedLaterIsSetAsideUnderItsOwnName() {
        HistoryStore store(path_);
        QVERIFY(store.record(run(ExerciseId::Ex3, {missed("gap 1")})));
        for (const QByteArray& garbage : {QByteArray("first"), QByteArray("second")}) {
            QVERIFY(put(path_, garbage));
            QVERIFY(store.record(run(ExerciseId::Ex3, {missed("gap 2")})));
            QCOMPARE(store.takeNotices().size(), 1);
        }
        QStringList found;
        for (const QString& name : asideFiles(folder_->path()))
            found << contents(folder_->filePath(name));
        found.sort();
        QCOMPARE(found, (QStringList{"first", "second"}));
        QCOMPARE(HistoryStore(path_).load().runs.size(), 1u);
    }

    void fuzzedFilesNeverCrashAndAreSetAsideWhenDamaged() {
        // Thousands of saves, each synced to its disk: in memory where the machine has one.
        if (QFileInfo(MemoryFolder).isWritable()) {
            folder_ = std::make_unique<QTemporaryDir>(MemoryFolder + "/lurdo-fuzz-XXXXXX");
            QVERIFY(folder_->isValid());
            path_ = folder_->filePath(FileName);
        }
        QRandomGenerator random(FuzzSeed);
        const QByteArray good = writeHistory(sampleHistory(6));
        for (int i = 0; i < FuzzCases; ++i) {
            const int which = i % (DamageKinds + 2);
            QByteArray bytes;
            std::optional<History> expected;
            if (which < DamageKinds) {
                bytes = damaged(good, which, random);
            } else if (which == DamageKinds) { // a good file is never set aside
                expected = sampleHistory(random.bounded(8));
                bytes = writeHistory(*expected);
            } else { // a flipped byte: read whole or set aside whole, either way
                bytes = good;
                bytes[pick(random, bytes.size())] = char(random.bounded(256));
            }
            QVERIFY(put(path_, bytes));
            HistoryStore store(path_);
            const History& loaded = store.load();
            const QStringList aside = asideFiles(folder_->path());
            const bool setAside = !aside.isEmpty();
            const QByteArray context =
                "case " + QByteArray::number(i) + ": " + bytes.left(300).toPercentEncoding();
            if (which < DamageKinds) QVERIFY2(setAside, context.constData());
            if (expected) QVERIFY2(!setAside && loaded == *expected, context.constData());
            QCOMPARE(store.takeNotices().size(), setAside ? 1 : 0);
            QCOMPARE(QFile::exists(path_), !setAside || !loaded.isEmpty());
            if (setAside) {
                // What still read is what the new file holds.
                QVERIFY2(loaded == recoverHistory(bytes).history, context.constData());
                if (!loaded.isEmpty()) QVERIFY(HistoryStore(path_).load() == loaded);
                QCOMPARE(aside.size(), 1);
                QCOMPARE(contents(folder_->filePath(aside.first())), bytes);
                QVERIFY(QFile::remove(folder_->filePath(aside.first())));
                QFile::remove(path_);
            }
        }
    }

    void folderThatCannotBeWritten_data() {
        QTest::addColumn<bool>("underAFile");
        QTest::newRow("a file where the folder should be") << true;
        QTest::newRow("read-only folder") << false;
    }

    void folderThatCannotBeWritten() {
        QFETCH(bool, underAFile);
        const QString folder = folder_->filePath("data");
        if (underAFile) {
            QVERIFY(put(folder, "not a folder"));
        } else {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            if (put(folder + "/probe", {})) QSKIP("this user may write in a read-only folder");
        }
        HistoryStore store(folder + u'/' + FileName);
        QVERIFY(store.load().isEmpty());
        QCOMPARE(store.record(run(ExerciseId::Ex1c, {missed("a")}, 1), 1),
                 HistoryStore::Outcome::Waiting);
        QVERIFY(store.takeNotices().isEmpty());

        // The folder comes back: the run that waited is kept at the next try.
        if (underAFile)
            QVERIFY(QFile::remove(folder));
        else
            QVERIFY(QFile::setPermissions(folder,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(store.retry(), HistoryStore::Outcome::Kept);
        QCOMPARE(HistoryStore(store.path()).load().runs.size(), 1u);
        QCOMPARE(comingBack(store.history(), ExerciseId::Ex1c, {"a", "b"}), QStringList{"a"});

        // It never does: at the end of the session, one sentence says why.
        HistoryStore never(folder_->filePath("file/data/") + FileName);
        QVERIFY(put(folder_->filePath("file"), "not a folder"));
        QVERIFY(!never.record(run(ExerciseId::Ex1c, {missed("a")}, 1)));
        QCOMPARE(never.retry(), HistoryStore::Outcome::Waiting);
        const QString sentence = never.giveUpWaiting();
        QVERIFY(sentence.startsWith("This session's practice could not be kept, because "));
        QVERIFY(sentence.contains(QDir::toNativeSeparators(folder_->filePath("file/data"))));
        QVERIFY(never.giveUpWaiting().isEmpty());
        QVERIFY(never.takeNotices().isEmpty());
    }

    // Anything but a regular file in the file's place is never opened for good (a pipe
    // would hang the read), left as it is, and said once; the session goes on.
    void onlyARegularFileIsOpened_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("device behind a link") << "device";
        QTest::newRow("folder") << "folder";
    }

    void onlyARegularFileIsOpened() {
        QFETCH(QString, kind);
        const QByteArray name = QFile::encodeName(path_);
        if (kind == "pipe") QCOMPARE(mkfifo(name.constData(), 0600), 0);
        if (kind == "device") QVERIFY(QFile::link("/dev/null", path_));
        if (kind == "folder") QVERIFY(QDir().mkpath(path_));
        HistoryStore store(path_);
        QVERIFY(store.load().isEmpty());
        const QStringList notices = store.takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.first().contains(QDir::toNativeSeparators(path_)));
        QCOMPARE(store.record(run(ExerciseId::Ex2, {missed("a")}), 1),
                 HistoryStore::Outcome::Refused);
        QVERIFY(store.takeNotices().isEmpty());
        QCOMPARE(store.history().runs.size(), 1u); // the session still has it
        QCOMPARE(QDir(folder_->path()).entryList(AllEntries | QDir::System), QStringList{FileName});
        const QFileInfo left(path_);
        QVERIFY(kind == "device"   ? left.isSymLink()
                : kind == "folder" ? left.isDir()
                                   : !left.isFile());
    }

    // A lock held longer than the wait keeps the run waiting, not lost: it is kept at the
    // next try once the lock is free, and said in one sentence if it never is.
    void aBusyLockKeepsTheRunWaiting() {
        QLockFile other(path_ + ".lock");
        QVERIFY(other.lock());
        HistoryStore store(path_);
        store.setLockWait(50);
        QCOMPARE(store.record(run(ExerciseId::Ex4, {missed("a")}), 1),
                 HistoryStore::Outcome::Waiting);
        QCOMPARE(store.retry(), HistoryStore::Outcome::Waiting);
        QVERIFY(store.takeNotices().isEmpty());
        other.unlock();
        QCOMPARE(store.record(run(ExerciseId::Ex4, {missed("b")}, 1), 2),
                 HistoryStore::Outcome::Kept);
        QCOMPARE(HistoryStore(path_).load().runs.size(), 2u);

        QVERIFY(other.lock());
        QVERIFY(!store.record(run(ExerciseId::Ex4, {missed("c")}, 2)));
        const QString sentence = store.giveUpWaiting();
        QVERIFY(sentence.contains("in use by another copy of the program"));
        QVERIFY(sentence.contains(QDir::toNativeSeparators(path_)));

        // A folder in the lock's place is no lock: named as what cannot be written.
        other.unlock();
        QVERIFY(QDir().mkpath(path_ + ".lock"));
        HistoryStore blocked(path_);
        blocked.setLockWait(50);
        QVERIFY(!blocked.record(run(ExerciseId::Ex4, {missed("d")}, 3)));
        QVERIFY(blocked.giveUpWaiting().contains(QDir::toNativeSeparators(path_ + ".lock") +
                                                 "\" cannot be written"));
    }

    // A lock that a killed instance left empty costs no wait once it is a moment old; a
    // fresh one may be an instance about to write its pid, and is waited for.
    void anEmptyLockLeftByAKill_data() {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("takenAtOnce");
        QTest::newRow("just made") << 0 << false;
        QTest::newRow("three seconds old") << 3 << true;
        QTest::newRow("a day old") << 86400 << true;
    }

    void anEmptyLockLeftByAKill() {
        QFETCH(int, ageSeconds);
        QFETCH(bool, takenAtOnce);
        QFile lock(path_ + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
        lock.close();
        HistoryStore store(path_);
        store.setLockWait(0);
        QCOMPARE(store.record(run(ExerciseId::Ex1a, {missed("a")}), 1) ==
                     HistoryStore::Outcome::Kept,
                 takenAtOnce);
        QCOMPARE(QFile::exists(path_ + ".rmlock"), false);
    }

    // A save killed before its rename leaves its temporary copy; the next keep removes it
    // and leaves what is not one alone.
    void aKilledSavesTemporaryCopyIsRemoved() {
        QVERIFY(put(path_, writeHistory(sampleHistory(1))));
        QVERIFY(put(path_ + ".Ab3xYz", "half a file"));
        QVERIFY(put(path_ + ".notes", "the learner's own"));
        QVERIFY(HistoryStore(path_).record(run(ExerciseId::Ex1b, {missed("a")})));
        QCOMPARE(QDir(folder_->path()).entryList(AllEntries),
                 (QStringList{FileName, FileName + ".notes"}));
    }

    // On a disk that is full: named as such, the old file intact, kept once there is room.
    void aFullDisk() {
        const QString disk = folder_->filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", disk}) != 0)
            QSKIP("no small disk can be mounted here (the file size limit stands in above)");
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {disk}); });
        const QString path = disk + u'/' + FileName;
        HistoryStore store(path);
        QVERIFY(store.record(run(ExerciseId::Ex5, {missed("a")})));
        const QByteArray before = contents(path);
        QVERIFY(put(disk + "/filler", QByteArray(256 * 1024, 'x')) == false);
        QVERIFY(!store.record(run(ExerciseId::Ex5, {missed(QString(2000, u'b'))}, 1)));
        QCOMPARE(contents(path), before);
        QVERIFY(store.isWaiting());
        QVERIFY(QFile::remove(disk + "/filler"));
        QCOMPARE(store.retry(), HistoryStore::Outcome::Kept);
        QCOMPARE(HistoryStore(path).load().runs.size(), 2u);

        QVERIFY(!put(disk + "/filler", QByteArray(256 * 1024, 'x')));
        QVERIFY(!store.record(run(ExerciseId::Ex5, {missed(QString(2000, u'c'))}, 2)));
        QVERIFY(store.giveUpWaiting().contains("is full"));
        QCOMPARE(HistoryStore(path).load().runs.size(), 2u);
        QCOMPARE(QDir(disk).entryList(AllEntries), (QStringList{"filler", FileName}));
    }

    // The data folder as the XDG rules give it: never the root or a relative path.
    void theDataFolder_data() {
        QTest::addColumn<QByteArray>("dataHome"); // "unset" for none
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("expected");
        QTest::newRow("data home") << QByteArray("/x/data") << QByteArray("/h") << "/x/data/Lurdo!";
        QTest::newRow("empty data home")
            << QByteArray("") << QByteArray("/h") << "/h/.local/share/Lurdo!";
        QTest::newRow("relative data home")
            << QByteArray("rel/data") << QByteArray("/h/") << "/h/.local/share/Lurdo!";
        QTest::newRow("home unset") << QByteArray("/x") << QByteArray("unset") << "/x/Lurdo!";
        QTest::newRow("nothing set") << QByteArray("unset") << QByteArray("unset") << QString();
        QTest::newRow("relative home") << QByteArray("unset") << QByteArray("h") << QString();
        QTest::newRow("home is the root") << QByteArray("") << QByteArray("/") << QString();
    }

    void theDataFolder() {
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, home);
        QFETCH(QString, expected);
        const ScopedEnvironment dataFolder("XDG_DATA_HOME",
                                           dataHome == "unset" ? QByteArray() : dataHome);
        const ScopedEnvironment userHome("HOME", home == "unset" ? QByteArray() : home);
        const QString path = HistoryStore::defaultPath();
        QCOMPARE(path, expected.isEmpty() ? QString() : expected + "/progress.txt");
        if (!expected.isEmpty()) return;
        // No usable home: nothing is kept, and that is said once.
        HistoryStore store(path);
        store.load();
        QCOMPARE(store.takeNotices().size(), 1);
        QVERIFY(!store.record(run(ExerciseId::Ex1a, {missed("a")})));
        QVERIFY(store.takeNotices().isEmpty());
        QVERIFY(store.giveUpWaiting().isEmpty());
    }

    // Through the log that the windows use: the run is in the history at once, the event
    // loop runs on while the store waits for a busy lock, and the run is kept at the close.
    void theEventLoopRunsWhileTheStoreWaits() {
        QLockFile other(path_ + ".lock");
        QVERIFY(other.lock());
        StoreLog log(path_);
        log.startReading();
        log.runEnded(run(ExerciseId::Ex1c, {missed("a")}));
        QCOMPARE(log.comingBack(ExerciseId::Ex1c, {"a"}), QStringList{"a"});
        int ticksWhileBusy = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ticksWhileBusy += log.isBusy(); });
        ticker.start(5);
        QTRY_VERIFY(ticksWhileBusy >= 3);
        QTRY_VERIFY(!log.isBusy());
        QCOMPARE(log.comingBack(ExerciseId::Ex1c, {"a"}), QStringList{"a"});
        QVERIFY(!QFile::exists(path_));
        other.unlock();
        QCOMPARE(log.close(), QString());
        QCOMPARE(HistoryStore(path_).load().runs.size(), 1u);

        // Still busy at the close: one sentence says why.
        QVERIFY(other.lock());
        StoreLog busy(path_);
        busy.runEnded(run(ExerciseId::Ex1c, {missed("b")}, 1));
        QVERIFY(busy.close(50).contains("in use"));
        QCOMPARE(HistoryStore(path_).load().runs.size(), 1u);
    }

    void offReadsAndWritesNothing() {
        const QString folder = folder_->filePath("data");
        HistoryStore off(folder + u'/' + FileName, false);
        QVERIFY(off.load().isEmpty());
        QVERIFY(!off.record(run(ExerciseId::Ex1a, {missed("a")})));
        QVERIFY(off.history().isEmpty());
        QVERIFY(!QFileInfo::exists(folder));

        // An existing file is neither read nor touched; on again, it is read.
        QVERIFY(HistoryStore(path_).record(run(ExerciseId::Ex1a, {missed("a")})));
        const QByteArray before = contents(path_);
        HistoryStore store(path_, false);
        QVERIFY(store.load().isEmpty());
        QVERIFY(!store.record(run(ExerciseId::Ex1a, {missed("b")})));
        QCOMPARE(contents(path_), before);
        QCOMPARE(QDir(folder_->path()).entryList(AllEntries), QStringList{FileName});
        store.setEnabled(true);
        QCOMPARE(store.load().runs.size(), 1u);
        QVERIFY(store.takeNotices().isEmpty());
    }

    void forgetRemovesTheFile() {
        HistoryStore store(path_);
        QVERIFY(store.record(run(ExerciseId::Ex2, {missed("a")})));
        QVERIFY(store.forget());
        QVERIFY(store.history().isEmpty());
        QCOMPARE(QDir(folder_->path()).entryList(AllEntries), QStringList());
        QVERIFY(HistoryStore(path_).load().isEmpty());
        QVERIFY(store.forget()); // nothing left to remove
    }

    // A file that would be too large to read back loses its oldest runs, not everything.
    void oldestRunsGoBeforeTheFileGetsTooLarge() {
        History h;
        RunSummary r;
        r.started = r.ended = Morning;
        const qsizetype empty = writeHistory(h).size();
        h.runs.push_back(r);
        const qsizetype line = writeHistory(h).size() - empty;
        // The end line's run count has five digits more.
        const auto fitting = std::size_t((MaxFileBytes - empty - 5) / line);
        h.runs.resize(fitting, r);
        for (std::size_t i = 0; i < fitting; ++i)
            h.runs[i].id = i + 1;
        const QByteArray full = writeHistory(h);
        QVERIFY(full.size() <= MaxFileBytes && full.size() + line > MaxFileBytes);
        QVERIFY(put(path_, full));

        HistoryStore store(path_);
        QCOMPARE(store.load().runs.size(), fitting);
        QVERIFY(store.record(run(ExerciseId::Ex1a, {missed("a")})));
        HistoryStore again(path_);
        const History& back = again.load();
        QVERIFY(again.takeNotices().isEmpty());
        QVERIFY(back.runs.size() < fitting);
        QCOMPARE(back.runs.back().ended, Morning.addSecs(30));
        QCOMPARE(back.runs.front().id, h.runs.at(fitting + 1 - back.runs.size()).id);
    }

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == KeepRunsOption)
        return keepRuns(arguments[2], arguments[3].toInt());
    if (arguments.size() == 3 && arguments[1] == SaveLoopOption) return saveLoop(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == CheckOption) return checkAfterKill(arguments[2]);
    TestPracticeStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_practice_store.moc"
