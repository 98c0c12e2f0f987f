// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-text exercises without a window: the shape of the story and of the paragraph
// and the rules their answers follow, the persons, the acceptance rule with the story's
// alternative answer, and damaged gap files refused with their line.
#include "exercises/gap_text/gap_text_model.h"
#include "exercises/paragraph/paragraph_model.h"
#include "exercises/picture_story/story_model.h"
#include "model_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace GapText;

namespace {

struct TellingRow {
    int gap;
    const char* base;
    std::array<const char*, PersonCount> answers;
};

struct Shape {
    const Text& text;
    int gapCount;
    std::map<QString, std::set<int>> kinds;
    std::vector<int> scenes; // by gap; empty: no scenes
    std::vector<TellingRow> telling;
    std::set<int> notTheirBase;     // "al" gaps whose first answer is not the base word
    std::set<int> capitalised;      // base and every answer begin with a capital
    std::set<int> capitalisedLater; // only the answers of the second and third person do
    std::vector<int> fixedBoxes;
    int subjectBox;
};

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

bool beginsWithCapital(const QString& text) {
    return !text.isEmpty() && text.front().isUpper();
}

// Fields with every person's list loaded and `person` chosen.
Fields fieldsFor(const Text& text, int person) {
    Fields fields(text);
    for (int p = 0; p < PersonCount; ++p)
        LoadPersonAnswers(fields, p);
    fields.Person = person;
    return fields;
}

} // namespace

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
        QCOMPARE(text.definition->gapCount, shape->gapCount);

        for (int i = 0; i < shape->gapCount; ++i) {
            const Gap& gap = text.gaps[std::size_t(i)];
            const QString where = QStringLiteral("gap %1").arg(i);
            const auto kind = shape->kinds.find(gap.kind);
            QVERIFY2(kind != shape->kinds.end() && kind->second.count(i), qPrintable(where));
            if (!shape->scenes.empty()) QCOMPARE(gap.scene, shape->scenes[std::size_t(i)]);
            // The object and the adverbials do not depend on the subject.
            if (gap.kind != Predicate) {
                QVERIFY2(gap.answers[1] == gap.answers[0] && gap.answers[2] == gap.answers[0],
                         qPrintable(where));
            } else if (!shape->notTheirBase.count(i)) {
                QVERIFY2(gap.answers[0] == gap.base, qPrintable(where));
            }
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
        QCOMPARE(text.fixed.value(shape->subjectBox), text.definition->persons[0].subject);
    }

    void everySceneHasItsPicture() {
        for (int scene = 0; scene < PictureStory::SceneCount; ++scene)
            QVERIFY2(QFile::exists(PictureStory::scenePicture(scene)),
                     qPrintable(PictureStory::scenePicture(scene)));
    }

    void personsAndWhatTheyChange() {
        const Definition& story = PictureStory::story();
        const Definition& paragraph = Paragraph::paragraph();
        QCOMPARE(personOf(story, QStringLiteral("Laci")), std::optional<int>(0));
        QCOMPARE(personOf(story, QStringLiteral("én")), std::optional<int>(1));
        QCOMPARE(personOf(story, QStringLiteral("te")), std::optional<int>(2));
        QVERIFY(!personOf(story, QStringLiteral("Te")));
        QVERIFY(!personOf(story, QStringLiteral("Anna")));
        QCOMPARE(personOf(paragraph, QStringLiteral("Anna")), std::optional<int>(0));

        const QStringList storySubjects{"Laci reggel", "(Én) reggel", "(Te) reggel"};
        const QStringList paragraphSubjects{". Anna", ".      ", ".      "};
        for (int p = 0; p < PersonCount; ++p) {
            QCOMPARE(story.persons[std::size_t(p)].subject, storySubjects[p]);
            QVERIFY(!story.persons[std::size_t(p)].opening);
            QCOMPARE(paragraph.persons[std::size_t(p)].subject, paragraphSubjects[p]);
        }
        QVERIFY(!paragraph.persons[0].opening);
        for (int p : {1, 2}) {
            QCOMPARE(paragraph.persons[std::size_t(p)].opening->gap, 1);
            QCOMPARE(paragraph.persons[std::size_t(p)].opening->text, QStringLiteral("Belép"));
        }

        // The paragraph's gap 0 opens empty although Restart writes its base word first.
        QCOMPARE(bundledLesson().paragraph.designText(0), QString());
        QCOMPARE(bundledLesson().paragraph.designText(1), QStringLiteral("belép"));
        QCOMPARE(bundledLesson().story.designText(0), QStringLiteral("fél nyolc"));
    }

    void fieldsLoadOneListAtATime() {
        Fields fields(bundledLesson().story);
        LoadBaseWords(fields);
        QCOMPARE(fields.BaseWords.size(), 23);
        QCOMPARE(baseWord(fields, 22), QStringLiteral("a harmadik emelet"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, baseWord(fields, 23));

        LoadPersonAnswers(fields, 2);
        QCOMPARE(fields.PersonAnswers[2].size(), 23);
        QVERIFY(fields.PersonAnswers[0].isEmpty());
        fields.Person = 2;
        QCOMPARE(expectedAnswer(fields, 1), QStringLiteral("kilépsz"));
        // A person whose list was never loaded has no answer to check against.
        fields.Person = 0;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)isAccepted(fields, 1, "kilép"));
        fields.Person = 2;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, expectedAnswer(fields, -1));
    }

    void acceptanceRule_data() {
        QTest::addColumn<bool>("story");
        QTest::addColumn<int>("person");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("accepted");
        const auto story = [](const char* name, int person, int gap, const char* content,
                              bool accepted) {
            QTest::newRow(name) << true << person << gap << QString::fromUtf8(content) << accepted;
        };
        const auto paragraph = [](const char* name, int person, int gap, const char* content,
                                  bool accepted) {
            QTest::newRow(name) << false << person << gap << QString::fromUtf8(content) << accepted;
        };
        story("base word of a verb is right for Laci", 0, 1, "kilép", true);
        story("blanks around are trimmed", 0, 1, "  kilép ", true);
        story("case counts", 0, 1, "Kilép", false);
        story("only blanks are trimmed", 0, 1, "\tkilép", false);
        story("én", 1, 1, "kilépek", true);
        story("te in én's place", 1, 1, "kilépsz", false);
        story("alternative for Laci in gap 1", 0, 1, "kilépnek", true);
        story("alternative is compared untrimmed", 0, 1, "kilépnek ", false);
        story("alternative with a leading blank", 0, 1, " kilépnek", false);
        story("alternative not for én", 1, 1, "kilépnek", false);
        story("alternative not for te", 2, 1, "kilépnek", false);
        story("alternative not in another gap", 0, 3, "kilépnek", false);
        story("adverbial for Laci", 0, 22, "a harmadik emeletre", true);
        story("adverbial for te", 2, 22, "a harmadik emeletre", true);
        story("the model collapses nothing", 0, 22, "a  harmadik emeletre", false);
        story("accents count", 0, 0, "fel nyolckor", false);
        paragraph("van for Anna", 0, 0, "van", true);
        paragraph("van for te, with blanks", 2, 0, "  van ", true);
        paragraph("Van", 1, 0, "Van", false);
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
        const Fields fields =
            fieldsFor(story ? bundledLesson().story : bundledLesson().paragraph, person);
        QCOMPARE(isAccepted(fields, gap, content), accepted);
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
        QTest::addRow("person column")
            << "paragraph/ex6_paragraph.tsv" << 1 << "gap\tkind\tbase\tLaci\tén\tte"
            << "paragraph/ex6_paragraph.tsv:1: the header must be";
        QTest::addRow("fixed box missing") << "paragraph/ex6_fixed.tsv" << 19 << ""
                                           << "paragraph/ex6_fixed.tsv:19: box 17 is missing";
        QTest::addRow("fixed box out of place") << "story/ex3_fixed.tsv" << 12 << "18\t."
                                                << "story/ex3_fixed.tsv:12: box 19 belongs";
    }
    void aDamagedTextIsRefusedWithItsLine() {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, content);
        QFETCH(QString, refusal);
        QTemporaryDir root;
        for (const char* name : {"story/ex3_story.tsv", "story/ex3_fixed.tsv",
                                 "paragraph/ex6_paragraph.tsv", "paragraph/ex6_fixed.tsv"}) {
            const QString relative = QString::fromLatin1(name);
            QDir(root.path()).mkpath(QFileInfo(relative).path());
            QVERIFY(QFile::copy(QStringLiteral(":/") + relative, root.filePath(relative)));
            QFile::setPermissions(root.filePath(relative), QFile::ReadOwner | QFile::WriteOwner);
        }
        QFile damaged(root.filePath(file));
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(damaged.readAll()).split(u'\n');
        damaged.close();
        if (content.isEmpty())
            lines.removeAt(line - 1);
        else
            lines[line - 1] = content;
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(lines.join(u'\n').toUtf8());
        damaged.close();

        const Definition& definition = file.startsWith(QLatin1String("story"))
                                           ? PictureStory::story()
                                           : Paragraph::paragraph();
        try {
            (void)loadText(root.path(), definition);
            QFAIL("accepted");
        } catch (const Content::ContentError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(refusal), e.what());
        }
    }
};

QTEST_GUILESS_MAIN(TestGapTextModel)
#include "test_gap_text_model.moc"
