// SPDX-License-Identifier: GPL-3.0-or-later
// What the whole-text windows say of their gap colours, on real widgets: each gap's role
// and state, the key in the status bar while a run goes on, Readable done gaps, and the
// gaps missed last time named at Start.
#include "exercises/gap_text/window/colour_key.h"
#include "exercises/paragraph/window/paragraph_window.h"
#include "exercises/picture_story/window/picture_story_window.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/text_helpers.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace Common;

namespace {

// One of the two windows, opened from the main menu.
class WholeText : public WholeTextFixture<GapTextWindow> {
  public:
    bool story;

    // The gaps' own texts are checked, without the meanings that follow them.
    explicit WholeText(bool isStory)
        : WholeTextFixture(isStory ? pictureStoryKind() : paragraphKind(), Opening::Later),
          story(isStory) {
        program.registry->options.showMeanings = false;
        open();
    }

    QWidget* key() const { return get(QStringLiteral("colourKey")); }
    QAction* readableItem() const { return get<QAction>(QStringLiteral("mnuReadableDone")); }
    // The first gap of each kind in the text.
    QMap<QString, int> gapOfEachKind() const {
        QMap<QString, int> first;
        for (int i = gaps() - 1; i >= 0; --i)
            first[kindOf(i)] = i;
        return first;
    }
    QString missedKey(int gap, int person = 0) const {
        return GapText::gapKey(lessonText(), gap, person);
    }
};

const QString& roleOf(const QString& kind) {
    static const QMap<QString, QString> roles{{QStringLiteral("a"), QStringLiteral("subject")},
                                              {QStringLiteral("al"), QStringLiteral("verb")},
                                              {QStringLiteral("t"), QStringLiteral("object")},
                                              {QStringLiteral("h"), QStringLiteral("adverbial")}};
    return *roles.find(kind);
}

QString descriptionOf(const QWidget* w) {
    return w->accessibleDescription();
}

// The colour that most pixels of the picture have.
QColor mostCommon(const QImage& image) {
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

// The pixel that stands out most from `from`: the text drawn on it.
QColor farthestFrom(const QImage& image, const QColor& from) {
    QColor far = from;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (contrastRatio(c, from) > contrastRatio(far, from)) far = c;
        }
    return far;
}

int count(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xFF000000u) == colour.rgb() ? 1 : 0;
    return n;
}

// Where the pixels of `colour` lie.
QRect boundsOf(const QImage& image, const QColor& colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) == colour.rgb()) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The inside of a gap as drawn, where its text is: no frame.
QImage insideOf(GapBox* box) {
    return box->grab().toImage().copy(box->contentsRect().adjusted(3, 3, -3, -3));
}

// A done gap shows its text with at least the readable contrast, dark on its colour.
void checkReadable(GapBox* box) {
    const QImage inside = insideOf(box);
    const QColor back = mostCommon(inside);
    const QColor text = farthestFrom(inside, back);
    QCOMPARE(back, backColour(box));
    QVERIFY2(
        contrastRatio(text, back) >= ReadableContrast,
        qPrintable(QStringLiteral("%1: %2").arg(box->objectName()).arg(contrastRatio(text, back))));
    QVERIFY(relativeLuminance(text) < relativeLuminance(back));
}

// A done gap as designed: white text on its kind's locked colour.
void checkDesignedDone(GapBox* box, const QString& kind) {
    const QColor locked = doneGapLook(kind, false)->back;
    QCOMPARE(backColour(box), locked);
    QCOMPARE(foreColour(box), bgrColour(White));
    const QImage inside = insideOf(box);
    QCOMPARE(mostCommon(inside), locked);
    QCOMPARE(farthestFrom(inside, locked), bgrColour(White));
}

void checkDesignedOpen(GapBox* box, const QString& kind) {
    QCOMPARE(backColour(box), openGapLook(kind)->back);
    QCOMPARE(foreColour(box), bgrColour(Black));
}

void layOut(QWidget* window) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (QStatusBar* bar : window->findChildren<QStatusBar*>())
        bar->layout()->activate();
}

QPalette darkDesktop() {
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(0x20, 0x20, 0x20));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
    return dark;
}

void bothWindows() {
    QTest::addColumn<bool>("story");
    QTest::newRow("picture story") << true;
    QTest::newRow("paragraph") << false;
}

} // namespace

