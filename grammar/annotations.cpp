// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the grammar of the answers and looking it up.
#include "grammar/annotations.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace Grammar {

using Common::ExerciseId;

namespace {

// Turns the grammar column of the data files into analysed answers, each word with its reading,
// its other real forms and the wrong forms a learner may build. loadAnnotations first loads the
// lexicon, then reads each file row by row through readAnalysis and readWord, and at the end adds
// the alternatives from readAlsoGood. A row is accepted only if the morphology rebuilds its answer
// letter for letter from the grammar. Later lookups go by answer text or, for the whole-text
// exercises, by gap and person. Code after a call of Content::refuse relies on that call not
// returning.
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

// The exercise of a data file's code: "1a" ... "6" (the grammar layer lies below the
// exercise ids' own functions).
std::optional<ExerciseId> exerciseOfCode(const QString& code) {
    // The position in this list is the index into Common::AllExercises, so both must keep the same
    // order.
    static const char* const Codes[] = {"1a", "1b", "1c", "2", "3", "4", "5", "6"};
    for (std::size_t i = 0; i < std::size(Codes); ++i)
        if (code == QLatin1String(Codes[i])) return Common::AllExercises.at(i);
    return std::nullopt;
}

// Exercise 5 has no entry in Files and its own slot stays empty, so each access by exercise has to
// go through this mapping.
ExerciseId fileSlot(ExerciseId exercise) {
    return exercise == ExerciseId::Ex5 ? ExerciseId::Ex4 : exercise;
}

// Marks a word that is taken over from the answer as it stands, without any grammar.
const QString Kept = QStringLiteral("=");
const QString PluralCode = QStringLiteral("pl");
const QString SensesFile = QStringLiteral("grammar/word_senses.tsv");
const QString VariantsFile = QStringLiteral("grammar/variant_forms.tsv");
const QString AlsoGoodFile = QStringLiteral("grammar/also_good.tsv");

// A form of the same person that the language has beside the one the rules build.
struct Variant {
    QString root; // the dictionary form without a prefix
    Person person;
    QString form;
    FormKind kind;
};

// What the hints know of the words beyond their forms.
struct Lexicon {
    Morphology morphology;
    Morphology rulesOnly; // what a learner builds who does not know a verb is irregular
    QHash<QString, NounSense> nouns;
    QSet<QString> noObject;
    QStringList irregular; // the verbs whose forms no rule builds, nor of their prefixed verbs
    std::vector<Variant> variants;
};

// Lets a verb or noun with a capital, as at the start of a sentence, match the lower-case words of
// the data. Only the first letter changes.
QString lowerFirst(const QString& word) {
    return word.isEmpty() ? word : word.front().toLower() + word.mid(1);
}

// Undoes lowerFirst for a form built from a lower-case root: with the model "Jön" the form
// "jösztök" becomes "Jösztök". A model in lower case, or an empty word, changes nothing.
QString withCapitalOf(const QString& model, const QString& word) {
    if (word.isEmpty() || model.isEmpty() || !model.front().isUpper()) return word;
    return word.front().toUpper() + word.mid(1);
}

Lexicon loadLexicon(const QString& root) {
    // The second morphology is built without any data, so it knows no irregular verb. Comparing
    // the two shows where a verb departs from the rules.
    Lexicon lexicon{loadMorphology(root), Morphology(), {}, {}, {}, {}};
    const Content::Table senses = Content::loadTable(root, SensesFile, {"word", "senses"});
    int line = 1;
    QSet<QString> seen;
    for (const QStringList& row : senses.rows) {
        ++line;
        if (seen.contains(row[0]))
            Content::refuse(SensesFile, line, QStringLiteral("\"%1\" is given twice").arg(row[0]));
        seen.insert(row[0]);
        // A word may have several senses, but the place, time and way senses share one entry per
        // noun, so the last of them stands. The two verb marks, no-object and irregular, are kept
        // apart and do not disturb it.
        for (const QString& sense : row[1].split(u' ', Qt::SkipEmptyParts)) {
            if (sense == QStringLiteral("place-on"))
                lexicon.nouns.insert(row[0], NounSense::PlaceOn);
            else if (sense == QStringLiteral("place-in"))
                lexicon.nouns.insert(row[0], NounSense::PlaceIn);
            else if (sense == QStringLiteral("time"))
                lexicon.nouns.insert(row[0], NounSense::Time);
            else if (sense == QStringLiteral("way"))
                lexicon.nouns.insert(row[0], NounSense::Way);
            else if (sense == QStringLiteral("no-object"))
                lexicon.noObject.insert(row[0]);
            else if (sense == QStringLiteral("irregular"))
                lexicon.irregular << row[0];
            else
                Content::refuse(SensesFile, line,
                                QStringLiteral("\"%1\" is not place-on, place-in, time, "
                                               "way, no-object or irregular")
                                    .arg(sense));
        }
    }
    const Content::Table variants =
        Content::loadTable(root, VariantsFile, {"verb", "person", "form", "register"});
    line = 1;
    for (const QStringList& row : variants.rows) {
        ++line;
        const std::optional<Person> person = personFromCode(row[1]);
        const bool literary = row[3] == QStringLiteral("literary");
        // Any register other than the two known ones is refused here, so below a form that is not
        // literary must be regional.
        if (!person || (!literary && row[3] != QStringLiteral("regional")))
            Content::refuse(VariantsFile, line,
                            QStringLiteral("not a person and literary or regional"));
        lexicon.variants.push_back(
            {row[0], *person, row[2], literary ? FormKind::Literary : FormKind::Regional});
    }
    return lexicon;
}

// Compares the text alone; the same spelling counts as present whatever its reading or kind.
bool contains(const std::vector<Form>& forms, const QString& text) {
    return std::any_of(forms.begin(), forms.end(), [&](const Form& f) { return f.text == text; });
}

FormKind kindOf(Slip slip) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // Slip that has no kind here.
    switch (slip) {
    case Slip::OtherHarmony:
        return FormKind::OtherHarmony;
    case Slip::Unrounded:
        return FormKind::Unrounded;
    case Slip::NoLengthening:
        return FormKind::NoLengthening;
    case Slip::NoStemChange:
        return FormKind::NoStemChange;
    case Slip::NoAssimilation:
        return FormKind::NoAssimilation;
    case Slip::OtherLinkingVowel:
        return FormKind::OtherLinkingVowel;
    case Slip::NoLinkingVowel:
        return FormKind::NoLinkingVowel;
    case Slip::ExtraLinkingVowel:
        return FormKind::ExtraLinkingVowel;
    case Slip::None:
        break;
    }
    return FormKind::Real;
}

