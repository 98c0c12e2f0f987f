// SPDX-License-Identifier: GPL-3.0-or-later
// What the four exercise windows share: the Options and Help menus, messages titled with
// the window's caption, the Char button with its legend, the answer fields' conveniences, and the
// texts, fonts and buttons that every exercise window has.
#pragma once

#include "core/exercise_run.h"
#include "core/meanings.h"
#include "core/practice_log.h"
#include "core/run.h"
#include "widgets/controls.h"
#include "widgets/feedback.h"
#include "widgets/form.h"

#include <QKeySequence>
#include <QTimer>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QStatusBar;
class QToolButton;

namespace Grammar {
struct Analysis;
struct Note;
} // namespace Grammar

namespace Common {

class HintLabel;

inline const QString StartCaption = QStringLiteral("&Start");
inline const QString RestartCaption = QStringLiteral("&Restart");
inline const QString GrammarNotesCaption = QStringLiteral("&Grammar notes");
// The status bar and its progress label, which a window may rearrange.
inline const QString StatusBarName = QStringLiteral("statusBar");
inline const QString ProgressName = QStringLiteral("progress");
// Shows and hides the key legend, as the Char button does.
inline const QKeySequence CharLegendKey{Qt::Key_F2};

inline constexpr FontDef ExerciseButtonFont{"MS Sans Serif", 13.5, true};
inline constexpr FontDef ButtonFont{"MS Sans Serif", 9.75, true};
inline constexpr FontDef ArialFont{"Arial", 12, true};

// A Go-to button of the rows under "Go to exercise:".
ControlDef exerciseButton(const char* name, const char* caption, int left, int top);

// The eight Go-to buttons "1&a", "1&b", "1&c", "&2" (top row) and "&3" to "&6", in this
// order, under the names that the window gives them.
std::vector<ControlDef> goToButtons(const std::array<const char*, 8>& names);

// Start, Solution and Close side by side at the top, each `width` twips wide.
std::vector<ControlDef> runButtons(int width, const char* solution = "Command4");

// "The correct solution is: " and the answer.
QString solutionText(const QString& answer);

// A How-to message: the window's own first paragraph, then the paragraph about Char.
QString howToText(const QString& firstParagraph);

// "Meaning: table": what a control's tooltip and description say of an item's meaning.
QString meaningTip(const QString& meaning);
// `description` with the item's meaning after it; as it is without a meaning.
QString withMeaning(const QString& description, const QString& meaning);
// Sets the control's tooltip; a tooltip on show with its old text takes the new one (or
// goes), so that none speaks of an item that is no longer on show.
void replaceToolTip(QWidget* control, const QString& tip);
// The control's tooltip and description give `meaning`; an empty one clears both.
void showMeaningOn(QWidget* control, const QString& meaning);

// How long the meaning of an accepted answer stays in the hint line at most.
inline constexpr int AnswerMeaningMs = 5000;

class ExerciseWindow : public FormWindow {
    Q_OBJECT
  public:
    // `run` is the window's run, which outlives the window's controls.
    ExerciseWindow(WindowRegistry& registry, const QString& name, ExerciseRun& run);

    // The whole text of the hint on show in the status bar; empty when there is none.
    QString hintText() const;
    // The progress view's offer: a run of everything that waits to come back in the
    // window's exercise (in a whole text, a new run at the first gap missed last time).
    void practiseWaiting();
    // Help > Grammar notes, or a hint's "Why?": the notes, on `note` if given, with the
    // examples of the item on show left out.
    void openGrammarNotes(const Grammar::Note* note = nullptr);

  protected:
    // The one sequence after the learner confirms an answer, for every exercise window;
    // `result` is what the run made of it, the views are what the window itself shows.
    //  - Wrong: the beep, the hint and the status, then MsgWrong, then `afterWrong`.
    //  - Accepted: `showAccepted`, then the status.
    //  - Finished: `showAccepted`, the status with the last answer counted, the run kept,
    //    MsgAccomplished, then `showComplete`, the status of the complete run, the results.
    //  - Ignored: nothing.
    struct AnswerViews {
        std::function<void()> afterWrong;
        std::function<void()> showAccepted;
        std::function<void()> showComplete;
    };
    void settleAnswer(const CheckResult& result, const AnswerViews& views);
    // The hint on show goes (the focus moved to another gap, say).
    void clearHint();
    // The run ended or was abandoned (a switch, Restart in the middle of it): the learner's
    // history keeps what was answered. The record, for the results of a finished run.
    std::optional<RunRecord> recordRun(bool finished);
    void beforeUnload() override { recordRun(false); }
    // A run of just the items of `keys` (missed in the run that has just ended), as the
    // results ask for it; true when it began.
    virtual bool practiseAgain(const QStringList& keys) {
        (void)keys;
        return false;
    }
    // What waits to come back in the window's exercise, as `log` has it, in its order.
    virtual QStringList waitingKeys(const PracticeLog& log) const {
        (void)log;
        return {};
    }
    // Of `candidates` (the items that Start would run), the learner's earlier misses in
    // `exercise` that a new run brings back first, in their order; none while no practice
    // is kept.
    QStringList comingBackAmong(std::optional<ExerciseId> exercise,
                                const QStringList& candidates) const;

