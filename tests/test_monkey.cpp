// SPDX-License-Identifier: GPL-3.0-or-later
// A careless learner from a seed: random clicks on whatever is visible and enabled, menu
// items, typing (the mapped keys, any Unicode, control characters, long strings), Enter,
// Tab, Escape, access keys and close boxes, with message boxes that stay up for a while
// (their own event loop runs, so timers and access-key clicks fire under them). After
// every action the invariants that a learner would notice are checked; a failure names
// the seed and the last actions. LURDO_MONKEY_SEEDS and LURDO_MONKEY_ACTIONS set the
// amount.
#include "exercises/paragraph/window/paragraph_window.h"
#include "exercises/picture_story/window/picture_story_window.h"
#include "exercises/sentence_list/window/sentence_list_window.h"
#include "exercises/single_gap/window/single_gap_window.h"
#include "test_support.h"
#include "widgets/control_access.h"
#include "widgets/controls.h"
#include "widgets/globals.h"
#include "widgets/picture.h"
#include "widgets/text_helpers.h"
#include "widgets/window_names.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <deque>
#include <random>

using namespace Common;

namespace {

int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Boxes with a real nested loop, answered after a random short while; meanwhile an
// access-key click may land on the window under the box, as it can with a real one.
class MonkeyFeedback : public Feedback {
  public:
    std::mt19937* rng = nullptr;
    std::function<void()> underTheBox;
    int open = 0;
    int accomplished = 0;

    void beep() override {}
    void showMessage(QWidget*, MessageIcon, const QString&, const QString& text) override {
        if (text == MsgAccomplished) ++accomplished;
        QEventLoop loop;
        ++open;
        if (rng && underTheBox && (*rng)() % 4 == 0)
            QTimer::singleShot(int((*rng)() % 3), underTheBox);
        QTimer::singleShot(int(rng ? (*rng)() % 4 : 0), &loop, &QEventLoop::quit);
        loop.exec();
        --open;
    }
    // A careless learner answers a question either way.
    bool ask(QWidget* parent, const QString& title, const QString& text) override {
        showMessage(parent, MessageIcon::Information, title, text);
        return rng && (*rng)() % 2 == 0;
    }
    bool showResults(QWidget* parent, const QString& title, const RunRecord&) override {
        showMessage(parent, MessageIcon::Information, title, QString());
        return rng && (*rng)() % 2 == 0;
    }
};

QString randomText(std::mt19937& rng) {
    static const QString mapped = QStringLiteral("';`=0[]-\\\":~+){}_|");
    static const QStringList odd{QString::fromUtf8("a\u0301"),
                                 QString::fromUtf8("o\u030B"),
                                 QStringLiteral("õû"),
                                 QString::fromUtf8("\U0001F600"),
                                 QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"),
                                 QStringLiteral("\t"),
                                 QStringLiteral("\n"),
                                 QString(QChar(0x7F)),
                                 QString(QChar(0x1B)),
                                 QStringLiteral("  "),
                                 QString(QChar(0x200B)),
                                 QString(QChar(0xFFFD))};
    switch (rng() % 5) {
    case 0:
        return QString(mapped[qsizetype(rng() % quint32(mapped.size()))]);
    case 1:
        return odd[qsizetype(rng() % quint32(odd.size()))];
    case 2:
        return QString(int(rng() % 2000) + 1, QChar(u'a' + char16_t(rng() % 26)));
    default: {
        QString word;
        for (int i = int(rng() % 8); i >= 0; --i)
            word += QChar(u'a' + char16_t(rng() % 26));
        return word;
    }
    }
}

class Monkey {
  public:
    explicit Monkey(quint32 seed) : seed_(seed), rng_(seed) { restart(); }