// A learner's form of `word` unless the language has it: a real form is what it is, never a
// slip. The same text may be slips of several readings; the hint takes the nearest.
void addSlip(Word& word, const QString& text, const Reading& reading, Slip slip) {
    // A text that is a real form of any reading hides the slip, while a text that is itself a
    // mistake hides it only for the same reading. This works only if the real forms are already in
    // word.forms, so readWord adds them before any slips.
    const bool known = std::any_of(word.forms.begin(), word.forms.end(), [&](const Form& f) {
        return f.text == text && (f.kind == FormKind::Real || f.reading == reading);
    });
    if (!known) word.forms.push_back({text, reading, kindOf(slip)});
}

// Every form of a noun built with one rule of the morphology left out or turned round.
void addNounSlips(const Morphology& morphology, const QString& stem, Word& word) {
    // The singular runs through all cases, the plural leaves out the temporal one, which
    // parseEntry refuses in the plural too.
    for (Slip slip : NounSlips)
        for (Number n : {Number::Singular, Number::Plural})
            for (Case c : AllCases)
                if (n == Number::Singular || c != Case::Temporal)
                    addSlip(word, morphology.caseForm(stem, c, n, slip), NounForm{stem, c, n},
                            slip);
}

// The same for a regular verb: the linking vowel left out or put in, the harmony turned.
void addVerbSlips(const Morphology& morphology, const QString& verb, Word& word) {
    for (Slip slip : VerbSlips)
        for (Conjugation c : {Conjugation::Indefinite, Conjugation::Definite}) {
            // The definite forms of such a verb are mistakes as a whole and are already listed as
            // NoObjectDefinite, so they get no slips of their own.
            if (word.takesNoObject && c == Conjugation::Definite) continue;
            for (Person p : AllPersons) {
                const std::optional<QString> real = morphology.verbForm(verb, p, c);
                const std::optional<QString> slipped = morphology.verbForm(verb, p, c, slip);
                // Leaving out a rule that does not apply to this verb gives the real form back,
                // and that is no slip. A form the verb lacks is skipped as well.
                if (real && slipped && *slipped != *real)
                    addSlip(word, *slipped, VerbForm{verb, p, c}, slip);
            }
        }
}

