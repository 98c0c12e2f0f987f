// SPDX-License-Identifier: GPL-3.0-or-later
// The grammar layer without any window: the morphology's forms, the grammar of every answer
// of the lesson (each rebuilt exactly, none missing, none left over), and the hints that
// name a learner's form of the right word.
#include "content/content_loader.h"
#include "grammar/annotations.h"
#include "grammar/grammar_hint.h"
#include "grammar/grammar_notes.h"
#include "grammar/mistake_hint.h"
#include "grammar/morphology.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Grammar;
using Common::ExerciseId;
using Common::MistakeKind;

// Checks Hungarian word forms and the grammar hints built on them, as data-driven Qt tests that
// need no window. The morphology and the annotations are loaded once, on first use, and shared by
// the tests as constants. One group of tests builds forms from short entries such as "ablak+nál",
// a second compares the lesson's answers with their stored grammar, and a third feeds in mistaken
// answers and looks at the kind and the wording of the hint. Helpers look up the analysis of an
// answer and decide whether a hint betrays it. The declarations below let these types travel as
// test data columns.
Q_DECLARE_METATYPE(Common::MistakeKind)
Q_DECLARE_METATYPE(std::optional<Common::MistakeKind>)
Q_DECLARE_METATYPE(Grammar::Slip)

namespace {

// The function-local static is built at the first call and lives to the end of the run, so the
// tests share one morphology and pay for loading it once. It is const, so no test can change what
// a later one sees.
const Morphology& bundledMorphology() {
    static const Morphology morphology = loadMorphology(Content::BundledRoot);
    return morphology;
}

// Loads from the default place; the test of refused files passes its own directory to the same
// loader instead. Pointers and references into this object, such as those of analysisOf, stay
// valid for the whole run because it is static.
const Annotations& bundledAnnotations() {
    static const Annotations annotations = loadAnnotations();
    return annotations;
}

// The suffix variants of each case, as the lesson writes them, to check that a hint never
// gives away the suffix that the gap asks for.
const QHash<Case, QStringList>& suffixVariants() {
    // The variants carry no hyphen and are lower case, because givesAway compares them with the
    // letters it captured after a hyphen. A case without a row here yields an empty list there, so
    // it has no suffix to betray.
    static const QHash<Case, QStringList> variants{
        {Case::Adessive, {"nál", "nél"}},
        {Case::Allative, {"hoz", "hez", "höz"}},
        {Case::Ablative, {"tól", "től"}},
        {Case::Dative, {"nak", "nek"}},
        {Case::Inessive, {"ban", "ben"}},
        {Case::Illative, {"ba", "be"}},
        {Case::Elative, {"ból", "ből"}},
        {Case::Superessive, {"on", "en", "ön", "n"}},
        {Case::Sublative, {"ra", "re"}},
        {Case::Delative, {"ról", "ről"}},
        {Case::Accusative, {"t", "ot", "at", "et", "öt"}},
        {Case::Temporal, {"kor"}},
        {Case::Instrumental, {"val", "vel"}},
    };
    // Returning a reference is sound because the table is static; givesAway asks for a list from
    // it for each drilled noun it checks.
    return variants;
}

// Why `hint` gives the answer away, or an empty text if it does not: the answer, a drilled
// word, or the suffix of the word the hint is about (`about`; every drilled word if -1).
QString givesAway(const QString& hint, const Analysis& analysis, int about = -1) {
    // The whole answer is tried first and regardless of capitals, so a hint that quotes "Orvosnál"
    // for the answer "orvosnál" is caught before any single word or suffix is looked at.
    if (hint.contains(analysis.answer, Qt::CaseInsensitive)) return QStringLiteral("the answer");
    // Captures the letters after each hyphen, accented ones included: "-hoz/-hez/-höz" gives hoz,
    // hez and höz. Comparing these whole tokens keeps a short variant such as "n" from matching
    // inside an ordinary English word.
    static const QRegularExpression suffixToken(QStringLiteral("-(\\p{L}+)"));
    QStringList named;
    for (const QRegularExpressionMatch& m : suffixToken.globalMatch(hint))
        named << m.captured(1).toLower();
    // The index matters as well as the word, because `about` names a position in this list.
    for (std::size_t w = 0; w < analysis.words.size(); ++w) {
        const Word& word = analysis.words[w];
        // A word without a reading is not drilled, so a hint may contain it. Without this step an
        // article such as "a" would be found in nearly any English sentence.
        if (!word.reading) continue;
        if (hint.contains(word.text, Qt::CaseInsensitive)) return word.text;
        // A verb gives a null pointer here, so for verbs the check ends with the word itself;
        // suffix variants exist just for noun cases.
        const auto* noun = std::get_if<NounForm>(&*word.reading);
        // With `about` set, the suffixes of the other nouns may be named. For "a postáról a
        // bankba" a learner may type "postába", and the hint must then be free to say "-ba/-be",
        // although that is the suffix of the second noun. The check of the full word text above
        // still covers all drilled words.
        if (!noun || (about >= 0 && std::size_t(about) != w)) continue;
        for (const QString& variant : suffixVariants().value(noun->nounCase)) {
            if (named.contains(variant)) return u'-' + variant;
            // Catches a suffix written without its hyphen, but just the variant that the word
            // really ends with, and from three letters up. Shorter ones would raise false alarms:
            // "on" is inside "person", which several hints contain.
            if (variant.size() >= 3 && word.text.endsWith(variant) && hint.contains(variant))
                return variant;
        }
    }
    // An empty text means that nothing was given away, which is why callers test isEmpty() and
    // print the text otherwise.
    return {};
}

// A negative gap means a bank exercise, where the answer's text is the key. In the whole texts the
// gap and the person are the key, since one text can serve several persons, and `answer` is then
// used just for the message. Callers therefore compare analysis.answer with the answer they
// expected.
const Analysis& analysisOf(ExerciseId exercise, const QString& answer, int gap, int person) {
    const Analysis* analysis = gap < 0 ? bundledAnnotations().find(exercise, answer)
                                       : bundledAnnotations().findGap(exercise, gap, person);
    // Ends the whole run, not just this test: the function returns a reference, so it has nothing
    // to return when the lookup fails.
    if (!analysis) qFatal("no analysis for %s", qPrintable(answer));
    return *analysis;
}

// Splits at each line feed without dropping anything, so a file that ends in a line feed gives one
// last empty line, which callers remove or skip. Joining the lines with line feeds restores the
// text exactly, and the test of refused files relies on that.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot named like another
// plus "_data" supplies its rows. A test and its data slot must be renamed together, and each
// QFETCH must match a column's name and type.
class TestGrammar : public QObject {
    Q_OBJECT
  private slots:
    // --- the morphology ---