    // A new run of the program: the first one as main starts it, through the splash.
    void restart() {
        program_.reset();
        program_ = std::make_unique<ProgramWith<MonkeyFeedback>>();
        program_->feedback.rng = &rng_;
        program_->feedback.underTheBox = [this] { pressUnderTheBox(); };
        startRun(*program_->registry);
        ++restarts_;
        (void)QTest::qWaitFor(
            [this] { return program_->registry->loaded(Windows::Alap) != nullptr; }, 3000);
    }

    // The window the learner works in: the menu or the exercise window, or now and then
    // the About window while it is open (it is not modal), never the background.
    FormWindow* active() {
        FormWindow* about = program_->registry->loaded(Windows::Sobre);
        if (about && !about->isVisible()) about = nullptr;
        for (const QString& name :
             {Windows::Ex07d1, Windows::Ex07d3, Windows::Ex07d4, Windows::Ex07d6, Windows::Alap})
            if (FormWindow* w = program_->registry->loaded(name); w && w->isVisible())
                return about && rng_() % 4 == 0 ? about : w;
        return about;
    }

    // One learner action, from the program's own event loop as a real event comes; what
    // it did is checked at the next step, once the loop has had its turn.
    bool step(int index) {
        if (index > 0 && !check()) return false;
        if (program_->quits > 0) restart();
        // Left with the background alone, the learner starts the program again.
        if (!active()) {
            program_->registry->show(Windows::Alap);
            remember(QStringLiteral("(main menu opened again)"));
        }
        FormWindow* window = active();
        ++visits_[window->objectName()];
        QElapsedTimer clock;
        clock.start();
        const QString action = act(window);
        const qint64 took = clock.elapsed();
        slowest_ = std::max(slowest_, took);
        remember(QStringLiteral("%1 [%2] %3 (%4 ms)")
                     .arg(index)
                     .arg(window->objectName(), action)
                     .arg(took));
        return true;
    }

    QString failure() const {
        return QStringLiteral("seed %1: %2\nlast actions:\n%3")
            .arg(seed_)
            .arg(problem_, QStringList(history_.begin(), history_.end()).join(u'\n'));
    }
    qint64 slowest() const { return slowest_; }
    int restarts() const { return restarts_; }
    QString visits() const {
        QStringList parts;
        for (auto it = visits_.begin(); it != visits_.end(); ++it)
            parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        return parts.join(QStringLiteral(", "));
    }

  private:
    QString act(FormWindow* window) {
        // In the About window a learner soon looks for OK.
        if (window->objectName() == Windows::Sobre && rng_() % 2 == 0)
            if (auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("Command1"));
                ok && ok->isVisible()) {
                ok->click();
                return QStringLiteral("click OK");
            }
        // Now and then the learner settles down in a window and works through it.
        if (window != settledIn_) {
            settledIn_ = window;
            diligent_ = rng_() % 3 == 0;
        }
        const int kind = int(rng_() % 100);
        if (kind < (diligent_ ? 85 : 12)) return answerRight(window);
        if (kind < 40) return clickSomething(window);
        if (kind < 60) return type(QApplication::focusWidget());
        if (kind < 75) return key(window, Qt::Key_Return, {});
        if (kind < 80) return key(window, Qt::Key_Tab, {});
        if (kind < 82) return key(window, Qt::Key_Escape, {});
        if (kind < 90) return accessKey(window);
        if (kind < 95) return menuItem(window);
        if (kind < 97) return chooseSelectorItem(window);
        if (window->objectName() == Windows::Sobre) return QStringLiteral("(splash kept)");
        window->close();
        return QStringLiteral("close box");
    }