// The stems that a learner finds in the forms of an irregular verb and builds the other
// persons on by the rule: jöv- (jövnek), vagy- (vagynak), and the 'te' form taken for a stem
// (jössz: jösztök, mész: mésztek), each with the person whose form it comes from.
struct ParadigmStem {
    QString stem;
    Person of;
};
std::vector<ParadigmStem> paradigmStems(const Morphology& morphology, const QString& root) {
    // The row index is the value of Person, so the rows must keep the order of that enum. The
    // third row, for 'ő', is empty because no stem is cut from that form.
    static const std::array<QStringList, AllPersons.size()> Endings{
        QStringList{"ok", "ek", "ök", "om", "em", "öm"},
        QStringList{"sz", "asz", "esz", "ol", "el", "öl"},
        QStringList{},
        QStringList{"unk", "ünk"},
        QStringList{"tok", "tek", "tök", "otok", "etek", "ötök"},
        QStringList{"nak", "nek", "anak", "enek"}};
    static const QString Vowels = QStringLiteral("aáeéiíoóöőuúüű");
    // A stem must contain a vowel and end in a consonant. "mész" without "sz" leaves "mé", which
    // is rejected.
    const auto isStem = [](const QString& stem) {
        return !stem.isEmpty() && !Vowels.contains(stem.back()) &&
               std::any_of(stem.begin(), stem.end(), [](QChar c) { return Vowels.contains(c); });
    };
    std::vector<ParadigmStem> stems;
    for (Person p : AllPersons) {
        const std::optional<QString> form = morphology.verbForm(root, p, Conjugation::Indefinite);
        if (!form) continue;
        // Endings are tried with and without their linking vowel, and isStem sorts out the wrong
        // cut: "alszotok" without "tok" leaves "alszo", which ends in a vowel, while without
        // "otok" it leaves "alsz", which is kept.
        for (const QString& ending : Endings.at(std::size_t(p)))
            if (form->endsWith(ending) && isStem(form->chopped(ending.size())))
                stems.push_back({form->chopped(ending.size()), p});
        // Takes the whole 'te' form as a stem. A long sz is written "ssz" and is shortened first:
        // "jössz" loses three letters and gets "sz" back, which gives "jösz", while "mész" stays
        // as it is.
        if (p == Person::Sg2 && form->endsWith(QStringLiteral("sz")))
            stems.push_back({form->endsWith(QStringLiteral("ssz"))
                                 ? form->chopped(3) + QStringLiteral("sz")
                                 : *form,
                             p});
    }
    return stems;
}

