// SPDX-License-Identifier: GPL-3.0-or-later
// Menus, messages, the Char button and the answer fields of the exercise windows.
#include "common/exercise_window.h"

#include "common/answer_check.h"
#include "common/control_access.h"
#include "common/globals.h"
#include "common/hungarian_key_filter.h"
#include "common/key_mapping.h"
#include "common/text_helpers.h"
#include "common/window_helpers.h"
#include "common/window_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>

namespace Common {

// Supplies what the exercise windows share: button definitions, menus, the Char legend, answer
// fields and a status line. buildMenus must run before addLearnerAids, which adds its entry to the
// Options menu. Fields registered by connectAnswerField are the ones a click on the legend can
// write into. Wrong answers are counted by noteWrongAnswer, and refreshStatus redraws the progress
// after button clicks; without addLearnerAids the count is kept but nothing is displayed.
ControlDef exerciseButton(const char* name, const char* caption, int left, int top) {
    return {.name = name,
            .kind = ControlKind::Button,
            .caption = QString::fromLatin1(caption),
            .rect = {left, top, 615, 495},
            .font = ExerciseButtonFont};
}

// Names pair with captions by position, four to a row: index 5 is "&4" at left 7440, top 480. The
// definitions keep the name pointers, so the strings must outlive them.
std::vector<ControlDef> goToButtons(const std::array<const char*, 8>& names) {
    const char* const captions[] = {"1&a", "1&b", "1&c", "&2", "&3", "&4", "&5", "&6"};
    constexpr int Lefts[] = {6840, 7440, 8040, 8640};
    constexpr int Tops[] = {0, 480};
    std::vector<ControlDef> buttons;
    for (std::size_t i = 0; i < names.size(); ++i)
        buttons.push_back(exerciseButton(names[i], captions[i], Lefts[i % 4], Tops[i / 4]));
    return buttons;
}

std::vector<ControlDef> runButtons(int width, const char* solution) {
    // Each button overlaps the next by one pixel, as the window definitions place them.
    const int step = width - TwipsPerPixel;
    // A width of 1215 gives a step of 1200 and lefts of 0, 1200 and 2400. The solution button
    // starts disabled.
    return {
        {.name = "Command1",
         .kind = ControlKind::Button,
         .caption = StartCaption,
         .rect = {0, 0, width, 495},
         .font = ButtonFont},
        {.name = solution,
         .kind = ControlKind::Button,
         .caption = QStringLiteral("Sol&ution"),
         .rect = {step, 0, width, 495},
         .font = ButtonFont,
         .enabled = false},
        {.name = "Command3",
         .kind = ControlKind::Button,
         .caption = QStringLiteral("Clos&e"),
         .rect = {2 * step, 0, width, 495},
         .font = ButtonFont},
    };
}

QString solutionText(const QString& answer) {
    return MsgSolutionIs + u' ' + answer;
}

QString howToText(const QString& firstParagraph) {
    return firstParagraph + CrLf + CrLf +
           QStringLiteral("If you want to see how to type the special Hungarian characters (á, é "
                          "etc.) on an English keyboard, click the \"Char\" button. If you want "
                          "that information to desappear, click again.");
}

// With `aboutOpens` false, the About entry still appears, but no handler is connected to it here.
void ExerciseWindow::buildMenus(const QString& howToCaption, const QString& howToFirstParagraph,
                                bool aboutOpens) {
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    options_ = options;
    onTop_ = options->addAction(QStringLiteral("On&Top"));
    onTop_->setObjectName(QStringLiteral("mnuOntop"));
    onTop_->setCheckable(true);
    // setChecked does not emit triggered, so the handler can change the check mark without calling
    // itself.
    connect(onTop_, &QAction::triggered, this, [this] {
        // The check mark is ours to set: undo the automatic toggle first.
        onTop_->setChecked(!onTop_->isChecked());
        ToggleOnTop(this, onTop_);
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* how = help->addAction(howToCaption);
    how->setObjectName(QStringLiteral("mnuHow"));
    // The paragraph is captured by value because the handler runs long after this call has
    // returned.
    connect(how, &QAction::triggered, this, [this, howToFirstParagraph] {
        showMessage(MessageIcon::Information, howToText(howToFirstParagraph));
        if (afterHowTo_) afterHowTo_();
    });
    QAction* about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    if (aboutOpens)
        connect(about, &QAction::triggered, this, [this] { ShowAboutWindow(registry()); });
}

void ExerciseWindow::showMessage(MessageIcon icon, const QString& text) {
    registry().feedback().showMessage(this, icon, AppTitle, text);
}

// The handler keeps only the name pointers and looks the controls up at each click, so the strings
// must live as long as the window; literals do. A null `focusField` means the legend is toggled
// and the focus left alone.
void ExerciseWindow::connectCharButton(const char* button, const char* legend,
                                       const char* focusField) {
    connect(control<QPushButton>(button), &QPushButton::clicked, this, [=, this] {
        const bool shown = ToggleCharLegend(control(legend));
        if (!focusField) return;
        QWidget* field = control(focusField);
        // insertLegendLetter writes into the focused widget, so showing the legend gives the focus
        // to the field. Hiding it does not move the focus.
        if (shown && field->isVisible()) field->setFocus();
    });
}

// A field that is neither a TextBox nor a GapBox still gets the key filter and legend input, but
// no caret handling. `onChange` applies the caret rule after each text change as well as on focus.
void ExerciseWindow::connectAnswerField(QWidget* field, bool onChange) {
    HungarianKeyFilter::attachTo(field);
    answerFields_ << field;
    if (auto* box = qobject_cast<TextBox*>(field)) {
        connect(box, &TextBox::gotFocus, this, [box] { CaretToEnd(box); });
        if (onChange) connect(box, &TextBox::textChanged, this, [box] { CaretToEnd(box); });
    } else if (auto* gap = qobject_cast<GapBox*>(field)) {
        connect(gap, &GapBox::gotFocus, this, [gap] { CaretToEnd(gap); });
        if (onChange) connect(gap, &GapBox::textChanged, this, [gap] { CaretToEnd(gap); });
    }
}

} // namespace Common

namespace Common {

// Before the start the wrong answers are left out. While running, 3 of 10 with 2 wrong gives "Item
// 3 of 10, 2 wrong answers".
QString progressText(const RunProgress& p, int wrongAnswers) {
    QString text;
    switch (p.state) {
    case RunProgress::State::NotStarted:
        return QStringLiteral("Click Start to begin.");
    case RunProgress::State::Complete:
        text = QStringLiteral("Run complete. Click Restart to practise again");
        break;
    case RunProgress::State::Running:
        text = p.gaps ? QStringLiteral("%1 of %2 gaps done").arg(p.done).arg(p.total)
                      : QStringLiteral("Item %1 of %2").arg(p.done).arg(p.total);
        break;
    }
    if (wrongAnswers == 1) text += QStringLiteral(", 1 wrong answer");
    if (wrongAnswers > 1) text += QStringLiteral(", %1 wrong answers").arg(wrongAnswers);
    // The full stop waits until here so that it follows the count: "Run complete. Click Restart to
    // practise again, 1 wrong answer."
    return p.state == RunProgress::State::Complete ? text + u'.' : text;
}

// Call it once the window's buttons exist and their own click handlers are connected. findChildren
// sees only buttons already made, and Qt runs slots in the order of connection, so a handler added
// later would act after the refresh and leave the progress stale.
void ExerciseWindow::addLearnerAids(const char* legend) {
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("statusBar"));
    status_->setSizeGripEnabled(false);
    progressLabel_ = new QLabel(status_);
    progressLabel_->setObjectName(QStringLiteral("progress"));
    status_->addPermanentWidget(progressLabel_);
    layout()->addWidget(status_);

    QAction* hints = options_->addAction(QStringLiteral("Show &hints"));
    hints->setObjectName(QStringLiteral("mnuHints"));
    hints->setCheckable(true);
    // Set before the connection below, so the initial state does not run the handler.
    hints->setChecked(hintsShown_);
    connect(hints, &QAction::toggled, this, [this](bool shown) {
        hintsShown_ = shown;
        if (!shown) status_->clearMessage();
    });

    legend_ = control<QLabel>(legend);
    // A QLabel has no click signal; eventFilter picks up the mouse release instead.
    legend_->installEventFilter(this);
    legend_->setCursor(Qt::PointingHandCursor);
    legend_->setToolTip(QStringLiteral("Click a letter to put it into the answer; with Shift, "
                                       "its capital."));

    // After the handlers of every click, the progress is shown as it now stands.
    for (QPushButton* button : findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this, [this] { refreshStatus(); });
    refreshStatus();
}

void ExerciseWindow::nameControls(std::initializer_list<std::pair<const char*, QString>> names) {
    for (const auto& [name, accessible] : names)
        control(name)->setAccessibleName(accessible);
}

// The progress label is not redrawn here; the zero count appears at the next refreshStatus.
void ExerciseWindow::countRunFromStart() {
    wrongAnswers_ = 0;
    if (status_) status_->clearMessage();
}

void ExerciseWindow::noteWrongAnswer(const QString& typed, const QString& expected) {
    ++wrongAnswers_;
    if (!status_) return;
    // Shown before the refresh, which clears it again if the run has moved on since the last one.
    if (hintsShown_) status_->showMessage(classifyMistake(typed, expected).text);
    refreshStatus();
}

// Compares with the progress kept from the previous refresh: while `done` stays at 4 a hint
// remains, and at 5 it is cleared. A change of state clears it too.
void ExerciseWindow::refreshStatus() {
    if (!status_) return;
    const RunProgress now = progress();
    // A hint belongs to the answer it was given for.
    if (now.done != lastProgress_.done || now.state != lastProgress_.state) status_->clearMessage();
    lastProgress_ = now;
    progressLabel_->setText(progressText(now, wrongAnswers_));
    // The progress keeps its whole width; a long hint gives way instead.
    progressLabel_->setMinimumWidth(progressLabel_->sizeHint().width());
    // Comes last, when the label and lastProgress_ already hold the new values.
    describeState();
}

// Every button release on the legend is consumed, but only the left button inserts a letter. Other
// events go on to FormWindow.
bool ExerciseWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == legend_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            insertLegendLetter(legend_, mouse->position().toPoint(),
                               mouse->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    return FormWindow::eventFilter(watched, event);
}

// Finds the letter from the click's position in the drawn text, then inserts it at the field's
// cursor. This relies on a plain label not taking the focus when clicked, so the answer field
// still has it.
void ExerciseWindow::insertLegendLetter(QLabel* legend, QPoint click, bool capital) {
    QWidget* field = QApplication::focusWidget();
    // With no focus, or the focus outside the registered fields, the click does nothing.
    if (!answerFields_.contains(field) || isLocked(field)) return;
    // The letter whose part of the legend was clicked; the legend is one line, centred
    // or left-aligned as its window defines it.
    const QString text = legend->text();
    const QRect room = legend->contentsRect();
    const QFontMetrics metrics(legend->font());
    // The text's left edge as drawn: centred text 120 pixels wide in a room of 200 starts 40
    // pixels in.
    int left = room.left();
    if (legend->alignment() & Qt::AlignHCenter)
        left += (room.width() - metrics.horizontalAdvance(text)) / 2;
    // Ends as the index of the character under the click: 0 for a click left of the text,
    // text.size() for one right of it. Whole prefixes are measured, so spacing between letters is
    // included. With two complete ");" before that index, the third letter is meant; a click on a
    // closing ");" still belongs to its own letter.
    qsizetype at = 0;
    while (at < text.size() && click.x() >= left + metrics.horizontalAdvance(text.left(at + 1)))
        ++at;
    // Each letter's part ends with ");" (the key of é is itself a semicolon).
    const qsizetype part = text.left(at).count(QStringLiteral(");"));
    // A click beyond the last part can count as many parts as there are unshifted keys; stopping
    // here keeps the table index in range.
    if (part >= qsizetype(UnshiftedKeyCount)) return;
    // Capitals follow the unshifted letters in the same order, so part 2 with Shift reads entry
    // UnshiftedKeyCount + 2.
    const QChar letter(HungarianKeys[std::size_t(part) + (capital ? UnshiftedKeyCount : 0)].letter);
    // Both calls replace selected text, as typing would. A field of another class is left
    // unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->insert(letter);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(field))
        box->insertPlainText(letter);
}

} // namespace Common