    void caseForms_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("form");
        // An entry is a stem, an optional "pl" and a case, joined by "+". The case is written in
        // one fixed form whatever the harmony, so "szék+nál" must give "széknél"; "bare" adds no
        // suffix, and "híd+pl" without a case gives the plain plural "hidak".
        const char* rows[][2] = {
            // back, front, front rounded
            {"ablak+nál", "ablaknál"},
            {"szék+nál", "széknél"},
            {"tükör+hoz", "tükörhöz"},
            {"kert+hoz", "kerthez"},
            {"orvos+hoz", "orvoshoz"},
            {"sofőr+tól", "sofőrtől"},
            {"Kati+nak", "Katinak"},
            {"szomszéd+hoz", "szomszédhoz"},
            {"hűtőszekrény+hoz", "hűtőszekrényhez"},
            {"földszint+on", "földszinten"},
            {"Győr+ból", "Győrből"},
            {"piac+ról", "piacról"},
            {"Bécs+ban", "Bécsben"},
            // a final a or e lengthens
            {"posta+hoz", "postához"},
            {"alma+ban", "almában"},
            {"kefe+hoz", "keféhez"},
            {"fa+nál", "fánál"},
            {"tea+t", "teát"},
            {"Duna+on", "Dunán"},
            {"utca+ra", "utcára"},
            {"nyolc+kor", "nyolckor"},
            {"kapu+bare", "kapu"},
            // linking vowels
            {"asztal+t", "asztalt"},
            {"ablak+t", "ablakot"},
            {"szék+t", "széket"},
            {"mérnök+t", "mérnököt"},
            {"kapu+on", "kapun"},
            {"fal+on", "falon"},
            {"kert+on", "kerten"},
            {"föld+on", "földön"},
            {"Miskolc+on", "Miskolcon"},
            // -val/-vel with assimilation
            {"busz+val", "busszal"},
            {"Péter+val", "Péterrel"},
            {"autó+val", "autóval"},
            {"alma+val", "almával"},
            // what the lesson's exceptions give
            {"ház+t", "házat"},
            {"föld+t", "földet"},
            {"híd+hoz", "hídhoz"},
            {"híd+on", "hídon"},
            {"tükör+t", "tükröt"},
            {"tér+t", "teret"},
            {"tér+on", "téren"},
            {"Budapest+hoz", "Budapesthez"},
            {"barát+pl+t", "barátokat"},
            {"kanapé+ra", "kanapéra"},
            // the plural, and its cases
            {"híd+pl", "hidak"},
            {"híd+pl+nál", "hidaknál"},
            {"ház+pl+t", "házakat"},
            {"szék+pl+t", "székeket"},
            {"tükör+pl+on", "tükrökön"},
            {"föld+pl+hoz", "földekhez"},
            {"alma+pl", "almák"},
            {"ablak+pl+val", "ablakokkal"},
            {"tér+pl", "terek"},
        };
        // The row's name goes through a "%s" format because addRow reads its first argument as a
        // printf format. The literals are UTF-8 bytes, so they are converted explicitly to keep
        // the accents.
        for (const auto& row : rows)
            QTest::addRow("%s", row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    // Parses the entry, then builds the form from the bundled stems and flags. An entry that does
    // not parse stops at the QVERIFY, before it is dereferenced; a form that cannot be built is an
    // empty optional, which equals no text and so fails the comparison.
    void caseForms() {
        QFETCH(QString, entry);
        QFETCH(QString, form);
        const std::optional<Reading> reading = parseEntry(entry);
        QVERIFY(reading);
        QCOMPARE(formOf(bundledMorphology(), *reading), form);
    }

    void presentTense_data() {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("conjugation");
        // The order must be that of AllPersons, because the test builds its list by walking that
        // sequence and compares the two lists place by place.
        QTest::addColumn<QStringList>("forms"); // 1sg to 3pl
        // The forms are split at single spaces, so a doubled space would add an empty form and
        // fail the comparison. The conjugation is part of the row's name because verbs such as
        // "olvas" appear with both.
        const auto add = [](const char* verb, const char* conjugation, const char* forms) {
            QTest::addRow("%s %s", verb, conjugation)
                << QString::fromUtf8(verb) << QString::fromUtf8(conjugation)
                << QString::fromUtf8(forms).split(u' ');
        };
        add("kér", "indef", "kérek kérsz kér kérünk kértek kérnek");
        add("tanul", "indef", "tanulok tanulsz tanul tanulunk tanultok tanulnak");
        // A stem that ends in a sibilant takes -ol/-el/-öl in the second person singular instead
        // of -sz: "kérsz" but "főzöl", and "olvasol" in the next row. The rounded vowel of the
        // root also shows in "főzök" and "főztök".
        add("főz", "indef", "főzök főzöl főz főzünk főztök főznek");
        add("olvas", "indef", "olvasok olvasol olvas olvasunk olvastok olvasnak");
        // After the "ít" of this verb a linking vowel stands before -sz, -tek and -nek:
        // "segítesz", "segítetek", "segítenek". The row after it is the same pattern with back
        // vowels.
        add("segít", "indef", "segítek segítesz segít segítünk segítetek segítenek");
        add("takarít", "indef", "takarítok takarítasz takarít takarítunk takarítotok takarítanak");
        // The j of the definite endings becomes a copy of a final sibilant: "olvassa" and
        // "olvassuk", where "tud" further down keeps it in "tudja" and "tudjuk". Front verbs take
        // -i without a j in some persons, as "szereti" and "szeretitek" show.
        add("olvas", "def", "olvasom olvasod olvassa olvassuk olvassátok olvassák");
        add("szeret", "def", "szeretem szereted szereti szeretjük szeretitek szeretik");
        add("néz", "def", "nézem nézed nézi nézzük nézitek nézik");
        add("főz", "def", "főzöm főzöd főzi főzzük főzitek főzik");
        add("tud", "def", "tudom tudod tudja tudjuk tudjátok tudják");
        // -ik verbs
        add("dolgozik", "indef", "dolgozom dolgozol dolgozik dolgozunk dolgoztok dolgoznak");
        // The stem without -ik ends in k, which is no sibilant, so the second person is "laksz",
        // while "dolgozik" has "dolgozol". Both take -om in the first person, the ending of -ik
        // verbs.
        add("lakik", "indef", "lakom laksz lakik lakunk laktok laknak");
        // Unlike "dolgoztok" and "dolgoznak", these endings need a linking vowel after the
        // consonant group: "játszotok", "játszanak". The next verb shows the same with front
        // vowels.
        add("játszik", "indef", "játszom játszol játszik játszunk játszotok játszanak");
        add("lefekszik", "indef",
            "lefekszem lefekszel lefekszik lefekszünk lefekszetek lefekszenek");
        // The back vowel of the prefix "át" must not count: the endings follow the rounded root,
        // as in "átöltözöm", and the definite article of the pattern is the root's vowels alone.
        add("átöltözik", "indef", "átöltözöm átöltözöl átöltözik átöltözünk átöltöztök átöltöznek");
        // irregular verbs, from the data, with a prefix too
        add("megy", "indef", "megyek mész megy megyünk mentek mennek");
        // A prefixed verb takes the irregular forms of its root with the prefix put in front, so
        // "átmegy" needs the same changes of stem as "megy": "átmész", "átmentek".
        add("átmegy", "indef", "átmegyek átmész átmegy átmegyünk átmentek átmennek");
        // The capital must survive in all six forms, because the story has answers that begin a
        // sentence, such as "Átmész".
        add("Átmegy", "indef", "Átmegyek Átmész Átmegy Átmegyünk Átmentek Átmennek");
        add("jön", "indef", "jövök jössz jön jövünk jöttök jönnek");
        add("van", "indef", "vagyok vagy van vagyunk vagytok vannak");
        // irregular beyond the present tense only: the rules build these (iszik as a back verb)
        add("eszik", "def", "eszem eszed eszi esszük eszitek eszik");
        add("iszik", "indef", "iszom iszol iszik iszunk isztok isznak");
        add("iszik", "def", "iszom iszod issza isszuk isszátok isszák");
        add("vesz", "indef", "veszek veszel vesz veszünk vesztek vesznek");
        add("ír", "def", "írom írod írja írjuk írjátok írják");
        // prefixes stand apart from harmony: the root decides
        add("kilép", "indef", "kilépek kilépsz kilép kilépünk kiléptek kilépnek");
        // Here the prefix has a front vowel and the root a back one, the reverse of "átlép" below.
        // Harmony read from the first vowel would give the wrong endings in both rows.
        add("felszáll", "indef",
            "felszállok felszállsz felszáll felszállunk felszálltok felszállnak");
        add("leül", "indef", "leülök leülsz leül leülünk leültök leülnek");
        add("átlép", "indef", "átlépek átlépsz átlép átlépünk átléptek átlépnek");
    }
    // Builds the six forms one by one and compares them as one list, so a failure points at the
    // first person that differs.
    void presentTense() {
        QFETCH(QString, verb);
        QFETCH(QString, conjugation);
        QFETCH(QStringList, forms);
        const std::optional<Conjugation> c = conjugationFromCode(conjugation);
        QVERIFY(c);
        QStringList built;
        // A form that cannot be built becomes "?", which keeps the later persons in their places;
        // leaving it out would shift them and hide which one was missing.
        for (Person p : AllPersons)
            built << bundledMorphology().verbForm(verb, p, *c).value_or(QStringLiteral("?"));
        QCOMPARE(built, forms);
    }

    // The forms a learner builds with one rule left out or turned round; where the rule does
    // not apply the form is the right one, and so no slip.
    void learnersSlips_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Slip>("slip");
        QTest::addColumn<QString>("form");
        // The rows mix texts with a Slip, hence a small struct instead of the array of pairs used
        // for the case forms. A noun entry is written as before; a verb entry is verb, person and
        // conjugation joined by colons, as in "segít:2sg:indef".
        const struct {
            const char* entry;
            Slip slip;
            const char* form;
        } rows[] = {
            {"Budapest+ban", Slip::OtherHarmony, "Budapestban"},
            {"orvos+hoz", Slip::OtherHarmony, "orvoshez"},
            {"híd+pl+hoz", Slip::OtherHarmony, "hidakhez"}, // the case suffix, not the plural's
            {"híd+pl", Slip::OtherHarmony, "hidek"},
            {"tükör+hoz", Slip::Unrounded, "tükörhez"},
            {"kert+hoz", Slip::Unrounded, "kerthez"},
            {"alma+ban", Slip::NoLengthening, "almaban"},
            {"kefe+pl", Slip::NoLengthening, "kefek"},
            {"alma+kor", Slip::NoLengthening, "almakor"},
            {"híd+pl+nál", Slip::NoStemChange, "hídaknál"},
            {"híd+t", Slip::NoStemChange, "hídat"},
            {"tükör+t", Slip::NoStemChange, "tüköröt"},
            {"majom+on", Slip::NoStemChange, "majomon"},
            {"tó+pl+t", Slip::NoStemChange, "tókat"},
            {"híd+on", Slip::NoStemChange, "hídon"},
            {"asztal+val", Slip::NoAssimilation, "asztalval"},
            {"busz+val", Slip::NoAssimilation, "buszval"},
            {"autó+val", Slip::NoAssimilation, "autóval"},
            {"segít:2sg:indef", Slip::NoLinkingVowel, "segítsz"},
            {"tanít:3pl:indef", Slip::NoLinkingVowel, "tanítnak"},
            {"hall:2pl:indef", Slip::NoLinkingVowel, "halltok"},
            {"olvas:2sg:indef", Slip::NoLinkingVowel, "olvasol"},
            {"kilép:2sg:indef", Slip::ExtraLinkingVowel, "kilépesz"},
            {"száll:2sg:indef", Slip::ExtraLinkingVowel,
             "szállsz"}, // a long consonant decides nothing
            {"dolgozik:1sg:indef", Slip::OtherHarmony, "dolgozem"},
            {"iszik:2pl:indef", Slip::OtherHarmony, "isztek"},
            {"átöltözik:1sg:indef", Slip::Unrounded, "átöltözem"},
            {"megy:2pl:indef", Slip::NoLinkingVowel, "mentek"}, // irregular: no rule to slip
            {"ház+t", Slip::OtherLinkingVowel, "házt"},         // as asztal: asztalt
            {"híd+pl+nál", Slip::OtherLinkingVowel, "hidoknál"},
            {"ablak+pl+t", Slip::OtherLinkingVowel, "ablakakat"},
            {"asztal+t", Slip::OtherLinkingVowel, "asztalat"},
            {"kert+t", Slip::OtherLinkingVowel, "kertet"}, // front: one linking vowel for both
        };
        // The slip is streamed as its own type, not as text, which needs the metatype declaration
        // at the top.
        for (const auto& row : rows)
            QTest::addRow("%s", row.entry)
                << QString::fromUtf8(row.entry) << row.slip << QString::fromUtf8(row.form);
    }
    // Calls caseForm or verbForm directly, because the slip is an argument of these two, while
    // formOf is given just the reading. For "híd+t" with NoStemChange the usual change is skipped
    // and the result is "hídat".
    void learnersSlips() {
        QFETCH(QString, entry);
        QFETCH(Slip, slip);
        QFETCH(QString, form);
        const std::optional<Reading> reading = parseEntry(entry);
        QVERIFY(reading);
        const Morphology& m = bundledMorphology();
        // The reading is a variant, so the pointer tells a noun from a verb: a noun brings stem,
        // case and number, a verb brings person and conjugation.
        if (const auto* noun = std::get_if<NounForm>(&*reading))
            QCOMPARE(m.caseForm(noun->stem, noun->nounCase, noun->number, slip), form);
        else if (const auto* verb = std::get_if<VerbForm>(&*reading))
            QCOMPARE(m.verbForm(verb->verb, verb->person, verb->conjugation, slip), form);
    }