// The forms that learners build for a verb and that a hint can name: the rule's form where
// the verb is irregular, the -k of an -ik verb's 'én' form, -sz after a sibilant, and the
// literary and regional forms of the data.
void addLearnersVerbForms(const Lexicon& lexicon, const QString& verb, Word& word) {
    // The new forms are collected apart and appended at the end. A text enters once, with the kind
    // it is given first, and not at all if the word already has it. The order of the blocks below
    // therefore decides which explanation a text gets: first the literary and regional forms, then
    // the rule-built ones, then -k and -sz.
    std::vector<Form> extra;
    const auto add = [&](const QString& text, Person p, Conjugation c, FormKind kind) {
        if (text.isEmpty() || contains(word.forms, text) || contains(extra, text)) return;
        extra.push_back({text, VerbForm{verb, p, c}, kind});
    };
    const QString lower = lowerFirst(verb);
    // A prefixed verb takes over the variants of its root: "megjön" ends in "jön", so the prefix
    // "meg" is put before the variant and the capital of the verb is restored.
    for (const Variant& v : lexicon.variants)
        if (lower.endsWith(v.root))
            add(withCapitalOf(verb, lower.chopped(v.root.size()) + v.form), v.person,
                Conjugation::Indefinite, v.kind);
    // If several listed roots fit the end of the verb, the last one in the file stands.
    for (const QString& root : lexicon.irregular)
        if (lower.endsWith(root)) word.irregularRoot = root;
    if (!word.irregularRoot.isEmpty()) {
        for (Person p : AllPersons) {
            const Conjugation c = Conjugation::Indefinite;
            const std::optional<QString> real = lexicon.morphology.verbForm(verb, p, c);
            const std::optional<QString> rule = lexicon.rulesOnly.verbForm(verb, p, c);
            // Where rule and real form agree there is no mistake to name, so only differing
            // persons are added.
            if (real && rule && *rule != *real) add(*rule, p, c, FormKind::RuleBuilt);
        }
        // What stands before the root: "meg" for "megjön", nothing for "jön" itself. The stems
        // below are found on the bare root and need it put back in front.
        const QString prefix = lower.chopped(word.irregularRoot.size());
        // Built by the rule, its harmony right or wrong (jösztök, jösztek): the verb is
        // irregular either way, and that is what the hint names. The person's own form with
        // the harmony wrong (jöttek) is a harmony mistake, which the spelling hint names.
        const std::vector<ParadigmStem> stems =
            paradigmStems(lexicon.morphology, word.irregularRoot);
        const auto ownStem = [&stems](const QString& stem, Person p) {
            return std::any_of(stems.begin(), stems.end(),
                               [&](const ParadigmStem& s) { return s.stem == stem && s.of == p; });
        };
        for (const ParadigmStem& stem : stems)
            for (Slip slip : {Slip::None, Slip::OtherHarmony, Slip::Unrounded})
                for (Person p : AllPersons) {
                    // The 'ő' form is the verb itself, which the learner knows.
                    if (p == Person::Sg3 || (slip != Slip::None && ownStem(stem.stem, p))) continue;
                    // The stem is treated as if it were a regular verb of its own, so from "jösz"
                    // the 'ti' form comes out as "jösztök".
                    const std::optional<QString> rule =
                        lexicon.rulesOnly.verbForm(stem.stem, p, Conjugation::Indefinite, slip);
                    if (rule)
                        add(withCapitalOf(verb, prefix + *rule), p, Conjugation::Indefinite,
                            FormKind::RuleBuilt);
                }
    }
    // The length test keeps a bare "ik" from counting as an -ik verb with an empty stem.
    const bool ik = lower.endsWith(QStringLiteral("ik")) && lower.size() > 2;
    const QString stem = ik ? verb.chopped(2) : verb;
    // Needs an 'én' form in -m to start from: "dolgozom" loses its last letter and becomes
    // "dolgozok". An -ik verb whose form has no -m gets nothing here.
    if (const std::optional<QString> first =
            lexicon.morphology.verbForm(verb, Person::Sg1, Conjugation::Indefinite);
        ik && first && first->endsWith(u'm'))
        add(first->chopped(1) + u'k', Person::Sg1, Conjugation::Indefinite, FormKind::IkWithK);
    // The letters s and z at the end of the stem also cover sz and zs. The real form must end in
    // -ol, -el or -öl, which shows that the verb avoids -sz and that a learner may put it there.
    if (const std::optional<QString> second =
            lexicon.morphology.verbForm(verb, Person::Sg2, Conjugation::Indefinite);
        second && (stem.endsWith(u's') || stem.endsWith(u'z')) &&
        (second->endsWith(QStringLiteral("ol")) || second->endsWith(QStringLiteral("el")) ||
         second->endsWith(QStringLiteral("öl")))) {
        // The harmony of the real ending chooses the linking vowel: "olvasol" gives "olvassz" and
        // "olvasasz", while "nézel" gives "nézsz" and "nézesz".
        const QChar linking = second->endsWith(QStringLiteral("ol")) ? u'a' : u'e';
        for (const QString& ending : {QStringLiteral("sz"), linking + QStringLiteral("sz")})
            add(stem + ending, Person::Sg2, Conjugation::Indefinite, FormKind::SibilantSz);
    }
    word.forms.insert(word.forms.end(), extra.begin(), extra.end());
}