class TestGapColourKey : public QObject {
    Q_OBJECT
  private slots:
    // Dark text on every kind's done colour reaches the readable contrast, on the
    // designed colour where that is enough, else on the same hue lightened just enough.
    void readableDoneColours_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"a", "al", "t", "h"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void readableDoneColours() {
        InitGapColours();
        QFETCH(QString, kind);
        const GapLook designed = *doneGapLook(kind, false);
        const GapLook readable = *doneGapLook(kind, true);
        QVERIFY(relativeLuminance(readable.fore) < 0.05);
        QVERIFY(contrastRatio(readable.back, readable.fore) >= ReadableContrast);
        if (contrastRatio(designed.back, readable.fore) >= ReadableContrast)
            QCOMPARE(readable.back, designed.back);
        else
            QCOMPARE(readable.back.hslHue(), designed.back.hslHue());
    }
    void lighteningIsJustEnough_data() {
        QTest::addColumn<QColor>("back");
        QTest::newRow("navy") << QColor(0, 0, 128);
        QTest::newRow("dark green") << QColor(0, 100, 0);
        QTest::newRow("brown") << QColor(120, 60, 20);
        QTest::newRow("black") << QColor(0, 0, 0);
    }
    void lighteningIsJustEnough() {
        QFETCH(QColor, back);
        const QColor text = bgrColour(Black);
        QVERIFY(contrastRatio(back, text) < ReadableContrast);
        const QColor lighter = lightenedFor(back, text, ReadableContrast);
        QVERIFY(contrastRatio(lighter, text) >= ReadableContrast);
        QCOMPARE(lighter.hslHue(), back.hslHue());
        const QColor stepLess =
            QColor::fromHsl(lighter.hslHue(), lighter.hslSaturation(), lighter.lightness() - 1);
        QVERIFY(contrastRatio(stepLess, text) < ReadableContrast);
        QCOMPARE(contrastRatio(bgrColour(White), text), 21.0);
    }

    // Each gap names its role and state in its tooltip and description, through locks,
    // the end of the run, a person change and Restart.
    void gapsSayTheirRoleAndState_data() { bothWindows(); }
    void gapsSayTheirRoleAndState() {
        QFETCH(bool, story);
        WholeText w(story);
        const auto check = [&w](int i) {
            const QString tip =
                roleOf(w.kindOf(i)) +
                (w.run().isLocked(i) ? QStringLiteral(", done") : QStringLiteral(", open"));
            QCOMPARE(w.gap(i)->toolTip(), tip);
            QVERIFY(descriptionOf(w.gap(i)).startsWith(tip));
            QCOMPARE(w.gap(i)->accessibleName(),
                     QStringLiteral("Gap %1 of %2").arg(i + 1).arg(w.gaps()));
        };
        for (int i = 0; i < w.gaps(); ++i)
            check(i);
        // The blank gap of the paragraph says that a word is missing, the others their base.
        const int based = story ? 0 : 1;
        QCOMPARE(descriptionOf(w.gap(based)), roleOf(w.kindOf(based)) +
                                                  QStringLiteral(", open. Base word: ") +
                                                  w.lessonText().gaps[std::size_t(based)].base);
        if (!story)
            QCOMPARE(descriptionOf(w.gap(0)),
                     roleOf(w.kindOf(0)) + QStringLiteral(", open. A missing word."));

        w.start();
        for (int gap : w.gapOfEachKind()) {
            w.answerRight(gap);
            check(gap);
            QCOMPARE(descriptionOf(w.gap(gap)), w.gap(gap)->toolTip());
        }
        w.answerAll();
        for (int i = 0; i < w.gaps(); ++i)
            check(i);
        w.choose(2);
        QCOMPARE(w.run().Person(), 2);
        w.start();
        QCOMPARE(w.run().DoneCount(), 0);
        for (int i = 0; i < w.gaps(); ++i)
            check(i);
    }