    // Forms of common words beyond the lesson, as a teacher writes them: every one is built.
    void buildsTheFormsOfWordsBeyondTheLesson() {
        // The table is read from the source tree, not from the bundled resources, so the runner
        // has to set LURDO_SOURCE_DIR. Without it the path starts at "/tests" and readLines ends
        // the run if nothing is there.
        const QString path = qEnvironmentVariable("LURDO_SOURCE_DIR") +
                             QStringLiteral("/tests/morphology_forms.tsv");
        // Faults are collected instead of stopping at the first, so one run shows all the wrong
        // forms that a change of a rule has caused.
        QStringList wrong;
        int checked = 0;
        for (const QString& line : readLines(path)) {
            // Blank lines, comments and the header row carry no form. The header is matched by its
            // exact text, wherever it stands, so a renamed column would be taken for an entry.
            if (line.isEmpty() || line.startsWith(u'#') || line == QStringLiteral("entry\tform"))
                continue;
            const QStringList cells = line.split(u'\t');
            QVERIFY2(cells.size() == 2, qPrintable(line));
            const std::optional<Reading> reading = parseEntry(cells[0]);
            QVERIFY2(reading, qPrintable(cells[0]));
            // A form that cannot be built is listed as "(none)" beside the expected one, so it is
            // reported with the wrong forms and does not end the loop.
            const QString built = formOf(bundledMorphology(), *reading).value_or(u"(none)"_qs);
            if (built != cells[1])
                wrong << cells[0] + u' ' + built + QStringLiteral(", not ") + cells[1];
            ++checked;
        }
        // The list is printed before the check below, since a failed QVERIFY2 returns from the
        // test at once. std::as_const keeps the loop from detaching the Qt container.
        for (const QString& fault : std::as_const(wrong))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(wrong.isEmpty(), "forms built wrong, listed above");
        // A floor on the count: a table that was cut short or emptied would otherwise pass with
        // nothing compared.
        QVERIFY(checked >= 500);
    }

    // verbForm must return an empty optional here, not a form built by the regular rules.
    // "felmegy" shows that a prefixed verb inherits the gap from its root.
    void intransitiveIrregularVerbsHaveNoDefiniteForms() {
        for (const char* verb : {"megy", "jön", "van", "felmegy"})
            QVERIFY(!bundledMorphology().verbForm(QString::fromUtf8(verb), Person::Sg1,
                                                  Conjugation::Definite));
    }

    // --- the lesson's annotations ---