// One word of the grammar column: "=" or an entry.
Word readWord(const Lexicon& lexicon, const QString& token, const QString& file, int line) {
    const Morphology& morphology = lexicon.morphology;
    Word word;
    // The word goes back without a reading and without text; readAnalysis puts in the text from
    // the answer.
    if (token == Kept) return word;
    const auto bad = [&](const QString& why) {
        Content::refuse(file, line, QStringLiteral("\"%1\": %2").arg(token, why));
    };
    QString why;
    const std::optional<Reading> reading = parseEntry(token, &why);
    if (!reading) bad(why);
    // Only a verb can fail here, since a verb may lack a form, while formOf gives a text for every
    // noun reading.
    const std::optional<QString> text = formOf(morphology, *reading);
    if (!text) bad(QStringLiteral("the verb has no such form"));
    word.reading = *reading;
    word.text = *text;
    if (const auto* noun = std::get_if<NounForm>(&*reading)) {
        // The real forms go in before addNounSlips, which compares against them.
        for (Number n : {Number::Singular, Number::Plural})
            for (Case other : AllCases)
                if (n == Number::Singular || other != Case::Temporal)
                    word.forms.push_back({morphology.caseForm(noun->stem, other, n),
                                          NounForm{noun->stem, other, n}});
        // A noun that the senses file does not place counts as Plain, so a missing row is no
        // error.
        word.sense = lexicon.nouns.value(noun->stem, NounSense::Plain);
        word.vowels = morphology.nounVowels(noun->stem);
        word.lowVowel = morphology.takesLowVowel(noun->stem);
        addNounSlips(morphology, noun->stem, word);
        return word;
    }
    const VerbForm& form = std::get<VerbForm>(*reading);
    const QString& verb = form.verb;
    word.takesNoObject = lexicon.noObject.contains(lowerFirst(verb));
    // Refused in the data already, so an accepted answer cannot hold a definite form of a verb
    // that takes no object.
    if (word.takesNoObject && form.conjugation == Conjugation::Definite)
        bad(QStringLiteral("the verb takes no object"));
    // The definite forms of a verb without an object are listed too, but under a kind of their
    // own, so that such an attempt can be recognised and not taken for a real form.
    for (Conjugation c : {Conjugation::Indefinite, Conjugation::Definite})
        for (Person p : AllPersons)
            if (const std::optional<QString> other = morphology.verbForm(verb, p, c))
                word.forms.push_back({*other, VerbForm{verb, p, c},
                                      word.takesNoObject && c == Conjugation::Definite
                                          ? FormKind::NoObjectDefinite
                                          : FormKind::Real});
    // Comes after the real forms, which it must not repeat, and before the slips: addSlip then
    // leaves out a text that is already explained here for the same reading.
    addLearnersVerbForms(lexicon, verb, word);
    word.vowels = morphology.verbVowels(verb);
    word.linking = morphology.linkingVowel(verb);
    addVerbSlips(morphology, verb, word);
    return word;
}

// The words of `answer` with the grammar of `grammar`; refused unless the grammar builds
// the answer exactly.
Analysis readAnalysis(const Lexicon& lexicon, const QString& answer, const QString& grammar,
                      const QString& file, int line) {
    // The gap of -1 and the empty person stand for a file without gaps; loadAnnotations sets both
    // afterwards for the whole-text files.
    Analysis analysis{answer, {}, -1, QString(), file, line};
    // The split keeps empty pieces, so a doubled blank counts as a word of its own and must not
    // slip into only one of the two columns.
    const QStringList words = answer.split(u' ');
    const QStringList tokens = grammar.split(u' ');
    if (words.size() != tokens.size())
        Content::refuse(file, line,
                        QStringLiteral("the answer has %1 words, the grammar %2")
                            .arg(words.size())
                            .arg(tokens.size()));
    QStringList built;
    for (qsizetype w = 0; w < words.size(); ++w) {
        Word word = readWord(lexicon, tokens[w], file, line);
        // A kept word is copied from the answer, so the comparison below can fail only through
        // words built from grammar.
        if (!word.reading) word.text = words[w];
        built << word.text;
        analysis.words.push_back(std::move(word));
    }
    // Catches a wrong stem, case or person in the data as well as a gap in the rules. For "a
    // házban" the tokens must be "=" and an entry that builds "házban".
    if (built.join(u' ') != answer)
        Content::refuse(
            file, line,
            QStringLiteral("the grammar builds \"%1\", not \"%2\"").arg(built.join(u' '), answer));
    return analysis;
}

