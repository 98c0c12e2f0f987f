// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-text exercises without a window: the shape of the story and of the paragraph
// and the rules their answers follow, the persons, the acceptance rule with the story's
// alternative answer, damaged files refused with their line, and the run: whole runs,
// wrong answers, locked gaps confirmed again, person changes, Restart, reopening, status.
#include "content/content_loader.h"
#include "exercises/gap_text/model/gap_sentence.h"
#include "exercises/gap_text/model/gap_text_model.h"
#include "exercises/lesson/meanings_loader.h"
#include "exercises/paragraph/model/paragraph_model.h"
#include "exercises/picture_story/model/story_model.h"
#include "model_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

using namespace GapText;

namespace {

// One gap spot-checked word for word. The texts are UTF-8 bytes that textsHaveTheirShape() turns
// into QString, and answers are indexed by person, so for gap 1 of the story answers[1] is
// "kilépek".
struct TellingRow {
    int gap;
    const char* base;
    std::array<const char*, PersonCount> answers;
};

// What textsHaveTheirShape() expects of one whole text. The sets hold gap indices and list the
// exceptions to a rule, so a gap in none of them must follow the plain rule. A new or moved gap
// shifts the later indices in every member, not just in kinds.
struct Shape {
    // A reference, not a copy: the text given here must live as long as the static shapes below.
    const Text& text;
    int gapCount;
    // Each gap must stand under its own kind. A gap of a kind that is not a key here fails just
    // like one listed under the wrong key.
    std::map<QString, std::set<int>> kinds;
    std::vector<int> scenes; // by gap; empty: no scenes
    std::vector<TellingRow> telling;
    std::set<int> notTheirBase;     // "al" gaps whose first answer is not the base word
    std::set<int> capitalised;      // base and every answer begin with a capital
    std::set<int> capitalisedLater; // only the answers of the second and third person do
    // Compared as a list with the keys of the text's fixed boxes, so the order counts as well as
    // the numbers.
    std::vector<int> fixedBoxes;
    int subjectBox;
};

// A local static is built at the first call and not before main(), so the lesson is not asked for
// during static initialisation. The 23 scene entries go by gap: gaps 0 to 2 belong to scene 0,
// gaps 21 and 22 to scene 9.
const Shape& storyShape() {
    static const Shape shape{
        bundledLesson().story,
        23,
        {{"h", {0, 2, 4, 5, 7, 9, 10, 12, 14, 17, 18, 20, 22}},
         {"al", {1, 3, 6, 8, 11, 13, 15, 16, 19, 21}}},
        {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 6, 6, 7, 7, 8, 8, 8, 9, 9},
        {{0, "fél nyolc", {"fél nyolckor", "fél nyolckor", "fél nyolckor"}},
         {1, "kilép", {"kilép", "kilépek", "kilépsz"}},
         {5, "A Körtér", {"A Körtérnél", "A Körtérnél", "A Körtérnél"}},
         {8, "Átmegy", {"Átmegy", "Átmegyek", "Átmész"}},
         {22,
          "a harmadik emelet",
          {"a harmadik emeletre", "a harmadik emeletre", "a harmadik emeletre"}}},
        {},
        {5, 8, 13, 14, 18},
        {},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19},
        0,
    };
    return shape;
}

// Two gaps break the plain rules. Gap 21 has the base "megy" but the first answer "mennek", so it
// is in notTheirBase. Gap 1 is "belép" after the name Anna, but begins the sentence for the other
// two persons, "Belépek" and "Belépsz", so it is in capitalisedLater.
const Shape& paragraphShape() {
    static const Shape shape{
        bundledLesson().paragraph,
        22,
        {{"al", {0, 1, 4, 5, 7, 8, 10, 11, 14, 15, 17, 19, 20, 21}},
         {"h", {2, 3, 12, 16, 18}},
         {"t", {6, 9, 13}}},
        {},
        {{0, "van", {"van", "van", "van"}},
         {1, "belép", {"belép", "Belépek", "Belépsz"}},
         {6, "vacsora", {"vacsorát", "vacsorát", "vacsorát"}},
         {20, "telefonál", {"telefonál", "telefonál", "telefonál"}},
         {21, "megy", {"mennek", "megyünk", "mentek"}}},
        {21},
        {},
        {1},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
        1,
    };
    return shape;
}

// The test for empty text comes first because front() must not be called on an empty string; empty
// text counts as having no capital. isUpper() goes by Unicode, so the "Á" of "Átmegy" is a capital
// too.
bool beginsWithCapital(const QString& text) {
    return !text.isEmpty() && text.front().isUpper();
}

const Text& story() {
    return bundledLesson().story;
}

using Outcome = Common::CheckResult::Outcome;
using Common::RunState;

// A run of `text` opened as its window opens it, `person` chosen, and started.
std::unique_ptr<Run> startedRun(const Text& text, int person = 0) {
    auto run = std::make_unique<Run>(text);
    // open() comes before SelectPerson() because opening puts the run back to the first person;
    // the other way round the chosen person would be lost.
    run->open(int(text.gaps.size()));
    run->LoadBaseWords();
    // The result is not looked at: an index outside the selector would leave the first person
    // chosen, so callers pass 0 to 2.
    run->SelectPerson(person);
    run->start();
    return run;
}