    // The learner aids beside the designed controls: a status bar under the client area
    // with the run's progress and the hint after a wrong answer, Options > Show hints,
    // and letters of the key legend that can be clicked into the answer field. Call once
    // the controls, menus and handlers are made.
    void addLearnerAids(const char* legend);
    // Shows the run's status again (after the handlers of a click this happens by itself).
    void refreshStatus();
    // Brings what screen readers say of the controls up to date with the run; runs with
    // every refresh of the status bar.
    virtual void describeState() {}
    // The meaning of the item `key` while the learner has meanings shown; none otherwise.
    const Meaning* meaningOf(const QString& key) const;
    // The names that screen readers say for the controls.
    void nameControls(std::initializer_list<std::pair<const char*, QString>> names);

    // Options > On Top and Help > How to / About. How to shows `howToFirstParagraph` with
    // the paragraph about Char; About opens the About window unless `aboutOpens` is false.
    void buildMenus(const QString& howToCaption, const QString& howToFirstParagraph,
                    bool aboutOpens);
    QAction* onTopItem() const { return onTop_; }
    // The Options menu, for the aids that a window adds of its own.
    QMenu* optionsMenu() const { return options_; }
    // Runs after How to and after a closed message, where a window moves the focus on.
    void setAfterHowTo(std::function<void()> then) { afterHowTo_ = std::move(then); }

    // A modal box titled with the window's caption.
    void showMessage(MessageIcon icon, const QString& text);

    // The Char button shows and hides the legend; with `focusField`, showing it also puts
    // the focus there when that field is visible.
    void connectCharButton(const char* button, const char* legend,
                           const char* focusField = nullptr);

    // Maps the Hungarian keys of an answer field and keeps its caret at the end when it
    // takes the focus (and, with `onChange`, whenever its text changes).
    void connectAnswerField(QWidget* field, bool onChange);

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void insertLegendLetter(QLabel* legend, QPoint at, bool capital);

    // What the status bar shows, the hints' classes and the record come from here alone.
    ExerciseRun& exerciseRun_;
    QAction* onTop_ = nullptr;
    QMenu* options_ = nullptr;
    std::function<void()> afterHowTo_;
    QStatusBar* status_ = nullptr;
    // The class and the text of the hint for a wrong answer, and the note on its rule.
    struct Explanation {
        QString kind;
        QString text;
        const Grammar::Note* note = nullptr;
    };
    Explanation explainMistake(const CheckResult& result) const;
    // The record as the results show it: with the items' meanings while they are shown.
    RunRecord withMeanings(RunRecord record) const;
    // "Practise these again": a run of the items that `record` missed.
    void practiseMissed(const RunRecord& record);
    // An answer accepted although its sentence needs another form: the hint line says which.
    void noteAccepted(const CheckResult& result);
    const Grammar::Analysis* analysisOf(const CheckResult& result) const;
    // Options > Show results, Remember my practice and Forget my practice.
    void addPracticeOptions();
    // "asztalnál — at the table" in the hint line after an accepted answer, for the item
    // now on show and a few seconds at most; a hint given for that item stays instead.
    void showAnswerMeaning(const CheckResult& result);
    void showHint(const QString& key, const QString& text, const Grammar::Note* note);
    void showStatus(const RunStatus& status);

    QLabel* progressLabel_ = nullptr;
    HintLabel* hint_ = nullptr;
    QString hintKey_;           // the item or gap that the hint on show is about
    bool meaningShown_ = false; // the hint line shows an answer's meaning, not a hint
    QTimer meaningTimer_;
    const Grammar::Note* hintNote_ = nullptr;
    QToolButton* why_ = nullptr;
    QString answerOnShow_; // of the item or gap on show, while a run goes on
    QLabel* legend_ = nullptr;
    QList<QWidget*> answerFields_;
};

} // namespace Common
