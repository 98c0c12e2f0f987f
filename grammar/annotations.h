// SPDX-License-Identifier: GPL-3.0-or-later
// What every answer of the lesson is, as its data files say: per word, a noun's stem and
// case or a verb's dictionary form, person and conjugation, with every other form of the
// same word; read once and looked up by exercise and answer, or by gap and person.
#pragma once

#include "content/content_loader.h"
#include "core/exercise_id.h"
#include "grammar/morphology.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace Grammar {

struct NounForm {
    QString stem; // the singular's dictionary form
    Case nounCase;
    Number number = Number::Singular;
    bool operator==(const NounForm&) const = default;
};

struct VerbForm {
    QString verb; // the dictionary form
    Person person;
    Conjugation conjugation;
    bool operator==(const VerbForm&) const = default;
};

using Reading = std::variant<NounForm, VerbForm>;

// What a form of a word is besides its reading: a form of the language, or one that
// learners build and a hint can name.
enum class FormKind {
    Real,
    NoObjectDefinite, // a definite form, built by the rule, of a verb that takes no object
    IkWithK,          // the 'én' form of an -ik verb with -k (colloquial)
    RuleBuilt,        // a form of an irregular verb built by the regular rule
    SibilantSz,       // the 'te' form with -sz after -s, -sz, -z
    Literary,         // a literary form of the same person
    Regional,         // a regional form of the same person
    // Forms built with one rule of the morphology left out or turned round (Slip).
    OtherHarmony,      // Budapestban, dolgozem
    Unrounded,         // tükörhez, átöltözem
    NoLengthening,     // almaban
    NoStemChange,      // hídak
    NoAssimilation,    // asztalval
    OtherLinkingVowel, // házot, ablakat
    NoLinkingVowel,    // segítsz
    ExtraLinkingVowel, // kilépesz
};

// One form of a word with what it is.
struct Form {
    QString text;
    Reading reading;
    FormKind kind = FormKind::Real;
};

// What the hints need to know of a noun's meaning: which series of place suffixes a place
// takes (Budapesten but Debrecenben), the clock times, after which -ra/-re answers
// 'when?', and the ways in, through which -on/-en/-ön leads (a kapun belép: through the
// gate, not on it).
enum class NounSense { Plain, PlaceOn, PlaceIn, Time, Way };

// A word of an answer. A word without a reading is kept as it is (an article, a name
// before the inflected word, a word that is the same for every person).
struct Word {
    QString text;
    std::optional<Reading> reading;
    std::vector<Form> forms; // every form of the same word, this one among them
    NounSense sense = NounSense::Plain;
    bool takesNoObject = false;    // a verb without definite forms
    QString irregularRoot;         // megy for átmegy: the irregular verb it is made from
    std::vector<Reading> alsoGood; // other forms that are good Hungarian in this sentence
    // What the rules say of a regular word, for the hints that name a rule.
    std::optional<VowelClass> vowels;
    LinkingVowel linking = LinkingVowel::None;
    bool lowVowel = false; // a noun of házat, házak
};

struct Analysis {
    QString answer;
    std::vector<Word> words; // the answer's words, in order
    int gap = -1;            // in the whole-text exercises, the gap and its person's name
    QString person;
    QString file; // where the row is, for messages
    int line = 0;
};

// One entry of the grammar notation read: "ház+ban" (a noun's stem and case), "híd+pl+nál"
// (the same in the plural), "híd+pl" (the plural without a suffix), "olvas:1sg:def" (a
// verb's dictionary form, person and conjugation). None for a malformed entry, with why in
// `why`.
std::optional<Reading> parseEntry(const QString& entry, QString* why = nullptr);
// The form that `reading` names; none where the verb has no such form (megy:1sg:def).
std::optional<QString> formOf(const Morphology& morphology, const Reading& reading);

class Annotations {
  public:
    // The analysis of `answer` in exercise 1a, 1b, 1c, 2, 4 or 5; nullptr if it has none.
    const Analysis* find(Common::ExerciseId exercise, const QString& answer) const;
    // The analysis of `gap` for the person of index `person` (in the order of the text's
    // person selector) in exercise 3 or 6; nullptr if it has none.
    const Analysis* findGap(Common::ExerciseId exercise, int gap, int person) const;
    // Every row of the exercise's file, in the file's order (4 and 5 share one file).
    const std::vector<Analysis>& rows(Common::ExerciseId exercise) const;
    // The form of one entry of the notation as the grammar files build it (a verb that
    // takes no object has no definite forms); none for a bad entry, with why in `why`.
    std::optional<QString> inflect(const QString& entry, QString* why = nullptr) const;

  private:
    friend Annotations loadAnnotations(const QString& root);
    struct File {
        std::vector<Analysis> rows;
        QHash<QString, std::size_t> byAnswer;
        QStringList persons; // whole-text files: the persons in their order
    };
    std::array<File, Common::AllExercises.size()> files;
    Morphology morphology;
    QSet<QString> noObject; // the verbs without definite forms besides the irregular ones
    const File& fileOf(Common::ExerciseId exercise) const;
};

// Reads the grammar of every answer under `root`, with the morphology's exceptions, and
// checks that each row's grammar builds its answer exactly (throws Content::ContentError
// naming the file and the line).
Annotations loadAnnotations(const QString& root = Content::BundledRoot);

} // namespace Grammar
