// SPDX-License-Identifier: GPL-3.0-or-later
// The grammar-hint classifier and the one table of its texts.
#include "grammar/grammar_hint.h"

#include <QStringList>

namespace Grammar {

namespace {

struct CaseText {
    const char* label;    // the suffix as the lesson writes it
    const char* question; // what the case answers, without its suffix
};

// Every text of the grammar hints. A text names the form that was typed and what the gap
// asks for, never the suffix of the expected answer.
const struct {
    std::array<CaseText, AllCases.size()> cases; // in the order of Case
    std::array<const char*, AllPersons.size()> persons;
    const char* wrongCase;
    const char* bareWord;
    const char* wrongPerson;
    const char* plural;
    const char* singular;
    const char* definite;
    const char* indefinite;
    const char* nounPlural;
    const char* nounSingular;
} Texts{
    {{
        {"The word without a suffix", "'who? what?'"},
        {"-nál/-nél", "'where? (at, by)'"},
        {"-hoz/-hez/-höz", "'where to? (up to)'"},
        {"-tól/-től", "'where from? (away from)'"},
        {"-nak/-nek", "'to or for whom?'"},
        {"-ban/-ben", "'where? (in)'"},
        {"-ba/-be", "'where to? (into)'"},
        {"-ból/-ből", "'where from? (out of)'"},
        {"-on/-en/-ön/-n", "'where? (on)'"},
        {"-ra/-re", "'where to? (onto)'"},
        {"-ról/-ről", "'where from? (off)'"},
        {"-t", "'what? whom?' (the object)"},
        {"-kor", "'when?'"},
        {"-val/-vel", "'with whom or what?'"},
    }},
    {"'én'", "'te'", "'ő' or 'Ön'", "'mi'", "'ti'", "'ők' or 'Önök'"},
    "%1 answers %2; this gap asks %3.",
    "That is the word without a suffix; this gap asks %1.",
    "That is the form for %1; the subject here is %2.",
    "That is the plural; the subject is one person.",
    "That is the singular; the subject is more than one person.",
    "That is the definite form; this sentence has no definite object.",
    "That is the indefinite form; the object here is definite.",
    "That is the plural; the word here is singular.",
    "That is the singular; the word here is plural.",
};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const CaseText& caseText(Case c) {
    return Texts.cases.at(std::size_t(c));
}

// Without accents and capitals: how a word is recognised however it was typed.
QString folded(const QString& word) {
    QString plain;
    for (QChar c : word.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) plain += c;
    return plain.toCaseFolded();
}

QStringList wordsOf(const QString& answer) {
    return answer.normalized(QString::NormalizationForm_C).split(u' ', Qt::SkipEmptyParts);
}

// How far a reading is from the expected one: the features in which they differ.
int distance(const Reading& expected, const Reading& other) {
    if (const auto* e = std::get_if<NounForm>(&expected)) {
        const NounForm& o = std::get<NounForm>(other);
        return int(e->nounCase != o.nounCase) + int(e->number != o.number);
    }
    const VerbForm& e = std::get<VerbForm>(expected);
    const VerbForm& o = std::get<VerbForm>(other);
    return int(personNumber(e.person) != personNumber(o.person)) +
           int(isPlural(e.person) != isPlural(o.person)) + int(e.conjugation != o.conjugation);
}

// The form of `word` other than its own that `typed` is, the nearest to it in grammar.
const Form* otherForm(const Word& word, const QString& typed, bool fold) {
    const Form* best = nullptr;
    const QString key = fold ? folded(typed) : typed;
    for (const Form& form : word.forms) {
        if (form.text == word.text) continue;
        // Folded, another form that differs from the right one only in accents is the
        // learner's accent slip, not that form.
        if (fold && folded(form.text) == folded(word.text)) continue;
        if ((fold ? folded(form.text) : form.text) != key) continue;
        if (!best || distance(*word.reading, form.reading) < distance(*word.reading, best->reading))
            best = &form;
    }
    return best;
}

GrammarHint hintFor(const Reading& expected, const Reading& typed) {
    if (const auto* noun = std::get_if<NounForm>(&expected)) {
        const NounForm& form = std::get<NounForm>(typed);
        const Case typedCase = form.nounCase;
        if (typedCase == noun->nounCase)
            return {MistakeClass::WrongNumber,
                    text(form.number == Number::Plural ? Texts.nounPlural : Texts.nounSingular)};
        const QString asked = text(caseText(noun->nounCase).question);
        if (typedCase == Case::Bare)
            return {MistakeClass::WrongCase, text(Texts.bareWord).arg(asked)};
        return {MistakeClass::WrongCase, text(Texts.wrongCase)
                                             .arg(text(caseText(typedCase).label),
                                                  text(caseText(typedCase).question), asked)};
    }
    const VerbForm& e = std::get<VerbForm>(expected);
    const VerbForm& t = std::get<VerbForm>(typed);
    if (e.person == t.person)
        return {MistakeClass::WrongConjugation,
                text(t.conjugation == Conjugation::Definite ? Texts.definite : Texts.indefinite)};
    if (personNumber(e.person) == personNumber(t.person))
        return {MistakeClass::WrongNumber,
                text(isPlural(t.person) ? Texts.plural : Texts.singular)};
    return {MistakeClass::WrongPerson, text(Texts.wrongPerson)
                                           .arg(text(Texts.persons.at(std::size_t(t.person))),
                                                text(Texts.persons.at(std::size_t(e.person))))};
}

} // namespace

QString mistakeCode(MistakeClass mistake) {
    switch (mistake) {
    case MistakeClass::WrongCase:
        return QStringLiteral("WrongCase");
    case MistakeClass::WrongPerson:
        return QStringLiteral("WrongPerson");
    case MistakeClass::WrongNumber:
        return QStringLiteral("WrongNumber");
    case MistakeClass::WrongConjugation:
        break;
    }
    return QStringLiteral("WrongConjugation");
}

std::optional<GrammarHint> grammarHint(const Analysis& analysis, const QString& expected,
                                       const QString& typed) {
    if (wordsOf(expected) != wordsOf(analysis.answer)) return std::nullopt;
    const QStringList typedWords = wordsOf(typed);
    if (typedWords.size() != qsizetype(analysis.words.size())) return std::nullopt;
    for (std::size_t w = 0; w < analysis.words.size(); ++w) {
        const Word& word = analysis.words[w];
        const QString& typedWord = typedWords.at(qsizetype(w));
        if (!word.reading || typedWord == word.text) continue;
        // Another form as typed is named even where it differs from the right one only in
        // its accents (Balatonnal, Balatonnál): the grammar hint comes first.
        const Form* form = otherForm(word, typedWord, false);
        if (!form && folded(typedWord) != folded(word.text))
            form = otherForm(word, typedWord, true);
        if (form) return hintFor(*word.reading, form->reading);
    }
    return std::nullopt;
}

} // namespace Grammar
