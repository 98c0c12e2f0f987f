// SPDX-License-Identifier: GPL-3.0-or-later
// A small Hungarian morphology: the case forms of a noun and the present tense of a verb in
// both conjugations, by the rules of vowel harmony, with the exceptions that the lesson's
// data files give (nouns and verbs the rules get wrong, irregular verbs). The tense is the
// present indicative.
#pragma once

#include <QHash>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace Grammar {

// The cases of the lesson, named after their suffix as the lesson writes it.
enum class Case {
    Bare,        // the word without a suffix
    Adessive,    // -nál/-nél
    Allative,    // -hoz/-hez/-höz
    Ablative,    // -tól/-től
    Dative,      // -nak/-nek
    Inessive,    // -ban/-ben
    Illative,    // -ba/-be
    Elative,     // -ból/-ből
    Superessive, // -on/-en/-ön/-n
    Sublative,   // -ra/-re
    Delative,    // -ról/-ről
    Accusative,  // -t (the object)
    Temporal,    // -kor
    Instrumental // -val/-vel
};
inline constexpr std::array AllCases{
    Case::Bare,     Case::Adessive,   Case::Allative, Case::Ablative,    Case::Dative,
    Case::Inessive, Case::Illative,   Case::Elative,  Case::Superessive, Case::Sublative,
    Case::Delative, Case::Accusative, Case::Temporal, Case::Instrumental};

// Person and number of the subject.
enum class Person { Sg1, Sg2, Sg3, Pl1, Pl2, Pl3 };
inline constexpr std::array AllPersons{Person::Sg1, Person::Sg2, Person::Sg3,
                                       Person::Pl1, Person::Pl2, Person::Pl3};
inline int personNumber(Person p) {
    return int(p) % 3 + 1;
} // 1, 2 or 3
inline bool isPlural(Person p) {
    return int(p) >= 3;
}

enum class Conjugation { Indefinite, Definite };

// The number of a noun: the plural takes -k before its case suffix (hidak, hidaknál).
enum class Number { Singular, Plural };

// The codes of the data files: "nál", "t", "bare"...; "1sg".."3pl"; "indef", "def".
QString caseCode(Case c);
std::optional<Case> caseFromCode(const QString& code);
QString personCode(Person p);
std::optional<Person> personFromCode(const QString& code);
std::optional<Conjugation> conjugationFromCode(const QString& code);

// What the rules cannot derive about a noun stem.
struct NounException {
    enum class Harmony { FromVowels, Back, Front } harmony = Harmony::FromVowels;
    bool lowVowel = false; // the object's -t and the plural take -a-/-e- (házat, házak)
    // The stem before a linking vowel, where it changes (tó: tavak, majom: majmot).
    QString linkingStem;
    QString plural;            // the plural written out, where no rule builds it
    QMap<Case, QString> forms; // singular forms written out (szó: szót)
};

// What the rules cannot derive about a regular verb (its dictionary form, without a prefix).
struct VerbException {
    // i/í alone decide nothing: most such verbs are front (visz: viszek), some back (ír).
    NounException::Harmony harmony = NounException::Harmony::FromVowels;
    bool linkingVowel = false; // -asz, -otok, -anak where the stem's end does not say so (hall)
    QString vowelStem;         // the stem before a vowel (sző: szöv-, szövök)
};

// The vowels of the suffixes a word takes (ház: házban; kert: kertben; tükör: tükörhöz).
enum class VowelClass { Back, Front, FrontRounded };

// Why a regular verb takes a linking vowel before -sz, -tok/-tek/-tök and -nak/-nek.
enum class LinkingVowel {
    None,
    AfterIt,            // a stem in -ít (segítesz)
    AfterTwoConsonants, // játszanak, ajánlasz
    OfTheWord,          // the data says so (hall: hallasz)
};

// One rule of the forms that learners get wrong. The form built with that rule left out or
// turned round is the learner's form, and a hint can name the rule: Budapestban for
// Budapesten (and -ban), almaban, hídak, asztalval, segítsz, kilépesz.
enum class Slip {
    None,
    OtherHarmony,      // the suffix of the other vowel class: back for front, front for back
    Unrounded,         // the unrounded front suffix after a rounded last vowel (tükörhez)
    NoLengthening,     // a final a or e left short before a suffix (almaban)
    NoStemChange,      // the dictionary stem where the stem changes (hídak, tóak, majomot)
    NoAssimilation,    // -val/-vel after a consonant as it stands (asztalval)
    OtherLinkingVowel, // a noun's -a-/-e- before -t and -k turned round (házot, ablakat)
    NoLinkingVowel,    // a verb's ending without the linking vowel the stem takes (segítsz)
    ExtraLinkingVowel, // a linking vowel where the stem takes none (kilépesz)
};
inline constexpr std::array NounSlips{Slip::NoLengthening,  Slip::NoStemChange,
                                      Slip::NoAssimilation, Slip::OtherLinkingVowel,
                                      Slip::OtherHarmony,   Slip::Unrounded};
inline constexpr std::array VerbSlips{Slip::NoLinkingVowel, Slip::ExtraLinkingVowel,
                                      Slip::OtherHarmony, Slip::Unrounded};

// The six forms of an irregular verb in one conjugation, 1sg to 3pl.
using VerbTable = std::array<QString, AllPersons.size()>;

class Morphology {
  public:
    // Every noun and verb by the rules alone, until exceptions are added.
    Morphology() = default;

    void addNounException(const QString& stem, const NounException& exception);
    void addVerbException(const QString& verb, const VerbException& exception);
    void addIrregularVerb(const QString& verb, Conjugation conjugation, const VerbTable& forms);

    // `stem` in `number` with the suffix of `c` (the stem is one word; a capital stays),
    // built with `slip` where a learner's form is asked for.
    QString caseForm(const QString& stem, Case c, Number number = Number::Singular,
                     Slip slip = Slip::None) const;
    // The plural of `stem` without a case suffix: ház, házak; alma, almák; tó, tavak.
    QString plural(const QString& stem, Slip slip = Slip::None) const;

    // The present-tense form of `verb` (its dictionary form, 3sg indefinite, a verbal
    // prefix included); none for a conjugation that an irregular verb lacks (megy has no
    // definite forms). A slip changes only a regular verb's forms.
    std::optional<QString> verbForm(const QString& verb, Person person, Conjugation conjugation,
                                    Slip slip = Slip::None) const;

    // The vowels of the suffixes that the noun `stem` takes.
    VowelClass nounVowels(const QString& stem) const;
    // Whether the noun takes -a-/-e- before the object's -t and the plural's -k (házat).
    bool takesLowVowel(const QString& stem) const;
    // The same for a verb; none for an irregular one, whose forms no rule builds.
    std::optional<VowelClass> verbVowels(const QString& verb) const;
    // Why a verb's forms take a linking vowel (None for an irregular verb).
    LinkingVowel linkingVowel(const QString& verb) const;

  private:
    // A verb as its prefix and the root that is conjugated (átmegy: át, megy).
    struct Root {
        QString prefix;
        QString root;
    };
    Root rootOf(const QString& verb) const;

    QHash<QString, NounException> nouns;
    QHash<QString, VerbException> verbs;
    QHash<QString, std::array<std::optional<VerbTable>, 2>> irregular;
};

// Reads the exceptions of grammar/noun_stems.tsv, grammar/verb_stems.tsv and
// grammar/irregular_verbs.tsv under
// `root` (throws Content::ContentError naming the file and the line).
Morphology loadMorphology(const QString& root);

} // namespace Grammar
