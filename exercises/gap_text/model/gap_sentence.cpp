// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole text through with its right answers.
#include "exercises/gap_text/model/gap_sentence.h"

#include <QRegularExpression>

namespace GapText {

namespace {

bool endsSentence(QChar c) {
    return c == u'.' || c == u'?' || c == u'!';
}

// The blank runs of a text read aloud are one blank; the boxes pad with them.
QString tidied(const QString& sentence) {
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return QString(sentence).replace(blanks, QStringLiteral(" ")).trimmed();
}

} // namespace

Reading readThrough(const Text& text, int person) {
    Reading reading;
    if (person < 0 || person >= PersonCount) return reading;
    const QString& subject = text.persons[std::size_t(person)].subject;
    const int subjectBox = text.definition->subjectBox;

    // The whole text in one line, with where each gap's answer begins.
    QString whole;
    std::vector<qsizetype> gapStart(text.gaps.size(), 0);
    // A box that begins with punctuation clings to the word before it.
    const auto append = [&whole](const QString& piece) {
        const bool clings = piece.startsWith(u',') || piece.startsWith(u'.') ||
                            piece.startsWith(u'?') || piece.startsWith(u'!');
        if (!whole.isEmpty() && !clings) whole += u' ';
        whole += piece;
    };
    const auto boxesAfter = [&](int gap) {
        for (int box : text.definition->fixedBoxes)
            if (text.fixedAfter.value(box, -1) == gap)
                append(box == subjectBox ? subject : text.fixed.value(box));
    };
    boxesAfter(-1);
    for (std::size_t gap = 0; gap < text.gaps.size(); ++gap) {
        const QString& answer = text.gaps[gap].answers[std::size_t(person)];
        append(answer);
        gapStart[gap] = whole.size() - answer.size();
        boxesAfter(int(gap));
    }

    // Cut at each sentence mark that a blank or the end follows.
    std::vector<qsizetype> ends;
    for (qsizetype i = 0; i < whole.size(); ++i)
        if (endsSentence(whole[i]) && (i + 1 == whole.size() || whole[i + 1] == u' '))
            ends.push_back(i + 1);
    if (ends.empty() || ends.back() != whole.size()) ends.push_back(whole.size());
    qsizetype begin = 0;
    for (qsizetype end : ends) {
        reading.sentences << tidied(whole.mid(begin, end - begin));
        begin = end;
    }
    for (qsizetype start : gapStart) {
        int sentence = 0;
        while (start >= ends[std::size_t(sentence)])
            ++sentence;
        reading.sentenceOfGap.push_back(sentence);
    }
    return reading;
}

QString gapSentence(const Text& text, int gap, int person) {
    const Reading reading = readThrough(text, person);
    if (gap < 0 || std::size_t(gap) >= reading.sentenceOfGap.size()) return {};
    return reading.sentences.value(reading.sentenceOfGap[std::size_t(gap)]);
}

} // namespace GapText