// The learner puts `content` into `gap` and confirms it.
Checked answer(Run& run, int gap, const QString& content) {
    // check() takes no gap and judges the one in focus, so the focus must move first. It also
    // stays there afterwards, which matters to tests that read currentKey or nextOpenGap() next.
    run.focus(gap);
    return run.check(content);
}
// Looks up the person at the moment of the call, so after a SelectPerson() the same call gives the
// new person's answer: gap 8 of the story is "Átmegy" for person 0 and "Átmegyek" for person 1.
Checked answerRight(Run& run, int gap) {
    return answer(run, gap, run.text().gaps[std::size_t(gap)].answers[std::size_t(run.Person())]);
}

} // namespace

// QTest calls each private slot as a test. A slot whose name ends in _data fills a table first,
// and its namesake then runs once for each row, reading the columns with QFETCH. The tests that
// need a run make their own, so no progress passes from one test to the next.
class TestGapTextModel : public QObject {
    Q_OBJECT
  private slots:
    void textsHaveTheirShape_data() {
        QTest::addColumn<bool>("story");
        QTest::addRow("story") << true;
        QTest::addRow("paragraph") << false;
    }
    void textsHaveTheirShape() {
        QFETCH(bool, story);
        const Shape* shape = story ? &storyShape() : &paragraphShape();
        const Text& text = shape->text;
        QCOMPARE(int(text.gaps.size()), shape->gapCount);
        // The count is stated twice, by the rows that were loaded and by the text's definition,
        // and both must agree with the shape before the indices below mean anything.
        QCOMPARE(text.definition->gapCount, shape->gapCount);

        for (int i = 0; i < shape->gapCount; ++i) {
            const Gap& gap = text.gaps[std::size_t(i)];
            const QString where = QStringLiteral("gap %1").arg(i);
            const auto kind = shape->kinds.find(gap.kind);
            QVERIFY2(kind != shape->kinds.end() && kind->second.count(i), qPrintable(where));
            // A text without scenes leaves the list empty, and indexing it would read past its
            // end.
            if (!shape->scenes.empty()) QCOMPARE(gap.scene, shape->scenes[std::size_t(i)]);
            // The object and the adverbials do not depend on the subject.
            if (gap.kind != Predicate) {
                QVERIFY2(gap.answers[1] == gap.answers[0] && gap.answers[2] == gap.answers[0],
                         qPrintable(where));
            } else if (!shape->notTheirBase.count(i)) {
                // Reached for predicates alone, whose answers change with the person. The first
                // person's answer is then the base word itself, except where the shape lists the
                // gap, such as "megy" and "mennek" in gap 21 of the paragraph.
                QVERIFY2(gap.answers[0] == gap.base, qPrintable(where));
            }
            // For gap 1 of the paragraph this is false, so the base and the first answer must
            // begin small, while the loop below wants capitals for persons 1 and 2 through
            // capitalisedLater. For gap 5 of the story it is true, and the base and all three
            // answers need a capital.
            const bool capital = shape->capitalised.count(i) != 0;
            QCOMPARE(beginsWithCapital(gap.base), capital);
            QCOMPARE(beginsWithCapital(gap.answers[0]), capital);
            for (int p : {1, 2})
                QVERIFY2(beginsWithCapital(gap.answers[std::size_t(p)]) ==
                             (capital || shape->capitalisedLater.count(i) != 0),
                         qPrintable(where));
        }
        for (const TellingRow& row : shape->telling) {
            const Gap& gap = text.gaps[std::size_t(row.gap)];
            QCOMPARE(gap.base, QString::fromUtf8(row.base));
            for (int p = 0; p < PersonCount; ++p)
                QCOMPARE(gap.answers[std::size_t(p)],
                         QString::fromUtf8(row.answers[std::size_t(p)]));
        }

        QCOMPARE(text.fixed.keys(), QList<int>(shape->fixedBoxes.begin(), shape->fixedBoxes.end()));
        for (const QString& fixed : text.fixed)
            QVERIFY(!fixed.isEmpty());
        // The box that names the subject shows the first person's subject when it opens.
        QCOMPARE(text.definition->subjectBox, shape->subjectBox);
        // In the story box 0 holds "Laci reggel"; in the paragraph box 1 holds ". Anna", with the
        // full stop of the sentence before it.
        QCOMPARE(text.fixed.value(shape->subjectBox), text.persons[0].subject);
    }

    // Scenes count from 0 to SceneCount - 1. The path is the failure message, so a missing picture
    // is named at once.
    void everySceneHasItsPicture() {
        for (int scene = 0; scene < PictureStory::SceneCount; ++scene)
            QVERIFY2(QFile::exists(PictureStory::scenePicture(scene)),
                     qPrintable(PictureStory::scenePicture(scene)));
    }

