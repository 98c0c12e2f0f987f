// SPDX-License-Identifier: GPL-3.0-or-later
// Menus, messages, the Char button and the answer fields of the exercise windows.
#include "widgets/exercise_window.h"

#include "grammar/grammar_notes.h"
#include "widgets/globals.h"
#include "widgets/grammar_notes_window.h"
#include "widgets/hungarian_key_filter.h"
#include "widgets/text_helpers.h"
#include "widgets/window_helpers.h"
#include "widgets/window_registry.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>

namespace Common {

// Supplies the button definitions, texts and tooltips that exercise windows share, and wires their
// menus, Char button and answer fields. The free functions return plain data or text, or update a
// single control. The ExerciseWindow methods connect signals and leave state for the learner aids:
// buildMenus sets the Options menu that addLearnerAids extends, so it must run first, and
// connectAnswerField fills the list of fields that accept letters clicked in the legend.
ControlDef exerciseButton(const char* name, const char* caption, int left, int top) {
    return {.name = name,
            .kind = ControlKind::Button,
            .caption = QString::fromLatin1(caption),
            .rect = {left, top, 615, 495},
            .font = ExerciseButtonFont};
}

std::vector<ControlDef> goToButtons(const std::array<const char*, 8>& names) {
    const char* const captions[] = {"1&a", "1&b", "1&c", "&2", "&3", "&4", "&5", "&6"};
    // Columns are 600 twips apart and rows 480, while a button is 615 by 495, so neighbours
    // overlap by one pixel. Index 5 falls in column 1 of row 1: "&4" at 7440, 480.
    constexpr int Lefts[] = {6840, 7440, 8040, 8640};
    constexpr int Tops[] = {0, 480};
    std::vector<ControlDef> buttons;
    for (std::size_t i = 0; i < names.size(); ++i)
        buttons.push_back(exerciseButton(names[i], captions[i], Lefts[i % 4], Tops[i / 4]));
    return buttons;
}

// The definitions keep `solution` as a bare pointer, so it has to outlive them, as a string
// literal does. A width of 1215 gives a step of 1200 and left edges at 0, 1200 and 2400.
std::vector<ControlDef> runButtons(int width, const char* solution) {
    // Each button overlaps the next by one pixel, as the window definitions place them.
    const int step = width - TwipsPerPixel;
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

QString meaningTip(const QString& meaning) {
    return QStringLiteral("Meaning: ") + meaning;
}

// "Gap 2" with "table" becomes "Gap 2. Meaning: table"; without a description the separator is
// dropped too.
QString withMeaning(const QString& description, const QString& meaning) {
    if (meaning.isEmpty()) return description;
    return description.isEmpty() ? meaningTip(meaning)
                                 : description + QStringLiteral(". ") + meaningTip(meaning);
}

void replaceToolTip(QWidget* control, const QString& tip) {
    if (control->toolTip() == tip) return;
    // Has to be read before setToolTip, while the control still has its old text. The popup is
    // shared by the whole program, so matching text is what ties it to this control.
    const bool onShow = QToolTip::isVisible() && QToolTip::text() == control->toolTip();
    control->setToolTip(tip);
    if (!onShow) return;
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), tip, control);
}

void showMeaningOn(QWidget* control, const QString& meaning) {
    // An empty meaning is caught here because meaningTip would still return its "Meaning: "
    // prefix.
    const QString tip = meaning.isEmpty() ? QString() : meaningTip(meaning);
    replaceToolTip(control, tip);
    control->setAccessibleDescription(tip);
}

QString howToText(const QString& firstParagraph) {
    return firstParagraph + CrLf + CrLf +
           QStringLiteral("If you want to see how to type the special Hungarian characters (á, é "
                          "etc.) on an English keyboard, click the \"Char\" button. If you want "
                          "that information to desappear, click again.");
}

ExerciseWindow::ExerciseWindow(WindowRegistry& registry, const QString& name, ExerciseRun& run)
    : FormWindow(registry, name), exerciseRun_(run) {}