    // Every row of every file was rebuilt from its grammar by the loader; each bank's rows
    // are its answers, in its order, one for one.
    void everyBankAnswerHasItsGrammar_data() {
        QTest::addColumn<ExerciseId>("exercise");
        QTest::addColumn<QString>("bank");
        // Column numbers start at zero. The bank shared by exercises 4 and 5 has its answer in the
        // fourth column, the others in the second.
        QTest::addColumn<int>("answerColumn");
        QTest::addRow("1a") << ExerciseId::Ex1a << "banks/ex1a.tsv" << 1;
        QTest::addRow("1b") << ExerciseId::Ex1b << "banks/ex1b.tsv" << 1;
        QTest::addRow("1c") << ExerciseId::Ex1c << "banks/ex1c.tsv" << 1;
        QTest::addRow("2") << ExerciseId::Ex2 << "banks/ex2.tsv" << 1;
        // One bank serves two exercises, and its rows are asked for under Ex4; the test switches
        // to Ex5 for the lookup by answer.
        QTest::addRow("4 and 5") << ExerciseId::Ex4 << "banks/ex4_5.tsv" << 3;
    }
    void everyBankAnswerHasItsGrammar() {
        QFETCH(ExerciseId, exercise);
        QFETCH(QString, bank);
        QFETCH(int, answerColumn);
        QStringList lines = readLines(Content::BundledRoot + bank);
        lines.removeFirst();
        // The file's final line feed leaves an empty last line, which would otherwise count as one
        // answer too many.
        if (lines.back().isEmpty()) lines.removeLast();
        const std::vector<Analysis>& rows = bundledAnnotations().rows(exercise);
        // Comes before the loop on purpose: the loop uses one index for both lists, so unequal
        // lengths would read past the end of the shorter one.
        QCOMPARE(rows.size(), std::size_t(lines.size()));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString answer = lines[i].split(u'\t').at(answerColumn);
            QCOMPARE(rows[std::size_t(i)].answer, answer);
            // At least one word must have a reading, or the answer would have nothing for a
            // grammar hint to work on. Not all of them need one: "a postára" has an article as
            // well as the drilled noun.
            QVERIFY(std::any_of(rows[std::size_t(i)].words.begin(),
                                rows[std::size_t(i)].words.end(),
                                [](const Word& w) { return w.reading.has_value(); }));
            // The index starts at zero, so the first 51 rows (0 to 50) are looked up as exercise
            // 4, and row 51 onwards as exercise 5. Adding or removing a row of exercise 4 in the
            // bank means moving this number too.
            const ExerciseId shown =
                exercise == ExerciseId::Ex4 && i > 50 ? ExerciseId::Ex5 : exercise;
            // The lookup goes by text alone, so the test compares the answer found and does not
            // insist on getting this very row.
            const Analysis* found = bundledAnnotations().find(shown, answer);
            QVERIFY(found);
            QCOMPARE(found->answer, answer);
        }
    }

    void everyGapAndPersonHasItsGrammar_data() {
        QTest::addColumn<ExerciseId>("exercise");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstPerson"); // the column of the first person's answers
        // The persons' answers fill the columns from this number to the end of the line: 4, 5 and
        // 6 here, and 3, 4 and 5 for the paragraph.
        QTest::addRow("3") << ExerciseId::Ex3 << "story/ex3_story.tsv" << 4;
        QTest::addRow("6") << ExerciseId::Ex6 << "paragraph/ex6_paragraph.tsv" << 3;
    }
    void everyGapAndPersonHasItsGrammar() {
        QFETCH(ExerciseId, exercise);
        QFETCH(QString, text);
        QFETCH(int, firstPerson);
        QStringList lines = readLines(Content::BundledRoot + text);
        // The header's last cells name the persons, so removing the header and reading these names
        // is one step. Anything after the person columns would be taken for a person, which the
        // check for three of them catches.
        const QStringList persons = lines.takeFirst().split(u'\t').mid(firstPerson);
        if (lines.back().isEmpty()) lines.removeLast();
        QCOMPARE(persons.size(), 3);
        for (qsizetype gap = 0; gap < lines.size(); ++gap) {
            const QStringList cells = lines[gap].split(u'\t');
            for (int p = 0; p < persons.size(); ++p) {
                // Gaps and persons are both counted from zero in file order, so a reordered text
                // file shows up as a wrong answer here.
                const Analysis* analysis = bundledAnnotations().findGap(exercise, int(gap), p);
                QVERIFY(analysis);
                QCOMPARE(analysis->answer, cells.at(firstPerson + p));
                QCOMPARE(analysis->person, persons[p]);
                QCOMPARE(analysis->gap, int(gap));
            }
        }
        // The loop proves that no gap lacks its grammar; this count proves that no row is left
        // over. With three persons, n gaps must give exactly 3n rows.
        QCOMPARE(bundledAnnotations().rows(exercise).size(),
                 std::size_t(lines.size() * persons.size()));
        // The first gap past the end and the first person past the third must give null, not a
        // neighbouring row.
        QVERIFY(!bundledAnnotations().findGap(exercise, int(lines.size()), 0));
        QVERIFY(!bundledAnnotations().findGap(exercise, 0, 3));
        // In the whole texts a lookup by answer finds nothing, even for an answer that exists,
        // because the text alone would not say which gap and person is meant.
        QVERIFY(
            !bundledAnnotations().find(exercise, bundledAnnotations().rows(exercise)[0].answer));
    }

