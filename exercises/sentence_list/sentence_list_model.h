// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises 4 and 5 without any window: the bank of 111 sentences with their person
// pictures, the ranges of the four runs, the draws, the acceptance rule and the texts
// that show an item and log it.
#pragma once

#include "common/random_source.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace SentenceList {

inline constexpr int BankSize = 111;
inline constexpr int PictureCount = 6;

// One sentence of the built-in bank.
struct Item {
    QString before; // empty when the sentence begins with the gap
    QString preset; // what the gap shows at first
    QString hint;
    QString answer;
    QString after; // ends with the sentence's punctuation
    int picture;   // the person pictogram, 1 to 6; 0 for none
};
using Bank = std::vector<Item>;

// Reads and checks the bank under `root` (throws Content::ContentError).
Bank loadBundledBank(const QString& root);

struct Range {
    int low;
    int high;
    int count() const { return high - low + 1; }
};

// The range of a RangeMode: 1 exercise 4, 2 exercise 5, 4 and 5 their Plus variants.
std::optional<Range> rangeOf(int rangeMode);

// The RangeMode of a run: exercise 4 or 5 (whichever button is disabled), normal or Plus.
std::optional<int> rangeModeFor(bool exercise4, bool exercise5, int plusMode);

// The fields of the sentence-list window; they live for the whole run of the program.
struct Fields {
    explicit Fields(const Bank& bundledBank) : bundled(bundledBank) {}

    const Bank& bundled;
    int CurrentItem = 0;
    int DoneCount = 0;
    int RangeMode = 0;
    int PlusMode = 0;
    QStringList BeforeGap;
    QStringList Answers; // an empty answer: answered in this run
    QStringList AfterGap;
    QStringList GapPreset;
    QStringList Hints;

    int PersonPicture(int item) const { return bundled.at(std::size_t(item)).picture; }
};

// Fills the five arrays with the built-in texts.
void LoadItemBanks(Fields& fields);
// Writes every answer again; nothing else.
void RefillAnswers(Fields& fields);
// True when an answer of the range has been emptied in an earlier run.
bool hasAnsweredItems(const Fields& fields, const Range& range);

// The first item of a run: any item of the range.
int drawFirstItem(const Range& range, Common::RandomSource& random);
// An item of the range whose answer is not yet emptied, chosen uniformly; none when every
// answer of the range has been emptied. Takes one number from `random`.
std::optional<int> drawItem(const QStringList& answers, const Range& range,
                            Common::RandomSource& random);

// The gap's text as compared: without leading and trailing blanks.
QString comparedText(const QString& gapText);
// Whether the gap holds the answer of the item (an emptied answer never matches).
bool isRightAnswer(const QString& gapText, const QString& answer);

// What the after-part field and the hint label show.
QString afterFieldText(const QString& after);
QString hintLabelText(const QString& hint);

// The line that an answered item adds to the sentence list, with its line break.
QString loggedSentence(const QString& before, const QString& answer, const QString& after);

// The resource path of a person pictogram (1 to 6).
QString pictureOf(int picture);

} // namespace SentenceList