    void personsHeadingsAndWhatTheyChange() {
        const Text& paragraph = bundledLesson().paragraph;
        QCOMPARE(story().persons[1].selector, QStringLiteral("én"));
        QCOMPARE(paragraph.persons[0].selector, QStringLiteral("Anna"));

        const QStringList storySubjects{"Laci reggel", "(Én) reggel", "(Te) reggel"};
        // A full stop and six blanks, kept whole although a cell may not end in a blank.
        const QStringList paragraphSubjects{". Anna", ".      ", ".      "};
        for (int p = 0; p < PersonCount; ++p) {
            QCOMPARE(story().persons[std::size_t(p)].subject, storySubjects[p]);
            QVERIFY(!story().persons[std::size_t(p)].opening);
            QCOMPARE(paragraph.persons[std::size_t(p)].subject, paragraphSubjects[p]);
        }
        QVERIFY(!paragraph.persons[0].opening);
        // For these two persons no name stands before gap 1, so the word in it begins the
        // sentence. The opening therefore gives the base word "belép" with a capital, while
        // designText(1) further down stays small.
        for (int p : {1, 2}) {
            QCOMPARE(paragraph.persons[std::size_t(p)].opening->gap, 1);
            QCOMPARE(paragraph.persons[std::size_t(p)].opening->text, QStringLiteral("Belép"));
        }
        // The one alternative is "kilépnek" for Laci in gap 1, whose limits acceptanceRule() tries
        // out.
        QCOMPARE(story().alternatives.size(), 1u);
        QVERIFY(paragraph.alternatives.empty());

        QCOMPARE(story().heading, QStringLiteral("3.  Put in the missing suffixes."));
        QCOMPARE(story().titleSuffix, QStringLiteral(": 3."));
        QCOMPARE(paragraph.heading, QStringLiteral("6.  Put in the missing words and suffixes."));
        QCOMPARE(paragraph.titleSuffix, QStringLiteral(": 6."));

        // The paragraph's gap 0 opens empty although Restart writes its base word first.
        QCOMPARE(paragraph.designText(0), QString());
        QCOMPARE(paragraph.designText(1), QStringLiteral("belép"));
        QCOMPARE(story().designText(0), QStringLiteral("fél nyolc"));

        // A key is exercise, gap and person, joined by colons and all but the exercise counted
        // from 0: "3:1:1" is the story's gap 1 answered as its second person. Run results and
        // records carry the same keys, and gapOfKey() reads them back.
        QCOMPARE(gapKey(story(), 1, 1), QStringLiteral("3:1:1"));
        QCOMPARE(gapKey(paragraph, 21, 0), QStringLiteral("6:21:0"));
    }

