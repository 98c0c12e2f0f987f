// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the kinds of mistake: what a hint classifies, the code the progress file
// keeps, and the name the results and the progress view show.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace Common {

enum class MistakeKind {
    // spelling
    Accents,       // only the accents differ
    Capitals,      // only capital letters differ
    Blanks,        // only blanks differ
    VowelHarmony,  // the suffix's vowel does not follow the word's
    MissingLetter, // one letter missing
    ExtraLetter,   // one letter too many
    SwappedLetters,
    WrongLetter, // one letter replaced by another
    FarOff,
    // nouns
    WrongCase,       // another case of the same noun
    WrongSeries,     // the right direction in the place series the word does not take
    WrongNounNumber, // singular for plural or the other way round
    MissingArticle,  // the phrase without its article
    StemChange,      // the dictionary stem where the noun's stem changes (hídak)
    Assimilation,    // -val/-vel after a consonant left as it stands (asztalval)
    // verbs
    WrongPerson,
    WrongNumber, // the verb's singular for its plural or the other way round
    WrongConjugation,
    WrongPersonAndConjugation,
    NoObject,       // a definite form of a verb that takes no object
    IkFirstPerson,  // the 'én' form of an -ik verb with -k
    IrregularVerb,  // a form built by the rule where the verb is irregular
    SibilantSecond, // the 'te' form with -sz after -s, -sz, -z
    OtherRegister,  // a literary or regional form of the right person
    LinkingVowel,   // a linking vowel left out, put in or of the other kind (segítsz, házot)
    AlsoGood,       // good Hungarian in the sentence too; the text uses another form
};

// Which classifier gives a kind of hint.
enum class HintSource { Spelling, Grammar };

struct MistakeKindInfo {
    MistakeKind kind;
    const char* code; // as the progress file keeps it: never change a code once written
    const char* name; // the learner's name for it
    HintSource source;
};

inline constexpr std::array<MistakeKindInfo, 26> MistakeKinds{{
    {MistakeKind::Accents, "Accents", "accents", HintSource::Spelling},
    {MistakeKind::Capitals, "Capitals", "capital letters", HintSource::Spelling},
    {MistakeKind::Blanks, "Blanks", "blanks between words", HintSource::Spelling},
    {MistakeKind::VowelHarmony, "VowelHarmony", "the suffix's vowel (vowel harmony)",
     HintSource::Spelling},
    {MistakeKind::MissingLetter, "MissingLetter", "a missing letter", HintSource::Spelling},
    {MistakeKind::ExtraLetter, "ExtraLetter", "a letter too many", HintSource::Spelling},
    {MistakeKind::SwappedLetters, "SwappedLetters", "two letters swapped", HintSource::Spelling},
    {MistakeKind::WrongLetter, "WrongLetter", "a wrong letter", HintSource::Spelling},
    {MistakeKind::FarOff, "FarOff", "far from the answer", HintSource::Spelling},
    {MistakeKind::WrongCase, "WrongCase", "the wrong case", HintSource::Grammar},
    {MistakeKind::WrongSeries, "WrongSeries", "the other series of place suffixes",
     HintSource::Grammar},
    {MistakeKind::WrongNounNumber, "WrongNounNumber", "singular or plural of a noun",
     HintSource::Grammar},
    {MistakeKind::MissingArticle, "MissingArticle", "a missing article", HintSource::Grammar},
    {MistakeKind::StemChange, "StemChange", "a noun's stem that changes before a suffix",
     HintSource::Grammar},
    {MistakeKind::Assimilation, "Assimilation", "-val/-vel after a consonant", HintSource::Grammar},
    {MistakeKind::WrongPerson, "WrongPerson", "the wrong person", HintSource::Grammar},
    {MistakeKind::WrongNumber, "WrongNumber", "singular or plural", HintSource::Grammar},
    {MistakeKind::WrongConjugation, "WrongConjugation", "the wrong conjugation",
     HintSource::Grammar},
    {MistakeKind::WrongPersonAndConjugation, "WrongPersonAndConjugation",
     "the wrong person and conjugation", HintSource::Grammar},
    {MistakeKind::NoObject, "NoObject", "a definite form of a verb without an object",
     HintSource::Grammar},
    {MistakeKind::IkFirstPerson, "IkFirstPerson", "the 'én' form of an -ik verb",
     HintSource::Grammar},
    {MistakeKind::IrregularVerb, "IrregularVerb", "an irregular verb built by the rule",
     HintSource::Grammar},
    {MistakeKind::SibilantSecond, "SibilantSecond", "the 'te' form after -s, -sz, -z",
     HintSource::Grammar},
    {MistakeKind::OtherRegister, "OtherRegister", "a literary or regional form",
     HintSource::Grammar},
    {MistakeKind::LinkingVowel, "LinkingVowel", "a linking vowel", HintSource::Grammar},
    {MistakeKind::AlsoGood, "AlsoGood", "good Hungarian, but not the text's form",
     HintSource::Grammar},
}};

inline const MistakeKindInfo& mistakeKindInfo(MistakeKind kind) {
    for (const MistakeKindInfo& info : MistakeKinds)
        if (info.kind == kind) return info;
    return MistakeKinds.back(); // unreachable: every kind has its row, as a test checks
}

// "Accents", "WrongCase", ...
inline QString mistakeCode(MistakeKind kind) {
    return QString::fromLatin1(mistakeKindInfo(kind).code);
}

inline std::optional<MistakeKind> mistakeKindFromCode(const QString& code) {
    for (const MistakeKindInfo& info : MistakeKinds)
        if (code == QLatin1String(info.code)) return info.kind;
    return std::nullopt;
}

// The learner's name for the kind a code names ("Accents": "accents"); a code that no
// kind has (a later version's, say) is shown as it is.
inline QString mistakeKindName(const QString& code) {
    const std::optional<MistakeKind> kind = mistakeKindFromCode(code);
    return kind ? QString::fromLatin1(mistakeKindInfo(*kind).name) : code;
}

} // namespace Common
