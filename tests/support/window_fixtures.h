// SPDX-License-Identifier: GPL-3.0-or-later
// Test support of the whole program: each exercise window opened the way a learner opens
// it, from the main menu, in a program built as main builds it, with the verbs that the
// window tests share.
#pragma once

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

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// A window of kind W in a program of its own, or in one the test shares with others.
template <class W, class Program = ProgramFixture> class WindowFixture {
    std::unique_ptr<Program> owned_; // before `program`, which may refer to it

  public:
    Program& program;
    W* window = nullptr;

    WindowFixture() : owned_(std::make_unique<Program>()), program(*owned_) {}
    explicit WindowFixture(Program& shared) : program(shared) {}
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Shows the main menu and clicks its `launcher`, which opens the window `name`.
    void openFrom(const QString& launcher, const QString& name) {
        Common::FormWindow* menu = program.registry->show(Windows::Alap);
        QTest::mouseClick(menu->findChild<QPushButton*>(launcher), Qt::LeftButton);
        takeLoaded(name);
    }
    // Takes the window `name` as it is loaded now, after another window's Go-to opened it.
    void takeLoaded(const QString& name) {
        Program::flushDeletes();
        window = program.registry->template loaded<W>(name);
        QVERIFY2(window, qPrintable(name));
        (void)QTest::qWaitForWindowActive(window);
    }

    template <class T = QWidget> T* get(const QString& name) const {
        return window->template findChild<T*>(name);
    }
    template <class T = QWidget> T* get(const char* name) const {
        return get<T>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return Common::controlText(get(name)); }
    void click(const char* name) const { QTest::mouseClick(get(name), Qt::LeftButton); }
    void start() const { click("Command1"); }
    // Puts `answer` into `field` and presses Enter there.
    void answerIn(QWidget* field, const QString& answer) const {
        Common::setControlText(field, answer);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The run's figures in the status bar.
    QString progress() const { return get<QLabel>("progress")->text(); }
    QString lastMessage() const {
        return program.feedback.messages.isEmpty() ? QString()
                                                   : program.feedback.messages.back().text;
    }
    QStringList messages() const { return program.feedback.texts(); }
};

enum class AfterOpening { Wait, Start };

// Any window that a launcher of the main menu opens; with AfterOpening::Start its run is
// started too.
template <class W = Common::ExerciseWindow, class Program = ProgramFixture>
class LaunchedWindow : public WindowFixture<W, Program> {
  public:
    LaunchedWindow(const QString& launcher, const QString& name,
                   AfterOpening then = AfterOpening::Wait) {
        open(launcher, name, then);
    }

  private:
    void open(const QString& launcher, const QString& name, AfterOpening then) {
        this->openFrom(launcher, name);
        if (this->window && then == AfterOpening::Start) this->start();
    }
};

// The single-gap window, opened for exercise 1a, 1b, 1c or 2.
class SingleGapFixture : public WindowFixture<Ex07d1> {
  public:
    explicit SingleGapFixture(Common::ExerciseId id = Common::ExerciseId::Ex1a) { open(id); }
    explicit SingleGapFixture(ProgramFixture& shared,
                              Common::ExerciseId id = Common::ExerciseId::Ex1a)
        : WindowFixture(shared) {
        open(id);
    }

    static const char* launcherOf(Common::ExerciseId id) {
        switch (id) {
        case Common::ExerciseId::Ex1a:
            return "AniButton1";
        case Common::ExerciseId::Ex1b:
            return "AniPushButton1";
        case Common::ExerciseId::Ex1c:
            return "AniButton4";
        default:
            return "AniButton3";
        }
    }
    void open(Common::ExerciseId id) { openFrom(launcherOf(id), Windows::Ex07d1); }

    const Ex07d1::Fields& fields() const { return window->fields(); }
    std::optional<Common::ExerciseId> selected() const { return fields().exerciseId(); }

    // Puts `answer` into the gap and presses Enter there.
    void answer(const QString& answer) const { answerIn(get("Text1"), answer); }
    void answerRight() const { answer(fields().Expected()); }
    // Answers every item right until the run is accomplished.
    void finish() const {
        for (int guard = 0; guard < 200 && fields().state() == Common::RunState::Going; ++guard)
            answerRight();
    }
};

// The sentence-list window, opened for exercise 4 or 5.
class SentenceListFixture : public WindowFixture<Ex07d4> {
  public:
    explicit SentenceListFixture(int exercise) { open(exercise); }

    void open(int exercise) {
        openFrom(exercise == 4 ? "AniPushButton2" : "AniPushButton4", Windows::Ex07d4);
    }

    const Ex07d4::Fields& fields() const { return window->fields(); }
    const SentenceList::Item& item(int index) const { return fields().sentences().item(index); }
    QString expected() const { return fields().itemOnShow().answer; }

    // Puts `answer` into the gap and presses Enter there.
    void answer(const QString& answer) const { answerIn(get("Text1"), answer); }
    void answerRight() const { answer(expected()); }
    // Answers every item until the run is accomplished; returns the items shown.
    std::vector<int> answerWholeRun() const {
        std::vector<int> shown;
        const qsizetype messages = program.feedback.messages.size();
        for (int guard = 0; guard < 200 && program.feedback.messages.size() == messages; ++guard) {
            shown.push_back(fields().CurrentItem());
            answerRight();
        }
        return shown;
    }

    // The number of the picture shown, 0 for none, -1 for more than one.
    int shownPicture() const {
        int shown = 0;
        for (int i = 1; i <= 6; ++i)
            if (get(QStringLiteral("Image%1").arg(i))->isVisible()) {
                if (shown != 0) return -1;
                shown = i;
            }
        return shown;
    }
    QStringList listLines() const { return text("Text4").split(u'\n', Qt::SkipEmptyParts); }
};

// What tells the two whole-text windows apart for their tests.
struct WholeTextKind {
    const char* launcher;
    const QString& window;
    const GapText::Text& (*text)();
    const char* selector;
};

inline const WholeTextKind& pictureStoryKind() {
    static const WholeTextKind kind{"AniPushButton3", Windows::Ex07d3,
                                    []() -> const GapText::Text& { return bundledLesson().story; },
                                    "Combo1"};
    return kind;
}
inline const WholeTextKind& paragraphKind() {
    static const WholeTextKind kind{
        "AniPushButton5", Windows::Ex07d6,
        []() -> const GapText::Text& { return bundledLesson().paragraph; }, "Anna"};
    return kind;
}

// A whole-text window: the picture story, the paragraph, or either as a GapTextWindow.
template <class W> class WholeTextFixture : public WindowFixture<W> {
  public:
    enum class Opening { Now, Later };

    explicit WholeTextFixture(const WholeTextKind& kind, Opening opening = Opening::Now)
        : kind_(kind) {
        if (opening == Opening::Now) open();
    }

    void open() { this->openFrom(kind_.launcher, kind_.window); }
    void close() {
        this->click("Command3");
        ProgramFixture::flushDeletes();
    }

    const GapText::Text& lessonText() const { return kind_.text(); }
    int gaps() const { return int(lessonText().gaps.size()); }
    const QString& kindOf(int gap) const { return lessonText().gaps[std::size_t(gap)].kind; }
    QString rightAnswer(int gap, int person) const {
        return lessonText().gaps[std::size_t(gap)].answers[std::size_t(person)];
    }
    // The colours of the gap's kind, open and locked.
    QColor openColourOf(int gap) const {
        if (kindOf(gap) == GapText::Adverbial) return Common::OpenAdverbialColour;
        if (kindOf(gap) == GapText::Object) return Common::OpenObjectColour;
        return Common::OpenPredicateColour;
    }
    QColor lockedColourOf(int gap) const {
        if (kindOf(gap) == GapText::Adverbial) return Common::LockedAdverbialColour;
        if (kindOf(gap) == GapText::Object) return Common::LockedObjectColour;
        return Common::LockedPredicateColour;
    }

    const GapText::Run& run() const {
        if constexpr (std::is_same_v<W, GapTextWindow>) {
            if (auto* story = qobject_cast<Ex07d3*>(this->window)) return story->fields();
            return qobject_cast<Ex07d6*>(this->window)->fields();
        } else {
            return this->window->fields();
        }
    }

    Common::GapBox* gap(int i) const {
        return this->template get<Common::GapBox>(Common::arrayName("Text1", i));
    }
    // Clicks into gap i, puts `answer` there and presses Enter.
    void answer(int i, const QString& answer) const {
        QTest::mouseClick(gap(i), Qt::LeftButton);
        gap(i)->setText(answer);
        QTest::keyClick(gap(i), Qt::Key_Return);
    }
    void answerRight(int i, int person) const { answer(i, rightAnswer(i, person)); }
    // For the person the run checks now.
    void answerRight(int i) const { answerRight(i, run().Person()); }
    // Answers every open gap right.
    void answerAll() const {
        for (int i = 0; i < gaps(); ++i)
            if (!run().isLocked(i)) answerRight(i);
    }

    // Chooses a person in the selector with the keyboard, as a learner does.
    void choose(int person) const {
        auto* selector = this->template get<QComboBox>(kind_.selector);
        selector->setFocus();
        for (int tries = 0; tries < 3 && selector->currentIndex() != person; ++tries)
            QTest::keyClick(selector,
                            selector->currentIndex() < person ? Qt::Key_Down : Qt::Key_Up);
    }

    int lockedGaps() const {
        int n = 0;
        for (int i = 0; i < gaps(); ++i)
            n += Common::isLocked(gap(i)) ? 1 : 0;
        return n;
    }

  private:
    const WholeTextKind& kind_;
};

// The picture-story window, exercise 3.
class PictureStoryFixture : public WholeTextFixture<Ex07d3> {
  public:
    PictureStoryFixture() : WholeTextFixture(pictureStoryKind()) {}

    const Ex07d3::Fields& fields() const { return window->fields(); }
    QString picture(const char* place) const { return get<Common::Picture>(place)->picture(); }
};

// The paragraph window, exercise 6.
class ParagraphFixture : public WholeTextFixture<Ex07d6> {
  public:
    ParagraphFixture() : WholeTextFixture(paragraphKind()) {}
};