    // The key shows while a run goes on, left of the progress; with a long hint and the
    // longest progress nothing overlaps or is cut at the window's fixed width.
    void theKeyShowsWhileARunGoes_data() { bothWindows(); }
    void theKeyShowsWhileARunGoes() {
        QFETCH(bool, story);
        WholeText w(story);
        QWidget* key = w.key();
        QVERIFY(key);
        QVERIFY(!key->isVisible());
        w.start();
        QVERIFY(key->isVisible());
        QCOMPARE(key->accessibleName(), QStringLiteral("Key to the gap colours"));

        // The form for another person: the longest kind of hint.
        w.answer(1, w.lessonText().gaps[1].answers[2]);
        QVERIFY2(w.window->hintText().size() > 40, qPrintable(w.window->hintText()));
        layOut(w.window);
        auto* bar = w.get<QStatusBar>(QStringLiteral("statusBar"));
        auto* hint = w.get<QLabel>(QStringLiteral("hint"));
        auto* progress = w.get<QLabel>(QStringLiteral("progress"));
        QVERIFY(progress->text().contains(QStringLiteral("1 wrong answer")));
        const auto inBar = [bar](QWidget* c) { return QRect(c->mapTo(bar, QPoint()), c->size()); };
        const QRect keyAt = inBar(key), progressAt = inBar(progress);
        for (const QRect& r : {keyAt, progressAt})
            QVERIFY(bar->rect().contains(r));
        QVERIFY(!keyAt.intersects(progressAt));
        QVERIFY(keyAt.right() < progressAt.left());
        QVERIFY(keyAt.width() >= key->sizeHint().width());
        QVERIFY(progressAt.width() >= progress->sizeHint().width());
        // The hint has its own line above the bar, the window's width with its "Why?"
        // at the end, and shows whole.
        auto* why = w.get<QWidget>(QStringLiteral("why"));
        QVERIFY(why->isVisible());
        const QRect hintAt(hint->mapTo(w.window, QPoint()), hint->size());
        const QRect whyAt(why->mapTo(w.window, QPoint()), why->size());
        const QRect barAt(bar->mapTo(w.window, QPoint()), bar->size());
        QVERIFY(w.window->rect().contains(hintAt) && w.window->rect().contains(whyAt));
        QVERIFY(hintAt.bottom() < barAt.top() && whyAt.bottom() < barAt.top());
        QCOMPARE(hintAt.left(), 0);
        QVERIFY(hintAt.right() < whyAt.left());
        QCOMPARE(whyAt.right(), w.window->width() - 1);
        QCOMPARE(hint->text(), w.window->hintText());
        w.answer(2, QStringLiteral("xq"));
        QCOMPARE(w.window->hintText(), QStringLiteral("Try again."));
        layOut(w.window);
        QCOMPARE(hint->text(), w.window->hintText());

        w.answerAll();
        QCOMPARE(w.run().state(), RunState::Complete);
        QVERIFY(!key->isVisible());
        w.start();
        QVERIFY(key->isVisible());
        w.close();
        w.open();
        QVERIFY(!w.key()->isVisible());
    }

    // The chips are the gaps' own colours, open and done, and the done chip's text
    // follows Readable done gaps.
    void theKeyShowsTheGapColours_data() { bothWindows(); }
    void theKeyShowsTheGapColours() {
        QFETCH(bool, story);
        WholeText w(story);
        w.start();
        layOut(w.window);
        for (const bool readable : {false, true}) {
            w.readableItem()->setChecked(readable);
            const QImage key = w.key()->grab().toImage();
            for (const QString& kind : w.gapOfEachKind().keys()) {
                QVERIFY(count(key, openGapLook(kind)->back) > 20);
                const QColor done = doneGapLook(kind, readable)->back;
                QVERIFY(count(key, done) > 20);
                const QColor letter = farthestFrom(key.copy(boundsOf(key, done)), done);
                QCOMPARE(relativeLuminance(letter) < relativeLuminance(done), readable);
            }
            // Only the kinds of the text are named.
            QCOMPARE(count(key, OpenObjectColour) > 0, !story);
            QCOMPARE(count(key, OpenSubjectColour), 0);
        }
    }

    // Under a dark desktop the key's words keep their contrast on what they are drawn on.
    void theKeyReadsUnderADarkDesktop() {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(darkDesktop());
        {
            WholeText w(false);
            w.start();
            layOut(w.window);
            const QImage key = w.key()->grab().toImage();
            const QColor back = mostCommon(key);
            const QColor words = w.key()->palette().color(QPalette::WindowText);
            QVERIFY(count(key, words) > 20);
            QVERIFY(contrastRatio(words, back) >= ReadableContrast);
        }
        QApplication::setPalette(before);
    }