    // A row that its grammar does not rebuild, or that is malformed, is refused with its
    // file and line.
    void refusesGrammarThatDoesNotBuildTheAnswer_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The start of the expected error message, as file, line and a colon. The file named is
        // where the fault is noticed, which need not be the file that was edited.
        QTest::addColumn<QString>("where");
        // The entry is well formed but builds "orvoshoz", not the "orvosnál" beside it, so the
        // comparison of the form with the answer has to catch it.
        QTest::addRow("wrong case") << "grammar/ex1a.tsv"
                                    << "orvosnál\torvos+nál"
                                    << "orvosnál\torvos+hoz"
                                    << "grammar/ex1a.tsv:2:";
        QTest::addRow("unknown case") << "grammar/ex1b.tsv"
                                      << "ablakhoz\tablak+hoz"
                                      << "ablakhoz\tablak+felé"
                                      << "grammar/ex1b.tsv:4:";
        // The answer has two words, so it needs two entries; "=" holds the place of the article.
        // Dropping it leaves one entry for two words.
        QTest::addRow("word count") << "grammar/ex4_5.tsv"
                                    << "a postára\t= posta+ra"
                                    << "a postára\tposta+ra"
                                    << "grammar/ex4_5.tsv:6:";
        QTest::addRow("wrong person") << "grammar/ex4_5.tsv"
                                      << "csinálsz\tcsinál:2sg:indef"
                                      << "csinálsz\tcsinál:2pl:indef"
                                      << "grammar/ex4_5.tsv:54:";
        // This entry does build its answer: presentTense expects "iszom" for both conjugations of
        // "iszik". The refusal must therefore rest on something other than a form that fails to
        // match.
        QTest::addRow("two readings") << "grammar/ex4_5.tsv"
                                      << "dolgozom\tdolgozik:1sg:indef"
                                      << "iszom\tiszik:1sg:def"
                                      << "grammar/ex4_5.tsv:71:";
        // The first row of gap 1 now claims another person while its answer stays the same, so the
        // fault lies in the sequence of persons, not in the word.
        QTest::addRow("gap order") << "grammar/ex3_story.tsv"
                                   << "1\tén\tkilépek"
                                   << "1\tte\tkilépek"
                                   << "grammar/ex3_story.tsv:6:";
        // Without "back" the stem file still reads well, but "híd" then builds front forms. The
        // fault appears where a row uses the stem, in "hidaknál" of exercise 1a, and so another
        // file is named.
        QTest::addRow("lost flag") << "grammar/noun_stems.tsv"
                                   << "híd\tback low\tstem=hid"
                                   << "híd\tlow\tstem=hid"
                                   << "grammar/ex1a.tsv:13:";
        // Both parts are known, but the plural has to come before the case, as it does in the word
        // itself: hid-ak-nál.
        QTest::addRow("number after the case") << "grammar/ex1a.tsv"
                                               << "hidaknál\thíd+pl+nál"
                                               << "hidaknál\thíd+nál+pl"
                                               << "grammar/ex1a.tsv:13:";
        QTest::addRow("singular for plural") << "grammar/ex2.tsv"
                                             << "diákoknak\tdiák+pl+nak"
                                             << "diákoknak\tdiák+nak"
                                             << "grammar/ex2.tsv:26:";
        // An unknown flag is refused while the stem file is read, so the message names that file
        // and not a row that uses the stem.
        QTest::addRow("bad flag") << "grammar/noun_stems.tsv"
                                  << "ház\tlow"
                                  << "ház\tlong"
                                  << "grammar/noun_stems.tsv:5:";
        // The expected text stops after the file's name, so the row demands a refusal in this file
        // without fixing the line.
        QTest::addRow("bad stem entry") << "grammar/noun_stems.tsv"
                                        << "tükör\t\tstem=tükr"
                                        << "tükör\t\tstem=tükr stem=tükör"
                                        << "grammar/noun_stems.tsv:";
        QTest::addRow("bad verb flag") << "grammar/verb_stems.tsv"
                                       << "hall\tlinking"
                                       << "hall\tlinked"
                                       << "grammar/verb_stems.tsv:11:";
        QTest::addRow("plural -kor") << "grammar/ex1a.tsv"
                                     << "hidaknál\thíd+pl+nál"
                                     << "hidaknál\thíd+pl+kor"
                                     << "grammar/ex1a.tsv:13:";
        // The changed cell is the third person singular, which then no longer equals the verb
        // "megy" that heads the row. The table itself is refused, before any answer is rebuilt
        // from it.
        QTest::addRow("bad verb table") << "grammar/irregular_verbs.tsv"
                                        << "megy\tindef\tmegyek\tmész\tmegy"
                                        << "megy\tindef\tmegyek\tmész\tmegyen"
                                        << "grammar/irregular_verbs.tsv:3:";
    }
    // Copies the bundled grammar files to a temporary directory with one edit, then loads from
    // there. All the files are copied because a fault in one may appear through another; the
    // directory is removed when the test returns.
    void refusesGrammarThatDoesNotBuildTheAnswer() {
        QFETCH(QString, file);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, where);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Opening a file for writing does not create its directory, so it must exist before the
        // copies are made.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("grammar")));
        for (const QString& name : QDir(QStringLiteral(":/grammar")).entryList(QDir::Files)) {
            QString text = readLines(QStringLiteral(":/grammar/") + name).join(u'\n');
            if (QStringLiteral("grammar/") + name == file) {
                // Makes sure that the edit takes place. If the bundled data changed and `from`
                // were gone, the files would load as they are, and the failure would blame the
                // loader.
                QVERIFY2(text.contains(from), qPrintable(from));
                // Replaces the first occurrence alone, so the rest of the file stays valid. The
                // replacements contain no line feed, which keeps the line numbers in step with the
                // bundled file.
                text.replace(text.indexOf(from), from.size(), to);
            }
            // The file object ends with each pass of the loop, which flushes and closes it, so the
            // loader below finds complete files.
            QFile out(dir.filePath(QStringLiteral("grammar/") + name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
        }
        try {
            loadAnnotations(dir.path());
            // Reached when loading succeeds. QFAIL returns from the test and throws nothing that
            // the handler below would mistake for the refusal.
            QFAIL("the fault was not refused");
        } catch (const Content::ContentError& e) {
            QVERIFY2(QString::fromStdString(e.what()).startsWith(where), e.what());
        }
    }

    // --- the hints ---

    // Real mistakes on the lesson's own items.
    void namesTheLearnersForm_data() {
        QTest::addColumn<ExerciseId>("exercise");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("gap"); // -1 outside the whole texts
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("typed");
        // An empty optional means that no grammar hint may be given at all, which is different
        // from a hint with an empty text.
        QTest::addColumn<std::optional<MistakeKind>>("mistake");
        QTest::addColumn<QString>("hint"); // the whole hint, or a part of it
        const auto add = [](const char* name, ExerciseId exercise, const char* expected, int gap,
                            int person, const char* typed, std::optional<MistakeKind> mistake,
                            const char* hint) {
            QTest::addRow("%s", name)
                << exercise << QString::fromUtf8(expected) << gap << person
                << QString::fromUtf8(typed) << mistake << QString::fromUtf8(hint);
        };
        using enum ExerciseId;
        // Inside this function these names hide the types Case and Person of the grammar, so that
        // the rows below stay short. The types would need their full names here.
        const auto Case = MistakeKind::WrongCase;
        const auto Person = MistakeKind::WrongPerson;
        const auto Number = MistakeKind::WrongNumber;
        const auto Conj = MistakeKind::WrongConjugation;
        // the cases of exercises 1a to 2, among themselves
        add("nál for hoz", Ex1b, "orvoshoz", -1, 0, "orvosnál", Case,
            "-nál/-nél answers 'where? (at, by; at someone's)'; this gap asks 'where to? (to, "
            "towards; to someone's)'.");
        add("hoz for nál", Ex1a, "orvosnál", -1, 0, "orvoshoz", Case, "-hoz/-hez/-höz answers");
        add("tól for nál, front", Ex1a, "mérnöknél", -1, 0, "mérnöktől", Case, "-tól/-től answers");
        add("nál for hoz, rounded", Ex1b, "tükörhöz", -1, 0, "tükörnél", Case, "-nál/-nél answers");
        add("nál for tól", Ex1c, "orvostól", -1, 0, "orvosnál", Case, "-nál/-nél answers");
        add("hoz for tól, front", Ex1c, "széktől", -1, 0, "székhez", Case,
            "-hoz/-hez/-höz answers");
        add("hoz for nak, front", Ex2, "Péternek", -1, 0, "Péterhez", Case,
            "; this gap asks 'to or for whom?'.");
        add("nak for hoz", Ex1b, "Zoltánhoz", -1, 0, "Zoltánnak", Case, "-nak/-nek answers");
        add("tól for nak", Ex2, "nagymamának", -1, 0, "nagymamától", Case, "-tól/-től answers");
        // where, where to, where from
        add("ban for ba", Ex4, "a boltba", -1, 0, "a boltban", Case,
            "-ban/-ben answers 'where? (in)'; this gap asks 'where to? (into)'.");
        add("ba for ban, front", Ex4, "az étteremben", -1, 0, "az étterembe", Case,
            "-ba/-be answers 'where to? (into)'; this gap asks 'where? (in)'.");
        add("ba for ból", Ex4, "a múzeumból", -1, 0, "a múzeumba", Case, "-ba/-be answers");
        // One word of the two is wrong, so the hint has to find the word that differs and speak of
        // that one. The next rows but one do the same for the second noun.
        add("ban for ból, front, first of two", Ex4, "a kertből a házba", -1, 0,
            "a kertben a házba", Case, "-ban/-ben answers");
        add("ban for ba, second of two", Ex4, "a postáról a bankba", -1, 0, "a postáról a bankban",
            Case, "-ban/-ben answers");
        add("on for ra", Ex4, "a postára", -1, 0, "a postán", Case,
            "-on/-en/-ön/-n answers 'where?'; this gap asks 'where to?'.");
        add("ra for on, front", Ex4, "a Körtéren", -1, 0, "a Körtérre", Case, "-ra/-re answers");
        add("ra for ról", Ex4, "a polcról", -1, 0, "a polcra", Case, "-ra/-re answers");
        add("ról for on, rounded", Ex4, "a földön", -1, 0, "a földről", Case, "-ról/-ről answers");
        // Both suffixes answer "where from?", so this is not a wrong case but a wrong series, with
        // its own kind: the question was understood, and the word simply belongs to the other set
        // of place suffixes.
        add("ból for ról, front", Ex4, "Pestről", -1, 0, "Pestből", MistakeKind::WrongSeries,
            "-ból/-ből answers the right question, 'where from?', but this word takes the other "
            "series of place suffixes.");
        add("ban for on", Ex4, "Budapesten", -1, 0, "Budapestben", MistakeKind::WrongSeries,
            "-ban/-ben answers the right question");
        add("nál for hoz in a sentence", Ex4, "az orvoshoz", -1, 0, "az orvosnál", Case,
            "-nál/-nél answers");
        add("ra for on, back exception", Ex3, "a hídon", 9, 0, "a hídra", Case, "-ra/-re answers");
        add("ba for ból in the story", Ex3, "a házból", 2, 1, "a házba", Case, "-ba/-be answers");
        add("ba for ban in the paragraph", Ex6, "a fürdőszobában", 3, 2, "a fürdőszobába", Case,
            "-ba/-be answers");
        // The bare noun counts as a case form too, so a missing suffix gets a hint about the
        // question to answer, not a spelling hint about missing letters.
        add("no -kor", Ex3, "fél nyolckor", 0, 0, "fél nyolc", Case,
            "That is the word without a suffix; this gap asks 'when?' (the time's own suffix).");
        add("no -t", Ex6, "vacsorát", 6, 1, "vacsora", Case,
            "That is the word without a suffix; this gap asks 'what? whom?' (the object).");
        add("-t for -ra", Ex6, "a kanapéra", 12, 0, "a kanapét", Case, "-t answers");
        // a case mistake is a case mistake without its accents, capitals or with õ
        add("ról without accents", Ex4, "a postára", -1, 0, "a postarol", Case,
            "-ról/-ről answers");
        add("on with a capital", Ex4, "a postára", -1, 0, "A postán", Case,
            "-on/-en/-ön/-n answers");
        // The typed letter õ is a different character from ő and has to be taken for it; otherwise
        // "lépcsõhöz" would match no form of the word.
        add("höz with õ", Ex1a, "lépcsőnél", -1, 0, "lépcsõhöz", Case, "-hoz/-hez/-höz answers");
        // persons
        add("te for én", Ex3, "kilépek", 1, 1, "kilépsz", Person,
            "That is the form for 'te'; the subject here is 'én'.");
        // The third person form serves both "ő" and the polite "Ön", so the hint must name both,
        // whether it describes what was typed or the subject that was asked for.
        add("ő for te", Ex3, "kilépsz", 1, 2, "kilép", Person,
            "That is the form for 'ő' or 'Ön'; the subject here is 'te'.");
        add("én for te, irregular, capital", Ex3, "Átmész", 8, 2, "Átmegyek", Person,
            "That is the form for 'én'; the subject here is 'te'.");
        add("én for ő", Ex3, "felmegy", 21, 0, "felmegyek", Person,
            "the subject here is 'ő' or 'Ön'.");
        add("ő for én, -ik verb", Ex6, "eszem", 8, 1, "eszik", Person,
            "That is the form for 'ő' or 'Ön'; the subject here is 'én'.");
        add("én for ő, same for every person", Ex6, "telefonál", 20, 1, "telefonálok", Person,
            "That is the form for 'én'; the subject here is 'ő' or 'Ön'.");
        add("te for én", Ex5, "tanulok", -1, 0, "tanulsz", Person, "the form for 'te'");
        // Person and number are both wrong here, and the person is what the hint names.
        // WrongNumber is kept for a form of the same person, such as "laksz" for "laktok".
        add("ők for én", Ex5, "tanulok", -1, 0, "tanulnak", Person,
            "That is the form for 'ők' or 'Önök'; the subject here is 'én'.");
        add("ti for mi", Ex5, "megyünk", -1, 0, "mentek", Person,
            "That is the form for 'ti'; the subject here is 'mi'.");
        add("mi for ti", Ex5, "csináltok", -1, 0, "csinálunk", Person,
            "That is the form for 'mi'; the subject here is 'ti'.");
        add("ő for te, sibilant", Ex5, "főzöl", -1, 0, "főz", Person, "the subject here is 'te'.");
        // singular and plural
        add("singular noun for plural", Ex1a, "hidaknál", -1, 0, "hídnál",
            MistakeKind::WrongNounNumber, "That is the singular; the word here is plural.");
        add("singular noun for plural, without accents", Ex2, "diákoknak", -1, 0, "diaknak",
            MistakeKind::WrongNounNumber, "That is the singular; the word here is plural.");
        // The case is right and the number is wrong, so the number is named. In the row after it
        // the number agrees and the case differs, which makes it a wrong case again.
        add("plural noun for singular", Ex1b, "orvoshoz", -1, 0, "orvosokhoz",
            MistakeKind::WrongNounNumber, "That is the plural; the word here is singular.");
        add("plural noun in another case", Ex1a, "barátoknál", -1, 0, "barátokhoz", Case,
            "-hoz/-hez/-höz answers");
        add("2sg for 2pl", Ex5, "laktok", -1, 0, "laksz", Number,
            "That is the singular; the subject is more than one person.");
        add("3sg for 3pl", Ex5, "játszanak", -1, 0, "játszik", Number,
            "That is the singular; the subject is more than one person.");
        add("3pl for 3sg", Ex5, "dolgozik", -1, 0, "dolgoznak", Number,
            "That is the plural; the subject is one person.");
        add("1sg for 1pl", Ex6, "megyünk", 21, 1, "megyek", Number, "That is the singular;");
        add("2sg for 2pl, irregular", Ex6, "mentek", 21, 2, "mész", Number,
            "That is the singular;");
        add("2sg for 2pl without accents", Ex5, "jöttök", -1, 0, "jossz", Number,
            "That is the singular;");
        add("1pl for 1sg", Ex5, "megyek", -1, 0, "megyünk", Number, "That is the plural;");
        // definite and indefinite
        add("definite for indefinite", Ex5, "kérek", -1, 0, "kérem", Conj,
            "That is the definite (tárgyas) form; this sentence has no definite object.");
        add("definite for indefinite, back", Ex5, "iszol", -1, 0, "iszod", Conj,
            "the definite (tárgyas) form");
        add("definite for indefinite, 2pl", Ex5, "esztek", -1, 0, "eszitek", Conj,
            "the definite (tárgyas) form");
        add("definite for indefinite, 1pl", Ex5, "veszünk", -1, 0, "vesszük", Conj,
            "the definite (tárgyas) form");
        // The reverse mistake. The wording changes sides as well: the reason given is what the
        // sentence has, a definite object, and not what it lacks.
        add("indefinite for definite", Ex5, "olvasom", -1, 0, "olvasok", Conj,
            "That is the indefinite (alanyi) form; the object here is definite.");
        add("indefinite for definite, front 3pl", Ex5, "ismerik", -1, 0, "ismernek", Conj,
            "the indefinite (alanyi) form");
        add("indefinite for definite, 1pl", Ex5, "írjuk", -1, 0, "írunk", Conj,
            "the indefinite (alanyi) form");
        add("indefinite for definite, 2pl", Ex5, "nézitek", -1, 0, "néztek", Conj,
            "the indefinite (alanyi) form");
        add("indefinite for definite, 2sg", Ex5, "keresed", -1, 0, "keresel", Conj,
            "the indefinite (alanyi) form");
        // what is not another form of the word is left to the spelling hints
        add("only the accents", Ex1a, "orvosnál", -1, 0, "orvosnal", std::nullopt, "");
        // "Balatonnal" is a real form, Balaton with -val after assimilation, yet it differs from
        // the answer by one accent. The likelier mistake decides the kind, Accents, and the text
        // adds what the typed form would mean. "orvosnal" above is no such form and gets no
        // grammar hint.
        add("another case that differs only in its accents", Ex1a, "Balatonnál", -1, 0,
            "Balatonnal", MistakeKind::Accents,
            "Check the accents: as typed, this is the -val/-vel form, which answers 'with whom or "
            "what?'.");
        add("another word", Ex1a, "ablaknál", -1, 0, "asztalnál", std::nullopt, "");
        // The answer has two words and the typed text one, so the words cannot be paired by
        // position and no hint is given, although "postán" is a form of the noun.
        add("a word missing", Ex4, "a postára", -1, 0, "postán", std::nullopt, "");
        add("a letter off", Ex5, "csinálsz", -1, 0, "csinász", std::nullopt, "");
        // a form built with one rule turned round names the rule
        add("the wrong vowel of the suffix", Ex1b, "orvoshoz", -1, 0, "orvoshez",
            MistakeKind::VowelHarmony, "this word takes suffixes with back vowels");
        add("the right verb, wrong harmony", Ex5, "tanulok", -1, 0, "tanulek",
            MistakeKind::VowelHarmony, "this word takes suffixes with back vowels");
    }
    // Checks three things in turn: whether there is a hint, its kind, and its text. The rows that
    // expect none leave before the text is read, so their empty `hint` is not compared.
    void namesTheLearnersForm() {
        QFETCH(ExerciseId, exercise);
        QFETCH(QString, expected);
        QFETCH(int, gap);
        QFETCH(int, person);
        QFETCH(QString, typed);
        QFETCH(std::optional<MistakeKind>, mistake);
        QFETCH(QString, hint);
        const Analysis& analysis = analysisOf(exercise, expected, gap, person);
        QCOMPARE(analysis.answer, expected);
        const std::optional<GrammarHint> given = grammarHint(analysis, expected, typed);
        QCOMPARE(given.has_value(), mistake.has_value());
        if (!given) return;
        QCOMPARE(given->kind, *mistake);
        QVERIFY2(given->text.contains(hint), qPrintable(given->text));
        // No word index is passed, so the suffixes of all drilled nouns in the answer are
        // forbidden, which is stricter than the sweep in noHintGivesTheAnswerAway.
        QVERIFY2(givesAway(given->text, analysis).isEmpty(), qPrintable(given->text));
    }

    // Every other form of every drilled word of every answer and person gets a hint, and no
    // hint gives the answer or its suffix away.
    void noHintGivesTheAnswerAway() {
        int hints = 0;
        for (ExerciseId exercise : Common::AllExercises) {
            for (const Analysis& analysis : bundledAnnotations().rows(exercise)) {
                for (std::size_t w = 0; w < analysis.words.size(); ++w) {
                    const Word& word = analysis.words[w];
                    for (const Form& form : word.forms) {
                        // Two readings can share one spelling, as "iszom" does for both
                        // conjugations. Such a form is the right answer as typed, so no hint is
                        // due.
                        if (form.text == word.text) continue;
                        // The words of the analysis stand in the same order as the parts of the
                        // answer between single spaces, so index w fits both. One word is swapped
                        // and the rest stay right, as in "a postán" for "a postára".
                        QStringList typed = analysis.answer.split(u' ');
                        typed[qsizetype(w)] = form.text;
                        const std::optional<GrammarHint> hint =
                            grammarHint(analysis, analysis.answer, typed.join(u' '));
                        const QString where = QStringLiteral("%1:%2: %3 typed as %4")
                                                  .arg(analysis.file)
                                                  .arg(analysis.line)
                                                  .arg(analysis.answer, typed.join(u' '));
                        QVERIFY2(hint, qPrintable(where));
                        // Passes the index of the swapped word, because a hint about it may name a
                        // suffix that belongs to another noun of the same answer.
                        const QString why = givesAway(hint->text, analysis, int(w));
                        QVERIFY2(why.isEmpty(),
                                 qPrintable(where + QStringLiteral(": ") + hint->text +
                                            QStringLiteral(" / ") + why));
                        ++hints;
                    }
                }
            }
        }
        // If the lists of forms came out empty, the loops would pass without testing anything;
        // this floor rules that out.
        QVERIFY(hints > 5000);
    }

    // A learner's realistic mistakes over the eight exercises, as a teacher classes them
    // (tests/data/learner_mistakes.tsv): the kind of the hint they get, the words its text
    // holds and those it must not hold; none spells the answer or the suffix asked.
    void learnersMistakes_data() {
        QTest::addColumn<ExerciseId>("exercise");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("holds");
        QTest::addColumn<QStringList>("lacks");
        const QString path = qEnvironmentVariable("LURDO_SOURCE_DIR") +
                             QStringLiteral("/tests/data/learner_mistakes.tsv");
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // The expected column names are given so that the cells can be read by position below:
        // row[0] is the exercise, row[3] the answer, row[4] the typed text.
        const Content::Table table = Content::parseTable(
            QString::fromUtf8(file.readAll()),
            {"exercise", "gap", "person", "answer", "typed", "kind", "holds", "lacks"}, path,
            {"holds", "lacks"});
        QVERIFY(table.rows.size() >= 300);
        // Several phrases share a cell, parted by a bar with a space on both sides. An empty cell
        // gives an empty list, and the test then asks nothing of the text.
        const auto list = [](const QString& cell) {
            return cell.split(QStringLiteral(" | "), Qt::SkipEmptyParts);
        };
        // Starts at the header's line and is raised before use, so the first row is named 2, the
        // number a reader finds in an editor as long as each line after the header is a row.
        int line = 1;
        for (const QStringList& row : table.rows) {
            const std::optional<ExerciseId> exercise = Common::exerciseFromCode(row[0]);
            QVERIFY2(exercise, qPrintable(row[0]));
            // A dash in the gap column marks a bank exercise. Gap and person then become -1, which
            // makes analysisOf look the answer up by its text.
            const bool whole = row[1] != QStringLiteral("-");
            QTest::addRow("%d: %s for %s", ++line, qPrintable(row[4]), qPrintable(row[3]))
                << *exercise << (whole ? row[1].toInt() : -1) << (whole ? row[2].toInt() : -1)
                << row[3] << row[4] << row[5] << list(row[6]) << list(row[7]);
        }
    }
    void learnersMistakes() {
        QFETCH(ExerciseId, exercise);
        QFETCH(int, gap);
        QFETCH(int, person);
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(QStringList, holds);
        QFETCH(QStringList, lacks);
        const Analysis& analysis = analysisOf(exercise, answer, gap, person);
        QCOMPARE(analysis.answer, answer);
        // Guards the table itself: a row whose typed text equals the answer describes no mistake
        // to explain.
        QVERIFY(typed != answer);
        // Goes through the general entry point, which can answer with a grammar hint or a spelling
        // hint, whereas namesTheLearnersForm calls the grammar layer alone.
        const Common::MistakeHint hint = Common::explainMistake(&analysis, answer, typed);
        QVERIFY2(Common::mistakeCode(hint.kind) == kind, qPrintable(hint.text));
        for (const QString& words : holds)
            QVERIFY2(hint.text.contains(words), qPrintable(hint.text));
        for (const QString& words : lacks)
            QVERIFY2(!hint.text.contains(words), qPrintable(hint.text));
        QVERIFY2(givesAway(hint.text, analysis).isEmpty(), qPrintable(hint.text));
    }

    // Every kind has its row, and every code reads back as its kind: a progress file keeps
    // the codes, so a code never changes.
    void theKindsOfMistake() {
        QSet<QString> codes;
        for (const Common::MistakeKindInfo& info : Common::MistakeKinds) {
            // Compares addresses, so the lookup must return the row of the table itself. This also
            // catches two rows for one kind, since the lookup can lead to just one of them.
            QCOMPARE(&Common::mistakeKindInfo(info.kind), &info);
            QCOMPARE(Common::mistakeKindFromCode(Common::mistakeCode(info.kind)), info.kind);
            codes << QString::fromLatin1(info.code);
        }
        // A set drops duplicates, so two kinds with the same code would make it smaller than the
        // table.
        QCOMPARE(codes.size(), qsizetype(Common::MistakeKinds.size()));
        // Written out by hand and not taken from the table: a code renamed there would still read
        // back as its kind above, but would be missing here.
        const QStringList written{
            "Accents",     "Capitals",       "Blanks",          "VowelHarmony", "MissingLetter",
            "ExtraLetter", "SwappedLetters", "WrongLetter",     "FarOff",       "WrongCase",
            "WrongPerson", "WrongNumber",    "WrongConjugation"};
        for (const QString& code : written)
            QVERIFY2(Common::mistakeKindFromCode(code), qPrintable(code));
        QCOMPARE(Common::mistakeKindName(QStringLiteral("WrongCase")),
                 QStringLiteral("the wrong case"));
        // An unknown code comes back unchanged as its own name, so a code that this table does not
        // know can still be shown.
        QCOMPARE(Common::mistakeKindName(QStringLiteral("Later")), QStringLiteral("Later"));
    }

    // Without a grammar, or where the typed text is no form of the word, the spelling hint.
    void theSpellingHintWithoutAGrammarForm() {
        // The same pair of words is a wrong case in namesTheLearnersForm. With a null analysis the
        // words are compared by their letters alone, and they are then too far apart to be a slip
        // of spelling.
        QCOMPARE(
            Common::explainMistake(nullptr, QStringLiteral("orvosnál"), QStringLiteral("orvoshoz"))
                .kind,
            MistakeKind::FarOff);
        const Analysis& analysis = analysisOf(ExerciseId::Ex1a, QStringLiteral("orvosnál"), -1, 0);
        QCOMPARE(Common::explainMistake(&analysis, QStringLiteral("orvosnál"),
                                        QStringLiteral("orvosnal"))
                     .kind,
                 MistakeKind::Accents);
    }

    // The story's one alternative is accepted, and the note says what the sentence needs.
    void theAcceptedAlternative() {
        // Gap 1 for the first person of the story, whose answer is the singular "kilép". The
        // accepted alternative is the plural "kilépnek", so the note speaks of the number.
        const Analysis& laci = analysisOf(ExerciseId::Ex3, QStringLiteral("kilép"), 1, 0);
        QCOMPARE(
            Common::explainAccepted(&laci, QStringLiteral("kilép"), QStringLiteral("kilépnek")),
            QStringLiteral("Accepted, but the subject is one person: the sentence needs the "
                           "singular."));
        // The answer itself needs no remark, so the result is an empty optional and not an empty
        // text.
        QCOMPARE(Common::explainAccepted(&laci, QStringLiteral("kilép"), QStringLiteral("kilép")),
                 std::nullopt);
    }

    // The notes file is refused where a note could not be found or shown as written.
    void refusesAMalformedNotesFile_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        const QString good = QStringLiteral("## A\n<!-- note: a; classes: Accents -->\n\nText.\n");
        QTest::addRow("no note at all") << QStringLiteral("# Notes\n") << 1;
        QTest::addRow("a heading without its note line") << QStringLiteral("## A\nText.\n") << 2;
        QTest::addRow("an unknown case")
            << QStringLiteral("## A\n<!-- note: a; case: xyz -->\nText.\n") << 2;
        QTest::addRow("an unknown key")
            << QStringLiteral("## A\n<!-- note: a; kinds: Accents -->\nText.\n") << 2;
        // Examples do not count as text. The fault is reported at the heading, because there is no
        // line of its own to point at.
        QTest::addRow("a note without text")
            << QStringLiteral("## A\n<!-- note: a -->\n\nExamples from the lesson:\n\n- x\n") << 1;
        QTest::addRow("the same id twice")
            << good + QStringLiteral("## B\n<!-- note: a -->\nMore.\n") << 5;
        QTest::addRow("a class with two notes")
            << good + QStringLiteral("## B\n<!-- note: b; classes: Accents -->\nMore.\n") << 6;
        QTest::addRow("the same case twice")
            << QStringLiteral("## A\n<!-- note: a; case: nál -->\nT.\n## B\n<!-- note: b; case: "
                              "nál -->\nU.\n")
            << 5;
        QTest::addRow("text among the examples")
            << good + QStringLiteral("Examples from the lesson:\n\n- x\nmore text\n") << 8;
    }
    void refusesAMalformedNotesFile() {
        QFETCH(QString, text);
        QFETCH(int, line);
        try {
            (void)parseNotes(text, QStringLiteral("notes.md"));
            QFAIL("accepted");
        } catch (const Content::ContentError& error) {
            // The name passed to parseNotes leads the message, followed by the line and a colon,
            // in the same form as the errors of the grammar files.
            QVERIFY2(QString::fromUtf8(error.what())
                         .startsWith(QStringLiteral("notes.md:%1:").arg(line)),
                     error.what());
        }
    }

    void aNoteIsFoundByItsClassOrItsCase() {
        // Two notes that both suit a wrong case: a general one found by its class and a special
        // one found by its case. The second has four examples, one more than are shown at a time.
        const Notes notes = parseNotes(QStringLiteral(
            "# Notes\n\n## Cases\n<!-- note: cases; classes: WrongCase -->\nAll cases.\n\n"
            "## -nál/-nél\n<!-- note: nal; case: nál -->\nAt, by.\n\nExamples from the lesson:\n\n"
            "- orvos → orvosnál\n- ablak → ablaknál\n- kapu → kapunál\n- fa → fánál\n"));
        QCOMPARE(notes.all().size(), std::size_t(2));
        // A note for the very case goes before the note for the class. The dative has no note of
        // its own and falls back to the general one, as does a hint without a case; a class
        // without any note gives null.
        QCOMPARE(notes.forHint(QStringLiteral("WrongCase"), Case::Adessive)->id,
                 QStringLiteral("nal"));
        QCOMPARE(notes.forHint(QStringLiteral("WrongCase"), Case::Dative)->id,
                 QStringLiteral("cases"));
        QCOMPARE(notes.forHint(QStringLiteral("WrongCase"))->id, QStringLiteral("cases"));
        QVERIFY(!notes.forHint(QStringLiteral("Accents")));
        const Note& nal = *notes.byId(QStringLiteral("nal"));
        // The body holds neither the heading nor the note line, and it ends before the examples,
        // which are kept apart so that they can be filtered.
        QCOMPARE(nal.body, QStringLiteral("At, by."));
        // Beside "az ablaknál" the ablak line goes, and three of the others show.
        QCOMPARE(examplesShown(nal, QStringLiteral("az Ablaknál")),
                 (QStringList{"orvos → orvosnál", "kapu → kapunál", "fa → fánál"}));
        // Here the example of "orvosnál" has to go, as the check below confirms, or the note would
        // spell out the answer that the learner is still looking for.
        QVERIFY(noteMarkdown(nal, QStringLiteral("orvosnál"))
                    .startsWith(QStringLiteral("## -nál/-nél\n\nAt, by.")));
        QVERIFY(
            !noteMarkdown(nal, QStringLiteral("orvosnál")).contains(QStringLiteral("orvosnál")));
        // The case that a case mistake missed: the first noun that the learner's form lacks.
        const Analysis& analysis = analysisOf(ExerciseId::Ex1a, QStringLiteral("orvosnál"), -1, 0);
        // Returns the case that the gap wanted, not the one typed. A text that differs from the
        // answer just by a capital misses no case, so the second call gives nothing.
        QCOMPARE(askedCase(analysis, QStringLiteral("orvoshoz")), std::optional(Case::Adessive));
        QCOMPARE(askedCase(analysis, QStringLiteral("Orvosnál")), std::nullopt);
    }

    // An analysis explains its own answer: with another expected text it gives no hint, even
    // though the typed word is a form it knows. Blanks around either text do not matter.
    void noHintForAnotherAnswer() {
        const Analysis& analysis = analysisOf(ExerciseId::Ex1a, QStringLiteral("orvosnál"), -1, 0);
        QVERIFY(!grammarHint(analysis, QStringLiteral("ablaknál"), QStringLiteral("orvoshoz")));
        QVERIFY(grammarHint(analysis, QStringLiteral(" orvosnál "), QStringLiteral(" orvoshoz ")));
    }
};

// Runs the test object with a QCoreApplication, so no display is needed. The included moc output
// is required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestGrammar)
#include "test_grammar.moc"
