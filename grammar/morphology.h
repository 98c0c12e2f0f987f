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
QString conjugationCode(Conjugation c);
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

// The six forms of an irregular verb in one conjugation, 1sg to 3pl.
using VerbTable = std::array<QString, AllPersons.size()>;

class Morphology {
  public:
    // Every noun and verb by the rules alone, until exceptions are added.
    Morphology() = default;

    void addNounException(const QString& stem, const NounException& exception);
    void addVerbException(const QString& verb, const VerbException& exception);
    void addIrregularVerb(const QString& verb, Conjugation conjugation, const VerbTable& forms);

    // `stem` in `number` with the suffix of `c` (the stem is one word; a capital stays).
    QString caseForm(const QString& stem, Case c, Number number = Number::Singular) const;
    // The plural of `stem` without a case suffix: ház, házak; alma, almák; tó, tavak.
    QString plural(const QString& stem) const;

    // The present-tense form of `verb` (its dictionary form, 3sg indefinite, a verbal
    // prefix included); none for a conjugation that an irregular verb lacks (megy has no
    // definite forms).
    std::optional<QString> verbForm(const QString& verb, Person person,
                                    Conjugation conjugation) const;

  private:
    QHash<QString, NounException> nouns;
    QHash<QString, VerbException> verbs;
    QHash<QString, std::array<std::optional<VerbTable>, 2>> irregular;
};

// Reads the exceptions of grammar/noun_stems.tsv, grammar/verb_stems.tsv and
// grammar/irregular_verbs.tsv under
// `root` (throws Content::ContentError naming the file and the line).
Morphology loadMorphology(const QString& root);

} // namespace Grammar