// The forms that are good Hungarian in their sentence too, beside the answer the text uses:
// each row names an answer of an exercise and, in the shape of its grammar, the other form.
template <typename Files>
void readAlsoGood(const Lexicon& lexicon, const QString& root, Files& files) {
    const Content::Table table =
        Content::loadTable(root, AlsoGoodFile, {"exercise", "answer", "also"});
    int line = 1;
    for (const QStringList& row : table.rows) {
        ++line;
        const std::optional<ExerciseId> exercise = exerciseOfCode(row[0]);
        if (!exercise) Content::refuse(AlsoGoodFile, line, QStringLiteral("no such exercise"));
        const QStringList tokens = row[2].split(u' ');
        bool found = false;
        // The same answer may stand in several rows, and each of them gets the alternative; hence
        // the search does not stop at the first match. Exercise 5 finds the rows of exercise 4
        // through fileSlot.
        for (Analysis& analysis : files.at(std::size_t(fileSlot(*exercise))).rows) {
            if (analysis.answer != row[1]) continue;
            if (qsizetype(analysis.words.size()) != tokens.size())
                Content::refuse(
                    AlsoGoodFile, line,
                    QStringLiteral("the answer has %1 words").arg(analysis.words.size()));
            found = true;
            for (std::size_t w = 0; w < analysis.words.size(); ++w) {
                // The other form goes through the same checks as an answer's grammar, but only its
                // reading is kept.
                const Word other = readWord(lexicon, tokens.at(qsizetype(w)), AlsoGoodFile, line);
                // Neither "=" nor the reading of the answer itself is an alternative, so only the
                // words that really differ need an entry in the row.
                if (other.reading && other.reading != analysis.words[w].reading)
                    analysis.words[w].alsoGood.push_back(*other.reading);
            }
        }
        if (!found)
            Content::refuse(
                AlsoGoodFile, line,
                QStringLiteral("\"%1\" is no answer of exercise %2").arg(row[1], row[0]));
    }
}

} // namespace

// A plus sign decides for a noun, and anything else is read as a verb with two colons. On failure
// the reason goes to why, which may be null; on success why is left untouched.
std::optional<Reading> parseEntry(const QString& entry, QString* why) {
    const auto refused = [why](const char* text) -> std::optional<Reading> {
        if (why) *why = QString::fromUtf8(text);
        return std::nullopt;
    };
    // A stem or verb is a word: letters, a vowel among them.
    const auto isWord = [](const QString& word) {
        static const QString Vowels = QStringLiteral("aáeéiíoóöőuúüű");
        return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }) &&
               std::any_of(word.begin(), word.end(),
                           [](QChar c) { return Vowels.contains(c.toLower()); });
    };
    if (entry.isEmpty() || entry.contains(u' ') || entry.contains(u'\t'))
        return refused("an entry is one word");
    if (entry.contains(u'+')) {
        // stem+case, stem+pl+case, or stem+pl for the plural without a suffix.
        QStringList parts = entry.split(u'+');
        Number number = Number::Singular;
        // The plural mark is taken out so that both shapes end as stem and case: stem, "pl" and a
        // case code leave two parts. A stem with "pl" alone leaves one, and the code of the bare
        // case is added to it.
        if (parts.size() >= 2 && parts[1] == PluralCode) {
            number = Number::Plural;
            parts.removeAt(1);
            if (parts.size() == 1) parts << caseCode(Case::Bare);
        }
        // Any other number of parts gives no case, so an entry with a part too many or too few is
        // refused below.
        const std::optional<Case> c = parts.size() == 2 ? caseFromCode(parts[1]) : std::nullopt;
        if (!c || parts[0].isEmpty())
            return refused("not stem+case or stem+pl+case with a known case");
        if (!isWord(parts[0])) return refused("the stem is not a word");
        if (number == Number::Plural && *c == Case::Temporal)
            return refused("-kor takes no plural");
        return NounForm{parts[0], *c, number};
    }
    const QStringList parts = entry.split(u':');
    // The persons and conjugations are looked up only when there are exactly three parts, which
    // keeps the indexes below within the list.
    const std::optional<Person> person =
        parts.size() == 3 ? personFromCode(parts[1]) : std::nullopt;
    const std::optional<Conjugation> conjugation =
        parts.size() == 3 ? conjugationFromCode(parts[2]) : std::nullopt;
    if (!person || !conjugation || parts[0].isEmpty())
        return refused("not stem+case, stem+pl+case or verb:person:conjugation");
    if (!isWord(parts[0])) return refused("the verb is not a word");
    return VerbForm{parts[0], *person, *conjugation};
}

