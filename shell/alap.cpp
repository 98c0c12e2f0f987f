// SPDX-License-Identifier: GPL-3.0-or-later
// Main menu controls, the exercise launchers and the Help menu.
#include "shell/alap.h"

#include "core/key_mapping.h"
#include "views/practice_texts.h"
#include "views/progress_window.h"
#include "widgets/control_access.h"
#include "widgets/exercise_window.h"
#include "widgets/globals.h"
#include "widgets/grammar_notes_window.h"
#include "widgets/practice_menu.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTimer>

using namespace Common;

namespace {

// The controls, by the names the window's design gives them.
namespace Control {
constexpr const char* End = "Command1";
// The label of each exercise's task, beside its launcher, in the lesson's order.
constexpr const char* Tasks[] = {"Label1", "Label3", "Label4", "Label2",
                                 "Label6", "Label5", "Label7", "Label8"};
} // namespace Control

constexpr FontDef PictureButtonFont{"MS Sans Serif", 13.5, true};
constexpr FontDef TaskFont{"MS Serif", 9.75, true};
const QString ButtonPicture = QStringLiteral(":/pictures/picture_button.svg");

// Every picture button shows its window for its exercise (the paragraph's has none to
// choose), prepares it and closes the menu.
const GoTo Launchers[] = {
    {"AniButton1", Windows::Ex07d1, {.exercise = ExerciseId::Ex1a}},
    {"AniPushButton1", Windows::Ex07d1, {.exercise = ExerciseId::Ex1b}},
    {"AniButton4", Windows::Ex07d1, {.exercise = ExerciseId::Ex1c}},
    {"AniButton3", Windows::Ex07d1, {.exercise = ExerciseId::Ex2}},
    {"AniPushButton3", Windows::Ex07d3, {.exercise = ExerciseId::Ex3}},
    {"AniPushButton2", Windows::Ex07d4, {.exercise = ExerciseId::Ex4}},
    {"AniPushButton4", Windows::Ex07d4, {.exercise = ExerciseId::Ex5}},
    {"AniPushButton5", Windows::Ex07d6},
};
static_assert(std::size(Launchers) == AllExercises.size(),
              "one launcher per exercise, in the lesson's order");
const char* const LauncherCaptions[] = {"1&a", "1&b", "1&c", "&2", "&3", "&4", "&5", "&6"};
// The progress view's entry: a menu of its own after Help, so that nothing designed moves
// and its access key takes no letter of the menu's.
const QString ProgressMenuCaption = QStringLiteral("&Progress");
const QString ProgressItemCaption = QStringLiteral("&My progress...");
const QString ProgressNotKeptCaption = QStringLiteral("&My progress (your practice is not kept)");
const QString ProgressTitle = QStringLiteral("My progress");
// The learner's practice options, as the exercise windows have them, in a menu of their
// own after those, so that the learner need not open an exercise to change them.
const QString OptionsMenuCaption = QStringLiteral("&Options");
constexpr int FirstLauncherTop = 1200;
constexpr int LauncherStep = 600;

std::vector<ControlDef> alapControls() {
    std::vector<ControlDef> defs{
        {.name = "Panel3D1",
         .kind = ControlKind::Panel,
         .caption = QStringLiteral("Choose an exercise and click the icon"),
         .rect = {360, 240, 5295, 750},
         .font = {"Times New Roman", 14.25, true}},
    };
    for (std::size_t i = 0; i < std::size(Launchers); ++i)
        defs.push_back({.name = Launchers[i].button,
                        .kind = ControlKind::PictureButton,
                        .caption = QString::fromLatin1(LauncherCaptions[i]),
                        .rect = {360, FirstLauncherTop + int(i) * LauncherStep, 1215, 510},
                        .font = PictureButtonFont,
                        .picture = ButtonPicture});
    const struct {
        const char* text;
        int top;
        int width;
        int height;
    } tasks[] = {
        {"Put in the correct suffixes. (-nál/-nél)", 1320, 4095, 375},
        {"Put in the correct suffixes. (-hoz-/hez-/höz)", 1920, 4215, 375},
        {"Put in the correct suffixes. (-tól/-től)", 2520, 4335, 495},
        {"Put in the correct suffixes. (-nak/-nek)", 3120, 4335, 375},
        {"Put in the correct verb forms", 3720, 4215, 375},
        {"Put in the missing adverbial suffixes.", 4320, 3975, 375},
        {"Put in the right verb forms.", 4920, 4095, 375},
        {"Put in the  missing  words  and suffixes.", 5520, 4095, 375},
    };
    static_assert(std::size(tasks) == std::size(Control::Tasks));
    for (std::size_t i = 0; i < std::size(tasks); ++i)
        defs.push_back({.name = Control::Tasks[i],
                        .kind = ControlKind::Label,
                        .caption = QString::fromUtf8(tasks[i].text),
                        .rect = {1680, tasks[i].top, tasks[i].width, tasks[i].height},
                        .font = TaskFont});
    defs.push_back({.name = Control::End,
                    .kind = ControlKind::Button,
                    .caption = QStringLiteral("&End"),
                    .rect = {2280, 6240, 1215, 495},
                    .font = {"MS Sans Serif", 12, true}});
    return defs;
}

} // namespace