    // Controls a learner can reach; End is left out, it ends the run.
    QList<QWidget*> clickable(FormWindow* window) const {
        QList<QWidget*> found;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            if (window->objectName() == Windows::Alap &&
                w->objectName() == QLatin1String("Command1"))
                continue;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<Picture*>(w) ||
                qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                qobject_cast<QPlainTextEdit*>(w))
                found << w;
        }
        return found;
    }

    // A learner who knows the answer types it into the field in use and presses Enter.
    QString answerRight(FormWindow* window) {
        // Nothing is checked before a run has started.
        auto* next = window->findChild<QAbstractButton*>(QStringLiteral("Command2"));
        auto* start = window->findChild<QAbstractButton*>(QStringLiteral("Command1"));
        if (next && start && !next->isEnabled() && start->isEnabled() &&
            window->objectName() != Windows::Alap) {
            start->click();
            return QStringLiteral("click Command1 to answer");
        }
        QString answer;
        QWidget* field = nullptr;
        // A whole text: the gap on show, and its answer for the person chosen.
        const auto gapOnShow = [&answer, &field](QWidget* w, const GapText::Run& run) {
            field = w->findChild<QWidget*>(arrayName("Text1", run.CurrentItem()));
            if (field)
                answer = run.PersonAnswers()[std::size_t(run.Person())].value(run.CurrentItem());
        };
        if (auto* singleGap = qobject_cast<Ex07d1*>(window)) {
            answer = singleGap->fields().Expected();
            field = singleGap->findChild<QWidget*>(QStringLiteral("Text1"));
        } else if (auto* sentenceList = qobject_cast<Ex07d4*>(window)) {
            answer = sentenceList->fields().solution();
            field = sentenceList->findChild<QWidget*>(QStringLiteral("Text1"));
        } else if (auto* story = qobject_cast<Ex07d3*>(window)) {
            gapOnShow(story, story->fields());
        } else if (auto* paragraph = qobject_cast<Ex07d6*>(window)) {
            gapOnShow(paragraph, paragraph->fields());
        }
        if (!field || !field->isEnabled() || isLocked(field))
            return QStringLiteral("(no answer to give)");
        setControlText(field, answer);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        return QStringLiteral("answer \"%1\" in %2").arg(answer, field->objectName());
    }

    QString clickSomething(FormWindow* window) {
        const QList<QWidget*> targets = clickable(window);
        if (targets.isEmpty()) return QStringLiteral("nothing to click");
        QWidget* target = targets[qsizetype(rng_() % quint32(targets.size()))];
        const QString name = target->objectName();
        const QPoint at(int(rng_() % quint32(std::max(1, target->width()))),
                        int(rng_() % quint32(std::max(1, target->height()))));
        QTest::mouseClick(target, Qt::LeftButton,
                          rng_() % 8 == 0 ? Qt::ShiftModifier : Qt::NoModifier, at);
        return QStringLiteral("click %1").arg(name);
    }

    QString type(QWidget* focus) {
        if (!focus) return QStringLiteral("type into nothing");
        const QString name = focus->objectName();
        const QString text = randomText(rng_);
        if (text.size() > 20 || rng_() % 3 == 0) {
            // Pasted, or committed by an input method.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(focus, &commit);
            return QStringLiteral("commit %1 chars into %2").arg(text.size()).arg(name);
        }
        for (QChar c : text) {
            if (!focus) break;
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
                QTest::keyClick(focus, char(c.unicode()));
            } else {
                // What the keyboard delivers for a letter it has no key code for.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(focus, &press);
            }
            focus = QApplication::focusWidget();
        }
        return QStringLiteral("type \"%1\" into %2").arg(text, name);
    }

    QString key(FormWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        // Enter on the main menu's End would end the run: left out like End itself.
        if (focus && window->objectName() == Windows::Alap &&
            focus->objectName() == QLatin1String("Command1") && key == Qt::Key_Return)
            return QStringLiteral("(Enter on End kept)");
        QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
        return QStringLiteral("key %1").arg(QKeySequence(int(key) | int(modifiers)).toString());
    }

    QString accessKey(FormWindow* window) {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        const char letter = letters[rng_() % (sizeof(letters) - 1)];
        if (window->objectName() == Windows::Alap && letter == 'e')
            return QStringLiteral("(End kept)");
        QTest::keyClick(window, letter, Qt::AltModifier);
        return QStringLiteral("Alt+%1").arg(QLatin1Char(letter));
    }

    QString menuItem(FormWindow* window) {
        QList<QAction*> items;
        for (QAction* a : window->findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !a->menu()) items << a;
        if (items.isEmpty()) return QStringLiteral("no menu");
        QAction* item = items[qsizetype(rng_() % quint32(items.size()))];
        item->trigger();
        return QStringLiteral("menu %1").arg(item->objectName());
    }

    QString chooseSelectorItem(FormWindow* window) {
        for (QComboBox* list : window->findChildren<QComboBox*>()) {
            if (!list->isEnabled() || list->count() == 0) continue;
            const int index = int(rng_() % quint32(list->count()));
            list->setCurrentIndex(index);
            emit list->activated(index);
            return QStringLiteral("choose %1 in %2").arg(index).arg(list->objectName());
        }
        return QStringLiteral("no selector");
    }

    // An access-key click landing while a box is up.
    void pressUnderTheBox() {
        FormWindow* window = active();
        if (!window) return;
        const QList<QWidget*> targets = clickable(window);
        for (QWidget* w : targets)
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && rng_() % 3 == 0) {
                remember(QStringLiteral("   under a box: %1").arg(b->objectName()));
                b->click();
                return;
            }
    }

    bool fail(const QString& why) {
        problem_ = why;
        return false;
    }

    bool check() {
        if (program_->quits > 0) return true;
        if (!active() && !program_->registry->loaded(Windows::Hatter))
            return fail(QStringLiteral("no window is visible"));
        if (auto* w = program_->registry->loaded<Ex07d1>(Windows::Ex07d1)) {
            const Ex07d1::Fields& f = w->fields();
            if (f.DoneCount() > f.ItemCount())
                return fail(QStringLiteral("ex07d1 counted past its run"));
            const QString log = controlText(w->findChild<QWidget*>(QStringLiteral("Text3")));
            if (w == lastSingleGap_ && !log.startsWith(lastLog_) && !log.isEmpty())
                return fail(QStringLiteral("ex07d1 log lost lines within a run"));
            lastSingleGap_ = w;
            lastLog_ = log;
        }
        if (auto* w = program_->registry->loaded<Ex07d4>(Windows::Ex07d4)) {
            const bool four = w->findChild<QWidget*>(QStringLiteral("Command12"))->isEnabled();
            const bool five = w->findChild<QWidget*>(QStringLiteral("Command13"))->isEnabled();
            if (four == five)
                return fail(QStringLiteral("ex07d4: not exactly one of 4 and 5 disabled"));
            const Common::RunStatus s = w->fields().status();
            if (s.done > s.total) return fail(QStringLiteral("ex07d4 counted past its range"));
        }
        return checkGapWindow();
    }

    // In the whole-text windows a locked gap stays locked until Restart, the count is the
    // number of locked gaps, and the end of a run is announced exactly once.
    bool checkGapWindow() {
        const int announced = program_->feedback.accomplished - seenAccomplished_;
        seenAccomplished_ = program_->feedback.accomplished;
        FormWindow* window = program_->registry->loaded(Windows::Ex07d3);
        if (!window) window = program_->registry->loaded(Windows::Ex07d6);
        if (!window) {
            gapWindow_ = nullptr;
            return true;
        }
        const GapText::Run& f =
            window->objectName() == Windows::Ex07d3
                ? static_cast<const GapText::Run&>(qobject_cast<Ex07d3*>(window)->fields())
                : qobject_cast<Ex07d6*>(window)->fields();
        QSet<int> locked;
        for (int i = 0; i < f.ItemCount(); ++i)
            if (isLocked(window->findChild<QWidget*>(arrayName("Text1", i)))) locked.insert(i);
        if (window != gapWindow_) {
            gapWindow_ = window;
            locked_ = locked;
            announced_ = 0;
        } else {
            announced_ += announced;
            gapRunsCompleted_ += announced;
            if (!(locked_ - locked).isEmpty()) {
                if (!locked.isEmpty() || f.DoneCount() != 0)
                    return fail(QStringLiteral("%1: a locked gap opened without Restart")
                                    .arg(window->objectName()));
                announced_ = 0;
            }
            locked_ = locked;
        }
        if (int(locked.size()) != f.DoneCount())
            return fail(QStringLiteral("%1: %2 gaps locked, %3 counted")
                            .arg(window->objectName())
                            .arg(locked.size())
                            .arg(f.DoneCount()));
        if (announced_ != (int(locked.size()) == f.ItemCount() ? 1 : 0))
            return fail(
                QStringLiteral("%1: the end of the run announced %2 times with %3 of %4 gaps")
                    .arg(window->objectName())
                    .arg(announced_)
                    .arg(locked.size())
                    .arg(f.ItemCount()));
        return true;
    }

    void remember(const QString& line) {
        if (qEnvironmentVariableIsSet("LURDO_MONKEY_TRACE")) qInfo("%s", qPrintable(line));
        history_.push_back(line);
        if (history_.size() > 50) history_.pop_front();
    }

    quint32 seed_;
    std::mt19937 rng_;
    std::unique_ptr<ProgramWith<MonkeyFeedback>> program_;
    std::deque<QString> history_;
    QString problem_;
    qint64 slowest_ = 0;
    int restarts_ = 0;
    QPointer<FormWindow> lastSingleGap_;
    QString lastLog_;
    QMap<QString, int> visits_;
    QPointer<FormWindow> gapWindow_;
    QPointer<FormWindow> settledIn_;
    bool diligent_ = false;
    QSet<int> locked_;
    int announced_ = 0;
    int seenAccomplished_ = 0;
    int gapRunsCompleted_ = 0;

  public:
    int gapRunsCompleted() const { return gapRunsCompleted_; }
    bool boxIsUp() const { return program_->feedback.open > 0; }
};

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
  private slots:
    // The offscreen platform says at every raise and keyboard grab that it cannot.
    void initTestCase() {
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.startsWith(QLatin1String("This plugin does not support")))
                    previous(type, context, message);
            });
    }

    void aCarelessLearnerBreaksNothing_data() {
        QTest::addColumn<quint32>("seed");
        const int seeds = setting("LURDO_MONKEY_SEEDS", 2);
        for (int s = 1; s <= seeds; ++s)
            QTest::addRow("seed %d", s) << quint32(s * 7919);
    }
    void aCarelessLearnerBreaksNothing() {
        QFETCH(quint32, seed);
        const int actions = setting("LURDO_MONKEY_ACTIONS", 1500);
        Monkey monkey(seed);
        bool sound = true;
        int done = 0;
        QEventLoop loop;
        std::function<void()> next = [&] {
            if (done == actions || !sound) {
                loop.quit();
                return;
            }
            // While a box is up the learner can only answer it (it answers itself).
            if (monkey.boxIsUp()) {
                QTimer::singleShot(1, &loop, next);
                return;
            }
            sound = monkey.step(done++);
            QTimer::singleShot(0, &loop, next);
        };
        QTimer::singleShot(0, &loop, next);
        loop.exec();
        // The whole story of a failure, line by line (a test message is cut short).
        if (!sound)
            for (const QString& line : monkey.failure().split(u'\n'))
                qWarning("%s", qPrintable(line));
        QVERIFY2(sound, "a learner would notice: see the seed and the actions above");
        QVERIFY2(monkey.step(actions), qPrintable(monkey.failure()));
        qInfo("seed %u: %d actions, %d program starts, %d whole-text runs completed, slowest "
              "action %lld ms; actions in %s",
              seed, actions, monkey.restarts(), monkey.gapRunsCompleted(), monkey.slowest(),
              qPrintable(monkey.visits()));
    }
};

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
