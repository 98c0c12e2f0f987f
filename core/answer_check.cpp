// SPDX-License-Identifier: GPL-3.0-or-later
// Normalisation and the mistake classifier.
#include "core/answer_check.h"

#include <QStringList>

#include <optional>

#include <algorithm>
#include <vector>

namespace Common {

namespace {

// Compares a typed answer with the expected one and gives the most telling kind of mistake with a
// hint. classifyMistake normalises both texts, then tries vowel harmony, accents, capitals, blanks
// and a single edit; the first that fits wins, so the narrow tests must stay ahead of the general
// ones. The helpers keep no state and work on normalised text, where an accented Hungarian letter
// is one QChar, so sizes and positions count letters.
QString withoutAccents(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) plain += c;
    return plain;
}

// Removes plain spaces only; tabs and other white space stay.
QString withoutBlanks(QString text) {
    return text.remove(u' ');
}

// The suffixes whose vowel follows the word's vowels, each with its variants.
const std::vector<QStringList> SuffixVariants{
    {"nál", "nél"},     {"hoz", "hez", "höz"}, {"tól", "től"}, {"nak", "nek"}, {"ban", "ben"},
    {"ból", "ből"},     {"ról", "ről"},        {"ba", "be"},   {"ra", "re"},   {"on", "en", "ön"},
    {"ol", "el", "öl"}, {"ok", "ek", "ök"},    {"unk", "ünk"},
};

enum class SuffixVowel { Back, Front, FrontRounded };

// The first back or rounded vowel decides. A suffix with neither, such as "hez" or "nél", falls
// through to Front. Only lower case is known, which suits the variants in the table.
SuffixVowel vowelOf(const QString& suffix) {
    static const QString Back = QStringLiteral("aáoóuú");
    static const QString Rounded = QStringLiteral("öőüű");
    for (QChar c : suffix) {
        if (Back.contains(c)) return SuffixVowel::Back;
        if (Rounded.contains(c)) return SuffixVowel::FrontRounded;
    }
    return SuffixVowel::Front;
}

bool hasVowel(const QString& text) {
    static const QString Vowels = QStringLiteral("aáeéiíoóöőuúüű");
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return Vowels.contains(c.toLower()); });
}

// The rule of vowel harmony as it applies to the word, never the suffix itself: in the
// exercises of one suffix, naming its variant would give the answer away.
QString harmonyRule(const QString& right, const QString& wrong, bool threeWay) {
    // A suffix of two variants has one front variant, whatever its vowel (-től, -ből).
    const auto classOf = [threeWay](const QString& variant) {
        const SuffixVowel v = vowelOf(variant);
        // For "től" against "tól" this gives Front, so the hint speaks of front vowels and does
        // not claim that the word's last vowel is rounded, which would be untrue of "kéztől".
        return !threeWay && v == SuffixVowel::FrontRounded ? SuffixVowel::Front : v;
    };
    const SuffixVowel r = classOf(right);
    const SuffixVowel w = classOf(wrong);
    if (r == SuffixVowel::Back)
        return QStringLiteral("Vowel harmony: this word takes suffixes with back vowels.");
    if (w == SuffixVowel::Back)
        return r == SuffixVowel::FrontRounded
                   ? QStringLiteral("Vowel harmony: this word takes front suffixes, and its "
                                    "rounded last vowel rounds them.")
                   : QStringLiteral("Vowel harmony: this word takes suffixes with front vowels.");
    // Both variants are front here, so only a three-way suffix gets this far: "höz" expected and
    // "hez" typed gives the rounded text, the reverse gives the other.
    return r == SuffixVowel::FrontRounded
               ? QStringLiteral("Vowel harmony: the last vowel of this word is rounded, and "
                                "so is the suffix's.")
               : QStringLiteral("Vowel harmony: the last vowel of this word is not rounded, "
                                "and neither is the suffix's.");
}

// The rule of vowel harmony when a word of `typed` carries another variant of the suffix
// that the same word of `expected` carries.
QString harmonyHint(const QString& typed, const QString& expected) {
    const QStringList typedWords = typed.split(u' ');
    const QStringList expectedWords = expected.split(u' ');
    // Words are compared by position, so a missing or extra blank rules out this hint and is left
    // to the later tests.
    if (typedWords.size() != expectedWords.size()) return {};
    for (qsizetype w = 0; w < typedWords.size(); ++w) {
        if (typedWords[w] == expectedWords[w]) continue;
        for (const QStringList& variants : SuffixVariants)
            for (const QString& right : variants) {
                if (!expectedWords[w].endsWith(right)) continue;
                // With "háztól" expected and "háztől" typed, the ending "tól" leaves the stem
                // "ház", and "ház" plus the variant "től" is exactly what was typed. The stem must
                // match in full, so a second mistake in the same word prevents the hint.
                const QString stem = expectedWords[w].chopped(right.size());
                // A stem without a vowel has nothing to harmonise with, so the ending is part of
                // the word itself: "hol" ends in "ol", but "h" is no stem.
                if (!hasVowel(stem)) continue;
                for (const QString& wrong : variants)
                    if (wrong != right && typedWords[w] == stem + wrong)
                        return harmonyRule(right, wrong, variants.size() == 3);
            }
    }
    return {};
}

