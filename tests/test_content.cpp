// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the bundled lesson content: the shape of every bank, its fixed rows, the
// form of every answer, the spelling of every word (hunspell, Hungarian dictionary), the
// meaning of every item and the pictures.
#include "content/content_loader.h"
#include "core/meanings.h"
#include "core/mistake_kinds.h"
#include "exercises/single_gap/model/single_gap_model.h"
#include "grammar/annotations.h"
#include "grammar/grammar_notes.h"
#include "model_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace SingleGap;
using Common::ExerciseId;

namespace {

// The slot counts from 0 within the bank. The texts are UTF-8 literals, turned into QString where
// banksHaveTheirShape compares them, and together they pin the order of the bank at a few chosen
// places.
struct FixedRow {
    int slot;
    const char* prompt;
    const char* answer;
};

// What one bank must look like. The value counts from 1 while ExerciseId counts from 0, so users
// of a shape subtract one: value 2 stands for ExerciseId(1). A repeated pair is written as the
// earlier slot first, then the later one.
struct BankShape {
    int value;
    int items;
    QStringList suffixes;
    std::vector<FixedRow> fixed;
    std::vector<std::pair<int, int>> repeats; // the only repeated pairs
};

// Built on the first call and kept until the program ends, so references to its elements stay
// valid. The test rows carry a position in this list.
const std::vector<BankShape>& shapes() {
    static const std::vector<BankShape> s{
        {1,
         43,
         {"nál", "nél"},
         {{0, "orvos", "orvosnál"},
          {1, "lépcső", "lépcsőnél"},
          {11, "hidak", "hidaknál"},
          {15, "repülőterek", "repülőtereknél"},
          {28, "szálloda", "szállodánál"},
          {36, "lépcső", "lépcsőnél"}},
         {{1, 36}}},
        {2,
         51,
         {"hoz", "hez", "höz"},
         {{0, "tanárnő", "tanárnőhöz"},
          {3, "lift", "lifthez"},
          {4, "tükör", "tükörhöz"},
          {5, "posta", "postához"},
          {41, "tükör", "tükörhöz"}},
         {{4, 41}}},
        {3,
         51,
         {"tól", "től"},
         {{0, "szálloda", "szállodától"},
          {1, "Gellérthegy", "Gellérthegytől"},
          {3, "ablak", "ablaktól"},
          {7, "repülőtér", "repülőtértől"},
          {8, "Margitsziget", "Margitszigettől"},
          {16, "ablak", "ablaktól"}},
         {{3, 16}}},
        {4,
         26,
         {"nak", "nek"},
         {{0, "orvos", "orvosnak"},
          {1, "Péter", "Péternek"},
          {2, "Éva", "Évának"},
          {23, "János", "Jánosnak"},
          {25, "külföldiek", "külföldieknek"}},
         {}},
    };
    return s;
}

// The answer is the prompt with one form of the suffix, a final a or e lengthened.
bool isSuffixedForm(const QString& prompt, const QString& answer, const QStringList& suffixes) {
    // Works on a copy, since the bare prompt is needed for the comparison. For "posta" the stem
    // becomes "postá", and with "hoz" that gives "postához"; "lift" stays as it is and takes
    // "hez".
    QString stem = prompt;
    // On an empty prompt both endsWith calls give false, so back() is not reached without a last
    // letter.
    if (stem.endsWith(u'a'))
        stem.back() = u'á';
    else if (stem.endsWith(u'e'))
        stem.back() = u'é';
    // Any suffix of the list will do, so the choice between them is not judged here: "lifthoz"
    // would pass as well as "lifthez". The spelling test is what catches a suffix with the wrong
    // vowel.
    for (const QString& suffix : suffixes)
        if (answer == stem + suffix) return true;
    return false;
}

// An unset variable gives an empty string, and the paths built from it then start at the root of
// the file system. The variable therefore has to be set for the tests that read allowlists, the
// table of forms or the picture folder.
QString sourceDir() {
    return qEnvironmentVariable("LURDO_SOURCE_DIR");
}

// The words of an allowlist file (word<TAB>reason per line); every line must give a reason.
QSet<QString> readAllowlist(const QString& name) {
    // Problems end the whole test program through qFatal. QVERIFY cannot be used in this helper,
    // because on failure it returns without a value.
    QSet<QString> allowed;
    QFile allowlist(sourceDir() + QStringLiteral("/content/") + name);
    if (!allowlist.open(QIODevice::ReadOnly)) qFatal("%s cannot be read", qPrintable(name));
    // The split leaves an empty string after the last line break, which the next check skips along
    // with blank lines and # comments.
    for (const QString& line : QString::fromUtf8(allowlist.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList cells = line.split(u'\t');
        // Exactly two cells are accepted, so a reason that itself holds a tab is refused as well
        // as one made of spaces alone.
        if (cells.size() != 2 || cells[1].trimmed().isEmpty())
            qFatal("%s: a line without a reason: %s", qPrintable(name), qPrintable(line));
        // The word is kept exactly as written, capitals and spaces included, and the later lookups
        // are exact too.
        allowed.insert(cells[0]);
    }
    return allowed;
}

// The words that hunspell's Hungarian dictionary does not know.
QStringList unknownToHunspell(const QStringList& words) {
    // The words go to a hunspell process in one batch, one per line, and what it prints is the
    // result. With -l it lists just the words it does not accept.
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    if (hunspell.isEmpty()) qFatal("hunspell is missing: run scripts/install-deps.sh");
    QProcess process;
    // The encoding named here has to agree with toUtf8 and fromUtf8 below, or accented letters
    // would reach the dictionary garbled.
    process.start(hunspell, {QStringLiteral("-d"), QStringLiteral("hu_HU"), QStringLiteral("-i"),
                             QStringLiteral("UTF-8"), QStringLiteral("-l")});
    if (!process.waitForStarted()) qFatal("hunspell does not start");
    // QProcess buffers what is written, and waitForFinished passes it on while it collects the
    // output, so a long list cannot block both sides.
    process.write((words.join(u'\n') + u'\n').toUtf8());
    // Closing the input tells hunspell that the list is complete. Without it the process would go
    // on waiting for words and the wait below would run into its limit.
    process.closeWriteChannel();
    // The limit is 60000 ms, one minute. A nonzero exit code also stops the program, because an
    // empty output from a failed run would look like a list without mistakes.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) qFatal("hunspell failed");
    // Skipping empty parts makes the result an empty list when every word is known, so callers can
    // use its size directly.
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Loaded on the first call and shared by the tests after that. They get a const reference, so no
// test can change what the next one sees.
const Grammar::Annotations& bundledGrammar() {
    static const Grammar::Annotations annotations = Grammar::loadAnnotations();
    return annotations;
}

// Kept in the same way as the annotations, since several tests walk through all notes.
const Grammar::Notes& bundledNotes() {
    static const Grammar::Notes notes = Grammar::loadNotes();
    return notes;
}

// Every word of the lesson's answers that is a form of a noun or a verb, case-folded.
QSet<QString> inflectedAnswerWords() {
    // A word without a reading is left out, so the notes may still use such words of an answer
    // freely. Because the set is case-folded, a lookup has to use a folded word too.
    QSet<QString> words;
    for (const ExerciseId exercise : Common::AllExercises)
        for (const Grammar::Analysis& row : bundledGrammar().rows(exercise))
            for (const Grammar::Word& word : row.words)
                if (word.reading) words.insert(word.text.toCaseFolded());
    return words;
}

// Every analysed answer of the lesson, each once.
QStringList analysedAnswers() {
    // An answer that occurs in several rows is kept at its first place, so the list follows the
    // order of the exercises.
    QStringList answers;
    for (const ExerciseId exercise : Common::AllExercises)
        for (const Grammar::Analysis& row : bundledGrammar().rows(exercise))
            if (!answers.contains(row.answer)) answers << row.answer;
    return answers;
}

// Every item of the lesson with what its meaning must not be: the Hungarian that the
// learner sees or types for it.
struct MeaningItem {
    // The key under which the meaning is looked up, such as "1a:asztalnál". Two items may share
    // one key.
    QString key;
    // Texts that the English must differ from. An empty entry does no harm, because the test has
    // already refused an empty meaning before it compares.
    QStringList hungarian;
    bool sentence; // a whole sentence: a capital at the start, its punctuation at the end
};

// Gathers the items from three places: the single-gap banks, the sentence list, and the two texts
// with gaps. The keys come from the same lesson data as the texts, so an item added to the lesson
// is asked for its meaning without a change here.
std::vector<MeaningItem> meaningItems() {
    const Lesson& lesson = bundledLesson();
    std::vector<MeaningItem> items;
    for (const Exercise& ex : lesson.singleGap.exercises) {
        const Bank& bank = lesson.singleGap.banks.at(std::size_t(ex.id));
        // Prompts and answers run in parallel. A pair that stands twice in a bank gives two items
        // with the same key, as "lépcsőnél" does at slots 1 and 36 of the first bank.
        for (qsizetype slot = 0; slot < bank.prompts.size(); ++slot)
            items.push_back({itemKey(ex.id, bank.answers[slot]),
                             {bank.prompts[slot], bank.answers[slot]},
                             false});
    }
    // The keys are a list beside the bank, in the same order, so one index serves for both.
    for (std::size_t i = 0; i < lesson.sentences.bank.size(); ++i) {
        const SentenceList::Item& item = lesson.sentences.bank[i];
        // The third text is the sentence put together again with its gap filled. If nothing stands
        // before or after the gap, a space is left at that end; the comparison trims it off.
        items.push_back(
            {lesson.sentences.keys[i],
             {item.answer, item.preset, item.before + u' ' + item.answer + u' ' + item.after},
             true});
    }
    // The answer in these texts depends on the person, so a gap gives PersonCount items with one
    // base form but different keys and answers.
    for (const GapText::Text* text : {&lesson.story, &lesson.paragraph})
        for (std::size_t gap = 0; gap < text->gaps.size(); ++gap)
            for (int person = 0; person < GapText::PersonCount; ++person)
                items.push_back(
                    {GapText::gapKey(*text, int(gap), person),
                     {text->gaps[gap].base, text->gaps[gap].answers[std::size_t(person)]},
                     false});
    return items;
}

// Copies every bundled data file into `folder`, so that a test can spoil one of them.
void copyBundledContent(const QString& folder) {
    // Searches the subfolders too, but takes only .tsv files, which are the ones the lesson is
    // spoiled through.
    QDirIterator it(Content::BundledRoot, {QStringLiteral("*.tsv")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Cutting off the root keeps the rest of the path, so that "meanings/ex1a.tsv" is found
        // under the same name inside the new folder.
        const QString target = folder + u'/' + file.mid(Content::BundledRoot.size());
        // QFile::copy makes no folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
        // A copy takes over the permissions of its source, which may be read-only. The owner needs
        // to write, because malformedMeaningsAreRefused opens one of the copies for writing.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace

// Qt Test runs the private slots one by one, and a slot whose name ends in _data supplies the rows
// for the slot of the same name. The class keeps no state: the tests share the loaded lesson,
// grammar and notes, and just read them.
class TestContent : public QObject {
    Q_OBJECT
  private slots:
    void banksHaveTheirShape_data() {
        QTest::addColumn<int>("index");
        // A row carries the position in shapes() and is named after the exercise's label. The
        // label goes through "%s" because addRow expects a printf format, where a percent sign in
        // a label would be misread.
        for (int i = 0; i < int(shapes().size()); ++i)
            QTest::addRow(
                "%s",
                qPrintable(
                    bundledLesson().singleGap.exercise(ExerciseId(shapes()[i].value - 1))->label))
                << i;
    }
    void banksHaveTheirShape() {
        QFETCH(int, index);
        const BankShape& shape = shapes()[std::size_t(index)];
        const ExerciseId id = ExerciseId(shape.value - 1);
        const Exercise& ex = *bundledLesson().singleGap.exercise(id);
        const Bank& bank = bundledLesson().singleGap.banks.at(std::size_t(id));
        // Has to come first: a failed comparison leaves the test here, before the loops below
        // index the bank up to shape.items.
        QCOMPARE(bank.prompts.size(), shape.items);

        // The loaded bank has room for all slots of the exercise, not just for the bundled items.
        // The slots from shape.items on must be there and be empty.
        const Bank loaded = loadedBank(bundledLesson().singleGap, id);
        QCOMPARE(loaded.prompts.size(), ex.slotCount);
        for (int slot = shape.items; slot < ex.slotCount; ++slot)
            QVERIFY(loaded.prompts[slot].isEmpty());

        // Every run collects exactly the items of its range.
        for (int plus : {0, 1}) {
            // The range is worked out for both values of plus, and the filled slots in it are
            // counted by hand, so that itemCount is checked against the bank itself.
            const RunRange run = runRange(ex, plus);
            int filled = 0;
            // lastSlot belongs to the range, hence the comparison with <=.
            for (int slot = 0; slot <= run.lastSlot; ++slot)
                filled += loaded.prompts[slot].isEmpty() ? 0 : 1;
            QCOMPARE(filled, run.itemCount);
        }

        // The shape rules alone would accept a bank whose rows had changed places. These rows tie
        // known pairs to their slots.
        for (const FixedRow& row : shape.fixed) {
            QCOMPARE(bank.prompts[row.slot], QString::fromUtf8(row.prompt));
            QCOMPARE(bank.answers[row.slot], QString::fromUtf8(row.answer));
        }

        // Finds the repeats afresh from the bank and compares them with the expected list, so a
        // new duplicate fails as surely as a missing one.
        QSet<QString> seen;
        std::vector<std::pair<int, int>> repeats;
        for (int slot = 0; slot < shape.items; ++slot) {
            QVERIFY2(isSuffixedForm(bank.prompts[slot], bank.answers[slot], shape.suffixes),
                     qPrintable(QStringLiteral("slot %1: %2 / %3")
                                    .arg(slot)
                                    .arg(bank.prompts[slot], bank.answers[slot])));
            // The tab keeps the two halves apart, so that different pairs cannot run together into
            // the same text.
            const QString pair = bank.prompts[slot] + u'\t' + bank.answers[slot];
            if (seen.contains(pair)) {
                // In the first bank slot 36 holds the same pair as slot 1, which gives (1, 36). A
                // pair standing three times would give three entries: one at its second place and
                // two at its third.
                for (int first = 0; first < slot; ++first)
                    if (bank.prompts[first] + u'\t' + bank.answers[first] == pair)
                        repeats.emplace_back(first, slot);
            }
            seen.insert(pair);
        }
        // The order counts as well: entries come by the later slot, then by the earlier one, and
        // shape.repeats must be written that way.
        QCOMPARE(repeats, shape.repeats);
    }

    void everyHintClassAndAskedCaseHasANote() {
        // The two loops check both directions between mistake kinds and notes, so a code renamed
        // on one side alone is noticed.
        for (const Common::MistakeKindInfo& info : Common::MistakeKinds)
            QVERIFY2(bundledNotes().forHint(QString::fromLatin1(info.code)),
                     qPrintable(QStringLiteral("%1 has no note").arg(info.code)));
        // And every class that a note names is a kind of hint.
        for (const Grammar::Note& note : bundledNotes().all())
            for (const QString& kind : note.classes)
                QVERIFY2(Common::mistakeKindFromCode(kind),
                         qPrintable(
                             QStringLiteral("note %1: %2 is no kind of hint").arg(note.id, kind)));
        // A case mistake opens the note of the case that the gap asks for.
        for (const ExerciseId exercise : Common::AllExercises)
            for (const Grammar::Analysis& row : bundledGrammar().rows(exercise))
                for (const Grammar::Word& word : row.words) {
                    // Null for a word without a reading and for a reading that is no noun form,
                    // such as a verb; neither asks for a case.
                    const auto* noun =
                        word.reading ? std::get_if<Grammar::NounForm>(&*word.reading) : nullptr;
                    // The bare case is exempt, so no note has to exist for it.
                    if (!noun || noun->nounCase == Grammar::Case::Bare) continue;
                    QVERIFY2(bundledNotes().ofCase(noun->nounCase),
                             qPrintable(word.text + QStringLiteral(": its case has no note")));
                }
    }

    void notesSpellNoAnswerAndTakeTheirExamplesFromTheLesson() {
        // Collected once before the loops, because it walks through the annotations of every
        // exercise.
        const QSet<QString> answerWords = inflectedAnswerWords();
        for (const Grammar::Note& note : bundledNotes().all()) {
            // The note's own text uses no word that some gap asks for.
            for (const QString& word : Grammar::wordsOfText(note.title + u' ' + note.body))
                QVERIFY2(
                    !answerWords.contains(word),
                    qPrintable(
                        QStringLiteral("note %1 spells the answer word %2").arg(note.id, word)));
            for (const QString& example : note.examples) {
                // One lesson word is enough for an example, since it may also hold words that are
                // not answer forms, such as the stem before the arrow.
                const QStringList words = Grammar::wordsOfText(example);
                QVERIFY2(std::any_of(words.begin(), words.end(),
                                     [&](const QString& w) { return answerWords.contains(w); }),
                         qPrintable(QStringLiteral("note %1: \"%2\" is not from the lesson")
                                        .arg(note.id, example)));
                // The stricter form below applies just to notes that explain a case; the examples
                // of other notes are free in their layout.
                if (!note.explainedCase) continue;
                // A case's example is "stem → form", the form of that case in the lesson.
                const QStringList sides = example.split(QStringLiteral(" → "));
                // Guards sides[0] and sides[1]: an example without the arrow, or with two, fails
                // here before they are used.
                QCOMPARE(sides.size(), 2);
                // For an example such as "orvos → orvosnál" some lesson word must be "orvosnál",
                // and its reading must equal a noun form with the stem "orvos" and the note's
                // case. A right form with a wrong stem is therefore refused. One match anywhere in
                // the lesson is enough.
                bool ofItsCase = false;
                for (const ExerciseId exercise : Common::AllExercises)
                    for (const Grammar::Analysis& row : bundledGrammar().rows(exercise))
                        for (const Grammar::Word& word : row.words)
                            if (word.text == sides[1] && word.reading)
                                ofItsCase = ofItsCase ||
                                            *word.reading == Grammar::Reading(Grammar::NounForm{
                                                                 sides[0], *note.explainedCase});
                QVERIFY2(ofItsCase, qPrintable(QStringLiteral("note %1: %2 is no lesson form of "
                                                              "its case")
                                                   .arg(note.id, example)));
            }
        }
    }

    void aNoteBesideAnItemLeavesItsAnswerOut() {
        for (const QString& answer : analysedAnswers()) {
            // Holds the noun and verb forms of this one answer. Its other words may appear in a
            // note, because they do not give the asked form away.
            QSet<QString> answerWords;
            for (const QString& w : Grammar::wordsOfText(answer))
                if (inflectedAnswerWords().contains(w)) answerWords.insert(w);
            for (const Grammar::Note& note : bundledNotes().all()) {
                // The text is rendered for this answer, and that result is what gets checked, not
                // the note's stored examples. An example that spells the answer has to be missing
                // from it.
                const QString shown = Grammar::noteMarkdown(note, answer);
                for (const QString& word : Grammar::wordsOfText(shown))
                    QVERIFY2(
                        !answerWords.contains(word),
                        qPrintable(
                            QStringLiteral("note %1 beside %2 spells it").arg(note.id, answer)));
                // A note with examples to choose from still shows two of them.
                if (note.examples.size() >= Grammar::ShownExamples)
                    QVERIFY2(Grammar::examplesShown(note, answer).size() >= 2,
                             qPrintable(QStringLiteral("note %1 beside %2 has too few examples")
                                            .arg(note.id, answer)));
            }
        }
    }

    void everyWordIsSpelledRight() {
        // The helper makes the same search, but would end the whole program. Checking here first
        // fails this test alone and lets the others run.
        const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
        QVERIFY2(!hunspell.isEmpty(), "hunspell is missing: run scripts/install-deps.sh");

        QStringList words;
        for (const BankShape& shape : shapes()) {
            const Bank& bank = bundledLesson().singleGap.banks.at(std::size_t(shape.value - 1));
            // Points at the two columns instead of copying them. Texts of several words are split
            // at the spaces, since hunspell judges single words.
            for (const QStringList* column : {&bank.prompts, &bank.answers})
                for (const QString& text : *column)
                    words << text.split(u' ', Qt::SkipEmptyParts);
        }
        // Every text of the other lessons' files that the learner reads or types.
        const struct {
            const char* file;
            // The columns of the file in their order; a cell is found through its column's
            // position in this list.
            QStringList columns;
            // The columns whose words are checked. Each name must also stand in the list above, or
            // indexOf would give -1 and the cell could not be read. Columns such as "hint" and
            // "picture" are left out.
            QStringList checked;
        } others[] = {
            {"banks/ex4_5.tsv",
             {"before", "preset", "hint", "answer", "after", "picture"},
             {"before", "preset", "answer", "after"}},
            {"story/ex3_story.tsv",
             {"gap", "kind", "scene", "base", "Laci", "én", "te"},
             {"base", "Laci", "én", "te"}},
            {"story/ex3_fixed.tsv", {"box", "after_gap", "text"}, {"text"}},
            {"paragraph/ex6_paragraph.tsv",
             {"gap", "kind", "base", "Anna", "én", "te"},
             {"base", "Anna", "én", "te"}},
            {"paragraph/ex6_fixed.tsv", {"box", "after_gap", "text"}, {"text"}},
            {"exercises/gap_text_persons.tsv",
             {"exercise", "person", "subject", "opening_gap", "opening"},
             {"person", "subject", "opening"}},
            {"exercises/gap_text_alternatives.tsv",
             {"exercise", "person", "gap", "answer"},
             {"person", "answer"}},
        };
        for (const auto& other : others) {
            const Content::Table table = Content::loadTable(
                Content::BundledRoot, QString::fromUtf8(other.file), other.columns,
                {"before", "opening_gap", "opening", "after_gap"});
            for (const QStringList& row : table.rows)
                for (const QString& column : other.checked)
                    words << row[other.columns.indexOf(column)].split(u' ', Qt::SkipEmptyParts);
        }

        for (const Grammar::Note& note : bundledNotes().all())
            for (QString example : note.examples) {
                // What stands in brackets says, in English, what kind of form it is.
                example.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
                for (QString word : example.split(u' ', Qt::SkipEmptyParts)) {
                    // Punctuation is taken off the word so that hunspell sees it bare. A piece
                    // made of nothing else becomes empty and is dropped, as is the arrow between a
                    // stem and its form.
                    word.remove(QRegularExpression(QStringLiteral("[:,']")));
                    if (!word.isEmpty() && word != QStringLiteral("→")) words << word;
                }
            }

        const QSet<QString> allowed = readAllowlist(QStringLiteral("hunspell_allowlist.txt"));

        QStringList unknown;
        // The allowlist is applied to what hunspell refuses, so an entry for a word that the
        // dictionary knows has no effect.
        for (const QString& word : unknownToHunspell(words))
            if (!allowed.contains(word)) unknown << word;
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("unknown to hunspell: ") +
                                               unknown.join(QStringLiteral(", "))));

        // The check means something: a wrong form is caught.
        QCOMPARE(unknownToHunspell({QStringLiteral("orvosnél"), QStringLiteral("lifthoz")}).size(),
                 2);
    }

    // Every form that the morphology builds of the lesson's words (each case and number of
    // a noun, each person and conjugation of a verb; not the learners' invented forms that
    // a hint also names), and every
    // form of the table of words beyond the lesson, is a word hunspell knows or one that
    // the allowlist names with its reason.
    void everyBuiltFormIsSpelledRight() {
        // A set, because the same form may be built for several words or rows and needs to be
        // looked up once.
        QSet<QString> forms;
        const Grammar::Annotations annotations = Grammar::loadAnnotations();
        for (ExerciseId exercise : Common::AllExercises)
            for (const Grammar::Analysis& analysis : annotations.rows(exercise))
                for (const Grammar::Word& word : analysis.words)
                    for (const Grammar::Form& form : word.forms)
                        if (form.kind == Grammar::FormKind::Real) forms.insert(form.text);
        QFile table(sourceDir() + QStringLiteral("/tests/morphology_forms.tsv"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        // Lines without a tab hold no form and are passed over. From the others, everything after
        // the first tab is taken as the form.
        for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n'))
            if (!line.isEmpty() && !line.startsWith(u'#') && line.contains(u'\t'))
                forms.insert(line.section(u'\t', 1));
        // Drops the heading of the table's second column, which the loop has collected like any
        // other form.
        forms.remove(QStringLiteral("form"));
        // Keeps the test from passing on nothing: with an empty set no word could be unknown.
        QVERIFY(forms.size() > 2000);

        // A list of its own, apart from the one for the lesson's texts, so a word allowed for one
        // check is not allowed for the other.
        const QSet<QString> allowed = readAllowlist(QStringLiteral("hunspell_forms_allowlist.txt"));
        QStringList unknown;
        for (const QString& word : unknownToHunspell(forms.values()))
            if (!allowed.contains(word)) unknown << word;
        // The words come out of a QSet, which has no fixed order; sorting keeps the message the
        // same from run to run.
        unknown.sort();
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("unknown to hunspell: ") +
                                               unknown.join(QStringLiteral(", "))));
    }

    void everyItemHasItsMeaning() {
        const Common::Meanings& meanings = bundledLesson().meanings;
        const QRegularExpression placeholder(QStringLiteral("TODO|FIXME|XXX|\\?\\?|\\.\\.\\.|…"),
                                             QRegularExpression::CaseInsensitiveOption);
        // Words that English has borrowed as they are.
        const QSet<QString> EnglishAsWell{QStringLiteral("bank"), QStringLiteral("park"),
                                          QStringLiteral("lift")};
        // Counts an item that occurs twice as one key, which the comparison of sizes at the end
        // relies on.
        QSet<QString> keys;
        for (const MeaningItem& item : meaningItems()) {
            keys.insert(item.key);
            const Common::Meaning* meaning = meanings.find(item.key);
            QVERIFY2(meaning, qPrintable(item.key + QStringLiteral(" has no meaning")));
            for (const QString& text : {meaning->prompt, meaning->answer}) {
                const QString where = item.key + QStringLiteral(": \"") + text + u'"';
                // Comes first for a reason: front() and back() further down need a text that is
                // not empty.
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where));
                QVERIFY2(!placeholder.match(text).hasMatch(), qPrintable(where));
                // Compared without regard to case, so a capital does not hide a Hungarian word
                // left untranslated. The three borrowed words are excused in exactly the spelling
                // given above.
                for (const QString& hungarian : item.hungarian)
                    QVERIFY2(EnglishAsWell.contains(text) ||
                                 text.compare(hungarian.trimmed(), Qt::CaseInsensitive) != 0,
                             qPrintable(where + QStringLiteral(" is the Hungarian")));
            }
            // A sentence reads as one; a word or a phrase has no full stop of its own.
            const QString& sentence = item.sentence ? meaning->answer : meaning->prompt;
            // Items whose key starts with 3 or 6 are gaps in a text, and their prompt translates
            // the sentence around the gap. The single-gap items are not held to this, since a
            // prompt such as "garden" is one word.
            if (item.sentence || item.key.startsWith(u'3') || item.key.startsWith(u'6')) {
                QVERIFY2(sentence.front().isUpper() &&
                             QStringLiteral(".?!").contains(sentence.back()),
                         qPrintable(item.key + QStringLiteral(": ") + sentence));
            }
            if (!item.sentence) QVERIFY2(!meaning->answer.endsWith(u'.'), qPrintable(item.key));
        }
        // No meaning for an item that the lesson does not have.
        QCOMPARE(meanings.size(), keys.size());
        // The lookup keeps to the exercise asked for.
        QVERIFY(meanings.find(ExerciseId::Ex1a, QStringLiteral("1a:asztalnál")));
        // The same key asked for under another exercise finds nothing, though the meaning exists.
        QVERIFY(!meanings.find(ExerciseId::Ex1b, QStringLiteral("1a:asztalnál")));
        const Common::Meaning* table = meanings.find(QStringLiteral("1a:asztalnál"));
        QVERIFY(table);
        QCOMPARE(table->answer, QStringLiteral("at the table"));
        // Gap 21 with person 2 is a sample of a key built by gapKey, and shows that the third
        // person column reaches the right meaning.
        const Common::Meaning* youGo =
            meanings.find(GapText::gapKey(bundledLesson().paragraph, 21, 2));
        QVERIFY(youGo);
        QCOMPARE(youGo->answer, QStringLiteral("you two go"));
    }

    void malformedMeaningsAreRefused_data() {
        // Each row makes one change to one good file and gives the start of the expected message,
        // with the file and the line where the loader must stop.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");     // 1 is the header; 0 appends a line
        QTest::addColumn<QString>("text"); // the line's new text; empty removes it
        QTest::addColumn<QString>("message");
        QTest::addRow("an extra row")
            << "meanings/ex1a.tsv" << 0 << "kertnél\tgarden\tby the garden"
            << "meanings/ex1a.tsv:45: one row for each of the 43 items";
        QTest::addRow("a row left out") << "meanings/ex4_5.tsv" << 2 << ""
                                        << "meanings/ex4_5.tsv:2: the item here is \"Pestről\"";
        QTest::addRow("another item's row")
            << "meanings/ex1b.tsv" << 2 << "orvoshoz\tdoctor\tto the doctor"
            << "meanings/ex1b.tsv:2: the item here is \"tanárnőhöz\"";
        QTest::addRow("a repeated item told otherwise")
            << "meanings/ex1a.tsv" << 38 << "lépcsőnél\tstaircase\tby the staircase"
            << "meanings/ex1a.tsv:38: the same item is given another meaning before";
        // The third cell is empty, which is refused where the answer is different for each person.
        QTest::addRow("a person left out where the answer changes")
            << "meanings/ex3_gaps.tsv" << 3 << "1\the steps out\t\tyou step out"
            << "meanings/ex3_gaps.tsv:3: the meaning for each person is missing";
        QTest::addRow("a gap outside every sentence")
            << "meanings/ex6_sentences.tsv" << 6
            << "20\t20\tPéter calls.\tPéter calls.\tPéter calls."
            << "meanings/ex6_sentences.tsv:7: the sentences must hold the gaps up to 21";
        // The row begins at gap 6 where 5 has to come next, so gap 5 would be skipped.
        QTest::addRow("sentences out of turn")
            << "meanings/ex3_sentences.tsv" << 3
            << "6\t7\tHe gets on the tram.\tI get on the tram.\tYou get on the tram."
            << "meanings/ex3_sentences.tsv:3: \"6\" is not a number from 5 to 5";
    }
    void malformedMeaningsAreRefused() {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Every row of the data works on a fresh copy, which is deleted when the test returns; the
        // bundled files are not touched.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        copyBundledContent(root.path());
        QFile data(root.filePath(file));
        QVERIFY(data.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(data.readAll()).split(u'\n');
        data.close();
        // Splitting leaves an empty string at the end. If it stayed, the appended row would follow
        // a blank line and the line numbers in the messages would be off by one.
        lines.removeLast(); // after the last line break
        // The three kinds of change: 0 appends, an empty text removes, anything else replaces.
        // Lines count from 1, as in the messages, hence the minus one.
        if (line == 0)
            lines << text;
        else if (text.isEmpty())
            lines.removeAt(line - 1);
        else
            lines[line - 1] = text;
        // Truncating matters when the new content is shorter, or the rest of the old file would
        // stay behind it.
        QVERIFY(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
        data.write((lines.join(u'\n') + u'\n').toUtf8());
        data.close();

        try {
            (void)loadLesson(root.path());
            // Reached when loadLesson returns without throwing, which means that the malformed
            // file was accepted.
            QFAIL("the lesson was read");
        } catch (const Content::ContentError& error) {
            // Just the beginning is compared, so the loader may add details after it.
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
        }
    }

    void everyPictureIsPresentAndReadable() {
        // The names come from the source folder but the pictures are opened from the program's
        // resources, so a file that was added and not bundled is found.
        const QString folder = sourceDir() + QStringLiteral("/content/pictures/");
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.svg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(folder.size());
        // With a wrong or empty folder the loop below would check nothing and pass; this makes it
        // fail.
        QVERIFY(files.size() >= 24);
        for (const QString& file : files) {
            // The renderer is invalid both for a resource that is not there and for one that
            // cannot be parsed as SVG.
            QSvgRenderer renderer(QStringLiteral(":/pictures/") + file);
            QVERIFY2(renderer.isValid(), qPrintable(file + QStringLiteral(" is not bundled")));
        }
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and has no header.
QTEST_MAIN(TestContent)
#include "test_content.moc"
