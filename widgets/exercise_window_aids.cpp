// SPDX-License-Identifier: GPL-3.0-or-later
// The learner aids of the exercise windows: the hint line with its Why? button, the letter
// legend that types what is clicked, the settling of a checked answer, meanings, practice
// of missed items and the status line.
#include "widgets/exercise_window.h"

#include "core/key_mapping.h"
#include "grammar/grammar_notes.h"
#include "grammar/mistake_hint.h"
#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/grammar_notes_window.h"
#include "widgets/hint_label.h"
#include "widgets/practice_menu.h"
#include "widgets/window_registry.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>

namespace Common {

namespace {

constexpr int HintLinePadding = 3;
const QString WhyCaption = QStringLiteral("&Why?");

} // namespace

void ExerciseWindow::addLearnerAids(const char* legend) {
    // The hint has a line of its own above the status bar, the window's whole width: it
    // never shares room with the progress or a key.
    auto* hint = new HintLabel(this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    hint->setMinimumWidth(0);
    hint->setContentsMargins(HintLinePadding, HintLinePadding, HintLinePadding, HintLinePadding);
    hint_ = hint;
    // Beside the hint, "Why?" opens the note on its rule; the line keeps its height
    // whether the button shows or not.
    why_ = new QToolButton(this);
    why_->setObjectName(QStringLiteral("why"));
    why_->setText(WhyCaption);
    why_->setAutoRaise(true);
    why_->setAccessibleName(QStringLiteral("Why? The rule behind the hint"));
    why_->hide();
    connect(why_, &QToolButton::clicked, this, [this] {
        if (hintNote_) openGrammarNotes(hintNote_);
    });
    hint->setFixedHeight(
        std::max(HintLabel::Lines * hint->fontMetrics().lineSpacing() + 2 * HintLinePadding,
                 why_->sizeHint().height()));
    auto* hintLine = new QHBoxLayout;
    hintLine->setContentsMargins(0, 0, 0, 0);
    hintLine->addWidget(hint_, 1);
    hintLine->addWidget(why_);
    static_cast<QBoxLayout*>(layout())->addLayout(hintLine);
    status_ = new QStatusBar(this);
    status_->setObjectName(StatusBarName);
    status_->setSizeGripEnabled(false);
    progressLabel_ = new QLabel(status_);
    progressLabel_->setObjectName(ProgressName);
    status_->addPermanentWidget(progressLabel_);
    layout()->addWidget(status_);

    QAction* hints = options_->addAction(QStringLiteral("Show &hints"));
    hints->setObjectName(QStringLiteral("mnuHints"));
    hints->setCheckable(true);
    hints->setChecked(registry().options.showHints);
    connect(hints, &QAction::toggled, this, [this](bool shown) {
        registry().setOption(&LearnerOptions::showHints, shown);
        if (!shown) clearHint();
    });
    QAction* meanings = options_->addAction(QStringLiteral("Show m&eanings"));
    meanings->setObjectName(QStringLiteral("mnuMeanings"));
    meanings->setCheckable(true);
    meanings->setChecked(registry().options.showMeanings);
    connect(meanings, &QAction::toggled, this, [this](bool shown) {
        registry().setOption(&LearnerOptions::showMeanings, shown);
        if (!shown && meaningShown_) clearHint();
        refreshStatus();
    });
    meaningTimer_.setSingleShot(true);
    meaningTimer_.setInterval(AnswerMeaningMs);
    connect(&meaningTimer_, &QTimer::timeout, this, [this] {
        if (meaningShown_) clearHint();
    });
    addPracticeOptions();

    legend_ = control<QLabel>(legend);
    legend_->installEventFilter(this);
    legend_->setCursor(Qt::PointingHandCursor);
    legend_->setToolTip(QStringLiteral("Click a letter to put it into the answer; with Shift, "
                                       "its capital."));

    // After the handlers of every click, the progress is shown as it now stands.
    for (QPushButton* button : findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this, [this] { refreshStatus(); });
    refreshStatus();
}

void ExerciseWindow::addPracticeOptions() {
    QAction* results = options_->addAction(QStringLiteral("Show &results"));
    results->setObjectName(QStringLiteral("mnuResults"));
    results->setCheckable(true);
    results->setChecked(registry().options.showResults);
    connect(results, &QAction::toggled, this,
            [this](bool shown) { registry().setOption(&LearnerOptions::showResults, shown); });
    addPracticeChoices(this, options_);
}

void ExerciseWindow::nameControls(std::initializer_list<std::pair<const char*, QString>> names) {
    for (const auto& [name, accessible] : names)
        control(name)->setAccessibleName(accessible);
}

void ExerciseWindow::settleAnswer(const CheckResult& result, const AnswerViews& views) {
    using Outcome = CheckResult::Outcome;
    switch (result.outcome) {
    case Outcome::Ignored:
        return;
    case Outcome::Wrong: {
        registry().feedback().beep();
        const Explanation mistake = explainMistake(result);
        exerciseRun_.noteMistakeKind(result.itemKey, mistake.kind);
        if (registry().options.showHints) showHint(result.itemKey, mistake.text, mistake.note);
        refreshStatus();
        showMessage(MessageIcon::Exclamation, MsgWrong);
        if (views.afterWrong) views.afterWrong();
        return;
    }
    case Outcome::Accepted:
        if (views.showAccepted) views.showAccepted();
        refreshStatus();
        noteAccepted(result);
        showAnswerMeaning(result);
        return;
    case Outcome::Finished: {
        if (views.showAccepted) views.showAccepted();
        // The box of the last answer stands over the figures with that answer counted.
        RunStatus counted = exerciseRun_.status();
        if (counted.state == RunState::Complete) counted.state = RunState::Going;
        showStatus(counted);
        showAnswerMeaning(result);
        // Kept before the box opens: a session that ends while it is up loses nothing.
        const std::optional<RunRecord> record = recordRun(true);
        showMessage(MessageIcon::Exclamation, MsgAccomplished);
        if (views.showComplete) views.showComplete();
        refreshStatus();
        if (record && registry().options.showResults &&
            registry().feedback().showResults(this, windowTitle(), withMeanings(*record)))
            practiseMissed(*record);
        return;
    }
    }
}

RunRecord ExerciseWindow::withMeanings(RunRecord record) const {
    if (const Meanings* meanings = registry().shownMeanings())
        for (ItemRecord& item : record.items)
            if (const Meaning* meaning = meanings->find(record.exercise, item.key))
                item.meaning = meaning->answer;
    return record;
}

void ExerciseWindow::practiseWaiting() {
    const PracticeLog* log = registry().keptPractice();
    if (!log) return;
    const QStringList keys = waitingKeys(*log);
    if (!keys.isEmpty() && practiseAgain(keys)) refreshStatus();
}

QStringList ExerciseWindow::comingBackAmong(std::optional<ExerciseId> exercise,
                                            const QStringList& candidates) const {
    const PracticeLog* log = registry().keptPractice();
    return log && exercise ? log->comingBack(*exercise, candidates) : QStringList();
}

void ExerciseWindow::practiseMissed(const RunRecord& record) {
    QStringList keys;
    for (const ItemRecord& item : record.items)
        if (!item.firstTryRight || !item.wrongAnswers.isEmpty()) keys << item.key;
    if (!keys.isEmpty() && practiseAgain(keys)) refreshStatus();
}

const Grammar::Analysis* ExerciseWindow::analysisOf(const CheckResult& result) const {
    const Grammar::Annotations* grammar = registry().grammar;
    const std::optional<ExerciseId> exercise = exerciseFromCode(result.itemKey.section(u':', 0, 0));
    if (!grammar || !exercise) return nullptr;
    return Common::analysisOf(*grammar, *exercise, result.expected, result.gap, result.person);
}

ExerciseWindow::Explanation ExerciseWindow::explainMistake(const CheckResult& result) const {
    const Grammar::Analysis* analysis = analysisOf(result);
    const MistakeHint hint = Common::explainMistake(analysis, result.expected, result.typed);
    const QString kind = mistakeCode(hint.kind);
    const Grammar::Notes* notes = registry().notes;
    if (!notes) return {kind, hint.text};
    // A case mistake opens the note of the case that the gap asks for.
    const std::optional<Grammar::Case> asked =
        analysis ? Grammar::askedCase(*analysis, result.typed) : std::nullopt;
    return {kind, hint.text, notes->forHint(kind, asked)};
}

void ExerciseWindow::noteAccepted(const CheckResult& result) {
    if (!registry().options.showHints || result.typed == result.expected) return;
    // The focus has moved on: the note stays until the learner leaves the next gap.
    if (const std::optional<QString> note =
            explainAccepted(analysisOf(result), result.expected, result.typed))
        showHint(exerciseRun_.status().currentKey, *note, nullptr);
}

std::optional<RunRecord> ExerciseWindow::recordRun(bool finished) {
    std::optional<RunRecord> record = exerciseRun_.takeRecord(finished);
    if (!record) return record;
    if (PracticeLog* practice = registry().keptPractice()) {
        practice->runEnded(*record);
        for (const QString& notice : practice->takeNotices())
            registry().tellLearner(notice);
    }
    return record;
}

void ExerciseWindow::showHint(const QString& key, const QString& text, const Grammar::Note* note) {
    if (!hint_) return;
    hintKey_ = key;
    meaningShown_ = false;
    meaningTimer_.stop();
    hintNote_ = note;
    hint_->setFullText(text);
    why_->setVisible(note != nullptr);
    if (note) {
        const QString tip = QStringLiteral("Opens the note: %1").arg(note->title);
        why_->setToolTip(tip);
        why_->setAccessibleDescription(tip);
    }
}

void ExerciseWindow::clearHint() {
    if (!hint_) return;
    hintKey_.clear();
    meaningShown_ = false;
    meaningTimer_.stop();
    hintNote_ = nullptr;
    hint_->setFullText(QString());
    why_->hide();
}

const Meaning* ExerciseWindow::meaningOf(const QString& key) const {
    const Meanings* meanings = registry().shownMeanings();
    return meanings ? meanings->find(key) : nullptr;
}

void ExerciseWindow::showAnswerMeaning(const CheckResult& result) {
    const Meaning* meaning = meaningOf(result.itemKey);
    // An answer taken besides the expected one may mean something else.
    if (!hint_ || !meaning || result.typed != result.expected) return;
    const QString onShow = exerciseRun_.status().currentKey;
    if (!hintText().isEmpty() && !meaningShown_ && hintKey_ == onShow) return;
    // It belongs to the item now on show: it goes with it, or when its time is up.
    hintKey_ = onShow;
    meaningShown_ = true;
    hintNote_ = nullptr;
    why_->hide();
    hint_->setFullText(result.expected + QStringLiteral(" — ") + meaning->answer);
    meaningTimer_.start();
}

QString ExerciseWindow::hintText() const {
    return hint_ ? hint_->fullText() : QString();
}

void ExerciseWindow::refreshStatus() {
    if (!status_) return;
    showStatus(exerciseRun_.status());
}

void ExerciseWindow::showStatus(const RunStatus& now) {
    // A hint belongs to the item or gap it was given for, while the run goes on.
    if (now.state != RunState::Going || now.currentKey != hintKey_) clearHint();
    // A note open beside the run never shows the answer of the item now on show.
    answerOnShow_ = now.state == RunState::Going ? now.currentAnswer : QString();
    if (auto* notes = findChild<GrammarNotesWindow*>(QString(), Qt::FindDirectChildrenOnly))
        notes->setAnswerOnShow(answerOnShow_);
    progressLabel_->setText(progressText(now));
    describeState();
}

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

void ExerciseWindow::insertLegendLetter(QLabel* legend, QPoint click, bool capital) {
    QWidget* field = QApplication::focusWidget();
    if (!answerFields_.contains(field) || isLocked(field)) return;
    // The letter whose part of the legend was clicked; the legend is one line, centred
    // or left-aligned as its window defines it.
    const QString text = legend->text();
    const QRect room = legend->contentsRect();
    const QFontMetrics metrics(legend->font());
    int left = room.left();
    if (legend->alignment() & Qt::AlignHCenter)
        left += (room.width() - metrics.horizontalAdvance(text)) / 2;
    qsizetype at = 0;
    while (at < text.size() && click.x() >= left + metrics.horizontalAdvance(text.left(at + 1)))
        ++at;
    // Each letter's part ends with ");" (the key of é is itself a semicolon).
    const qsizetype part = text.left(at).count(QStringLiteral(");"));
    if (part >= qsizetype(UnshiftedKeyCount)) return;
    const QChar letter(HungarianKeys[std::size_t(part) + (capital ? UnshiftedKeyCount : 0)].letter);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->insert(letter);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(field))
        box->insertPlainText(letter);
}

} // namespace Common
