// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the progress file: one record a line, fields between tabs, an end
// line that counts the records so that a file cut short at a line's end is seen as such.
#include "practice/history_format.h"

#include <QDate>
#include <QStringDecoder>

#include <algorithm>

namespace Practice {

namespace {

constexpr QStringView Header = u"lurdo-progress 1";
constexpr QStringView RunTag = u"run";
constexpr QStringView ItemTag = u"item";
constexpr QStringView EndTag = u"end";
constexpr QStringView Finished = u"finished";
constexpr QStringView Abandoned = u"abandoned";
constexpr QStringView NoValue = u"-";
constexpr char16_t Tab = u'\t';
constexpr char16_t LineEnd = u'\n';
constexpr char16_t Escape = u'\\';
constexpr int MaxDigits = 9; // MaxCount has nine
constexpr int IdDigits = 16;
constexpr qsizetype TimeLength = 20; // 2026-12-25T10:15:00Z
constexpr qint64 UnixEpochJulianDay = 2440588;
constexpr qint64 SecondsPerDay = 86400;
// Room for a line, to reserve the text at once.
constexpr qsizetype RunLineSize = 100;
constexpr qsizetype ItemLineSize = 48;

// ---------------------------------------------------------------------------------------
// Writing

void appendNumber(QString& out, qint64 value) {
    if (value < 0) {
        out += u'-';
        value = -value;
    }
    char16_t digits[20];
    int n = 0;
    do {
        digits[std::size(digits) - std::size_t(++n)] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    out.append(reinterpret_cast<const QChar*>(digits + std::size(digits) - n), n);
}

void appendPadded(char16_t*& out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

void appendTime(QString& out, const QDateTime& time) {
    if (!time.isValid()) {
        out += NoValue;
        return;
    }
    const QDateTime utc = time.toUTC();
    const QDate date = utc.date();
    const QTime clock = utc.time();
    char16_t text[TimeLength];
    char16_t* at = text;
    appendPadded(at, date.year(), 4);
    *at++ = u'-';
    appendPadded(at, date.month(), 2);
    *at++ = u'-';
    appendPadded(at, date.day(), 2);
    *at++ = u'T';
    appendPadded(at, clock.hour(), 2);
    *at++ = u':';
    appendPadded(at, clock.minute(), 2);
    *at++ = u':';
    appendPadded(at, clock.second(), 2);
    *at++ = u'Z';
    out.append(reinterpret_cast<const QChar*>(text), TimeLength);
}

void appendText(QString& out, QStringView text) {
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t code;
        switch (text[i].unicode()) {
        case u'\\':
            code = u'\\';
            break;
        case u'\t':
            code = u't';
            break;
        case u'\n':
            code = u'n';
            break;
        case u'\r':
            code = u'r';
            break;
        default:
            continue;
        }
        out.append(text.sliced(plain, i - plain));
        out += Escape;
        out += QChar(code);
        plain = i + 1;
    }
    out.append(text.sliced(plain));
}

void appendId(QString& out, quint64 id) {
    char16_t digits[IdDigits];
    for (int i = IdDigits - 1; i >= 0; --i) {
        const auto nibble = unsigned(id & 0xf);
        digits[i] = char16_t(nibble < 10 ? u'0' + nibble : u'a' + nibble - 10);
        id >>= 4;
    }
    out.append(reinterpret_cast<const QChar*>(digits), IdDigits);
}

// ---------------------------------------------------------------------------------------
// Reading

class Fields {
  public:
    explicit Fields(QStringView line) : rest_(line) {}
    bool atEnd() const { return done_; }
    // The next field; an empty view past the last one, which no field may be.
    QStringView next() {
        if (done_) return {};
        const qsizetype tab = rest_.indexOf(Tab);
        if (tab < 0) {
            done_ = true;
            return rest_;
        }
        const QStringView field = rest_.first(tab);
        rest_ = rest_.sliced(tab + 1);
        return field;
    }

  private:
    QStringView rest_;
    bool done_ = false;
};

std::optional<int> readCount(QStringView field) {
    if (field.isEmpty() || field.size() > MaxDigits) return std::nullopt;
    int value = 0;
    for (QChar c : field) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') return std::nullopt;
        value = value * 10 + (u - u'0');
    }
    return value;
}

std::optional<quint64> readId(QStringView field) {
    if (field.size() != IdDigits) return std::nullopt;
    quint64 id = 0;
    for (QChar c : field) {
        const char16_t u = c.unicode();
        unsigned nibble;
        if (u >= u'0' && u <= u'9')
            nibble = unsigned(u - u'0');
        else if (u >= u'a' && u <= u'f')
            nibble = unsigned(u - u'a' + 10);
        else
            return std::nullopt;
        id = id << 4 | nibble;
    }
    return id;
}

std::optional<int> readDigits(QStringView text, qsizetype from, qsizetype width) {
    return readCount(text.sliced(from, width));
}

// Nothing when malformed; an invalid time for NoValue.
std::optional<QDateTime> readTime(QStringView field) {
    if (field == NoValue) return QDateTime();
    if (field.size() != TimeLength || field[4] != u'-' || field[7] != u'-' || field[10] != u'T' ||
        field[13] != u':' || field[16] != u':' || field[19] != u'Z')
        return std::nullopt;
    const auto year = readDigits(field, 0, 4), month = readDigits(field, 5, 2),
               day = readDigits(field, 8, 2), hour = readDigits(field, 11, 2),
               minute = readDigits(field, 14, 2), second = readDigits(field, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (!QDate::isValid(*year, *month, *day) || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const qint64 days = QDate(*year, *month, *day).toJulianDay() - UnixEpochJulianDay;
    return QDateTime::fromSecsSinceEpoch(
        days * SecondsPerDay + *hour * 3600 + *minute * 60 + *second, Qt::UTC);
}

std::optional<QString> readText(QStringView field) {
    if (field.isEmpty()) return std::nullopt;
    if (!field.contains(Escape)) return field.toString();
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != Escape) {
            text += field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i].unicode()) {
        case u'\\':
            text += u'\\';
            break;
        case u't':
            text += u'\t';
            break;
        case u'n':
            text += u'\n';
            break;
        case u'r':
            text += u'\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return text;
}

class Reader {
  public:
    Reader() {
        for (Common::ExerciseId id : Common::AllExercises)
            codes_.at(std::size_t(id)) = Common::exerciseCode(id);
    }

    std::optional<History> read(QStringView text) {
        // Every line ends with a line end, the end line's too.
        if (!text.endsWith(LineEnd)) return std::nullopt;
        text.chop(1);
        qsizetype at = 0;
        bool first = true;
        bool ended = false;
        while (at <= text.size()) {
            qsizetype lineEnd = text.indexOf(LineEnd, at);
            if (lineEnd < 0) lineEnd = text.size();
            const QStringView line = text.sliced(at, lineEnd - at);
            at = lineEnd + 1;
            if (ended) return std::nullopt;
            if (first) {
                if (line != Header) return std::nullopt;
                first = false;
                continue;
            }
            Fields fields(line);
            const QStringView tag = fields.next();
            bool ok;
            if (tag == ItemTag)
                ok = readItem(fields);
            else if (tag == RunTag)
                ok = readRun(fields);
            else if (tag == EndTag)
                ok = ended = readEnd(fields);
            else
                ok = false;
            if (!ok) return std::nullopt;
        }
        if (!ended) return std::nullopt;
        std::sort(ids_.begin(), ids_.end());
        if (std::adjacent_find(ids_.begin(), ids_.end()) != ids_.end()) return std::nullopt;
        return std::move(history_);
    }

  private:
    std::optional<Common::ExerciseId> readExercise(QStringView field) const {
        for (Common::ExerciseId id : Common::AllExercises)
            if (codes_.at(std::size_t(id)) == field) return id;
        return std::nullopt;
    }

    bool readItem(Fields& fields) {
        const auto exercise = readExercise(fields.next());
        auto key = readText(fields.next());
        const auto asked = readCount(fields.next());
        const auto firstTry = readCount(fields.next());
        const auto lastMissed = readTime(fields.next());
        const auto cleanRuns = readCount(fields.next());
        if (!exercise || !key || !asked || !firstTry || !lastMissed || !cleanRuns) return false;
        if (*asked == 0 || *firstTry > *asked || (!lastMissed->isValid() && *cleanRuns != 0))
            return false;
        ItemHistory item{*asked, *firstTry, *lastMissed, *cleanRuns, {}};
        while (!fields.atEnd()) {
            auto kind = readText(fields.next());
            if (!kind || fields.atEnd()) return false;
            const auto count = readCount(fields.next());
            if (!count || *count == 0) return false;
            for (const MistakeCount& m : std::as_const(item.mistakes))
                if (m.kind == *kind) return false;
            item.mistakes.append({std::move(*kind), *count});
        }
        ItemTable& table = history_.itemsOf(*exercise);
        const qsizetype before = table.size();
        table.emplace(std::move(*key), std::move(item));
        ++itemCount_;
        return table.size() > before;
    }

    bool readRun(Fields& fields) {
        RunSummary run;
        const auto id = readId(fields.next());
        const auto exercise = readExercise(fields.next());
        const QStringView plus = fields.next();
        const QStringView person = fields.next();
        const auto started = readTime(fields.next());
        const auto ended = readTime(fields.next());
        const auto done = readCount(fields.next());
        const auto total = readCount(fields.next());
        const auto firstTry = readCount(fields.next());
        const auto wrong = readCount(fields.next());
        const QStringView end = fields.next();
        if (!fields.atEnd() || !id || !exercise || !started || !ended || !done || !total ||
            !firstTry || !wrong || !started->isValid() || !ended->isValid())
            return false;
        if (plus != u"0" && plus != u"1") return false;
        if (person != NoValue) {
            const bool negative = person.startsWith(u'-');
            const auto magnitude = readCount(negative ? person.sliced(1) : person);
            if (!magnitude) return false;
            run.person = negative ? -*magnitude : *magnitude;
        }
        if (end != Finished && end != Abandoned) return false;
        run.id = *id;
        run.exercise = *exercise;
        run.plus = plus == u"1";
        run.started = *started;
        run.ended = *ended;
        run.done = *done;
        run.total = *total;
        run.firstTryRight = *firstTry;
        run.wrongAnswers = *wrong;
        run.finished = end == Finished;
        history_.runs.push_back(run);
        ids_.push_back(*id);
        return true;
    }

    bool readEnd(Fields& fields) const {
        const auto items = readCount(fields.next());
        const auto runs = readCount(fields.next());
        return fields.atEnd() && items && runs && *items == itemCount_ &&
               std::size_t(*runs) == history_.runs.size();
    }

    std::array<QString, Common::AllExercises.size()> codes_;
    History history_;
    std::vector<quint64> ids_;
    qint64 itemCount_ = 0;
};

} // namespace

QByteArray writeHistory(const History& history) {
    qsizetype itemCount = 0;
    for (const ItemTable& table : history.items)
        itemCount += table.size();
    QString text;
    text.reserve(Header.size() + qsizetype(history.runs.size()) * RunLineSize +
                 itemCount * ItemLineSize);
    text += Header;
    text += LineEnd;
    for (const RunSummary& run : history.runs) {
        text += RunTag;
        text += Tab;
        appendId(text, run.id);
        text += Tab;
        text += Common::exerciseCode(run.exercise);
        text += Tab;
        text += run.plus ? u'1' : u'0';
        text += Tab;
        if (run.person)
            appendNumber(text, *run.person);
        else
            text += NoValue;
        text += Tab;
        appendTime(text, run.started);
        text += Tab;
        appendTime(text, run.ended);
        for (int figure : {run.done, run.total, run.firstTryRight, run.wrongAnswers}) {
            text += Tab;
            appendNumber(text, figure);
        }
        text += Tab;
        text += run.finished ? Finished : Abandoned;
        text += LineEnd;
    }
    for (Common::ExerciseId exercise : Common::AllExercises) {
        const QString code = Common::exerciseCode(exercise);
        const ItemTable& table = history.itemsOf(exercise);
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            const ItemHistory& item = it.value();
            text += ItemTag;
            text += Tab;
            text += code;
            text += Tab;
            appendText(text, it.key());
            text += Tab;
            appendNumber(text, item.asked);
            text += Tab;
            appendNumber(text, item.firstTryRight);
            text += Tab;
            appendTime(text, item.lastMissed);
            text += Tab;
            appendNumber(text, item.cleanRunsSinceMiss);
            for (const MistakeCount& m : item.mistakes) {
                text += Tab;
                appendText(text, m.kind);
                text += Tab;
                appendNumber(text, m.count);
            }
            text += LineEnd;
        }
    }
    text += EndTag;
    text += Tab;
    appendNumber(text, itemCount);
    text += Tab;
    appendNumber(text, qint64(history.runs.size()));
    text += LineEnd;
    return text.toUtf8();
}

std::optional<History> readHistory(QByteArrayView bytes) {
    if (bytes.size() > MaxFileBytes) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return Reader().read(text);
}

} // namespace Practice
