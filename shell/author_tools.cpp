// SPDX-License-Identifier: GPL-3.0-or-later
// The author commands: the lesson and its grammar read as the program reads them, and each
// answer checked and explained by the exercises' own models and hint choice.
#include "shell/author_tools.h"

#include "core/answer_check.h"
#include "core/blanks.h"
#include "core/exercise_id.h"
#include "exercises/gap_text/model/gap_text_model.h"
#include "exercises/lesson/lesson.h"
#include "exercises/sentence_list/model/sentence_list_model.h"
#include "exercises/single_gap/model/single_gap_model.h"
#include "grammar/annotations.h"
#include "grammar/mistake_hint.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace Author {

namespace {

using Common::ExerciseId;

constexpr int BadInput = 2;

void printLine(std::FILE* stream, const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stream);
}

void refuse(const QString& why) {
    printLine(stderr, QStringLiteral("lurdo: ") + why);
}

// The lines of standard input, without their line ends; blank lines are left out.
QStringList standardInputLines() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (QString line : QString::fromUtf8(input.readAll()).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (!line.trimmed().isEmpty()) lines << line;
    }
    return lines;
}

// The arguments, or the lines of standard input for a lone "-".
QStringList itemsOf(const QStringList& arguments) {
    if (arguments == QStringList{QStringLiteral("-")}) return standardInputLines();
    return arguments;
}

// Double blanks collapsed, as the windows that collapse them do before the check.
QString collapsed(QString text) {
    for (qsizetype p; (p = text.indexOf(QLatin1String("  "))) >= 0;)
        text.remove(p, 1);
    return text;
}

struct Loaded {
    Lesson lesson;
    Grammar::Annotations grammar;
};

std::optional<Loaded> loadContent() {
    try {
        return Loaded{loadLesson(), Grammar::loadAnnotations()};
    } catch (const ::Content::ContentError& error) {
        std::fprintf(stderr, "lurdo: the built-in lesson content is damaged: %s\n", error.what());
        return std::nullopt;
    }
}

// What the exercise makes of the answer: accepted (with the hint line's note, if any), or
// the hint of a wrong answer.
struct Verdict {
    bool accepted = false;
    QString text;
};

Verdict wrong(const Grammar::Analysis* analysis, const Common::CheckResult& result) {
    return {false, Common::explainMistake(analysis, result.expected, result.typed).text};
}

Verdict accepted(const Grammar::Analysis* analysis, const Common::CheckResult& result) {
    return {true,
            Common::explainAccepted(analysis, result.expected, result.typed).value_or(QString())};
}

// The verdict on `checked` (the text as the window hands it to the run), which the
// exercise's own rule found `right` or not.
Verdict judged(const Loaded& content, ExerciseId exercise, const QString& answer,
               const QString& checked, bool right) {
    Common::CheckResult result;
    result.expected = answer;
    result.typed = Common::trimBlanks(checked);
    const Grammar::Analysis* analysis = Common::analysisOf(content.grammar, exercise, answer);
    return right ? accepted(analysis, result) : wrong(analysis, result);
}

// Exercises 1a to 2: the item bank of the exercise, its acceptance rule, the hint.
std::optional<Verdict> singleGap(const Loaded& content, ExerciseId exercise, const QString& answer,
                                 const QString& typed) {
    const auto slot = std::find(SingleGap::Exercises.begin(), SingleGap::Exercises.end(), exercise);
    const SingleGap::Bank& bank =
        content.lesson.singleGap.banks.at(std::size_t(slot - SingleGap::Exercises.begin()));
    bool held = false;
    for (qsizetype i = 0; i < bank.answers.size(); ++i)
        held = held || (!bank.prompts[i].isEmpty() && bank.answers[i] == answer);
    if (!held) return std::nullopt;
    // The window normalises what was typed before the run checks it.
    const QString normal = Common::normaliseAnswer(typed);
    return judged(content, exercise, answer, normal, SingleGap::isAccepted(normal, answer));
}

// Exercises 4 and 5: the sentences of the exercise's range (its Plus variant's, which holds
// the normal one), the window's blanks, the model's rule.
std::optional<Verdict> sentenceList(const Loaded& content, ExerciseId exercise,
                                    const QString& answer, const QString& typed) {
    const SentenceList::Sentences& sentences = content.lesson.sentences;
    const SentenceList::Exercise* ex = sentences.exercise(exercise);
    bool held = false;
    for (int i = ex->plus.low; i <= ex->plus.high && i < int(sentences.bank.size()); ++i)
        held = held || sentences.item(i).answer == answer;
    if (!held) return std::nullopt;
    const QString gapText = collapsed(Common::normaliseAnswer(typed));
    return judged(content, exercise, answer, gapText, SentenceList::isRightAnswer(gapText, answer));
}

