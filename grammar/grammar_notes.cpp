// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the grammar notes and the choice of a note and its examples.
#include "grammar/grammar_notes.h"

#include "core/mistake_kinds.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace Grammar {

namespace {

// Reads grammar notes from one Markdown text and picks, for a mistake, the note and examples to
// show. Control runs from loadNotes to parseNotes, which refuses malformed input by source and
// line and lets no two notes share an id, a class or a case; the lookups take the first match and
// lean on that. They return pointers into the Notes object, which must outlive them. noteMarkdown
// renders the chosen note, with wordsOfText deciding which examples would give the answer away.
const QString HeadingMark = QStringLiteral("## ");
const QString ExampleMark = QStringLiteral("- ");
// <!-- note: id; classes: A B; case: code -->
const QRegularExpression MetaLine(QStringLiteral("^<!-- note: ([a-z]+)(; [^>]*)? -->$"));

// Both fields may stay empty: the part after the id is optional, and such a note is then found by
// byId but not by forHint.
struct Meta {
    QStringList classes;
    std::optional<Case> explainedCase;
};

// `extra` starts with its separator, as in "; classes: A B; case: x"; skipping empty parts leaves
// "classes: A B" and "case: x". A part without ": " gives colon -1 and is refused, and a repeated
// key overwrites the earlier value.
Meta parseMeta(const QString& extra, const QString& source, int line) {
    Meta meta;
    for (const QString& part : extra.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(QStringLiteral(": "));
        const QString key = part.left(colon);
        const QString value = part.mid(colon + 2);
        if (colon > 0 && key == QLatin1String("classes")) {
            meta.classes = value.split(u' ', Qt::SkipEmptyParts);
        } else if (colon > 0 && key == QLatin1String("case")) {
            meta.explainedCase = caseFromCode(value);
            if (!meta.explainedCase)
                Content::refuse(source, line, QStringLiteral("\"%1\" is no case code").arg(value));
        } else {
            Content::refuse(source, line,
                            QStringLiteral("\"%1\" is neither classes: nor case:").arg(part));
        }
    }
    return meta;
}

// Drops blank lines at both ends only; those in between stay, since they separate Markdown
// paragraphs.
QString trimmedLines(QStringList lines) {
    while (!lines.isEmpty() && lines.front().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace

const Note* Notes::byId(const QString& id) const {
    const auto found =
        std::find_if(notes_.begin(), notes_.end(), [&id](const Note& n) { return n.id == id; });
    return found != notes_.end() ? &*found : nullptr;
}

// A note without a case holds an empty optional, which equals no Case, so it can't match here.
const Note* Notes::ofCase(Case c) const {
    const auto found = std::find_if(notes_.begin(), notes_.end(),
                                    [c](const Note& n) { return n.explainedCase == c; });
    return found != notes_.end() ? &*found : nullptr;
}

// For a wrong case, the note on the asked case goes before the one that lists the class; without
// such a note, or with no asked case, the class decides.
const Note* Notes::forHint(const QString& kind, std::optional<Case> asked) const {
    if (kind == Common::mistakeCode(Common::MistakeKind::WrongCase) && asked)
        if (const Note* note = ofCase(*asked)) return note;
    const auto found = std::find_if(notes_.begin(), notes_.end(),
                                    [&kind](const Note& n) { return n.classes.contains(kind); });
    return found != notes_.end() ? &*found : nullptr;
}

Notes parseNotes(const QString& text, const QString& source) {
    Notes notes;
    const QStringList lines = text.split(u'\n');
    Note* note = nullptr;
    QStringList body;
    bool inExamples = false;
    // Must run before `note` moves on to the next heading and once more after the loop, or the
    // last note would be left without its body.
    const auto close = [&] {
        if (!note) return;
        note->body = trimmedLines(body);
        if (note->body.isEmpty())
            Content::refuse(source, note->line, QStringLiteral("the note has no text"));
        body.clear();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i + 1);
        const QString& row = lines[i];
        // A carriage return left on the row would defeat the exact comparison with
        // ExamplesHeading.
        if (row.endsWith(u'\r'))
            Content::refuse(source, line, QStringLiteral("line ends in a carriage return"));
        if (row.startsWith(HeadingMark)) {
            close();
            // A heading on the last line gets an empty string here, which fails the match and is
            // refused like any other missing meta line.
            const QString meta = i + 1 < lines.size() ? lines[i + 1] : QString();
            const QRegularExpressionMatch m = MetaLine.match(meta);
            if (!m.hasMatch())
                Content::refuse(source, line + 1,
                                QStringLiteral("a note's heading must be followed by "
                                               "<!-- note: id; classes: ...; case: ... -->"));
            Note next;
            next.id = m.captured(1);
            next.title = row.mid(HeadingMark.size()).trimmed();
            next.line = line;
            const Meta parsed = parseMeta(m.captured(2), source, line + 1);
            next.classes = parsed.classes;
            next.explainedCase = parsed.explainedCase;
            if (next.title.isEmpty())
                Content::refuse(source, line, QStringLiteral("the note has no title"));
            // These checks run before `next` is added, so it is compared with the earlier notes
            // and not with itself.
            if (notes.byId(next.id))
                Content::refuse(source, line,
                                QStringLiteral("the note \"%1\" is there twice").arg(next.id));
            for (const QString& kind : next.classes)
                if (notes.forHint(kind))
                    Content::refuse(source, line + 1,
                                    QStringLiteral("the class %1 has a note already").arg(kind));
            if (next.explainedCase && notes.ofCase(*next.explainedCase))
                Content::refuse(source, line + 1, QStringLiteral("the case has a note already"));
            notes.notes_.push_back(next);
            // Taken anew after each push_back, which may move the stored notes; close() has
            // already finished with the old pointer by then.
            note = &notes.notes_.back();
            inExamples = false;
            // Skips the meta line, which would otherwise become the first line of the body.
            ++i;
            continue;
        }
        if (!note) continue; // the file's own heading and comment
        if (row == ExamplesHeading) {
            if (inExamples)
                Content::refuse(source, line, QStringLiteral("the examples are there twice"));
            inExamples = true;
            continue;
        }
        if (!inExamples) {
            body << row;
        } else if (row.startsWith(ExampleMark)) {
            note->examples << row.mid(ExampleMark.size()).trimmed();
        } else if (!row.trimmed().isEmpty()) {
            Content::refuse(source, line,
                            QStringLiteral("under the examples only \"- \" lines may follow"));
        }
    }
    close();
    if (notes.notes_.empty()) Content::refuse(source, 1, QStringLiteral("the file has no note"));
    return notes;
}

Notes loadNotes(const QString& root) {
    QFile input(QDir(root).filePath(NotesFile));
    if (!input.open(QIODevice::ReadOnly))
        throw Content::ContentError(
            QStringLiteral("%1: cannot be read").arg(NotesFile).toStdString());
    return parseNotes(QString::fromUtf8(input.readAll()), NotesFile);
}

// Splits at everything that is not a letter, so "Don't stop, 2!" gives "don", "t", "stop". Case
// folding lets callers compare words regardless of capitals.
QStringList wordsOfText(const QString& text) {
    QStringList words;
    QString word;
    // Composition joins a letter and its combining mark where a single character exists for them;
    // a separate mark is no letter and would cut the word in two. The added space closes a word
    // that ends the text.
    for (const QChar c : text.normalized(QString::NormalizationForm_C) + u' ') {
        if (c.isLetter()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word.toCaseFolded();
            word.clear();
        }
    }
    return words;
}

// Takes examples in file order until `max` are found, leaving out those that share even one word
// with the answer: for "the dog", "The cat sleeps" is dropped because of "the". An answer without
// letters rules out nothing.
QStringList examplesShown(const Note& note, const QString& answer, int max) {
    const QStringList avoided = wordsOfText(answer);
    QStringList shown;
    for (const QString& example : note.examples) {
        if (int(shown.size()) >= max) break;
        const QStringList words = wordsOfText(example);
        if (std::none_of(words.begin(), words.end(),
                         [&avoided](const QString& w) { return avoided.contains(w); }))
            shown << example;
    }
    return shown;
}

// Only the examples are checked against the answer; title and body go in as written. When no
// example is left, the heading above them is dropped too.
QString noteMarkdown(const Note& note, const QString& answer) {
    QString text = QStringLiteral("## ") + note.title + QStringLiteral("\n\n") + note.body;
    const QStringList examples = examplesShown(note, answer);
    if (!examples.isEmpty()) {
        text += QStringLiteral("\n\n") + ExamplesHeading + QStringLiteral("\n\n");
        for (const QString& example : examples)
            text += ExampleMark + example + u'\n';
    }
    return text;
}

// Gives the case of the first noun in the analysis that the learner did not type, passing over
// nouns in the Bare case. If the first noun was typed correctly and the second was not, the second
// one's case is returned. The result is empty when every such noun was typed.
std::optional<Case> askedCase(const Analysis& analysis, const QString& typed) {
    const QStringList typedWords = wordsOfText(typed);
    for (const Word& word : analysis.words) {
        if (!word.reading) continue;
        const auto* noun = std::get_if<NounForm>(&*word.reading);
        if (!noun || noun->nounCase == Case::Bare) continue;
        // Looks for the word anywhere in the typed text, so word order does not matter. The typed
        // words are composed runs of letters, so word.text has to be one as well to match.
        if (!typedWords.contains(word.text.toCaseFolded())) return noun->nounCase;
    }
    return std::nullopt;
}

} // namespace Grammar
