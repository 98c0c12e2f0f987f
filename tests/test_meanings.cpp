// SPDX-License-Identifier: GPL-3.0-or-later
// The meanings of the items in the exercise windows, opened from the main menu: beside the
// prompt and the sentence, in the hint line after an accepted answer, the persons of the
// pictograms and the prompt's two styles; and nothing of it with Show meanings off.
#include "widgets/control_access.h"
#include "widgets/exercise_window.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace Common;

namespace {

// An exercise opened from the main menu with its run started; `draw` makes the first draw.
struct Opened : WindowFixture<ExerciseWindow> {
    Opened(const char* launcher, const QString& name, std::deque<double> draw = {}) {
        program.random.script = std::move(draw);
        openFrom(QString::fromLatin1(launcher), name);
        if (window) start();
    }

    void answer(const QString& field, const QString& text) const { answerIn(get(field), text); }
    QAction* meaningsItem() const {
        return window->findChild<QAction*>(QStringLiteral("mnuMeanings"));
    }

    // The controls whose tooltip or description says anything of a meaning.
    QStringList sayingMeanings() const {
        QStringList names;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString description =
                QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
            if (w->toolTip().contains(QStringLiteral("Meaning:")) ||
                description.contains(QStringLiteral("Meaning:")))
                names << w->objectName();
        }
        names.sort();
        return names;
    }
};

QString descriptionOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

// The number that makes the first draw of a range of `count` land on its `index`th item.
double drawOf(int index, int count) {
    return (double(index) + 0.5) / double(count);
}

} // namespace

class TestMeanings : public QObject {
    Q_OBJECT
  private slots:
    // Every kind of window gives the meaning of the item on show where the learner reads
    // it; Show meanings takes all of it away and brings it back.
    void meaningsBesideTheItem_data() {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("window");
        QTest::addColumn<double>("draw");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QString>("meaning");
        QTest::addRow("1a") << "AniButton1" << Windows::Ex07d1 << 0.0
                            << QStringList{"Label8", "Text1"} << "doctor";
        QTest::addRow("4") << "AniPushButton2" << Windows::Ex07d4 << 0.0
                           << QStringList{"Text1", "Text2", "Text3"} << "I'm coming from Pest.";
        QTest::addRow("5") << "AniPushButton4" << Windows::Ex07d4 << drawOf(1, 12)
                           << QStringList{"Text1", "Text2", "Text3"}
                           << "What are you doing this afternoon?";
        QTest::addRow("3") << "AniPushButton3" << Windows::Ex07d3 << 0.0
                           << QStringList{"Text1_0", "Text1_4"}
                           << "At half past seven in the morning Laci steps out of the house "
                              "and hurries off to the stop.";
        QTest::addRow("6") << "AniPushButton5" << Windows::Ex07d6 << 0.0 << QStringList{"Text1_0"}
                           << "It is five o'clock in the afternoon.";
    }
    void meaningsBesideTheItem() {
        QFETCH(QString, launcher);
        QFETCH(QString, window);
        QFETCH(double, draw);
        QFETCH(QStringList, controls);
        QFETCH(QString, meaning);
        Opened o(qPrintable(launcher), window, {draw});
        QVERIFY(o.window);
        QAction* item = o.meaningsItem();
        QVERIFY(item && item->isCheckable() && item->isChecked());
        QCOMPARE(item->text(), QStringLiteral("Show m&eanings"));

        const QString tip = meaningTip(meaning);
        for (const QString& name : controls) {
            QVERIFY2(o.get(name)->toolTip().contains(tip), qPrintable(name));
            QVERIFY2(descriptionOf(o.get(name)).contains(tip), qPrintable(name));
        }
        item->trigger();
        QVERIFY(!o.program.registry->options.showMeanings);
        QCOMPARE(o.sayingMeanings(), QStringList());
        item->trigger();
        for (const QString& name : controls)
            QVERIFY2(o.get(name)->toolTip().contains(tip), qPrintable(name));
    }

