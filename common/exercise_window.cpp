// Menus, messages, the Char button and the answer fields of the exercise windows.
#include "common/exercise_window.h"

#include "common/globals.h"
#include "common/hungarian_key_filter.h"
#include "common/text_helpers.h"
#include "common/window_helpers.h"
#include "common/window_registry.h"

#include <QMenu>
#include <QMenuBar>

namespace Common {

ControlDef exerciseButton(const char* name, const char* caption, int left, int top) {
    return {.name = name,
            .kind = ControlKind::Button,
            .caption = QString::fromLatin1(caption),
            .rect = {left, top, 615, 495},
            .font = ExerciseButtonFont};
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

void ExerciseWindow::buildMenus(const QString& howToCaption, const QString& howToFirstParagraph,
                                bool aboutOpens) {
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    onTop_ = options->addAction(QStringLiteral("On&Top"));
    onTop_->setObjectName(QStringLiteral("mnuOntop"));
    onTop_->setCheckable(true);
    connect(onTop_, &QAction::triggered, this, [this] {
        // The check mark is ours to set: undo the automatic toggle first.
        onTop_->setChecked(!onTop_->isChecked());
        ToggleOnTop(this, onTop_);
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* how = help->addAction(howToCaption);
    how->setObjectName(QStringLiteral("mnuHow"));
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

void ExerciseWindow::connectCharButton(const char* button, const char* legend,
                                       const char* focusField) {
    connect(control<QPushButton>(button), &QPushButton::clicked, this, [=, this] {
        const bool shown = ToggleCharLegend(control(legend));
        if (!focusField) return;
        QWidget* field = control(focusField);
        if (shown && field->isVisible()) field->setFocus();
    });
}

void ExerciseWindow::connectAnswerField(QWidget* field, bool onChange) {
    HungarianKeyFilter::attachTo(field);
    if (auto* box = qobject_cast<TextBox*>(field)) {
        connect(box, &TextBox::gotFocus, this, [box] { CaretToEnd(box); });
        if (onChange) connect(box, &TextBox::textChanged, this, [box] { CaretToEnd(box); });
    } else if (auto* gap = qobject_cast<GapBox*>(field)) {
        connect(gap, &GapBox::gotFocus, this, [gap] { CaretToEnd(gap); });
        if (onChange) connect(gap, &GapBox::textChanged, this, [gap] { CaretToEnd(gap); });
    }
}

} // namespace Common
