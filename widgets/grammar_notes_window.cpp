// SPDX-License-Identifier: GPL-3.0-or-later
// The list of notes and the note shown, as Markdown.
#include "widgets/grammar_notes_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace Common {

namespace {

// A suffix written with its hyphen ("-nél") is one word: the line may not break after the
// hyphen, which would leave "-" alone at a line's end. A word joiner after it says so.
const QChar WordJoiner(0x2060);

// A hyphen counts as a suffix's only at the start of a line or after a blank, bracket, slash,
// quote, * or _, and only with a letter right after it. So "(-nél" gets a joiner behind its
// hyphen, while "well-known" and the list marker in "- item" stay as they are. The letter is only
// looked at, not matched, so putting back group 1 and the hyphen restores all that was taken.
QString suffixesUnbroken(const QString& markdown) {
    static const QRegularExpression suffixHyphen(QStringLiteral("(^|[\\s(/'\"*_])-(?=\\p{L})"),
                                                 QRegularExpression::MultilineOption);
    QString joined = markdown;
    return joined.replace(suffixHyphen, QStringLiteral("\\1-") + WordJoiner);
}

constexpr int MinListWidth = 200;
constexpr int ListSlack = 8;
constexpr int TextWidth = 520;
constexpr int TextHeight = 420;
} // namespace

GrammarNotesWindow::GrammarNotesWindow(const Grammar::Notes& notes, QWidget* owner)
    : QDialog(owner), notes_(notes) {
    setObjectName(QStringLiteral("grammarNotes"));
    setWindowTitle(Title);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("noteList"));
    list_->setAccessibleName(QStringLiteral("Grammar notes"));
    for (const Grammar::Note& note : notes_.all())
        list_->addItem(note.title);
    // Every title shows whole, without a scroll bar across.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after the titles are in, since the hint comes from the items. Room for the vertical
    // scroll bar is kept even when none shows: a hint of 230, a frame of 1 and a bar of 16 give
    // 230 + 2 + 16 + 8 = 256, while a hint of 100 gives 126 and so the minimum of 200.
    list_->setFixedWidth(std::max(
        MinListWidth, list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                          list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + ListSlack));
    auto* listCaption = new QLabel(QStringLiteral("&Notes:"), this);
    listCaption->setBuddy(list_);

    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("noteText"));
    text_->setAccessibleName(QStringLiteral("Note"));
    text_->setMinimumSize(TextWidth, TextHeight);
    // A clicked link must not load another document in place of the note.
    text_->setOpenLinks(false);
    auto* textCaption = new QLabel(QStringLiteral("N&ote:"), this);
    textCaption->setBuddy(text_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("closeNotes"));
    close->setText(QStringLiteral("&Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(listCaption);
    left->addWidget(list_);
    auto* right = new QVBoxLayout;
    right->addWidget(textCaption);
    right->addWidget(text_);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addLayout(right, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(buttons);

    // Connected before the first row is chosen, so that this choice already renders its note. With
    // no notes the row stays -1 and the text stays empty.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { render(); });
    list_->setCurrentRow(0);
}

GrammarNotesWindow* GrammarNotesWindow::open(const Grammar::Notes& notes, QWidget* owner,
                                             const Grammar::Note* note) {
    // Closing only hides the dialog, so a later call finds it again among the owner's children.
    // `notes` counts only when the window is made; one found keeps the notes it was built with.
    auto* window = owner->findChild<GrammarNotesWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) window = new GrammarNotesWindow(notes, owner);
    if (note) window->showNote(*note);
    window->show();
    window->raise();
    window->activateWindow();
    window->text_->setFocus();
    return window;
}

// Notes are matched by address, not by content: `note` must be an element of the very collection
// this window refers to. A copy of one leaves the choice as it was.
void GrammarNotesWindow::showNote(const Grammar::Note& note) {
    const auto& all = notes_.all();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (&all[i] == &note) list_->setCurrentRow(int(i));
}

// Rows and notes share their index because the constructor adds the titles in the order of notes_.
// Null when no row is chosen.
const Grammar::Note* GrammarNotesWindow::shownNote() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= int(notes_.all().size())) return nullptr;
    return &notes_.all()[std::size_t(row)];
}

void GrammarNotesWindow::setAnswerOnShow(const QString& answer) {
    if (answer == answer_) return;
    answer_ = answer;
    render();
}

// Takes out the joiners that render() put in, so "-nél" reads back as its four characters.
QString GrammarNotesWindow::noteText() const {
    return text_->toPlainText().remove(WordJoiner);
}

void GrammarNotesWindow::render() {
    const Grammar::Note* note = shownNote();
    if (!note) return;
    text_->setMarkdown(suffixesUnbroken(Grammar::noteMarkdown(*note, answer_)));
    text_->setAccessibleDescription(note->title);
}

} // namespace Common