    // The pictograms of exercise 5 say their person, the hint over the gap its two ways of
    // being written; while meanings are shown only.
    void personsAndPromptStyles() {
        Opened o("AniPushButton4", Windows::Ex07d4, {drawOf(1, 12)});
        QWidget* te = o.get(QStringLiteral("Image2"));
        QVERIFY(te->isVisible());
        const struct {
            const char* picture;
            const char* person;
        } persons[] = {{"Image1", "én (I)"},
                       {"Image2", "te (you, one person)"},
                       {"Image3", "ő (he, she)"},
                       {"Image4", "mi (we)"},
                       {"Image5", "ti (you, more than one person)"},
                       {"Image6", "ők (they)"}};
        for (const auto& p : persons) {
            QWidget* picture = o.get(QString::fromLatin1(p.picture));
            QCOMPARE(picture->toolTip(), QString::fromUtf8(p.person));
            QCOMPARE(descriptionOf(picture), QString::fromUtf8(p.person));
        }
        QWidget* hint = o.get(QStringLiteral("Label3"));
        QCOMPARE(controlText(hint), QStringLiteral(" csinál..."));
        QVERIFY(hint->toolTip().contains(QStringLiteral("\"x...\" or \"(x)\"")));

        o.meaningsItem()->trigger();
        QCOMPARE(te->toolTip(), QString());
        QCOMPARE(descriptionOf(te), QString());
        QCOMPARE(hint->toolTip(), QString());
    }

    // After an accepted answer the hint line gives the answer and its meaning while the
    // next item is on show: a later item, a switch or the time it has take it away, a
    // wrong answer's hint takes its place, and with Show meanings off it never comes.
    void answerMeaningInTheHintLine() {
        Opened o("AniButton1", Windows::Ex07d1);
        QWidget* gap = o.get(QStringLiteral("Text1"));
        QToolTip::showText(gap->mapToGlobal(QPoint(4, 4)), gap->toolTip(), gap);
        QVERIFY(QToolTip::isVisible());
        o.answer(QStringLiteral("Text1"), QStringLiteral("orvosnál"));
        QCOMPARE(QToolTip::text(), gap->toolTip());
        QCOMPARE(gap->toolTip(), meaningTip(QStringLiteral("stairs")));
        QCOMPARE(o.window->hintText(), QStringLiteral("orvosnál — at the doctor's"));
        // The next item is lépcső: its own answer's meaning replaces the first.
        QCOMPARE(controlText(o.get(QStringLiteral("Label8"))), QStringLiteral("  lépcső"));
        o.answer(QStringLiteral("Text1"), QStringLiteral("lépcsőnél"));
        QCOMPARE(o.window->hintText(), QStringLiteral("lépcsőnél — by the stairs"));
        // A wrong answer's hint is due: it takes the line.
        o.answer(QStringLiteral("Text1"), QStringLiteral("ablaknal"));
        QVERIFY(!o.window->hintText().isEmpty());
        QVERIFY(!o.window->hintText().contains(QStringLiteral(" — ")));
        o.answer(QStringLiteral("Text1"), QStringLiteral("ablaknál"));
        QCOMPARE(o.window->hintText(), QStringLiteral("ablaknál — at the window"));
        QTRY_VERIFY_WITH_TIMEOUT(o.window->hintText().isEmpty(), 2 * AnswerMeaningMs);

        o.answer(QStringLiteral("Text1"), QStringLiteral("ablaknál"));
        QVERIFY(!o.window->hintText().isEmpty());
        // A switch ends the run: the item that the meaning stood beside is gone.
        o.click("Command5");
        QCOMPARE(o.window->hintText(), QString());

        o.click("Command1");
        o.meaningsItem()->trigger();
        o.answer(QStringLiteral("Text1"), QStringLiteral("tanárnőhöz"));
        QCOMPARE(controlText(o.get(QStringLiteral("Text3"))), QStringLiteral("tanárnőhöz; "));
        QCOMPARE(o.window->hintText(), QString());
    }

    // In a whole text the meaning of a locked gap's words stays while the next gap has the
    // focus, and goes when another gap takes it.
    void gapMeaningGoesWithTheFocus() {
        Opened o("AniPushButton5", Windows::Ex07d6);
        o.answer(QStringLiteral("Text1_0"), QStringLiteral("van"));
        QCOMPARE(o.window->hintText(), QStringLiteral("van — it is"));
        QCOMPARE(QApplication::focusWidget(), o.get(QStringLiteral("Text1_1")));
        o.get(QStringLiteral("Text1_5"))->setFocus();
        QCOMPARE(o.window->hintText(), QString());
    }
};

QTEST_MAIN(TestMeanings)
#include "test_meanings.moc"