// Empty only for a verb that lacks the form; the noun branch has a result for each case and
// number.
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
    // A file with persons is looked up by gap, because the same word may stand in several of its
    // gaps, so a search by answer finds nothing there.
    if (!file.persons.isEmpty()) return nullptr;
    const auto row = file.byAnswer.find(answer);
    // For an answer that occurs more than once this is its first row. The pointer leads into these
    // annotations and is valid only as long as they are.
    return row == file.byAnswer.end() ? nullptr : &file.rows.at(*row);
}

const Analysis* Annotations::findGap(ExerciseId exercise, int gap, int person) const {
    const File& file = fileOf(exercise);
    const qsizetype persons = file.persons.size();
    // A file without persons is one that is looked up by answer, and the test also keeps out
    // indexes outside the list of persons.
    if (persons == 0 || gap < 0 || person < 0 || person >= persons) return nullptr;
    // The rows lie gap after gap with all persons in each: with 6 persons, gap 2 and person 1 give
    // row 2 * 6 + 1 = 13. A gap past the end fails the size test below.
    const std::size_t row = std::size_t(gap * persons + person);
    return row < file.rows.size() ? &file.rows[row] : nullptr;
}

std::optional<QString> Annotations::inflect(const QString& entry, QString* why) const {
    const std::optional<Reading> reading = parseEntry(entry, why);
    if (!reading) return std::nullopt;
    const auto* verb = std::get_if<VerbForm>(&*reading);
    // The same rule as in readWord, but reported through why, since here the entry comes from a
    // caller and no file line can be named.
    if (verb && verb->conjugation == Conjugation::Definite &&
        noObject.contains(lowerFirst(verb->verb))) {
        if (why) *why = QStringLiteral("the verb takes no object");
        return std::nullopt;
    }
    std::optional<QString> form = formOf(morphology, *reading);
    if (!form && why) *why = QStringLiteral("the verb has no such form");
    return form;
}

Annotations loadAnnotations(const QString& root) {
    const Lexicon lexicon = loadLexicon(root);
    Annotations annotations;
    // Copied because the lexicon ends with this function, while inflect needs the morphology and
    // the verbs without an object later on.
    annotations.morphology = lexicon.morphology;
    annotations.noObject = lexicon.noObject;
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
                Analysis analysis = readAnalysis(lexicon, row[0], row[1], path, line);
                // A repeated answer is accepted only if its readings agree word for word with the
                // first, since a lookup by answer can return just one of them. The sizes are
                // compared first, because std::equal is given no end for the second list.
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
                    // The size before the push below is the index that this row is about to get.
                    // Later rows with the same answer are stored as well, but the index keeps
                    // pointing to the first.
                    file.byAnswer.insert(row[0], file.rows.size());
                }
                file.rows.push_back(std::move(analysis));
                continue;
            }
            // Gap after gap from 0, each with the persons of the first gap in their order.
            const int index = int(file.rows.size());
            const int gap = Content::cellNumber(row[0], 0, 999, path, line);
            // The rows of gap 0 define the persons and their order for the whole file; a new name
            // in a later gap is not added and fails the test below.
            if (gap == 0 && !file.persons.contains(row[1])) file.persons << row[1];
            const qsizetype persons = file.persons.size();
            if (persons == 0) Content::refuse(path, line, QStringLiteral("the first gap is 0"));
            // With 6 persons the row at index 13 must be gap 2 and the person at index 1. Within
            // gap 0 each new person makes the list one longer than the index, so the expected gap
            // stays 0; a person repeated there leaves the list short and is refused.
            if (gap != index / persons || file.persons.at(index % persons) != row[1])
                Content::refuse(path, line,
                                QStringLiteral("expected gap %1, person %2")
                                    .arg(index / persons)
                                    .arg(file.persons.at(index % persons)));
            Analysis analysis = readAnalysis(lexicon, row[2], row[3], path, line);
            analysis.gap = gap;
            analysis.person = row[1];
            file.rows.push_back(std::move(analysis));
        }
        // The loop checks each row against its place but cannot see that the file stops early. A
        // row count that is no multiple of the persons means an unfinished last gap, and findGap
        // relies on full gaps.
        if (entry.wholeText &&
            (file.persons.isEmpty() || file.rows.size() % std::size_t(file.persons.size()) != 0))
            Content::refuse(path, line, QStringLiteral("the last gap lacks a person"));
    }
    // Comes last, because the alternatives are attached to rows that must already have been read
    // from all the files.
    readAlsoGood(lexicon, root, annotations.files);
    return annotations;
}

} // namespace Grammar