    // Uses a bare Run and not startedRun(), because the point is which lists are there before
    // open() and after each single call.
    void listsAreLoadedOneAtATime() {
        Run run(story());
        run.LoadBaseWords();
        QCOMPARE(run.BaseWords().size(), 23);
        QCOMPARE(run.baseWord(22), QStringLiteral("a harmadik emelet"));
        // The base words have the indices 0 to 22. One past the end throws and does not give back
        // an empty word that could pass for a blank gap.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, run.baseWord(23));

        // Before the window opens the run, no list is loaded to check against.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)run.isAccepted(1, "kilép"));
        QVERIFY(run.SelectPerson(2));
        // Choosing person 2 fills that person's list alone; the first person's is still empty
        // because this run was never opened.
        QCOMPARE(run.PersonAnswers()[2].size(), 23);
        QVERIFY(run.PersonAnswers()[0].isEmpty());
        // The answer comes from the chosen person's list, so gap 1 now expects the form for te.
        QCOMPARE(run.expectedAnswer(1), QStringLiteral("kilépsz"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, run.expectedAnswer(-1));
        // An entry the selector does not have changes nothing.
        QVERIFY(!run.SelectPerson(PersonCount));
        QCOMPARE(run.Person(), 2);
    }

    // Each row asks about one gap for one person. Many rows come in pairs that differ in a single
    // point, such as the person, the case or a blank, so that a failure shows which part of the
    // rule has moved.
    void acceptanceRule_data() {
        QTest::addColumn<bool>("story");
        QTest::addColumn<int>("person");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("accepted");
        // The helpers put the text in the first column and decode the UTF-8 literals, so that
        // accented answers compare letter by letter.
        const auto story = [](const char* name, int person, int gap, const char* content,
                              bool accepted) {
            QTest::newRow(name) << true << person << gap << QString::fromUtf8(content) << accepted;
        };
        const auto paragraph = [](const char* name, int person, int gap, const char* content,
                                  bool accepted) {
            QTest::newRow(name) << false << person << gap << QString::fromUtf8(content) << accepted;
        };
        story("base word of a verb is right for Laci", 0, 1, "kilép", true);
        // Blanks at both ends are taken off before the comparison with the person's answer. The
        // tab two rows below is not a blank in this sense and makes the answer wrong.
        story("blanks around are trimmed", 0, 1, "  kilép ", true);
        story("case counts", 0, 1, "Kilép", false);
        story("only blanks are trimmed", 0, 1, "\tkilép", false);
        story("én", 1, 1, "kilépek", true);
        story("te in én's place", 1, 1, "kilépsz", false);
        // An alternative belongs to one exercise, one person and one gap. The rows after this one
        // change each of them in turn, and add blanks, which the alternative does not forgive
        // although the normal answer does.
        story("alternative for Laci in gap 1", 0, 1, "kilépnek", true);
        story("alternative is compared untrimmed", 0, 1, "kilépnek ", false);
        story("alternative with a leading blank", 0, 1, " kilépnek", false);
        story("alternative not for én", 1, 1, "kilépnek", false);
        story("alternative not for te", 2, 1, "kilépnek", false);
        story("alternative not in another gap", 0, 3, "kilépnek", false);
        story("adverbial for Laci", 0, 22, "a harmadik emeletre", true);
        story("adverbial for te", 2, 22, "a harmadik emeletre", true);
        // Just the ends are trimmed: two blanks between words stay two and do not match.
        story("the model collapses nothing", 0, 22, "a  harmadik emeletre", false);
        story("accents count", 0, 0, "fel nyolckor", false);
        paragraph("van for Anna", 0, 0, "van", true);
        paragraph("van for te, with blanks", 2, 0, "  van ", true);
        paragraph("Van", 1, 0, "Van", false);
        // The capital belongs to the answer itself: in gap 1 "Belépek" is right for én and
        // "belépek" wrong, while for Anna "belép" is right and "Belép" wrong.
        paragraph("Belépek for én", 1, 1, "Belépek", true);
        paragraph("belépek for én", 1, 1, "belépek", false);
        paragraph("belép for Anna", 0, 1, "belép", true);
        paragraph("Belép for Anna", 0, 1, "Belép", false);
        paragraph("one blank between words", 0, 3, "a fürdőszobában", true);
        paragraph("two blanks between words", 0, 3, "a  fürdőszobában", false);
        paragraph("mennek for Anna", 0, 21, "mennek", true);
        paragraph("mennek for én", 1, 21, "mennek", false);
        paragraph("megyünk for én", 1, 21, "megyünk", true);
        paragraph("megyünk for te", 2, 21, "megyünk", false);
        paragraph("mentek for te", 2, 21, "mentek", true);
        paragraph("no alternative", 0, 1, "kilépnek", false);
    }
    void acceptanceRule() {
        QFETCH(bool, story);
        QFETCH(int, person);
        QFETCH(int, gap);
        QFETCH(QString, content);
        QFETCH(bool, accepted);
        const auto run =
            startedRun(story ? bundledLesson().story : bundledLesson().paragraph, person);
        // Asks the rule directly with the gap as an argument, so the row needs no focus and no
        // check().
        QCOMPARE(run->isAccepted(gap, content), accepted);
    }

    void aDamagedTextIsRefusedWithItsLine_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");        // the line to replace (1 is the header)
        QTest::addColumn<QString>("content"); // its new content; empty: the line goes
        QTest::addColumn<QString>("refusal");
        QTest::addRow("kind a") << "story/ex3_story.tsv" << 3
                                << "1\ta\t0\tkilép\tkilép\tkilépek\tkilépsz"
                                << "story/ex3_story.tsv:3: the kind \"a\"";
        QTest::addRow("scene 10") << "story/ex3_story.tsv" << 24
                                  << "22\th\t10\ta emelet\ta emeletre\ta emeletre\ta emeletre"
                                  << "story/ex3_story.tsv:24: \"10\" is not a number from 0 to 9";
        QTest::addRow("gaps swapped")
            << "story/ex3_story.tsv" << 2 << "1\th\t0\tfél nyolc\tfél nyolckor\tfél nyolckor\tx"
            << "story/ex3_story.tsv:2: gap 0 belongs on this line";
        QTest::addRow("a gap missing") << "story/ex3_story.tsv" << 10 << ""
                                       << "story/ex3_story.tsv:24: the text needs 23 gaps";
        QTest::addRow("an empty answer")
            << "paragraph/ex6_paragraph.tsv" << 5 << "3\th\ta fürdőszoba\ta fürdőszobában\t\tx"
            << "paragraph/ex6_paragraph.tsv:5: a cell is empty";
        // The header must name the persons of the exercise by their selectors, and the paragraph's
        // first one is Anna, not Laci.
        QTest::addRow("person column")
            << "paragraph/ex6_paragraph.tsv" << 1 << "gap\tkind\tbase\tLaci\tén\tte"
            << "paragraph/ex6_paragraph.tsv:1: the header must be";
        QTest::addRow("fixed box missing") << "paragraph/ex6_fixed.tsv" << 19 << ""
                                           << "paragraph/ex6_fixed.tsv:19: box 17 is missing";
        QTest::addRow("fixed box out of place") << "story/ex3_fixed.tsv" << 12 << "18\t12\t."
                                                << "story/ex3_fixed.tsv:12: box 19 belongs";
        QTest::addRow("fixed box after no gap")
            << "story/ex3_fixed.tsv" << 3 << "1\t23\t, és"
            << "story/ex3_fixed.tsv:3: \"23\" is not a number from 0 to 22";
        const QString persons = QStringLiteral("exercises/gap_text_persons.tsv");
        QTest::addRow("a person missing")
            << persons << 4 << "" << persons + ":3: exercise 3 needs 3 persons";
        QTest::addRow("a person twice") << persons << 4 << "3\tLaci\t(Te) reggel\t\t"
                                        << persons + ":4: the person \"Laci\" twice";
        // The row is well formed in its own file. The refusal comes from the story's gap file,
        // whose header still says te where the persons now say ti.
        QTest::addRow("a person the gap file does not name")
            << persons << 4 << "3\tti\t(Ti) reggel\t\t"
            << "story/ex3_story.tsv:1: the header must be";
        QTest::addRow("an opening without its text")
            << persons << 6 << "6\tén\t\".      \"\t1\t" << persons + ":6: an opening needs both";
        // The upper limit follows the text: the paragraph has 22 gaps, so 21 is the last index an
        // opening may name.
        QTest::addRow("an opening past the last gap")
            << persons << 7 << "6\tte\t\".      \"\t22\tBelép"
            << persons + ":7: \"22\" is not a number from 0 to 21";
        // Here the subject is not in quotes, as it is in the two rows above, and a cell that ends
        // in blanks without them is refused. The quotes are what keep the six blanks of this
        // subject.
        QTest::addRow("blanks at the end of a bare cell")
            << persons << 6 << "6\tén\t.      \t1\tBelép" << persons + ":6: a cell is empty";
        // Anna is a person of exercise 6, but the alternative is for exercise 3, so the name is
        // looked up among that exercise's own persons.
        QTest::addRow("an alternative for nobody")
            << "exercises/gap_text_alternatives.tsv" << 2 << "3\tAnna\t1\tkilépnek"
            << "exercises/gap_text_alternatives.tsv:2: no person \"Anna\"";
        QTest::addRow("a text without its heading")
            << "exercises/gap_text.tsv" << 3 << ""
            << "exercises/gap_text.tsv:3: exercise 6 needs one row";
    }
    // Copies the bundled texts into a folder of their own, damages one line of one file and loads
    // both texts from there. The folder is new for each row and goes with it, so no damage reaches
    // the next row.
    void aDamagedTextIsRefusedWithItsLine() {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, content);
        QFETCH(QString, refusal);
        QTemporaryDir root;
        for (const QString& relative :
             {QStringLiteral("story/ex3_story.tsv"), QStringLiteral("story/ex3_fixed.tsv"),
              QStringLiteral("paragraph/ex6_paragraph.tsv"),
              QStringLiteral("paragraph/ex6_fixed.tsv"), TextsFile, PersonsFile,
              AlternativesFile}) {
            // QFile::copy() does not make folders, so the one for this file has to exist first.
            QDir(root.path()).mkpath(QFileInfo(relative).path());
            QVERIFY(QFile::copy(QStringLiteral(":/") + relative, root.filePath(relative)));
            // Files copied out of the resources are read-only, and opening the damaged one for
            // writing further down would fail without this.
            QFile::setPermissions(root.filePath(relative), QFile::ReadOwner | QFile::WriteOwner);
        }
        QFile damaged(root.filePath(file));
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(damaged.readAll()).split(u'\n');
        damaged.close();
        // Taking a line out moves the later ones up by one, so the line numbers in those rows'
        // refusals are those of the shortened file.
        if (content.isEmpty())
            lines.removeAt(line - 1);
        else
            lines[line - 1] = content;
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(lines.join(u'\n').toUtf8());
        damaged.close();

