// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the grammar of the answers and looking it up.
#include "grammar/annotations.h"

#include <QStringList>

#include <algorithm>

namespace Grammar {

using Common::ExerciseId;

namespace {

struct FileOf {
    ExerciseId exercise;
    const char* path;
    bool wholeText; // rows per gap and person
};
// Exercises 4 and 5 share their bank, and so its annotations.
constexpr FileOf Files[] = {
    {ExerciseId::Ex1a, "grammar/ex1a.tsv", false},
    {ExerciseId::Ex1b, "grammar/ex1b.tsv", false},
    {ExerciseId::Ex1c, "grammar/ex1c.tsv", false},
    {ExerciseId::Ex2, "grammar/ex2.tsv", false},
    {ExerciseId::Ex3, "grammar/ex3_story.tsv", true},
    {ExerciseId::Ex4, "grammar/ex4_5.tsv", false},
    {ExerciseId::Ex6, "grammar/ex6_paragraph.tsv", true},
};

ExerciseId fileSlot(ExerciseId exercise) {
    return exercise == ExerciseId::Ex5 ? ExerciseId::Ex4 : exercise;
}

const QString Kept = QStringLiteral("=");
const QString PluralCode = QStringLiteral("pl");

// One word of the grammar column: "=" or an entry.
Word readWord(const Morphology& morphology, const QString& token, const QString& file, int line) {
    Word word;
    if (token == Kept) return word;
    const auto bad = [&](const QString& why) {
        Content::refuse(file, line, QStringLiteral("\"%1\": %2").arg(token, why));
    };
    QString why;
    const std::optional<Reading> reading = parseEntry(token, &why);
    if (!reading) bad(why);
    const std::optional<QString> text = formOf(morphology, *reading);
    if (!text) bad(QStringLiteral("the verb has no such form"));
    word.reading = *reading;
    word.text = *text;
    if (const auto* noun = std::get_if<NounForm>(&*reading)) {
        for (Number n : {Number::Singular, Number::Plural})
            for (Case other : AllCases)
                if (n == Number::Singular || other != Case::Temporal)
                    word.forms.push_back({morphology.caseForm(noun->stem, other, n),
                                          NounForm{noun->stem, other, n}});
        return word;
    }
    const QString& verb = std::get<VerbForm>(*reading).verb;
    for (Conjugation c : {Conjugation::Indefinite, Conjugation::Definite})
        for (Person p : AllPersons)
            if (const std::optional<QString> form = morphology.verbForm(verb, p, c))
                word.forms.push_back({*form, VerbForm{verb, p, c}});
    return word;
}

// The words of `answer` with the grammar of `grammar`; refused unless the grammar builds
// the answer exactly.
Analysis readAnalysis(const Morphology& morphology, const QString& answer, const QString& grammar,
                      const QString& file, int line) {
    Analysis analysis{answer, {}, -1, QString(), file, line};
    const QStringList words = answer.split(u' ');
    const QStringList tokens = grammar.split(u' ');
    if (words.size() != tokens.size())
        Content::refuse(file, line,
                        QStringLiteral("the answer has %1 words, the grammar %2")
                            .arg(words.size())
                            .arg(tokens.size()));
    QStringList built;
    for (qsizetype w = 0; w < words.size(); ++w) {
        Word word = readWord(morphology, tokens[w], file, line);
        if (!word.reading) word.text = words[w];
        built << word.text;
        analysis.words.push_back(std::move(word));
    }
    if (built.join(u' ') != answer)
        Content::refuse(
            file, line,
            QStringLiteral("the grammar builds \"%1\", not \"%2\"").arg(built.join(u' '), answer));
    return analysis;
}

} // namespace

std::optional<Reading> parseEntry(const QString& entry, QString* why) {
    const auto refused = [why](const char* text) -> std::optional<Reading> {
        if (why) *why = QString::fromUtf8(text);
        return std::nullopt;
    };
    if (entry.isEmpty() || entry.contains(u' ') || entry.contains(u'\t'))
        return refused("an entry is one word");
    if (entry.contains(u'+')) {
        // stem+case, stem+pl+case, or stem+pl for the plural without a suffix.
        QStringList parts = entry.split(u'+');
        Number number = Number::Singular;
        if (parts.size() >= 2 && parts[1] == PluralCode) {
            number = Number::Plural;
            parts.removeAt(1);
            if (parts.size() == 1) parts << caseCode(Case::Bare);
        }
        const std::optional<Case> c = parts.size() == 2 ? caseFromCode(parts[1]) : std::nullopt;
        if (!c || parts[0].isEmpty())
            return refused("not stem+case or stem+pl+case with a known case");
        if (number == Number::Plural && *c == Case::Temporal)
            return refused("-kor takes no plural");
        return NounForm{parts[0], *c, number};
    }
    const QStringList parts = entry.split(u':');
    const std::optional<Person> person =
        parts.size() == 3 ? personFromCode(parts[1]) : std::nullopt;
    const std::optional<Conjugation> conjugation =
        parts.size() == 3 ? conjugationFromCode(parts[2]) : std::nullopt;
    if (!person || !conjugation || parts[0].isEmpty())
        return refused("not stem+case, stem+pl+case or verb:person:conjugation");
    return VerbForm{parts[0], *person, *conjugation};
}

std::optional<QString> formOf(const Morphology& morphology, const Reading& reading) {
    if (const auto* noun = std::get_if<NounForm>(&reading))
        return morphology.caseForm(noun->stem, noun->nounCase, noun->number);
    const VerbForm& verb = std::get<VerbForm>(reading);
    return morphology.verbForm(verb.verb, verb.person, verb.conjugation);
}

const Annotations::File& Annotations::fileOf(ExerciseId exercise) const {
    return files.at(std::size_t(fileSlot(exercise)));
}

const std::vector<Analysis>& Annotations::rows(ExerciseId exercise) const {
    return fileOf(exercise).rows;
}

const Analysis* Annotations::find(ExerciseId exercise, const QString& answer) const {
    const File& file = fileOf(exercise);
    if (!file.persons.isEmpty()) return nullptr;
    const auto row = file.byAnswer.find(answer);
    return row == file.byAnswer.end() ? nullptr : &file.rows.at(*row);
}

const Analysis* Annotations::findGap(ExerciseId exercise, int gap, int person) const {
    const File& file = fileOf(exercise);
    const qsizetype persons = file.persons.size();
    if (persons == 0 || gap < 0 || person < 0 || person >= persons) return nullptr;
    const std::size_t row = std::size_t(gap * persons + person);
    return row < file.rows.size() ? &file.rows[row] : nullptr;
}

Annotations loadAnnotations(const QString& root) {
    const Morphology morphology = loadMorphology(root);
    Annotations annotations;
    for (const FileOf& entry : Files) {
        const QString path = QString::fromUtf8(entry.path);
        Annotations::File& file = annotations.files.at(std::size_t(entry.exercise));
        const QStringList columns = entry.wholeText
                                        ? QStringList{"gap", "person", "answer", "grammar"}
                                        : QStringList{"answer", "grammar"};
        const Content::Table table = Content::loadTable(root, path, columns);
        int line = 1;
        for (const QStringList& row : table.rows) {
            ++line;
            if (!entry.wholeText) {
                Analysis analysis = readAnalysis(morphology, row[0], row[1], path, line);
                if (const auto first = file.byAnswer.find(row[0]); first != file.byAnswer.end()) {
                    if (file.rows.at(*first).words.size() != analysis.words.size() ||
                        !std::equal(
                            analysis.words.begin(), analysis.words.end(),
                            file.rows.at(*first).words.begin(),
                            [](const Word& a, const Word& b) { return a.reading == b.reading; }))
                        Content::refuse(path, line,
                                        QStringLiteral("\"%1\" has other grammar at line %2")
                                            .arg(row[0])
                                            .arg(file.rows.at(*first).line));
                } else {
                    file.byAnswer.insert(row[0], file.rows.size());
                }
                file.rows.push_back(std::move(analysis));
                continue;
            }
            // Gap after gap from 0, each with the persons of the first gap in their order.
            const int index = int(file.rows.size());
            const int gap = Content::cellNumber(row[0], 0, 999, path, line);
            if (gap == 0 && !file.persons.contains(row[1])) file.persons << row[1];
            const qsizetype persons = file.persons.size();
            if (persons == 0) Content::refuse(path, line, QStringLiteral("the first gap is 0"));
            if (gap != index / persons || file.persons.at(index % persons) != row[1])
                Content::refuse(path, line,
                                QStringLiteral("expected gap %1, person %2")
                                    .arg(index / persons)
                                    .arg(file.persons.at(index % persons)));
            Analysis analysis = readAnalysis(morphology, row[2], row[3], path, line);
            analysis.gap = gap;
            analysis.person = row[1];
            file.rows.push_back(std::move(analysis));
        }
        if (entry.wholeText &&
            (file.persons.isEmpty() || file.rows.size() % std::size_t(file.persons.size()) != 0))
            Content::refuse(path, line, QStringLiteral("the last gap lacks a person"));
    }
    return annotations;
}

} // namespace Grammar