    // Readable done gaps: off by default; on restyles the done gaps at once in dark text,
    // leaves the open ones alone, holds for the next window and for new locks; off again
    // gives back exactly the designed colours.
    void readableDoneGaps_data() { bothWindows(); }
    void readableDoneGaps() {
        QFETCH(bool, story);
        WholeText w(story);
        QAction* item = w.readableItem();
        QVERIFY(item && item->isCheckable() && !item->isChecked());
        QVERIFY(!w.program.registry->options.readableDoneGaps);
        w.start();
        const QMap<QString, int> kinds = w.gapOfEachKind();
        for (int gap : kinds)
            w.answerRight(gap);
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            checkDesignedDone(w.gap(it.value()), it.key());
        const int open = w.gaps() - 1;
        checkDesignedOpen(w.gap(open), w.kindOf(open));

        item->trigger();
        QVERIFY(w.program.registry->options.readableDoneGaps);
        for (int gap : kinds)
            checkReadable(w.gap(gap));
        checkDesignedOpen(w.gap(open), w.kindOf(open));

        item->trigger();
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            checkDesignedDone(w.gap(it.value()), it.key());

        // On for the session: the other whole-text window opens with it, and locks so.
        item->trigger();
        w.close();
        w.story = !story;
        w.open();
        QVERIFY(w.readableItem()->isChecked());
        w.start();
        for (int gap : w.gapOfEachKind())
            w.answerRight(gap);
        for (int gap : w.gapOfEachKind())
            checkReadable(w.gap(gap));
        // Restart opens them again in the designed open colours.
        w.answerAll();
        w.start();
        for (int i = 0; i < w.gaps(); ++i)
            checkDesignedOpen(w.gap(i), w.kindOf(i));
    }

    // At Start the gaps missed in the last run are named, matched by their index, in the
    // designed colours and order; each note goes when its gap locks, and Restart reads
    // the history again. Without a kept history nothing is named.
    void missedGapsAreNamedAtStart_data() { bothWindows(); }
    void missedGapsAreNamedAtStart() {
        QFETCH(bool, story);
        WholeText w(story);
        const QString otherCode = story ? QStringLiteral("6") : QStringLiteral("3");
        w.program.practice.missed = {w.missedKey(3),
                                     w.missedKey(5, 2),
                                     otherCode + QStringLiteral(":7:2"),
                                     QStringLiteral("%1:99:2").arg(story ? 3 : 6),
                                     QStringLiteral("nonsense"),
                                     QString()};
        const auto noted = [&w] {
            QList<int> gaps;
            for (int i = 0; i < w.gaps(); ++i) {
                const bool tip = w.gap(i)->toolTip().endsWith(QStringLiteral("; missed last time"));
                const bool said =
                    descriptionOf(w.gap(i)).contains(QStringLiteral("; missed last time"));
                if (tip != said) return QList<int>{-1};
                if (tip) gaps << i;
            }
            return gaps;
        };
        QVERIFY(noted().isEmpty());
        w.start();
        QCOMPARE(noted(), (QList<int>{3, 5}));
        QCOMPARE(w.gap(3)->toolTip(),
                 roleOf(w.kindOf(3)) + QStringLiteral(", open; missed last time"));
        checkDesignedOpen(w.gap(3), w.kindOf(3));
        QCOMPARE(QApplication::focusWidget(), w.gap(0));

        w.answerRight(3);
        QCOMPARE(noted(), (QList<int>{5}));
        QCOMPARE(w.gap(3)->toolTip(), roleOf(w.kindOf(3)) + QStringLiteral(", done"));
        checkDesignedDone(w.gap(3), w.kindOf(3));
        // The designed order: the step after gap 3 is the gap after it.
        QCOMPARE(QApplication::focusWidget(), w.gap(4));

        w.program.practice.missed = {w.missedKey(8)};
        w.answerAll();
        QVERIFY(noted().isEmpty());
        w.start();
        QCOMPARE(noted(), (QList<int>{8}));

        w.program.registry->options.rememberPractice = false;
        w.answerAll();
        w.start();
        QVERIFY(noted().isEmpty());
    }
};

QTEST_MAIN(TestGapColourKey)
#include "test_gap_colour_key.moc"