Alap::Alap(WindowRegistry& registry, const QString& name, Fields&) : FormWindow(registry, name) {
    setClientSize(5985, 6915);
    setFont(FontDef{"MS Sans Serif", 8.25, true}.toFont());

    buildControls(alapControls());
    connectGoTo(Launchers);
    // A screen reader names each picture button by its exercise's task.
    for (std::size_t i = 0; i < std::size(Launchers); ++i)
        control(Launchers[i].button)
            ->setAccessibleName(QStringLiteral("Exercise %1: %2")
                                    .arg(QString::fromLatin1(LauncherCaptions[i]).remove(u'&'),
                                         controlText(control(Control::Tasks[i]))));
    connect(control<QPushButton>(Control::End), &QPushButton::clicked, this, [this] { endRun(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* about = help->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("mnuabout"));
    connect(about, &QAction::triggered, this, [this] { ShowAboutWindow(this->registry()); });
    QAction* how = help->addAction(QStringLiteral("&How to ..."));
    how->setObjectName(QStringLiteral("mnuHow"));
    connect(how, &QAction::triggered, this, [this] { showHowTo(); });
    // The notes can be read before any exercise; they are there once the grammar is read.
    QAction* notes = help->addAction(GrammarNotesCaption);
    notes->setObjectName(QStringLiteral("mnuNotes"));
    connect(help, &QMenu::aboutToShow, this,
            [this, notes] { notes->setEnabled(this->registry().notes != nullptr); });
    connect(notes, &QAction::triggered, this, [this] {
        if (const Grammar::Notes* all = this->registry().notes)
            GrammarNotesWindow::open(*all, this);
    });

    QMenu* progress = menuBar()->addMenu(ProgressMenuCaption);
    progress->setObjectName(QStringLiteral("mnuProgress"));
    progressItem_ = progress->addAction(ProgressItemCaption);
    progressItem_->setObjectName(QStringLiteral("mnuProgressView"));
    connect(progressItem_, &QAction::triggered, this, [this] { showProgress(); });

    if (this->registry().practice) {
        QMenu* options = menuBar()->addMenu(OptionsMenuCaption);
        options->setObjectName(QStringLiteral("mnuOptions"));
        addPracticeChoices(this, options, [this] { notePractice(); });
    }
}

void Alap::onLoad() {
    registry().show(Windows::Hatter);
    CenterForm(this);
    setTopmost(this, true);
    setWindowTitle(AppTitle());
    notePractice();
}

void Alap::prepareAhead() {
    // Its Load puts it on top; with that flag set first, the native window made now is
    // the one that is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    (void)winId();
}

void Alap::prepareEntry(const Entry& entry) {
    if (entry.returning) control(Control::End)->setFocus();
}

void Alap::notePractice() {
    // Built ahead, the menu may have been made before the choice changed in an exercise.
    if (auto* remember = findChild<QAction*>(QStringLiteral("mnuRemember"))) {
        const QSignalBlocker quiet(remember);
        remember->setChecked(registry().options.rememberPractice);
    }
    const PracticeLog* log = registry().keptPractice();
    progressItem_->setEnabled(log != nullptr);
    progressItem_->setText(log ? ProgressItemCaption : ProgressNotKeptCaption);
    const PracticeSummary summary = log ? log->summary() : PracticeSummary{};
    for (std::size_t i = 0; i < std::size(Launchers); ++i) {
        const QString note =
            log ? Practice::launcherNote(Practice::summaryOf(summary, AllExercises[i])) : QString();
        QWidget* launcher = control(Launchers[i].button);
        launcher->setToolTip(note);
        launcher->setAccessibleDescription(note);
    }
}

void Alap::showProgress() {
    const PracticeLog* log = registry().keptPractice();
    if (!log) return;
    // Without an event loop of its own, which nothing could then unload the menu under: it
    // goes with the menu.
    auto* view = Practice::ProgressWindow::open(this, ProgressTitle, log->summary());
    // After the view's own click has returned: the launch unloads the menu and the view.
    connect(view, &Practice::ProgressWindow::practiseWaiting, this, [this](ExerciseId exercise) {
        QTimer::singleShot(0, this, [this, exercise] { practiseWaiting(exercise); });
    });
}

void Alap::practiseWaiting(ExerciseId exercise) {
    for (std::size_t i = 0; i < AllExercises.size(); ++i) {
        if (AllExercises[i] != exercise) continue;
        WindowRegistry& windows = registry();
        goTo(Launchers[i]);
        if (auto* target = windows.loaded<ExerciseWindow>(Launchers[i].target))
            target->practiseWaiting();
    }
}

void Alap::endRun() {
    registry().unload(Windows::Hatter);
    registry().endRun();
}

QString Alap::howToText() {
    const QString lineBreak = QString(QChar(13)) + QChar(10);
    QString text = QStringLiteral("You can type the special Hungarian characters (á, é etc.) on an "
                                  "English keyboard this way: ");
    for (std::size_t i = 0; i < UnshiftedKeyCount; ++i) {
        const KeyAssignment& a = HungarianKeys[i];
        text +=
            lineBreak + QString(20, u' ') + QChar(a.letter) + QStringLiteral(" = ") + QChar(a.key);
    }
    return text;
}

void Alap::showHowTo() {
    registry().feedback().showMessage(this, MessageIcon::Information, QStringLiteral("How to ..."),
                                      howToText());
}
