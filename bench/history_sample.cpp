// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' history: made once in memory, written as the program writes it.
#include "history_sample.h"

#include "practice/history_format.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace Bench {

namespace {
// Answers 0, 5, 10 and so on are the wrong ones.
constexpr int MissedEvery = 5;
constexpr qint64 FirstRunSecs = 1'798'000'000;
constexpr qint64 SecsBetweenRuns = 300;
} // namespace

// Uses no clock and no random numbers, so each call with the same `items` builds the same history.
// `asked` counts the answers per exercise, and its remainder by perExercise numbers the item, so
// the items of an exercise come round again in a fixed order.
Practice::History sampleHistory(int items) {
    const QStringList kinds = {"Accents", "WrongCase", "WrongEnding", "Typo"};
    const int perExercise = std::max(1, items / int(Common::AllExercises.size()));
    std::array<int, Common::AllExercises.size()> asked{};
    Practice::History history;
    int answer = 0;
    // The id also picks the exercise, so successive runs take successive exercises.
    for (quint64 id = 1; answer < HistoryAnswers; ++id) {
        Common::RunRecord run;
        run.exercise = Common::AllExercises.at(id % Common::AllExercises.size());
        run.started =
            QDateTime::fromSecsSinceEpoch(FirstRunSecs + qint64(id) * SecsBetweenRuns, Qt::UTC);
        run.ended = run.started.addSecs(SecsBetweenRuns / 2);
        run.total = AnswersPerRun;
        run.finished = true;
        // The second bound stops a last run that would overshoot; 100,000 / 16 gives 6,250 full
        // runs.
        for (int i = 0; i < AnswersPerRun && answer < HistoryAnswers; ++i, ++answer) {
            const QString key = QStringLiteral("%1\tkönyvtárban %2")
                                    .arg(Common::exerciseCode(run.exercise))
                                    .arg(asked.at(std::size_t(run.exercise))++ % perExercise);
            const bool right = answer % MissedEvery != 0;
            // Wrong answers fall on multiples of 5, whose remainders by 4 go 0, 1, 2, 3 (answers
            // 0, 5, 10, 15), so all four kinds take turns.
            run.items.push_back({key, key, right, right ? QStringList() : QStringList{"x"},
                                 right ? QStringList() : QStringList{kinds.at(answer % 4)}});
            run.done += right;
        }
        Practice::addRun(history, run, id);
    }
    return history;
}

bool writeSampleHistory(const QString& path) {
    const QByteArray text = Practice::writeHistory(sampleHistory(LessonItems));
    QFile file(path);
    // write() may only fill the buffer; flush() brings out an error of the disk while it can still
    // be reported.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

} // namespace Bench