        // Both loads share one try, since a row may damage either text or a file that both read. A
        // paragraph row gets to its refusal after the story has loaded.
        try {
            (void)loadText(root.path(), PictureStory::story());
            (void)loadText(root.path(), Paragraph::paragraph());
            QFAIL("accepted");
        } catch (const Content::ContentError& e) {
            // Compares the beginning, which holds the file, the line and the start of the reason;
            // the rest of the wording may change without breaking a row.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(refusal), e.what());
        }
    }
    // A whole run in any order: each right answer locks its gap and counts it, the status
    // says so, and only the last gap finishes the run, with its record.
    void aWholeRun() {
        // Not startedRun(), because the state before Start is checked first.
        Run run(story());
        run.open(23);
        QCOMPARE(run.status().state, RunState::NotStarted);
        QCOMPARE(Common::progressText(run.status()), QStringLiteral("Click Start to begin."));
        // Nothing is checked before Start.
        QCOMPARE(answerRight(run, 0).result.outcome, Outcome::Ignored);
        QCOMPARE(run.DoneCount(), 0);

        QVERIFY(!run.start().reset);
        QCOMPARE(Common::progressText(run.status()), QStringLiteral("0 of 23 gaps done"));
        for (int k = 0; k < 23; ++k) {
            // 5 and 23 have no common divisor, so the steps meet each gap before any comes twice:
            // 0, 5, 10, 15, 20, then 25 % 23 = 2, and so on to 110 % 23 = 18 as the last.
            const int gap = (k * 5) % 23; // every gap once, out of order
            const Checked checked = answerRight(run, gap);
            QVERIFY(checked.lockedNow);
            QVERIFY(run.isLocked(gap));
            QCOMPARE(checked.result.itemKey, QStringLiteral("3:%1:0").arg(gap));
            QCOMPARE(checked.result.gap, std::optional<int>(gap));
            QCOMPARE(run.DoneCount(), k + 1);
            QCOMPARE(checked.result.outcome, k < 22 ? Outcome::Accepted : Outcome::Finished);
            // With k at 21 the count is 22, the last progress text before the end; one step later
            // the outcome is Finished.
            if (k == 21)
                QCOMPARE(Common::progressText(run.status()), QStringLiteral("22 of 23 gaps done"));
        }
        QCOMPARE(run.state(), RunState::Complete);
        QVERIFY(run.restarts());
        QCOMPARE(run.status().done, 23);
        QCOMPARE(run.status().total, 23);
        QVERIFY(!run.nextOpenGap());
        // A Next that lands while the end is announced does nothing.
        QCOMPARE(answerRight(run, 3).result.outcome, Outcome::Ignored);

        const std::optional<Common::RunRecord> taken = run.takeRecord(true);
        // Must hold before the record is read below, as an empty optional has nothing to read.
        QVERIFY(taken);
        const Common::RunRecord& record = *taken;
        QVERIFY(record.finished);
        QCOMPARE(record.exercise, Common::ExerciseId::Ex3);
        QCOMPARE(record.done, 23);
        QCOMPARE(record.wrongAnswers, 0);
        QCOMPARE(int(record.items.size()), 23);
        QVERIFY(!run.takeRecord(false)); // taken once
    }

    // A wrong answer counts once and leaves the gap open; the right one then locks it;
    // a locked gap confirmed again is not counted again.
    void wrongAnswersAndLockedGapsAgain() {
        // The whole test stays on gap 4 of a fresh run, so each count and the one item in the
        // record come from this gap.
        const auto run = startedRun(story());
        const Checked wrong = answer(*run, 4, QStringLiteral(" a megállónál "));
        QCOMPARE(wrong.result.outcome, Outcome::Wrong);
        // The blanks at the ends are gone from what is reported as typed, and the record below
        // keeps the same trimmed text.
        QCOMPARE(wrong.result.typed, QStringLiteral("a megállónál"));
        QCOMPARE(wrong.result.expected, story().gaps[4].answers[0]);
        QVERIFY(!wrong.lockedNow);
        QVERIFY(!run->isLocked(4));
        // The kind is attached through the item's key, and comes out of the record beside the
        // wrong answer it belongs to.
        run->noteMistakeKind(wrong.result.itemKey, QStringLiteral("FarOff"));
        QCOMPARE(answerRight(*run, 4).result.outcome, Outcome::Accepted);
        QCOMPARE(Common::progressText(run->status()),
                 QStringLiteral("1 of 23 gaps done, 1 wrong answer"));

        const Checked again = answerRight(*run, 4);
        QCOMPARE(again.result.outcome, Outcome::Accepted);
        QVERIFY(!again.lockedNow);
        QCOMPARE(run->DoneCount(), 1);

        const std::optional<Common::RunRecord> record = run->takeRecord(false);
        QVERIFY(record);
        // Gap 4 comes first although it is not the text's first gap, since no other gap has been
        // answered.
        const Common::ItemRecord& item = record->items.front();
        QCOMPARE(item.key, QStringLiteral("3:4:0"));
        // Stays false although the gap was locked in the end: the first try decides.
        QVERIFY(!item.firstTryRight);
        QCOMPARE(item.wrongAnswers, QStringList{"a megállónál"});
        QCOMPARE(item.mistakeKinds, QStringList{"FarOff"});
        // The context is the whole sentence around the gap with the right answers filled in, not
        // with what the learner typed. Gaps 0 to 4 share this sentence.
        QCOMPARE(
            item.context,
            QStringLiteral("Laci reggel fél nyolckor kilép a házból, és elsiet a megállóhoz."));
    }

    // A missed gap is shown in its sentence: the fixed words in reading order, every gap
    // with its right answer for the person, blanks and punctuation as a reader writes them.
    void aGapInItsSentence_data() {
        QTest::addColumn<bool>("story");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("sentence");
        const auto row = [](const char* name, bool story, int gap, int person,
                            const char* sentence) {
            // addRow() takes a printf format, so the name goes in through "%s" and not as the
            // format itself.
            QTest::addRow("%s", name) << story << gap << person << QString::fromUtf8(sentence);
        };
        row("story opens with the subject", true, 0, 0,
            "Laci reggel fél nyolckor kilép a házból, és elsiet a megállóhoz.");
        row("story subject of én", true, 3, 1,
            "(Én) reggel fél nyolckor kilépek a házból, és elsietek a megállóhoz.");
        row("story sentence after a full stop", true, 5, 0, "A Körtérnél felszáll a villamosra.");
        row("story full stop from a later box", true, 8, 2,
            "Átmész a hídon, és a Kálvin téren leszállsz a villamosról.");
        row("story one gap and a phrase", true, 13, 1, "Elsétálok az irodaházig.");
        // The boxes are read by their place after a gap and not by their numbers, so a box with a
        // high number can come in the middle of the text.
        row("story boxes out of number order", true, 16, 2,
            "A kapun belépsz, és megállsz a liftnél.");
        row("story last gap", true, 22, 2,
            "A földszinten beszállsz a liftbe, és felmész a harmadik emeletre.");
        // Gap 0 opens empty on screen, but the sentence is built from the answers and so has its
        // "van".
        row("paragraph blank gap", false, 0, 1, "Délután öt óra van.");
        // The subject box is ". Anna": its full stop closes "Délután öt óra van." and its name
        // opens this sentence. One box can thus belong to two sentences.
        row("paragraph subject in a box", false, 1, 0,
            "Anna belép a lakásba, a fürdőszobában kezet mos, átöltözik, aztán vacsorát főz.");
        // For én the same box is a full stop and six blanks. The full stop still ends the sentence
        // before, and the blanks leave no trace in front of "Belépek".
        row("paragraph blanks for the unnamed subject", false, 7, 1,
            "Belépek a lakásba, a fürdőszobában kezet mosok, átöltözöm, aztán vacsorát főzök.");
        row("paragraph two boxes after one gap", false, 9, 2, "Hatkor eszel, és teát iszol.");
        row("paragraph long sentence", false, 15, 2,
            "Hétkor lefekszel a kanapéra, tévét nézel, átmész a hálószobába, leülsz az "
            "íróasztalhoz, és tanulsz.");
        row("paragraph plural", false, 21, 1, "Péter telefonál, és együtt megyünk moziba.");
        // The last gap is 22 and the last person 2. One past either gives an empty sentence and no
        // exception, unlike expectedAnswer().
        row("no such gap", true, 23, 0, "");
        row("no such person", false, 0, 3, "");
    }
    void aGapInItsSentence() {
        QFETCH(bool, story);
        QFETCH(int, gap);
        QFETCH(int, person);
        QFETCH(QString, sentence);
        const Text& text = story ? bundledLesson().story : bundledLesson().paragraph;
        QCOMPARE(gapSentence(text, gap, person), sentence);
    }

    // The sentences that the full stops cut are the ones whose meanings the lesson gives,
    // for every person: a fixed box read after the wrong gap would move a boundary.
    void theSentencesAreTheOnesTheMeaningsTell() {
        for (const Text* text : {&bundledLesson().story, &bundledLesson().paragraph}) {
            // The header is the two gap columns and then the selectors of this text's persons, so
            // columns.mid(3) below is the second and third person.
            QStringList columns{QStringLiteral("first_gap"), QStringLiteral("last_gap")};
            for (const PersonText& person : text->persons)
                columns << person.selector;
            const Content::Table table =
                Content::loadTable(Content::BundledRoot, ItemMeanings::textSentenceFile(*text),
                                   columns, columns.mid(3));
            for (int person = 0; person < PersonCount; ++person) {
                const Reading reading = readThrough(*text, person);
                // The numbers must agree first, as the loop below takes row s of the table for
                // sentence s of the reading.
                QCOMPARE(reading.sentences.size(), qsizetype(table.rows.size()));
                // The first and last gap of a row both belong to it: a first row from 0 to 4 asks
                // that gaps 0, 1, 2, 3 and 4 all lie in sentence 0.
                for (std::size_t s = 0; s < table.rows.size(); ++s)
                    for (int gap = table.rows[s][0].toInt(); gap <= table.rows[s][1].toInt(); ++gap)
                        QCOMPARE(reading.sentenceOfGap[std::size_t(gap)], int(s));
            }
        }
    }

    void theNextOpenGapWrapsRound() {
        const auto run = startedRun(story());
        for (int gap = 0; gap < 23; ++gap)
            if (gap != 5 && gap != 21) answerRight(*run, gap);
        // The loop left the focus on gap 22, so it is set by hand. From 21 no open gap follows and
        // the search starts again at the front, finding 5; from 5 the next one is 21, since the
        // gap in focus is passed over.
        run->focus(21);
        QCOMPARE(run->nextOpenGap(), std::optional<int>(5));
        run->focus(5);
        QCOMPARE(run->nextOpenGap(), std::optional<int>(21));
    }

    // A person chosen during a run: every check from then on is for that person, the
    // locks and the count stay, and the gap on show is another gap to a hint.
    void aPersonChangeDuringARun() {
        const auto run = startedRun(story());
        answerRight(*run, 1);
        answerRight(*run, 3);
        run->focus(8);
        QCOMPARE(run->status().currentKey, QStringLiteral("3:8:0"));
        QVERIFY(run->SelectPerson(1));
        // The focus has not moved, but the key ends in the person, so whatever goes by currentKey
        // sees a new item.
        QCOMPARE(run->status().currentKey, QStringLiteral("3:8:1"));
        QCOMPARE(run->DoneCount(), 2);
        QVERIFY(run->isLocked(1));
        QCOMPARE(run->expectedAnswer(8), QStringLiteral("Átmegyek"));
        // "Átmegy" is Laci's right answer for this gap and was right until the change.
        QCOMPARE(answer(*run, 8, QStringLiteral("Átmegy")).result.outcome, Outcome::Wrong);
        const Checked right = answer(*run, 8, QStringLiteral("Átmegyek"));
        QCOMPARE(right.result.person, std::optional<int>(1));
        QCOMPARE(right.result.itemKey, QStringLiteral("3:8:1"));
        // The locked gap keeps Laci's answer, which is now wrong when confirmed again.
        QCOMPARE(answer(*run, 1, QStringLiteral("kilép")).result.outcome, Outcome::Wrong);
        QVERIFY(run->isLocked(1));
        // Gaps 1, 3 and 8. A wrong answer in a locked gap neither opens it nor lowers the count.
        QCOMPARE(run->DoneCount(), 3);
    }

    // Start in the first run goes on with it; Restart, once a run is accomplished, opens
    // every gap and counts afresh, and a Restart in the middle of that run gives it up.
    void startAndRestart() {
        const auto run = startedRun(story());
        answer(*run, 0, QStringLiteral("x"));
        answerRight(*run, 0);
        // Start during the first run resets nothing: the locked gap and the wrong answer from
        // before are still counted.
        const Started goOn = run->start();
        QVERIFY(!goOn.reset);
        QCOMPARE(run->DoneCount(), 1);
        QCOMPARE(run->status().wrongAnswers, 1);
        QVERIFY(!run->restarts());

        // Begins at 1 because gap 0 is already locked; the last call completes the run.
        for (int gap = 1; gap < 23; ++gap)
            answerRight(*run, gap);
        // The window takes the accomplished run's record at its end.
        QVERIFY(run->takeRecord(true)->finished);
        const Started restart = run->start();
        QVERIFY(restart.reset);
        QVERIFY(!restart.abandoned);
        QCOMPARE(int(restart.reopened.size()), 23);
        QCOMPARE(run->state(), RunState::Going);
        QCOMPARE(Common::progressText(run->status()), QStringLiteral("0 of 23 gaps done"));
        QVERIFY(!run->isLocked(7));

        answerRight(*run, 7);
        answerRight(*run, 9);
        const Started again = run->start();
        // Lists the gaps that were locked, by number, and not all 23: the others were open already
        // and need nothing done to them.
        QCOMPARE(again.reopened, (std::vector<int>{7, 9}));
        QVERIFY(again.abandoned);
        // The record of the run given up outlasts the Start that ended it, and waits here beside a
        // new run whose count is already 0.
        const std::optional<Common::RunRecord> givenUp = run->takeRecord(false);
        QVERIFY(givenUp && !givenUp->finished);
        QCOMPARE(givenUp->done, 2);
        QCOMPARE(run->DoneCount(), 0);
        // The new run is recorded from its start, and ends with the window.
        answerRight(*run, 0);
        // Counts gap 0 alone; gaps 7 and 9 went with the record taken above.
        QCOMPARE(run->takeRecord(false)->done, 1);
    }

    // A gap key names its gap for this exercise, whoever answered it; anything else none.
    void gapOfAKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("gap");
        QTest::newRow("first person") << QStringLiteral("3:1:0") << 1;
        QTest::newRow("another person") << QStringLiteral("3:22:2") << 22;
        // A well-formed key that the paragraph would accept. The exercise in front has to match
        // the text that is asked.
        QTest::newRow("another exercise") << QStringLiteral("6:1:0") << -1;
        QTest::newRow("past the last gap") << QStringLiteral("3:23:1") << -1;
        QTest::newRow("negative") << QStringLiteral("3:-1:1") << -1;
        QTest::newRow("no number") << QStringLiteral("3:x:1") << -1;
        QTest::newRow("no person") << QStringLiteral("3:1") << -1;
        QTest::newRow("too many parts") << QStringLiteral("3:1:1:x") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void gapOfAKey() {
        QFETCH(QString, key);
        QFETCH(int, gap);
        // No gap is -1 in the table, which no real index can be.
        QCOMPARE(gapOfKey(story(), key).value_or(-1), gap);
    }

    // The gaps missed last time are noted for the run that begins, until each locks; a
    // Start that goes on with the run keeps them, a Restart begins without them.
    void missedLastTimeLastsUntilTheGapLocks() {
        const auto run = startedRun(story());
        // The person in a key does not matter: gap 5 was missed as person 2 and is noted for a run
        // as person 0. Keys of another exercise or past the last gap are dropped without a word.
        run->noteMissedLastTime({QStringLiteral("3:2:0"), QStringLiteral("3:5:2"),
                                 QStringLiteral("6:7:0"), QStringLiteral("3:99:1")});
        const auto noted = [&run] {
            std::vector<int> gaps;
            for (int gap = 0; gap < 23; ++gap)
                if (run->missedLastTime(gap)) gaps.push_back(gap);
            return gaps;
        };
        QCOMPARE(noted(), (std::vector<int>{2, 5}));
        // A wrong answer does not lock the gap, so the note stays.
        answer(*run, 2, QStringLiteral("x"));
        QCOMPARE(noted(), (std::vector<int>{2, 5}));
        answerRight(*run, 2);
        QCOMPARE(noted(), (std::vector<int>{5}));
        // Noting again does not bring back a gap that is done.
        run->noteMissedLastTime({QStringLiteral("3:2:0")});
        QCOMPARE(noted(), (std::vector<int>{5}));
        const Started goOn = run->start();
        QVERIFY(!goOn.begun);
        QCOMPARE(noted(), (std::vector<int>{5}));

        for (int gap = 0; gap < 23; ++gap)
            answerRight(*run, gap);
        QVERIFY(run->start().begun);
        // A Restart clears the notes, so the ones for the new run have to be given after start()
        // and not before it.
        QVERIFY(noted().empty());
        run->noteMissedLastTime({QStringLiteral("3:0:0")});
        // Opening the run clears them too, here before the noted gap 0 was ever answered.
        run->open(23);
        QVERIFY(noted().empty());
    }

    // Each opening begins afresh with the first person, and a record that nobody took
    // is gone.
    void reopeningBeginsAfresh() {
        const auto run = startedRun(bundledLesson().paragraph, 2);
        QCOMPARE(answerRight(*run, 21).result.expected, QStringLiteral("mentek"));
        // Gap 21 is already locked, so gap 20 completes the run and the last call of the loop is
        // no longer checked.
        for (int gap = 0; gap < 22; ++gap)
            answerRight(*run, gap);
        QCOMPARE(run->state(), RunState::Complete);

        run->open(22);
        // The run was complete and its record not taken, and opening again drops it, so a record
        // has to be taken before the next open().
        QVERIFY(!run->takeRecord(false));
        QCOMPARE(run->Person(), 0);
        QCOMPARE(run->DoneCount(), 0);
        QCOMPARE(run->ItemCount(), 22);
        QVERIFY(!run->isLocked(21));
        QVERIFY(!run->restarts());
        QCOMPARE(run->state(), RunState::NotStarted);
        // Both the gap and the person are back at 0, although the last answers were at the end of
        // the text and for person 2.
        QCOMPARE(run->status().currentKey, QStringLiteral("6:0:0"));
    }
};

// Runs with a QCoreApplication and no GUI, so the model's tests need no display.
QTEST_GUILESS_MAIN(TestGapTextModel)
#include "test_gap_text_model.moc"
