// SPDX-License-Identifier: GPL-3.0-or-later
// The grammar-hint classifier and the one table of its texts.
#include "grammar/grammar_hint.h"

#include <QStringList>

namespace Grammar {

using Common::MistakeKind;

namespace {

struct CaseText {
    const char* label;    // the suffix as the lesson writes it
    const char* question; // what the case answers, without its suffix
};

// Every text of the grammar hints. A text names the form that was typed and what the gap
// asks for, as a rule, never the suffix of the expected answer.
const struct {
    std::array<CaseText, AllCases.size()> cases; // in the order of Case
    // For a place the two series of place suffixes answer the bare questions: Budapesten is
    // "in Budapest", a postán "at the post office", not "on".
    const char* placeWhere;
    const char* placeWhereTo;
    const char* placeWhereFrom;
    const char* timeSublative; // after a clock time
    const char* timeTemporal;
    const char* waySuperessive; // a gate or a door one goes through
    std::array<const char*, AllPersons.size()> persons;
    const char* wrongCase;
    const char* bareWord;
    const char* rightDirectionOtherSeries;
    const char* otherSeries;
    const char* alsoGood;
    const char* missingArticle;
    const char* accentsMakeAnotherForm;
    const char* nounForm;
    const char* verbForm;
    const char* wrongPerson;
    const char* plural;
    const char* singular;
    const char* definite;
    const char* indefinite;
    const char* definiteLabel;
    const char* indefiniteLabel;
    const char* personAndConjugation;
    const char* noDefiniteObject;
    const char* objectIsDefinite;
    const char* noObject;
    const char* noObjectOtherPerson;
    const char* ikWithK;
    const char* ruleBuilt;
    const char* ruleBuiltOtherPerson;
    const char* sibilantSz;
    const char* literary;
    const char* regional;
    const char* acceptedPlural;
    const char* accepted;
    const char* nounPlural;
    const char* nounSingular;
    const char* otherFormOtherPerson;
    const char* literaryLabel;
    const char* regionalLabel;
    const char* colloquialLabel;
    const char* verbFormOfRegister;
    // The rules that a learner's form leaves out or turns round: alone, and after the hint
    // for the form's own case or person.
    const char* harmonyBack;
    const char* harmonyFront;
    const char* harmonyToo;
    const char* rounded;
    const char* roundedNoun;
    const char* roundedSuffix;
    const char* suffixLabel;
    const char* endingLabel;
    const char* backLabel;
    const char* frontLabel;
    const char* lengthening;
    const char* lengtheningToo;
    const char* shortensVowel;
    const char* changesStem;
    const char* assimilation;
    const char* assimilationToo;
    const char* linkingAfterIt;
    const char* linkingAfterTwoConsonants;
    const char* linkingOfTheWord;
    const char* noLinking;
    const char* lowVowel;
    const char* notLowVowel;
    const char* also;
} Texts{
    {{
        {"The word without a suffix", "'who? what?'"},
        {"-nál/-nél", "'where? (at, by; at someone's)'"},
        {"-hoz/-hez/-höz", "'where to? (to, towards; to someone's)'"},
        {"-tól/-től", "'where from? (from beside; from someone)'"},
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
    "'where?'",
    "'where to?'",
    "'where from?'",
    "'when? (at a time)'",
    "'when?' (the time's own suffix)",
    "'which way? (through)'",
    {"'én'", "'te'", "'ő' or 'Ön'", "'mi'", "'ti'", "'ők' or 'Önök'"},
    "%1 answers %2; this gap asks %3.",
    "That is the word without a suffix; this gap asks %1.",
    "%1 answers the right question, %2, but this word takes the other series of place "
    "suffixes.",
    "%1 answers %2; this gap asks %3, and this word takes the other series of place "
    "suffixes.",
    "%1 is good Hungarian here too (it answers %2), but the text uses the form that answers "
    "%3.",
    "The noun here needs its article.",
    "Check the accents: as typed, this is %1.",
    "the %1 form, which answers %2",
    "the form for %1",
    "That is the form for %1; the subject here is %2.",
    "That is the plural; the subject is one person.",
    "That is the singular; the subject is more than one person.",
    "That is the definite (tárgyas) form; this sentence has no definite object.",
    "That is the indefinite (alanyi) form; the object here is definite.",
    "definite (tárgyas)",
    "indefinite (alanyi)",
    "That is the %1 form for %2; the subject here is %3, and %4.",
    "the sentence has no definite object",
    "the object is definite",
    "This verb takes no object, so it has no definite (tárgyas) forms: only the indefinite "
    "(alanyi) ones.",
    "This verb takes no object, so it has no definite (tárgyas) forms; and the subject here "
    "is %1.",
    "In writing, an -ik verb takes -m in the 'én' form; the -k form is colloquial.",
    "%1 is irregular, and so are the verbs made from it: its %2 form is not built by the "
    "rule.",
    // Without the verb's name, which may be the answer itself (jön).
    "That would be the form for %1 by the rule, but this verb is irregular; and the subject "
    "here is %2.",
    "After -s, -sz or -z the 'te' form ends in -ol/-el/-öl, not -sz.",
    "That is the literary form for %1; the text uses the everyday one.",
    "That is a regional form for %1; the text uses the standard one.",
    "Accepted, but the subject is one person: the sentence needs the singular.",
    "Accepted, though the sentence needs another form. %1",
    "That is the plural; the word here is singular.",
    "That is the singular; the word here is plural.",
    "That is the %1 form for %2; the subject here is %3.",
    "literary",
    "regional",
    "colloquial",
    "the %1 form for %2",
    // As the spelling hint words the rule, which it gives where it recognises the suffix.
    "Vowel harmony: this word takes suffixes with back vowels.",
    "Vowel harmony: this word takes suffixes with front vowels.",
    "Mind the vowel harmony too: this word takes suffixes with %1 vowels.",
    "Vowel harmony: the last vowel of this word is rounded, and so is the suffix's.",
    "Mind the vowel harmony too: after this word's rounded last vowel, %1 takes its rounded "
    "form.",
    "Mind the vowel harmony too: after this word's rounded last vowel, the %1 takes its "
    "rounded form.",
    "suffix",
    "ending",
    "back",
    "front",
    // The accents are what is missing, as the spelling hint says; the rule, first, says
    // which (the hint line cuts a long text short).
    "Before a suffix, this word's final %1 becomes %2. Check the accents: á, é, í, ó, ö, ő, ú, "
    "ü, ű.",
    "Also, before a suffix, this word's final %1 becomes %2.",
    "In the plural and in the object form, this word's long vowel becomes short.",
    "This word changes its stem before a suffix that begins with a vowel.",
    "After a consonant, the v of this suffix is not written: the consonant before it is "
    "doubled.",
    "Also, after a consonant the v of -val/-vel is not written: the consonant before it is "
    "doubled.",
    // Speech often leaves it out (segítsz); the written language does not.
    "In writing, a stem in -ít takes a linking vowel before this ending.",
    "After a stem that ends in two consonants, this ending takes a linking vowel.",
    "This verb takes a linking vowel before this ending.",
    "This verb takes no linking vowel before this ending.",
    // A fact of the word, learnt with it (ház: házat, házak; but asztal: asztalok).
    "This word takes -a-/-e- as the linking vowel of its plural and its object.",
    "This word does not take -a-/-e- as the linking vowel of its plural and its object.",
    "Also, %1",
};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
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

bool isArticle(const QString& word) {
    const QString lower = word.toLower();
    return lower == QStringLiteral("a") || lower == QStringLiteral("az");
}

// The three series of the place suffixes and the direction each suffix answers.
enum class Series { None, Near, Inner, Surface };
enum class Direction { None, Where, WhereTo, WhereFrom };

Series seriesOf(Case c) {
    switch (c) {
    case Case::Adessive:
    case Case::Allative:
    case Case::Ablative:
        return Series::Near;
    case Case::Inessive:
    case Case::Illative:
    case Case::Elative:
        return Series::Inner;
    case Case::Superessive:
    case Case::Sublative:
    case Case::Delative:
        return Series::Surface;
    default:
        return Series::None;
    }
}

Direction directionOf(Case c) {
    switch (c) {
    case Case::Adessive:
    case Case::Inessive:
    case Case::Superessive:
        return Direction::Where;
    case Case::Allative:
    case Case::Illative:
    case Case::Sublative:
        return Direction::WhereTo;
    case Case::Ablative:
    case Case::Elative:
    case Case::Delative:
        return Direction::WhereFrom;
    default:
        return Direction::None;
    }
}

bool isPlace(NounSense sense) {
    return sense == NounSense::PlaceOn || sense == NounSense::PlaceIn;
}

// What `c` answers for a word of `sense`.
QString question(Case c, NounSense sense) {
    const Series series = seriesOf(c);
    if (isPlace(sense) && (series == Series::Inner || series == Series::Surface)) {
        switch (directionOf(c)) {
        case Direction::Where:
            return text(Texts.placeWhere);
        case Direction::WhereTo:
            return text(Texts.placeWhereTo);
        default:
            return text(Texts.placeWhereFrom);
        }
    }
    if (sense == NounSense::Time && c == Case::Sublative) return text(Texts.timeSublative);
    if (sense == NounSense::Time && c == Case::Temporal) return text(Texts.timeTemporal);
    if (sense == NounSense::Way && c == Case::Superessive) return text(Texts.waySuperessive);
    return text(Texts.cases.at(std::size_t(c)).question);
}

QString label(Case c) {
    return text(Texts.cases.at(std::size_t(c)).label);
}

QString personText(Person p) {
    return text(Texts.persons.at(std::size_t(p)));
}

bool isRealKind(FormKind kind) {
    return kind == FormKind::Real;
}

// How far a form is from the expected one: the features in which they differ, a form that
// learners build counting after every real one.
int distance(const Reading& expected, const Form& other) {
    const int learners = isRealKind(other.kind) ? 0 : 10;
    if (const auto* e = std::get_if<NounForm>(&expected)) {
        const NounForm& o = std::get<NounForm>(other.reading);
        return learners + int(e->nounCase != o.nounCase) + int(e->number != o.number);
    }
    const VerbForm& e = std::get<VerbForm>(expected);
    const VerbForm& o = std::get<VerbForm>(other.reading);
    return learners + int(personNumber(e.person) != personNumber(o.person)) +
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
        if (!best || distance(*word.reading, form) < distance(*word.reading, *best)) best = &form;
    }
    return best;
}

// "the -val/-vel form, which answers 'with whom or what?'", "the form for 'te'".
QString describe(const Word& word, const Form& form) {
    if (const auto* noun = std::get_if<NounForm>(&form.reading))
        return text(Texts.nounForm)
            .arg(label(noun->nounCase), question(noun->nounCase, word.sense));
    const QString person = personText(std::get<VerbForm>(form.reading).person);
    if (form.kind == FormKind::Literary || form.kind == FormKind::Regional)
        return text(Texts.verbFormOfRegister)
            .arg(text(form.kind == FormKind::Literary ? Texts.literaryLabel : Texts.regionalLabel),
                 person);
    return text(Texts.verbForm).arg(person);
}

// `slipped`: the typed form is that case built with a slip, so it is no good Hungarian.
GrammarHint nounHint(const Word& word, const NounForm& expected, const NounForm& typed,
                     bool slipped = false) {
    const QString asked = question(expected.nounCase, word.sense);
    const QString typedLabel = label(typed.nounCase);
    const QString answers = question(typed.nounCase, word.sense);
    if (!slipped && std::find(word.alsoGood.begin(), word.alsoGood.end(), Reading(typed)) !=
                        word.alsoGood.end())
        return {MistakeKind::AlsoGood, text(Texts.alsoGood).arg(typedLabel, answers, asked)};
    if (typed.nounCase == expected.nounCase)
        return {MistakeKind::WrongNounNumber,
                text(typed.number == Number::Plural ? Texts.nounPlural : Texts.nounSingular)};
    if (typed.nounCase == Case::Bare)
        return {MistakeKind::WrongCase, text(Texts.bareWord).arg(asked)};
    const Series e = seriesOf(expected.nounCase);
    const Series t = seriesOf(typed.nounCase);
    const bool placeSeries = (e == Series::Inner && t == Series::Surface) ||
                             (e == Series::Surface && t == Series::Inner);
    if (placeSeries && isPlace(word.sense)) {
        if (directionOf(expected.nounCase) == directionOf(typed.nounCase))
            return {MistakeKind::WrongSeries,
                    text(Texts.rightDirectionOtherSeries).arg(typedLabel, asked)};
        return {MistakeKind::WrongSeries, text(Texts.otherSeries).arg(typedLabel, answers, asked)};
    }
    return {MistakeKind::WrongCase, text(Texts.wrongCase).arg(typedLabel, answers, asked)};
}

GrammarHint verbHint(const Word& word, const VerbForm& e, const Form& form) {
    const VerbForm& t = std::get<VerbForm>(form.reading);
    const bool samePerson = e.person == t.person;
    switch (form.kind) {
    case FormKind::NoObjectDefinite:
        return {MistakeKind::NoObject,
                samePerson ? text(Texts.noObject)
                           : text(Texts.noObjectOtherPerson).arg(personText(e.person))};
    case FormKind::IkWithK:
        if (samePerson) return {MistakeKind::IkFirstPerson, text(Texts.ikWithK)};
        break;
    case FormKind::RuleBuilt:
        if (samePerson)
            return {MistakeKind::IrregularVerb,
                    text(Texts.ruleBuilt).arg(word.irregularRoot, personText(t.person))};
        return {personNumber(e.person) == personNumber(t.person) ? MistakeKind::WrongNumber
                                                                 : MistakeKind::WrongPerson,
                text(Texts.ruleBuiltOtherPerson).arg(personText(t.person), personText(e.person))};
    case FormKind::SibilantSz:
        if (samePerson) return {MistakeKind::SibilantSecond, text(Texts.sibilantSz)};
        break;
    case FormKind::Literary:
    case FormKind::Regional:
        if (samePerson)
            return {MistakeKind::OtherRegister,
                    text(form.kind == FormKind::Literary ? Texts.literary : Texts.regional)
                        .arg(personText(t.person))};
        break;
    case FormKind::Real:
    case FormKind::OtherHarmony:
    case FormKind::Unrounded:
    case FormKind::NoLengthening:
    case FormKind::NoStemChange:
    case FormKind::NoAssimilation:
    case FormKind::OtherLinkingVowel:
    case FormKind::NoLinkingVowel:
    case FormKind::ExtraLinkingVowel:
        break;
    }
    // Mégy where the subject is 'én' is a form for 'te', and named as the form it is.
    if (!samePerson && e.conjugation == t.conjugation &&
        (form.kind == FormKind::Literary || form.kind == FormKind::Regional ||
         form.kind == FormKind::IkWithK))
        return {MistakeKind::WrongPerson,
                text(Texts.otherFormOtherPerson)
                    .arg(text(form.kind == FormKind::Literary   ? Texts.literaryLabel
                              : form.kind == FormKind::Regional ? Texts.regionalLabel
                                                                : Texts.colloquialLabel),
                         personText(t.person), personText(e.person))};
    if (samePerson && e.conjugation != t.conjugation)
        return {MistakeKind::WrongConjugation,
                text(t.conjugation == Conjugation::Definite ? Texts.definite : Texts.indefinite)};
    if (e.conjugation != t.conjugation)
        return {MistakeKind::WrongPersonAndConjugation,
                text(Texts.personAndConjugation)
                    .arg(text(t.conjugation == Conjugation::Definite ? Texts.definiteLabel
                                                                     : Texts.indefiniteLabel),
                         personText(t.person), personText(e.person),
                         text(e.conjugation == Conjugation::Definite ? Texts.objectIsDefinite
                                                                     : Texts.noDefiniteObject))};
    if (personNumber(e.person) == personNumber(t.person))
        return {MistakeKind::WrongNumber, text(isPlural(t.person) ? Texts.plural : Texts.singular)};
    return {MistakeKind::WrongPerson,
            text(Texts.wrongPerson).arg(personText(t.person), personText(e.person))};
}

bool isSlip(FormKind kind) {
    switch (kind) {
    case FormKind::OtherHarmony:
    case FormKind::Unrounded:
    case FormKind::NoLengthening:
    case FormKind::NoStemChange:
    case FormKind::NoAssimilation:
    case FormKind::OtherLinkingVowel:
    case FormKind::NoLinkingVowel:
    case FormKind::ExtraLinkingVowel:
        return true;
    default:
        return false;
    }
}

// The rule that a learner's form leaves out or turns round, as the kind of mistake it is
// when the form is otherwise right, and its sentence alone or after another hint.
struct SlipRule {
    MistakeKind kind;
    QString alone;
    QString after;
};

SlipRule slipRule(const Word& word, const Form& form) {
    const auto plain = [](MistakeKind kind, const char* sentence) {
        const QString rule = text(sentence);
        return SlipRule{kind, rule, text(Texts.also).arg(rule.front().toLower() + rule.mid(1))};
    };
    switch (form.kind) {
    case FormKind::OtherHarmony: {
        const bool back = word.vowels == VowelClass::Back;
        return {MistakeKind::VowelHarmony, text(back ? Texts.harmonyBack : Texts.harmonyFront),
                text(Texts.harmonyToo).arg(text(back ? Texts.backLabel : Texts.frontLabel))};
    }
    case FormKind::Unrounded: {
        // The typed suffix by its name where the gap asks for another one.
        const auto* noun = std::get_if<NounForm>(&form.reading);
        const auto* asked = std::get_if<NounForm>(&*word.reading);
        if (noun && asked && noun->nounCase != asked->nounCase &&
            noun->nounCase != Case::Accusative)
            return {MistakeKind::VowelHarmony, text(Texts.rounded),
                    text(Texts.roundedNoun).arg(label(noun->nounCase))};
        return {MistakeKind::VowelHarmony, text(Texts.rounded),
                text(Texts.roundedSuffix).arg(text(noun ? Texts.suffixLabel : Texts.endingLabel))};
    }
    case FormKind::NoLengthening: {
        const QString& stem = std::get<NounForm>(form.reading).stem;
        const QString shortVowel = stem.right(1);
        const QString longVowel =
            shortVowel == QStringLiteral("a") ? QStringLiteral("á") : QStringLiteral("é");
        return {MistakeKind::Accents, text(Texts.lengthening).arg(shortVowel, longVowel),
                text(Texts.lengtheningToo).arg(shortVowel, longVowel)};
    }
    case FormKind::NoStemChange: {
        // A stem that only shortens its vowel (híd: hidak) against one that drops or gains a
        // sound (tó: tavak, majom: majmot): the typed form is as long as the right one then.
        const bool shortens =
            word.forms.end() !=
            std::find_if(word.forms.begin(), word.forms.end(), [&](const Form& f) {
                return f.kind == FormKind::Real && f.reading == form.reading &&
                       f.text.size() == form.text.size();
            });
        return plain(MistakeKind::StemChange, shortens ? Texts.shortensVowel : Texts.changesStem);
    }
    case FormKind::NoAssimilation:
        return {MistakeKind::Assimilation, text(Texts.assimilation), text(Texts.assimilationToo)};
    case FormKind::OtherLinkingVowel:
        return plain(MistakeKind::LinkingVowel, word.lowVowel ? Texts.lowVowel : Texts.notLowVowel);
    case FormKind::NoLinkingVowel:
        switch (word.linking) {
        case LinkingVowel::AfterIt:
            return plain(MistakeKind::LinkingVowel, Texts.linkingAfterIt);
        case LinkingVowel::AfterTwoConsonants:
            return plain(MistakeKind::LinkingVowel, Texts.linkingAfterTwoConsonants);
        default:
            return plain(MistakeKind::LinkingVowel, Texts.linkingOfTheWord);
        }
    case FormKind::ExtraLinkingVowel:
    default: // only the kinds above are slips
        return plain(MistakeKind::LinkingVowel, Texts.noLinking);
    }
}

// A learner's form: the rule alone where the form is otherwise the right one, and after the
// hint for what it otherwise is (Budapestban: the other series, and the harmony).
GrammarHint slipHint(const Word& word, const Form& form) {
    const SlipRule rule = slipRule(word, form);
    if (form.reading == *word.reading) return {rule.kind, rule.alone};
    GrammarHint hint;
    if (const auto* noun = std::get_if<NounForm>(&*word.reading))
        hint = nounHint(word, *noun, std::get<NounForm>(form.reading), true);
    else
        hint = verbHint(word, std::get<VerbForm>(*word.reading),
                        Form{form.text, form.reading, FormKind::Real});
    hint.text += u' ' + rule.after;
    return hint;
}

GrammarHint hintFor(const Word& word, const Form& form) {
    if (isSlip(form.kind)) return slipHint(word, form);
    if (const auto* noun = std::get_if<NounForm>(&*word.reading))
        return nounHint(word, *noun, std::get<NounForm>(form.reading));
    return verbHint(word, std::get<VerbForm>(*word.reading), form);
}

// The phrase with one or more of its articles left out, and otherwise as it should be.
bool missesArticle(const Analysis& analysis, const QStringList& typed) {
    qsizetype t = 0;
    bool skipped = false;
    for (const Word& word : analysis.words) {
        if (t < typed.size() && typed.at(t) == word.text) {
            ++t;
        } else if (!word.reading && isArticle(word.text)) {
            skipped = true;
        } else {
            return false;
        }
    }
    return skipped && t == typed.size();
}

} // namespace

std::optional<GrammarHint> grammarHint(const Analysis& analysis, const QString& expected,
                                       const QString& typed) {
    if (wordsOf(expected) != wordsOf(analysis.answer)) return std::nullopt;
    const QStringList typedWords = wordsOf(typed);
    if (typedWords.size() < qsizetype(analysis.words.size()) && missesArticle(analysis, typedWords))
        return GrammarHint{MistakeKind::MissingArticle, text(Texts.missingArticle)};
    if (typedWords.size() != qsizetype(analysis.words.size())) return std::nullopt;
    for (std::size_t w = 0; w < analysis.words.size(); ++w) {
        const Word& word = analysis.words[w];
        const QString& typedWord = typedWords.at(qsizetype(w));
        if (!word.reading || typedWord == word.text) continue;
        const bool accentSlip = folded(typedWord) == folded(word.text);
        if (const Form* form = otherForm(word, typedWord, false)) {
            // Balatonnal for Balatonnál: the slip is the accent, and the hint says so first;
            // a form that learners build names its own rule (Dunanál: the lengthening).
            if (accentSlip && (isRealKind(form->kind) || form->kind == FormKind::Literary ||
                               form->kind == FormKind::Regional))
                return GrammarHint{MistakeKind::Accents,
                                   text(Texts.accentsMakeAnotherForm).arg(describe(word, *form))};
            return hintFor(word, *form);
        }
        if (!accentSlip)
            if (const Form* form = otherForm(word, typedWord, true)) return hintFor(word, *form);
    }
    return std::nullopt;
}

std::optional<QString> acceptedNote(const Analysis& analysis, const QString& expected,
                                    const QString& typed) {
    if (wordsOf(typed) == wordsOf(expected)) return std::nullopt;
    const std::optional<GrammarHint> hint = grammarHint(analysis, expected, typed);
    if (!hint) return std::nullopt;
    if (hint->kind == MistakeKind::WrongNumber && hint->text == text(Texts.plural))
        return text(Texts.acceptedPlural);
    return text(Texts.accepted).arg(hint->text);
}

} // namespace Grammar
