// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the case forms and of the present tense, and the reader of their exceptions.
#include "grammar/morphology.h"

#include "content/content_loader.h"

#include <QStringList>

#include <algorithm>

namespace Grammar {

namespace {

// The vowel class of a word, which picks the variant of a suffix.
using Harmony = VowelClass;

const QString BackVowels = QStringLiteral("aáoóuú");
const QString FrontVowels = QStringLiteral("eéií");
const QString RoundedVowels = QStringLiteral("öőüű");

bool isVowel(QChar c) {
    const QChar l = c.toLower();
    return BackVowels.contains(l) || FrontVowels.contains(l) || RoundedVowels.contains(l);
}

// The last vowel decides, except i and í, which let a back vowel before them decide
// (Kati, papír: back; kábel, november: front); a word of i and í alone is front. Front
// words round the suffix when their last vowel is rounded (tükörhöz, but hűtőszekrényhez).
Harmony harmonyOf(const QString& word, NounException::Harmony given = {}) {
    const QString lower = word.toLower();
    QChar lastVowel;
    QChar lastDeciding;
    for (QChar c : lower) {
        if (!isVowel(c)) continue;
        lastVowel = c;
        if (c != u'i' && c != u'í') lastDeciding = c;
    }
    bool back = !lastDeciding.isNull() && BackVowels.contains(lastDeciding);
    if (given == NounException::Harmony::Back) back = true;
    if (given == NounException::Harmony::Front) back = false;
    if (back) return Harmony::Back;
    return RoundedVowels.contains(lastVowel) ? Harmony::FrontRounded : Harmony::Front;
}

// The class a learner picks who gets the harmony wrong in the way `slip` names.
Harmony slipped(Harmony h, Slip slip) {
    if (slip == Slip::OtherHarmony) return h == Harmony::Back ? Harmony::Front : Harmony::Back;
    if (slip == Slip::Unrounded && h == Harmony::FrontRounded) return Harmony::Front;
    return h;
}

QString pick(Harmony h, const char* back, const char* front, const char* rounded) {
    switch (h) {
    case Harmony::Back:
        return QString::fromUtf8(back);
    case Harmony::Front:
        return QString::fromUtf8(front);
    case Harmony::FrontRounded:
        break;
    }
    return QString::fromUtf8(rounded);
}

// The last letter of the Hungarian alphabet in `word`: "sz", "gy", "dzs", or one character.
QString lastSound(const QString& word) {
    static const QStringList Multi{"dzs", "cs", "dz", "gy", "ly", "ny", "sz", "ty", "zs"};
    const QString lower = word.toLower();
    for (const QString& letter : Multi)
        if (lower.endsWith(letter)) return letter;
    return lower.right(1);
}

bool endsInVowel(const QString& word) {
    return !word.isEmpty() && isVowel(word.back());
}

// The final consonant written twice, as a suffix that begins with it doubles it
// (busz + val: busszal); a consonant already long stays.
QString doubledLast(const QString& word) {
    const QString sound = lastSound(word);
    const QString before = word.chopped(sound.size());
    if (before.endsWith(sound.front(), Qt::CaseInsensitive)) return word;
    return before + sound.front() + word.right(sound.size());
}

// A final a or e lengthens before a suffix: alma, almában; kefe, keféhez.
QString lengthened(const QString& stem) {
    if (stem.endsWith(u'a')) return stem.chopped(1) + u'á';
    if (stem.endsWith(u'e')) return stem.chopped(1) + u'é';
    return stem;
}

// -val/-vel: its v becomes the final consonant, written twice (busszal, vonattal,
// Mátyással). Names in the old spelling are assimilated as they sound: th as t
// (Kossuthtal), x as ksz (faxszal), a final y after a consonant as the vowel i
// (Vörösmartyval).
QString withV(const QString& stem, Harmony h, Slip slip) {
    const QString lower = stem.toLower();
    const QString vowelSuffix = pick(h, "val", "vel", "vel");
    const QString suffix = pick(h, "al", "el", "el");
    if (endsInVowel(stem))
        return (slip == Slip::NoLengthening ? stem : lengthened(stem)) + vowelSuffix;
    if (slip == Slip::NoAssimilation) return stem + vowelSuffix;
    if (lower.endsWith(u'y') && !QStringList{"gy", "ly", "ny", "ty"}.contains(lastSound(stem)))
        return stem + vowelSuffix;
    if (lower.endsWith(QStringLiteral("th"))) return stem + u't' + suffix;
    if (lower.endsWith(u'x')) return stem + QStringLiteral("sz") + suffix;
    return doubledLast(stem) + suffix;
}

// The object's -t follows these single consonants without a linking vowel (asztalt).
bool takesBareT(const QString& stem) {
    static const QStringList Direct{"j", "l", "ly", "n", "ny", "r", "s", "sz", "z", "zs"};
    const QString sound = lastSound(stem);
    return Direct.contains(sound) && endsInVowel(stem.chopped(sound.size()));
}

// Two different consonants at the end, or -ít: the stem takes a linking vowel before
// -sz, -tok and -nak (segítesz, játszanak).
LinkingVowel linkingVowelOf(const QString& stem) {
    if (stem.endsWith(QStringLiteral("ít"))) return LinkingVowel::AfterIt;
    const QString last = lastSound(stem);
    const QString before = stem.chopped(last.size());
    if (before.isEmpty() || isVowel(last.front()) || isVowel(before.back()))
        return LinkingVowel::None;
    return before.endsWith(last.front(), Qt::CaseInsensitive) ? LinkingVowel::None
                                                              : LinkingVowel::AfterTwoConsonants;
}

LinkingVowel linkingVowelOf(const QString& stem, const VerbException& exception) {
    const LinkingVowel byRule = linkingVowelOf(stem);
    return byRule == LinkingVowel::None && exception.linkingVowel ? LinkingVowel::OfTheWord
                                                                  : byRule;
}

QString withoutIk(const QString& verb) {
    return verb.endsWith(QStringLiteral("ik")) && verb.size() > 2 ? verb.chopped(2) : verb;
}

bool endsInSibilant(const QString& stem) {
    return stem.endsWith(u's') || stem.endsWith(u'z');
}

// A suffix beginning with j after a sibilant: olvas + ja is olvassa.
QString withJ(const QString& stem, const QString& rest) {
    return endsInSibilant(stem) ? doubledLast(stem) + rest : stem + u'j' + rest;
}

// A suffix that begins with a vowel follows the stem before a vowel (sző: szövök, szövi),
// one that begins with a consonant the dictionary stem (sződ, szőjük).
QString regularForm(const QString& verb, Person person, Conjugation conjugation,
                    const VerbException& exception, Slip slip) {
    const bool ik = verb.endsWith(QStringLiteral("ik")) && verb.size() > 2;
    const QString stem = withoutIk(verb);
    const QString beforeVowel = exception.vowelStem.isEmpty() ? stem : exception.vowelStem;
    const Harmony h = slipped(harmonyOf(stem, exception.harmony), slip);
    bool linking = linkingVowelOf(stem, exception) != LinkingVowel::None;
    if (slip == Slip::NoLinkingVowel) linking = false;
    // After a long consonant the stem's end decides nothing (hallasz, but szállsz): a linking
    // vowel there is no slip a rule can name.
    if (slip == Slip::ExtraLinkingVowel && doubledLast(stem) != stem) linking = true;
    if (conjugation == Conjugation::Indefinite) {
        switch (person) {
        case Person::Sg1:
            return beforeVowel + (ik ? pick(h, "om", "em", "öm") : pick(h, "ok", "ek", "ök"));
        case Person::Sg2:
            if (endsInSibilant(stem)) return beforeVowel + pick(h, "ol", "el", "öl");
            return stem + (linking ? pick(h, "asz", "esz", "esz") : QStringLiteral("sz"));
        case Person::Sg3:
            return verb;
        case Person::Pl1:
            return beforeVowel + pick(h, "unk", "ünk", "ünk");
        case Person::Pl2:
            return stem +
                   (linking ? pick(h, "otok", "etek", "ötök") : pick(h, "tok", "tek", "tök"));
        case Person::Pl3:
            return stem +
                   (linking ? pick(h, "anak", "enek", "enek") : pick(h, "nak", "nek", "nek"));
        }
    }
    const bool back = h == Harmony::Back;
    switch (person) {
    case Person::Sg1:
        return beforeVowel + pick(h, "om", "em", "öm");
    case Person::Sg2:
        return beforeVowel + pick(h, "od", "ed", "öd");
    case Person::Sg3:
        return back ? withJ(stem, QStringLiteral("a")) : beforeVowel + u'i';
    case Person::Pl1:
        return withJ(stem, back ? QStringLiteral("uk") : QStringLiteral("ük"));
    case Person::Pl2:
        return back ? withJ(stem, QStringLiteral("átok")) : beforeVowel + QStringLiteral("itek");
    case Person::Pl3:
        break;
    }
    return back ? withJ(stem, QStringLiteral("ák")) : beforeVowel + QStringLiteral("ik");
}

// The verbal prefixes: they stand before every form and take no part in harmony
// (beírok, átlépek), so a prefixed verb is conjugated as its root. The longest that
// fits is the prefix (előad, not el-őad).
const QStringList& prefixes() {
    static const QStringList Prefixes = [] {
        QStringList list{"abba",   "agyon", "alá",    "át",     "be",    "bele",      "el",
                         "elé",    "elő",   "előre",  "fel",    "félbe", "félre",     "föl",
                         "fölé",   "haza",  "hátra",  "hozzá",  "ide",   "keresztül", "ki",
                         "körül",  "közbe", "közre",  "le",     "meg",   "mellé",     "neki",
                         "oda",    "rá",    "rendbe", "szembe", "szét",  "tele",      "tönkre",
                         "tovább", "túl",   "újjá",   "utána",  "végig", "vissza",    "össze"};
        std::stable_sort(list.begin(), list.end(),
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return list;
    }();
    return Prefixes;
}

struct Split {
    QString prefix;
    QString root;
};

Split splitPrefix(const QString& verb) {
    for (const QString& prefix : prefixes()) {
        const QString root = verb.mid(prefix.size());
        if (verb.startsWith(prefix) && root.size() >= 2 &&
            std::any_of(root.begin(), root.end(), isVowel))
            return {prefix, root};
    }
    return {QString(), verb};
}

constexpr std::array<const char*, AllCases.size()> CaseCodes{
    "bare", "nál", "hoz", "tól", "nak", "ban", "ba", "ból", "on", "ra", "ról", "t", "kor", "val"};
constexpr std::array<const char*, AllPersons.size()> PersonCodes{"1sg", "2sg", "3sg",
                                                                 "1pl", "2pl", "3pl"};
constexpr std::array<const char*, 2> ConjugationCodes{"indef", "def"};

template <typename T, std::size_t N>
std::optional<T> fromCode(const std::array<const char*, N>& codes, const QString& code) {
    for (std::size_t i = 0; i < N; ++i)
        if (code == QString::fromUtf8(codes[i])) return T(i);
    return std::nullopt;
}

} // namespace

QString caseCode(Case c) {
    return QString::fromUtf8(CaseCodes.at(std::size_t(c)));
}
std::optional<Case> caseFromCode(const QString& code) {
    return fromCode<Case>(CaseCodes, code);
}
QString personCode(Person p) {
    return QString::fromUtf8(PersonCodes.at(std::size_t(p)));
}
std::optional<Person> personFromCode(const QString& code) {
    return fromCode<Person>(PersonCodes, code);
}
std::optional<Conjugation> conjugationFromCode(const QString& code) {
    return fromCode<Conjugation>(ConjugationCodes, code);
}

void Morphology::addNounException(const QString& stem, const NounException& exception) {
    nouns.insert(stem, exception);
}

void Morphology::addVerbException(const QString& verb, const VerbException& exception) {
    verbs.insert(verb, exception);
}

void Morphology::addIrregularVerb(const QString& verb, Conjugation conjugation,
                                  const VerbTable& forms) {
    irregular[verb].at(std::size_t(conjugation)) = forms;
}

namespace {

// The case forms of one number: `stem` is the singular or the plural, `exception` what the
// data says of it.
QString suffixed(const QString& stem, const NounException& exception, Case c, Slip slip) {
    if (c == Case::Bare) return stem;
    if (const auto form = exception.forms.find(c); form != exception.forms.end()) return *form;
    const Harmony h = slipped(harmonyOf(stem, exception.harmony), slip);
    const QString base = slip == Slip::NoLengthening ? stem : lengthened(stem);
    const bool vowel = endsInVowel(stem);
    const QString linking = slip == Slip::NoStemChange ? QString() : exception.linkingStem;
    const bool low = exception.lowVowel != (slip == Slip::OtherLinkingVowel);
    switch (c) {
    case Case::Bare:
        break;
    case Case::Adessive:
        return base + pick(h, "nál", "nél", "nél");
    case Case::Allative:
        return base + pick(h, "hoz", "hez", "höz");
    case Case::Ablative:
        return base + pick(h, "tól", "től", "től");
    case Case::Dative:
        return base + pick(h, "nak", "nek", "nek");
    case Case::Inessive:
        return base + pick(h, "ban", "ben", "ben");
    case Case::Illative:
        return base + pick(h, "ba", "be", "be");
    case Case::Elative:
        return base + pick(h, "ból", "ből", "ből");
    case Case::Superessive:
        // A stem that only shortens its vowel keeps it long here (hidak, but hídon); one
        // that drops or gains a sound takes its changed stem (majmon, tavon).
        if (!linking.isEmpty() && linking.size() != stem.size())
            return linking + pick(h, "on", "en", "ön");
        return base + (vowel ? QStringLiteral("n") : pick(h, "on", "en", "ön"));
    case Case::Sublative:
        return base + pick(h, "ra", "re", "re");
    case Case::Delative:
        return base + pick(h, "ról", "ről", "ről");
    case Case::Accusative:
        if (!linking.isEmpty())
            return linking + (low ? pick(h, "at", "et", "et") : pick(h, "ot", "et", "öt"));
        // The learner who keeps the stem keeps the linking vowel it calls for (tüköröt,
        // hídat), not the bare -t of a stem that does not change.
        if (vowel || (!low && takesBareT(stem) &&
                      (slip != Slip::NoStemChange || exception.linkingStem.isEmpty())))
            return base + u't';
        return base + (low ? pick(h, "at", "et", "et") : pick(h, "ot", "et", "öt"));
    case Case::Temporal:
        return stem + QStringLiteral("kor");
    case Case::Instrumental:
        return withV(stem, h, slip);
    }
    return stem;
}

} // namespace

QString Morphology::plural(const QString& stem, Slip slip) const {
    const NounException exception = nouns.value(stem);
    if (!exception.plural.isEmpty()) return exception.plural;
    const QString linking = slip == Slip::NoStemChange ? QString() : exception.linkingStem;
    if (linking.isEmpty() && endsInVowel(stem))
        return (slip == Slip::NoLengthening ? stem : lengthened(stem)) + u'k';
    const Harmony h = slipped(harmonyOf(stem, exception.harmony), slip);
    return (linking.isEmpty() ? stem : linking) +
           (exception.lowVowel != (slip == Slip::OtherLinkingVowel) ? pick(h, "ak", "ek", "ek")
                                                                    : pick(h, "ok", "ek", "ök"));
}

QString Morphology::caseForm(const QString& stem, Case c, Number number, Slip slip) const {
    const NounException exception = nouns.value(stem);
    if (number == Number::Singular) return suffixed(stem, exception, c, slip);
    // The plural's -k takes -a-/-e- before the object's -t (házakat, székeket).
    NounException ofPlural;
    ofPlural.harmony = exception.harmony;
    ofPlural.lowVowel = true;
    // A learner who gets the harmony wrong gets it wrong in the case suffix (hidakhez); the
    // plural's own vowel only where it stands alone.
    const bool ofCase = slip == Slip::OtherHarmony || slip == Slip::Unrounded;
    if (ofCase && c != Case::Bare) return suffixed(plural(stem), ofPlural, c, slip);
    // The plural's own -a-/-e- before the object's -t is no fact of the noun.
    const Slip ofSuffix = slip == Slip::OtherLinkingVowel ? Slip::None : slip;
    return suffixed(plural(stem, slip), ofPlural, c, ofSuffix);
}

VowelClass Morphology::nounVowels(const QString& stem) const {
    return harmonyOf(stem, nouns.value(stem).harmony);
}

bool Morphology::takesLowVowel(const QString& stem) const {
    return nouns.value(stem).lowVowel;
}

Morphology::Root Morphology::rootOf(const QString& verb) const {
    const QString lower = verb.isEmpty() ? verb : verb.front().toLower() + verb.mid(1);
    if (irregular.contains(lower) || verbs.contains(lower)) return {QString(), lower};
    const Split split = splitPrefix(lower);
    return {split.prefix, split.root};
}

std::optional<VowelClass> Morphology::verbVowels(const QString& verb) const {
    const Root root = rootOf(verb);
    if (root.root.isEmpty() || irregular.contains(root.root)) return std::nullopt;
    return harmonyOf(withoutIk(root.root), verbs.value(root.root).harmony);
}

LinkingVowel Morphology::linkingVowel(const QString& verb) const {
    const Root root = rootOf(verb);
    if (root.root.isEmpty() || irregular.contains(root.root)) return LinkingVowel::None;
    return linkingVowelOf(withoutIk(root.root), verbs.value(root.root));
}

std::optional<QString> Morphology::verbForm(const QString& verb, Person person,
                                            Conjugation conjugation, Slip slip) const {
    if (verb.isEmpty()) return std::nullopt;
    const bool capital = verb.front().isUpper();
    const Root split = rootOf(verb);

    QString form;
    if (const auto table = irregular.find(split.root); table != irregular.end()) {
        const std::optional<VerbTable>& forms = table->at(std::size_t(conjugation));
        if (!forms) return std::nullopt;
        form = split.prefix + forms->at(std::size_t(person));
    } else {
        form = split.prefix +
               regularForm(split.root, person, conjugation, verbs.value(split.root), slip);
    }
    if (capital) form[0] = form.front().toUpper();
    return form;
}

namespace {
const QString NounFile = QStringLiteral("grammar/noun_stems.tsv");
const QString VerbStemFile = QStringLiteral("grammar/verb_stems.tsv");
const QString VerbFile = QStringLiteral("grammar/irregular_verbs.tsv");

bool isOneWord(const QString& text) {
    return !text.isEmpty() && !text.contains(u' ') && !text.contains(u'=');
}
} // namespace

Morphology loadMorphology(const QString& root) {
    Morphology morphology;

    const QStringList nounColumns{"stem", "flags", "forms"};
    const Content::Table nouns =
        Content::loadTable(root, NounFile, nounColumns, {"flags", "forms"});
    QStringList seen;
    int line = 1;
    for (const QStringList& row : nouns.rows) {
        ++line;
        if (!isOneWord(row[0]) || seen.contains(row[0]))
            Content::refuse(NounFile, line,
                            QStringLiteral("\"%1\" is not a new one-word stem").arg(row[0]));
        seen << row[0];
        NounException exception;
        for (const QString& flag : row[1].split(u' ', Qt::SkipEmptyParts)) {
            if (flag == QStringLiteral("back") &&
                exception.harmony == NounException::Harmony::FromVowels)
                exception.harmony = NounException::Harmony::Back;
            else if (flag == QStringLiteral("front") &&
                     exception.harmony == NounException::Harmony::FromVowels)
                exception.harmony = NounException::Harmony::Front;
            else if (flag == QStringLiteral("low") && !exception.lowVowel)
                exception.lowVowel = true;
            else
                Content::refuse(NounFile, line,
                                QStringLiteral("unknown or repeated flag \"%1\"").arg(flag));
        }
        for (const QString& entry : row[2].split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype eq = entry.indexOf(u'=');
            const QString key = entry.left(eq);
            const QString form = entry.mid(eq + 1);
            const std::optional<Case> c = caseFromCode(key);
            QString* written = nullptr;
            if (key == QStringLiteral("stem")) written = &exception.linkingStem;
            if (key == QStringLiteral("pl")) written = &exception.plural;
            const bool fresh = written ? written->isEmpty() : c && !exception.forms.contains(*c);
            if (eq < 0 || !isOneWord(form) || !fresh || (!written && (!c || *c == Case::Bare)))
                Content::refuse(
                    NounFile, line,
                    QStringLiteral("\"%1\" is not case=form, stem=… or pl=…").arg(entry));
            if (written)
                *written = form;
            else
                exception.forms.insert(*c, form);
        }
        if (row[1].isEmpty() && row[2].isEmpty())
            Content::refuse(NounFile, line, QStringLiteral("the stem has neither flags nor forms"));
        morphology.addNounException(row[0], exception);
    }

    const Content::Table stems =
        Content::loadTable(root, VerbStemFile, {"verb", "flags", "forms"}, {"flags", "forms"});
    seen.clear();
    line = 1;
    for (const QStringList& row : stems.rows) {
        ++line;
        if (!isOneWord(row[0]) || seen.contains(row[0]))
            Content::refuse(VerbStemFile, line,
                            QStringLiteral("\"%1\" is not a new one-word verb").arg(row[0]));
        seen << row[0];
        VerbException exception;
        for (const QString& flag : row[1].split(u' ', Qt::SkipEmptyParts)) {
            using enum NounException::Harmony;
            if (flag == QStringLiteral("back") && exception.harmony == FromVowels)
                exception.harmony = Back;
            else if (flag == QStringLiteral("front") && exception.harmony == FromVowels)
                exception.harmony = Front;
            else if (flag == QStringLiteral("linking") && !exception.linkingVowel)
                exception.linkingVowel = true;
            else
                Content::refuse(VerbStemFile, line,
                                QStringLiteral("unknown or repeated flag \"%1\"").arg(flag));
        }
        for (const QString& entry : row[2].split(u' ', Qt::SkipEmptyParts)) {
            const QString form = entry.mid(5);
            if (!entry.startsWith(QStringLiteral("stem=")) || !isOneWord(form) ||
                !exception.vowelStem.isEmpty())
                Content::refuse(VerbStemFile, line,
                                QStringLiteral("\"%1\" is not one stem=…").arg(entry));
            exception.vowelStem = form;
        }
        if (row[1].isEmpty() && row[2].isEmpty())
            Content::refuse(VerbStemFile, line,
                            QStringLiteral("the verb has neither flags nor forms"));
        morphology.addVerbException(row[0], exception);
    }

    QStringList verbColumns{"verb", "conjugation"};
    for (Person p : AllPersons)
        verbColumns << personCode(p);
    const Content::Table verbs = Content::loadTable(root, VerbFile, verbColumns);
    QStringList tables;
    line = 1;
    for (const QStringList& row : verbs.rows) {
        ++line;
        const std::optional<Conjugation> conjugation = conjugationFromCode(row[1]);
        if (!conjugation)
            Content::refuse(VerbFile, line, QStringLiteral("the conjugation must be indef or def"));
        if (!isOneWord(row[0]) || tables.contains(row[0] + u'\t' + row[1]))
            Content::refuse(VerbFile, line,
                            QStringLiteral("\"%1\" %2 is given twice").arg(row[0], row[1]));
        tables << row[0] + u'\t' + row[1];
        VerbTable forms;
        for (std::size_t p = 0; p < forms.size(); ++p) {
            if (!isOneWord(row[qsizetype(p) + 2]))
                Content::refuse(VerbFile, line, QStringLiteral("a form is not one word"));
            forms.at(p) = row[qsizetype(p) + 2];
        }
        if (*conjugation == Conjugation::Indefinite && forms.at(std::size_t(Person::Sg3)) != row[0])
            Content::refuse(VerbFile, line,
                            QStringLiteral("the 3sg indefinite form must be the verb itself"));
        morphology.addIrregularVerb(row[0], *conjugation, forms);
    }
    return morphology;
}

} // namespace Grammar