void ExerciseWindow::buildMenus(const QString& howToCaption, const QString& howToFirstParagraph,
                                bool aboutOpens) {
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    options_ = options;
    onTop_ = options->addAction(QStringLiteral("On&Top"));
    onTop_->setObjectName(QStringLiteral("mnuOntop"));
    onTop_->setCheckable(true);
    // Uses triggered, which setChecked does not emit, so restoring the check mark inside the
    // handler does not call it again. ToggleOnTop thus sees the state from before the click.
    connect(onTop_, &QAction::triggered, this, [this] {
        // The check mark is ours to set: undo the automatic toggle first.
        onTop_->setChecked(!onTop_->isChecked());
        ToggleOnTop(this, onTop_);
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* how = help->addAction(howToCaption);
    how->setObjectName(QStringLiteral("mnuHow"));
    // The paragraph is captured by value, since the menu outlives this call. afterHowTo_ is read
    // at the click, so setAfterHowTo may be called after the menus are built.
    connect(how, &QAction::triggered, this, [this, howToFirstParagraph] {
        showMessage(MessageIcon::Information, howToText(howToFirstParagraph));
        if (afterHowTo_) afterHowTo_();
    });
    QAction* about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    // When false, the About item is still in the menu but gets no handler here.
    if (aboutOpens)
        connect(about, &QAction::triggered, this, [this] { ShowAboutWindow(registry()); });
    // After the designed items, which keep their places.
    QAction* notes = help->addAction(GrammarNotesCaption);
    notes->setObjectName(QStringLiteral("mnuNotes"));
    // Read once, while the menu is built. openGrammarNotes tests the notes again because a hint's
    // "Why?" button calls it as well.
    notes->setEnabled(registry().notes != nullptr);
    connect(notes, &QAction::triggered, this, [this] { openGrammarNotes(); });
}

void ExerciseWindow::openGrammarNotes(const Grammar::Note* note) {
    if (!registry().notes) return;
    GrammarNotesWindow* window = GrammarNotesWindow::open(*registry().notes, this, note);
    // showStatus passes the answer on at the next refresh; a window opened in between needs it
    // now, so that its examples do not give the current item away.
    window->setAnswerOnShow(answerOnShow_);
}

void ExerciseWindow::showMessage(MessageIcon icon, const QString& text) {
    registry().feedback().showMessage(this, icon, windowTitle(), text);
}

void ExerciseWindow::connectCharButton(const char* button, const char* legend,
                                       const char* focusField) {
    auto* charButton = control<QPushButton>(button);
    // The button's access key is shared with a Go-to button in one window: the legend has
    // a key of its own, which nothing else takes.
    auto* shortcut = new QShortcut(CharLegendKey, this);
    // Going through click() gives the key the same handler as the mouse, and a disabled button
    // ignores both.
    connect(shortcut, &QShortcut::activated, charButton, &QPushButton::click);
    const QString tip = QStringLiteral("Shows or hides the key legend (%1)")
                            .arg(CharLegendKey.toString(QKeySequence::NativeText));
    charButton->setToolTip(tip);
    charButton->setAccessibleDescription(tip);
    // The lambda copies the name pointers, not their text, and looks the controls up at each
    // click: the names must live as long as the window.
    connect(charButton, &QPushButton::clicked, this, [=, this] {
        const bool shown = ToggleCharLegend(control(legend));
        if (!focusField) return;
        QWidget* field = control(focusField);
        // Hiding the legend leaves the focus where it is. A hidden field is passed over, as Qt
        // could hand it the focus later, when it appears.
        if (shown && field->isVisible()) field->setFocus();
    });
}

void ExerciseWindow::connectAnswerField(QWidget* field, bool onChange) {
    HungarianKeyFilter::attachTo(field);
    // insertLegendLetter types into the focused widget only if it is in this list.
    answerFields_ << field;
    // The two classes get the same treatment in separate branches because the signals are
    // connected by class. A field of another class still gets the key filter and its place in the
    // list, but no caret handling.
    if (auto* box = qobject_cast<TextBox*>(field)) {
        connect(box, &TextBox::gotFocus, this, [box] { CaretToEnd(box); });
        // This also follows text set by the program or clicked in the legend; after an edit in the
        // middle the caret moves to the end.
        if (onChange) connect(box, &TextBox::textChanged, this, [box] { CaretToEnd(box); });
    } else if (auto* gap = qobject_cast<GapBox*>(field)) {
        connect(gap, &GapBox::gotFocus, this, [gap] { CaretToEnd(gap); });
        if (onChange) connect(gap, &GapBox::textChanged, this, [gap] { CaretToEnd(gap); });
    }
}

} // namespace Common
