// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's history under load: reading, and keeping one more run in, a progress file
// of 100,000 answers, each against its goal; exits with 1 when one is missed.
#include "history_sample.h"
#include "practice/history_format.h"
#include "practice/history_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Practice;

namespace {

using Bench::AnswersPerRun;
using Bench::LessonItems;
constexpr int Answers = Bench::HistoryAnswers;
// Odd on purpose of the median: of 21 sorted times, index 21 / 2 = 10 has ten values on either
// side.
constexpr int Repetitions = 21;
constexpr double GoalMs = 20;
constexpr QLatin1String FileName("progress.txt");

// Sorts its own copy, so the caller's order stays. It needs at least one value; with an even count
// it would take the upper of the two middle ones.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms(qint64 ns) {
    return double(ns) / 1e6;
}

// Medians in milliseconds, and the size of the progress file in MiB.
struct Figures {
    double read = 0; // a new store's load()
    double keep = 0; // record(): lock, read again, merge, atomic write
    double mib = 0;
};

// Writes a sample history over `items` items to a temporary folder, then times reading and keeping
// on that one file. Gives nullopt when the folder, the writing, a load or a record fails, so a
// figure never stands for a failed step.
std::optional<Figures> measure(int items) {
    QTemporaryDir folder;
    if (!folder.isValid()) return std::nullopt;
    const QString path = folder.filePath(FileName);
    {
        // The block closes the file before the first store opens it; otherwise part of the text
        // could still sit in the buffer of QFile.
        const QByteArray text = writeHistory(Bench::sampleHistory(items));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return std::nullopt;
    }
    Common::RunRecord run;
    run.exercise = Common::ExerciseId::Ex1a;
    run.total = 1;
    // One wrong answer under a key that the sample does not use. The same run is recorded in each
    // repetition.
    run.items.push_back({QStringLiteral("bench"), QStringLiteral("bench"), false, {"x"}, {}});

    std::vector<double> reads, keeps;
    QElapsedTimer timer;
    for (int i = 0; i < Repetitions; ++i) {
        // A new store each time, so that load() cannot answer from what an earlier repetition left
        // in the object.
        HistoryStore store(path);
        timer.start();
        const bool read = !store.load().isEmpty();
        reads.push_back(ms(timer.nsecsElapsed()));
        timer.start();
        const bool kept = store.record(run);
        keeps.push_back(ms(timer.nsecsElapsed()));
        if (!read || !kept) return std::nullopt;
    }
    // The size is taken after the loop, so it is that of the file as the last record() left it.
    return Figures{median(reads), median(keeps), double(QFileInfo(path).size()) / (1 << 20)};
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The same number of answers twice: over 2,000 items, which is held against the goals, and
    // over 100,000, which is printed without a goal.
    const auto learner = measure(LessonItems);
    const auto extreme = measure(Answers);
    if (!learner || !extreme) {
        std::fputs("history_bench: the progress file could not be written or read\n", stderr);
        return 2;
    }
    const bool readMet = learner->read < GoalMs, keepMet = learner->keep < GoalMs;
    std::printf("history of %d answers in runs of %d, median of %d\n", Answers, AnswersPerRun,
                Repetitions);
    std::printf("| figure | value | goal | met |\n|---|---|---|---|\n");
    std::printf("| history read, %d items (%.1f MiB) | %.1f ms | < %.0f ms | %s |\n", LessonItems,
                learner->mib, learner->read, GoalMs, readMet ? "yes" : "NO");
    std::printf("| history written: a run kept (lock, read again, merge, write) | %.1f ms | < %.0f "
                "ms | %s |\n",
                learner->keep, GoalMs, keepMet ? "yes" : "NO");
    std::printf("| every answer an item of its own (%.1f MiB): read | %.1f ms | | |\n",
                extreme->mib, extreme->read);
    std::printf("| every answer an item of its own: a run kept | %.1f ms | | |\n", extreme->keep);
    // 0 when both goals are met, 1 when one is missed; 2 above means that there was nothing to
    // judge.
    return readMet && keepMet ? 0 : 1;
}