// The kind of a single edit that turns `typed` into `expected`, if one edit does.
std::optional<MistakeKind> singleEdit(const QString& typed, const QString& expected) {
    // Strips the common beginning and the common end and judges what is left between them. For
    // "alama" typed and "alma" expected, "al" and "ma" go, which leaves one typed letter against
    // none: an extra letter.
    const qsizetype t = typed.size();
    const qsizetype e = expected.size();
    qsizetype start = 0;
    while (start < std::min(t, e) && typed[start] == expected[start])
        ++start;
    qsizetype endT = t;
    qsizetype endE = e;
    // The end may not run back past start, or a doubled letter would be counted twice: "kel"
    // against "kell" matches three letters from the front and must leave one "l" over.
    while (endT > start && endE > start && typed[endT - 1] == expected[endE - 1]) {
        --endT;
        --endE;
    }
    const qsizetype restT = endT - start;
    const qsizetype restE = endE - start;
    if (restT == 0 && restE == 1) return MistakeKind::MissingLetter;
    if (restT == 1 && restE == 0) return MistakeKind::ExtraLetter;
    if (restT == 1 && restE == 1) return MistakeKind::WrongLetter;
    if (restT == 2 && restE == 2 && typed[start] == expected[start + 1] &&
        typed[start + 1] == expected[start])
        return MistakeKind::SwappedLetters;
    // Reached by equal texts too, since nothing is left on either side.
    return std::nullopt;
}

} // namespace

QString normaliseAnswer(const QString& text) {
    // Composing comes first, so that a letter typed with a separate tilde or circumflex becomes
    // one character that the replacements below can find. Hungarian has no õ or û, so turning them
    // into ő and ű loses no distinction.
    QString normal = text.normalized(QString::NormalizationForm_C);
    normal.replace(u'õ', u'ő');
    normal.replace(u'û', u'ű');
    normal.replace(u'Õ', u'Ő');
    normal.replace(u'Û', u'Ű');
    return normal;
}

// Meant for answers that differ: equal texts pass every test and end as FarOff.
MistakeHint classifyMistake(const QString& typedText, const QString& expectedText) {
    const QString typed = normaliseAnswer(typedText);
    const QString expected = normaliseAnswer(expectedText);
    // The suffix's vowel first: -től for -tól differs by an accent too.
    if (const QString hint = harmonyHint(typed, expected); !hint.isEmpty())
        return {MistakeKind::VowelHarmony, hint};
    // Capitals must agree here, so an answer wrong in both accent and capital is not put down to
    // accents alone. Tested before the single edit, which would call "alma" for "álma" just a
    // wrong letter.
    if (typed != expected && withoutAccents(typed) == withoutAccents(expected) &&
        typed.size() == expected.size())
        return {MistakeKind::Accents,
                QStringLiteral("Check the accents: á, é, í, ó, ö, ő, ú, ü, ű.")};
    if (typed != expected && typed.compare(expected, Qt::CaseInsensitive) == 0)
        return {MistakeKind::Capitals, QStringLiteral("Check the capital letters.")};
    // "jónapot" for "jó napot" is caught here; the single edit would report the blank as a missing
    // letter.
    if (typed != expected && withoutBlanks(typed) == withoutBlanks(expected))
        return {MistakeKind::Blanks, QStringLiteral("Check the blanks between the words.")};
    if (const std::optional<MistakeKind> edit = singleEdit(typed, expected)) {
        switch (*edit) {
        case MistakeKind::MissingLetter:
            return {*edit, QStringLiteral("A letter is missing.")};
        case MistakeKind::ExtraLetter:
            return {*edit, QStringLiteral("There is one letter too many.")};
        case MistakeKind::SwappedLetters:
            return {*edit, QStringLiteral("Two letters are the wrong way round.")};
        // Of the four kinds that singleEdit returns, only WrongLetter is left for this branch.
        default:
            return {MistakeKind::WrongLetter, QStringLiteral("One letter is wrong.")};
        }
    }
    return {MistakeKind::FarOff, QStringLiteral("Try again.")};
}

} // namespace Common