// Exercises 3 and 6: the answer is that of a gap for any person. A run of the text is
// started for each gap and person that has it, and the typed text checked in that gap:
// accepted where any of them accepts it (the story's alternative answer is one person's),
// else the hint of the first, in the order of the gaps and then of the person selector.
std::optional<Verdict> gapText(const Loaded& content, ExerciseId exercise, const QString& answer,
                               const QString& typed) {
    const GapText::Text& text =
        exercise == ExerciseId::Ex3 ? content.lesson.story : content.lesson.paragraph;
    // The story's window collapses double blanks before the check, the paragraph's not.
    QString gapContent = Common::normaliseAnswer(typed);
    if (exercise == ExerciseId::Ex3) gapContent = collapsed(gapContent);
    std::optional<Verdict> first;
    for (std::size_t gap = 0; gap < text.gaps.size(); ++gap)
        for (int person = 0; person < GapText::PersonCount; ++person) {
            if (text.gaps[gap].answers.at(std::size_t(person)) != answer) continue;
            GapText::Run run(text);
            run.open(int(text.gaps.size()));
            run.SelectPerson(person);
            run.start();
            run.focus(int(gap));
            const Common::CheckResult result = run.check(gapContent).result;
            const Grammar::Analysis* analysis = Common::analysisOf(
                content.grammar, exercise, result.expected, result.gap, result.person);
            using Outcome = Common::CheckResult::Outcome;
            if (result.outcome == Outcome::Accepted || result.outcome == Outcome::Finished)
                return accepted(analysis, result);
            if (!first) first = wrong(analysis, result);
        }
    return first;
}

std::optional<Verdict> verdict(const Loaded& content, ExerciseId exercise, const QString& answer,
                               const QString& typed) {
    switch (exercise) {
    case ExerciseId::Ex1a:
    case ExerciseId::Ex1b:
    case ExerciseId::Ex1c:
    case ExerciseId::Ex2:
        return singleGap(content, exercise, answer, typed);
    case ExerciseId::Ex4:
    case ExerciseId::Ex5:
        return sentenceList(content, exercise, answer, typed);
    case ExerciseId::Ex3:
    case ExerciseId::Ex6:
        break;
    }
    return gapText(content, exercise, answer, typed);
}

} // namespace

void defineOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        QStringLiteral("inflect"),
        QStringLiteral("Print the form of each ENTRY of the grammar notation (ház+ban, "
                       "híd+pl+nál, olvas:1sg:def), one a line; - reads the entries from "
                       "standard input, one a line. No display is needed.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("explain"),
        QStringLiteral("Print the hint that a learner who types TYPED where ANSWER is right "
                       "in EXERCISE (1a, 1b, 1c, 2, 3, 4, 5, 6) would see, or 'right' where it "
                       "is accepted; - reads tab-separated lines of the three from standard "
                       "input. No display is needed.")));
    parser.addPositionalArgument(
        QStringLiteral("arguments"),
        QStringLiteral("With --inflect: ENTRY… or -. With --explain: EXERCISE ANSWER TYPED, "
                       "or -."),
        QStringLiteral("[ENTRY…|EXERCISE ANSWER TYPED|-]"));
}

std::optional<int> answer(const QCommandLineParser& parser) {
    const bool inflects = parser.isSet(QStringLiteral("inflect"));
    const bool explains = parser.isSet(QStringLiteral("explain"));
    if (inflects && explains) {
        refuse(QStringLiteral("--inflect and --explain cannot be used together"));
        return BadInput;
    }
    if (inflects) return inflect(parser.positionalArguments());
    if (explains) return explain(parser.positionalArguments());
    return std::nullopt;
}

int inflect(const QStringList& entries) {
    if (entries.isEmpty()) {
        refuse(QStringLiteral("--inflect needs an entry, or - to read them from standard input"));
        return BadInput;
    }
    const std::optional<Loaded> content = loadContent();
    if (!content) return EXIT_FAILURE;
    int status = EXIT_SUCCESS;
    for (const QString& entry : itemsOf(entries)) {
        QString why;
        if (const std::optional<QString> form = content->grammar.inflect(entry, &why)) {
            printLine(stdout, *form);
        } else {
            refuse(QStringLiteral("\"%1\" is not an entry of the notation: %2").arg(entry, why));
            status = BadInput;
        }
    }
    return status;
}

int explain(const QStringList& arguments) {
    const bool fromInput = arguments == QStringList{QStringLiteral("-")};
    if (!fromInput && arguments.size() != 3) {
        refuse(QStringLiteral("--explain needs EXERCISE ANSWER TYPED, or - to read them from "
                              "standard input"));
        return BadInput;
    }
    const std::optional<Loaded> content = loadContent();
    if (!content) return EXIT_FAILURE;
    std::vector<QStringList> rows;
    if (fromInput) {
        for (const QString& line : standardInputLines())
            rows.push_back(line.split(u'\t'));
    } else {
        rows.push_back(arguments);
    }
    int status = EXIT_SUCCESS;
    int line = 0;
    for (const QStringList& row : rows) {
        ++line;
        const QString where = fromInput ? QStringLiteral("line %1: ").arg(line) : QString();
        if (row.size() != 3) {
            refuse(where + QStringLiteral("not EXERCISE, ANSWER and TYPED separated by tabs"));
            status = BadInput;
            continue;
        }
        const std::optional<ExerciseId> exercise = Common::exerciseFromCode(row[0]);
        if (!exercise) {
            refuse(
                where +
                QStringLiteral("\"%1\" is no exercise (1a, 1b, 1c, 2, 3, 4, 5 or 6)").arg(row[0]));
            status = BadInput;
            continue;
        }
        const std::optional<Verdict> v = verdict(*content, *exercise, row[1], row[2]);
        if (!v) {
            refuse(where +
                   QStringLiteral("\"%1\" is no answer of exercise %2").arg(row[1], row[0]));
            status = BadInput;
            continue;
        }
        if (v->accepted)
            printLine(stdout, v->text.isEmpty() ? QStringLiteral("right")
                                                : QStringLiteral("right\t") + v->text);
        else
            printLine(stdout, v->text);
    }
    return status;
}

} // namespace Author
