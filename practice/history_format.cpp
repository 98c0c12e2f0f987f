// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the progress file: one record a line, fields between tabs, an end
// line that counts the records so that a file cut short at a line's end is seen as such.
// Both work on the UTF-8 bytes: only keys and kinds become QStrings.
#include "practice/history_format.h"

#include <QDate>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace Practice {

namespace {

// Turns a History into lines of bytes and back. writeHistory adds up an upper bound of the size,
// lets Writer fill a buffer of that size through a bare pointer, and cuts off what was not used,
// so the room constants must cover whatever is written. Reader takes the text line by line, splits
// a line with Fields, parses the fields with the read functions and collects the results in a
// History that it hands over at the end. Strict reading gives all or nothing; lenient reading
// drops bad lines and counts them. A Reader keeps the state of its pass and serves for one call of
// read.
constexpr std::string_view Header = "lurdo-progress 2";
// Its gap keys of exercises 3 and 6 named the person by the selector's text.
constexpr std::string_view HeaderV1 = "lurdo-progress 1";
constexpr std::string_view RunTag = "run";
constexpr std::string_view ItemTag = "item";
constexpr std::string_view EndTag = "end";
constexpr std::string_view Finished = "finished";
// After finished or abandoned, on the run lines of a review only.
constexpr std::string_view Review = "review";
constexpr std::string_view Abandoned = "abandoned";
constexpr std::string_view NoValue = "-";
constexpr char Tab = '\t';
constexpr char LineEnd = '\n';
constexpr char Escape = '\\';
constexpr int MaxDigits = 9; // MaxCount has nine
constexpr int IdDigits = 16;
constexpr std::size_t TimeLength = 20; // 2026-12-25T10:15:00Z
constexpr qint64 UnixEpochJulianDay = 2440588;
constexpr qint64 SecondsPerDay = 86400;
// The most bytes that a line's parts take, for the buffer to be sized at once: a number
// with its tab, a run line, an item line without its texts, a UTF-16 unit as UTF-8.
constexpr qsizetype NumberRoom = 21;
// Comes to 4 + 16 + 8 + 40 + 126 + 12 + 1 + 6 = 213 bytes. A field added to the run line in
// writeHistory needs its room added here.
constexpr qsizetype RunLineRoom = 4 + IdDigits + 8 + 2 * qsizetype(TimeLength) + 6 * NumberRoom +
                                  12 + 1 + qsizetype(Review.size());
constexpr qsizetype ItemLineRoom = 8 + qsizetype(TimeLength) + 4 * NumberRoom;
// Three bytes are the worst case: an escape takes two for one unit, and a surrogate pair takes
// four for two units.
constexpr qsizetype BytesPerUnit = 3;
// A key or kind with escapes in it is unescaped on the stack up to this length.
constexpr qsizetype TextRoom = 256;

// ---------------------------------------------------------------------------------------
// Writing

class Writer {
  public:
    // The buffer belongs to the caller, who must have made it large enough for everything put into
    // it.
    explicit Writer(char* at) : at_(at) {}
    char* end() const { return at_; }

    void put(std::string_view text) {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    void put(char c) { *at_++ = c; }
    void tab() { put(Tab); }

    void number(qint64 value) {
        if (value < 0) put('-');
        // Negated as an unsigned number, because the lowest qint64 has no positive counterpart and
        // negating it directly would overflow.
        quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
        // Twenty digits hold the largest quint64.
        char digits[20];
        int n = 0;
        // The body runs once even for 0, which is thus written as "0". Digits come out lowest
        // first, 305 as 5, 0, 3, and the loop below turns them round.
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        while (n > 0)
            put(digits[--n]);
    }

    // Goes from the highest four bits to the lowest and keeps leading zeros, so 255 ends in "ff"
    // after fourteen zeros; readId accepts no other length.
    void id(quint64 id) {
        for (int shift = (IdDigits - 1) * 4; shift >= 0; shift -= 4) {
            const auto nibble = unsigned(id >> shift & 0xf);
            put(char(nibble < 10 ? '0' + nibble : 'a' + nibble - 10));
        }
    }

    void time(const QDateTime& time) {
        // An item never missed has an invalid time; readTime turns the "-" back into one.
        if (!time.isValid()) {
            put(NoValue);
            return;
        }
        const QDateTime utc = time.toUTC();
        const QDate date = utc.date();
        const QTime clock = utc.time();
        // Four digits are enough because addRun stores only years 1 to 9999.
        padded(date.year(), 4);
        put('-');
        padded(date.month(), 2);
        put('-');
        padded(date.day(), 2);
        put('T');
        padded(clock.hour(), 2);
        put(':');
        padded(clock.minute(), 2);
        put(':');
        padded(clock.second(), 2);
        put('Z');
    }

    // As UTF-8, with the escapes; a lone surrogate becomes U+FFFD, as QString::toUtf8 does.
    void text(QStringView text) {
        const char16_t* p = text.utf16();
        const char16_t* const end = p + text.size();
        while (p < end) {
            char32_t c = *p++;
            if (c < 0x80) {
                // Tab and line end separate fields and lines, so they must not appear raw inside a
                // text; the backslash is doubled because it opens an escape. readText undoes
                // exactly these four.
                switch (c) {
                case u'\\':
                    put("\\\\");
                    break;
                case u'\t':
                    put("\\t");
                    break;
                case u'\n':
                    put("\\n");
                    break;
                case u'\r':
                    put("\\r");
                    break;
                default:
                    put(char(c));
                }
                continue;
            }
            // The test of p against end comes first, so that a high surrogate at the very end does
            // not read past the text.
            if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p))
                c = QChar::surrogateToUcs4(char16_t(c), *p++);
            else if (QChar::isSurrogate(c))
                c = QChar::ReplacementCharacter;
            // The branches write the lead byte and any middle bytes; the last byte is common to
            // all three. U+0151 gives C5 91, and U+1F600 gives F0 9F 98 80.
            if (c < 0x800) {
                put(char(0xc0 | c >> 6));
            } else if (c < 0x10000) {
                put(char(0xe0 | c >> 12));
                put(char(0x80 | (c >> 6 & 0x3f)));
            } else {
                put(char(0xf0 | c >> 18));
                put(char(0x80 | (c >> 12 & 0x3f)));
                put(char(0x80 | (c >> 6 & 0x3f)));
            }
            put(char(0x80 | (c & 0x3f)));
        }
    }

  private:
    // Fills from the right, so leading zeros appear by themselves: 7 in width 2 becomes 07. Digits
    // beyond the width are dropped, so the value must fit.
    void padded(int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            at_[i] = char('0' + value % 10);
            value /= 10;
        }
        at_ += width;
    }

    char* at_;
};

// ---------------------------------------------------------------------------------------
// Reading

// Overlong forms, surrogates and code points above U+10FFFF are not UTF-8.
bool isUtf8(const char* p, const char* const end) {
    while (p < end) {
        quint64 eight;
        // Skips plain ASCII eight bytes at a time: a byte of any longer sequence has its top bit
        // set, which the mask finds in whatever byte order. The copy avoids a misaligned read.
        while (end - p >= qsizetype(sizeof eight)) {
            std::memcpy(&eight, p, sizeof eight);
            if (eight & 0x8080808080808080ull) break;
            p += sizeof eight;
        }
        if (p == end) break;
        const auto lead = static_cast<unsigned char>(*p);
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int more;
        char32_t c;
        // C0 and C1 could only begin overlong forms, and leads above F4 only code points past
        // U+10FFFF, so both fall through to the refusal.
        if (lead >= 0xc2 && lead <= 0xdf) {
            more = 1;
            c = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            more = 2;
            c = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            more = 3;
            c = lead & 0x07;
        } else {
            return false;
        }
        // The sequence needs its lead and `more` further bytes; one cut off by the end of the
        // input is refused before those bytes are read.
        if (end - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const auto next = static_cast<unsigned char>(p[i]);
            if ((next & 0xc0) != 0x80) return false;
            c = c << 6 | (next & 0x3f);
        }
        // Two-byte forms need no such test, as lead C2 already starts at U+0080. Here E0 80 80
        // fails as overlong and ED A0 80 as the surrogate D800.
        if (more == 2 && (c < 0x800 || (c >= 0xd800 && c <= 0xdfff))) return false;
        if (more == 3 && (c < 0x10000 || c > 0x10ffff)) return false;
        p += more + 1;
    }
    return true;
}

// Hands out views into the line without copying, so they are valid only as long as the text being
// read.
class Fields {
  public:
    explicit Fields(std::string_view line) : rest_(line) {}
    // True once the last field has been handed out, not when it is empty: a line ending in a tab
    // still has one empty field to give.
    bool atEnd() const { return done_; }
    // The next field; an empty one past the last, which no field may be.
    std::string_view next() {
        // Callers may therefore ask for all their fields first and check later: a missing field
        // arrives empty, and the parsers and comparisons refuse that.
        if (done_) return {};
        const std::size_t tab = rest_.find(Tab);
        if (tab == std::string_view::npos) {
            done_ = true;
            return rest_;
        }
        const std::string_view field = rest_.substr(0, tab);
        rest_.remove_prefix(tab + 1);
        return field;
    }

  private:
    std::string_view rest_;
    bool done_ = false;
};

// Digits only, with no sign or space. The length limit also rules out overflow, since 999999999
// fits an int.
std::optional<int> readCount(std::string_view field) {
    if (field.empty() || field.size() > MaxDigits) return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Takes lower-case digits only, as Writer::id writes them. Sixteen digits of four bits fill the 64
// bits exactly, so the shift loses nothing.
std::optional<quint64> readId(std::string_view field) {
    if (field.size() != IdDigits) return std::nullopt;
    quint64 id = 0;
    for (char c : field) {
        unsigned nibble;
        if (c >= '0' && c <= '9')
            nibble = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            nibble = unsigned(c - 'a' + 10);
        else
            return std::nullopt;
        id = id << 4 | nibble;
    }
    return id;
}

// Nothing when malformed; an invalid time for NoValue.
std::optional<QDateTime> readTime(std::string_view field) {
    if (field == NoValue) return QDateTime();
    // The length is tested first, which makes the fixed positions here and the substr calls below
    // valid.
    if (field.size() != TimeLength || field[4] != '-' || field[7] != '-' || field[10] != 'T' ||
        field[13] != ':' || field[16] != ':' || field[19] != 'Z')
        return std::nullopt;
    const auto year = readCount(field.substr(0, 4)), month = readCount(field.substr(5, 2)),
               day = readCount(field.substr(8, 2)), hour = readCount(field.substr(11, 2)),
               minute = readCount(field.substr(14, 2)), second = readCount(field.substr(17, 2));
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // QDate refuses days such as 30 February; a second of 60 is refused as well.
    if (!QDate::isValid(*year, *month, *day) || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    // Counted from the day number, without a time zone: 1970-01-02T00:00:10Z is 1 day, hence 86400
    // + 10 = 86410 seconds.
    const qint64 days = QDate(*year, *month, *day).toJulianDay() - UnixEpochJulianDay;
    return QDateTime::fromSecsSinceEpoch(
        days * SecondsPerDay + *hour * 3600 + *minute * 60 + *second, Qt::UTC);
}

// Nothing for an empty field, an unknown escape or a backslash with nothing after it.
std::optional<QString> readText(std::string_view field) {
    if (field.empty()) return std::nullopt;
    if (field.find(Escape) == std::string_view::npos)
        return QString::fromUtf8(field.data(), qsizetype(field.size()));
    // Unescaping turns two bytes into one and never lengthens the text, so the size of the field
    // is room enough.
    QVarLengthArray<char, TextRoom> text(qsizetype(field.size()));
    char* out = text.data();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != Escape) {
            *out++ = field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
        case '\\':
            *out++ = '\\';
            break;
        case 't':
            *out++ = '\t';
            break;
        case 'n':
            *out++ = '\n';
            break;
        case 'r':
            *out++ = '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return QString::fromUtf8(text.data(), out - text.data());
}

// Version 1 named the person of a gap of exercises 3 and 6 by the selector's text; since
// version 2 by the person's code, which a change of that text leaves as it is.
struct PersonName {
    Common::ExerciseId exercise;
    std::string_view name;
    int code;
};
constexpr PersonName V1PersonNames[] = {
    {Common::ExerciseId::Ex3, "Laci", 0}, {Common::ExerciseId::Ex3, "én", 1},
    {Common::ExerciseId::Ex3, "te", 2},   {Common::ExerciseId::Ex6, "Anna", 0},
    {Common::ExerciseId::Ex6, "én", 1},   {Common::ExerciseId::Ex6, "te", 2},
};

// Replaces only what follows the last colon, and only where exercise and name both match: in
// exercise 3 an ending ":te" becomes ":2". Other keys come back unchanged.
QString migratedKey(Common::ExerciseId exercise, QString key) {
    const qsizetype colon = key.lastIndexOf(u':');
    if (colon < 0) return key;
    const QByteArray name = key.mid(colon + 1).toUtf8();
    for (const PersonName& person : V1PersonNames)
        if (person.exercise == exercise && name == QByteArrayView(person.name))
            return key.left(colon + 1) + QString::number(person.code);
    return key;
}

class Reader {
  public:
    // Lenient, a line that breaks the rules is left out and counted, and the end line's
    // counts are not held against the lines read.
    explicit Reader(bool lenient = false) : lenient_(lenient) {
        // The codes are converted once here, so that each line's field can be compared as bytes.
        for (Common::ExerciseId id : Common::AllExercises)
            codes_.at(std::size_t(id)) = Common::exerciseCode(id).toStdString();
    }

    // An empty text or an unknown first line gives nothing in either mode; leniency begins only
    // after the header.
    std::optional<History> read(std::string_view text) {
        // Every line ends with a line end, the end line's too.
        if (text.empty() || (text.back() != LineEnd && !lenient_)) return std::nullopt;
        reserve(text);
        bool first = true;
        bool ended = false;
        while (!text.empty()) {
            const std::size_t lineEnd = text.find(LineEnd);
            const std::string_view line = text.substr(0, lineEnd);
            // A line cut short may still look whole: it is not read.
            const bool cut = lineEnd == std::string_view::npos;
            text.remove_prefix(cut ? text.size() : lineEnd + 1);
            if (first) {
                if (line == HeaderV1)
                    v1_ = true;
                else if (line != Header)
                    return std::nullopt;
                first = false;
                continue;
            }
            // Nothing may follow the end line: strict reading then fails, and lenient reading
            // counts the extra lines as lost.
            const bool ok = !ended && !cut && readLine(line, ended);
            if (ok) {
                // The end line has just set `ended`, so it is not counted as a record.
                if (!ended) ++kept_;
                continue;
            }
            if (!lenient_) return std::nullopt;
            // Blank lines held no record and are not counted as lost, though strict reading has
            // already refused them above.
            if (!line.empty()) ++lost_;
        }
        if (!lenient_) {
            if (!ended) return std::nullopt;
            // Strict reading can look for repeated ids once at the end, because a single one
            // spoils the whole file.
            std::sort(ids_.begin(), ids_.end());
            if (std::adjacent_find(ids_.begin(), ids_.end()) != ids_.end()) return std::nullopt;
        }
        // Moves the history out, which leaves this Reader without its data.
        return std::move(history_);
    }

    int kept() const { return kept_; }
    int lost() const { return lost_; }

  private:
    bool readLine(std::string_view line, bool& ended) {
        // Checked line by line here, so that damaged bytes cost only their own line; for strict
        // reading readHistory has checked the whole input beforehand.
        if (lenient_ && !isUtf8(line.data(), line.data() + line.size())) return false;
        Fields fields(line);
        const std::string_view tag = fields.next();
        if (tag == ItemTag) return readItem(fields);
        if (tag == RunTag) return readRun(fields);
        if (tag == EndTag) {
            if (lenient_) return ended = true;
            // The assignment is also the result: an end line with wrong counts leaves `ended`
            // false and fails as a line.
            return ended = readEnd(fields);
        }
        return false;
    }

    // Room for every item line of each exercise and every run line, counted ahead.
    void reserve(std::string_view text) {
        std::array<qsizetype, Common::AllExercises.size()> items{};
        qsizetype runs = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::string_view rest = text.substr(at);
            // Only the beginning of the line is compared. A malformed line may be counted too,
            // which costs some room but does not change what is read.
            if (rest.starts_with(ItemTag)) {
                // Cut at the tab after the exercise code, so that the rest of the line is not
                // searched.
                Fields fields(rest.substr(0, rest.find(Tab, ItemTag.size() + 1)));
                fields.next();
                if (const auto exercise = readExercise(fields.next()))
                    ++items.at(std::size_t(*exercise));
            } else if (rest.starts_with(RunTag)) {
                ++runs;
            }
            const std::size_t lineEnd = rest.find(LineEnd);
            at += lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1;
        }
        for (Common::ExerciseId id : Common::AllExercises)
            history_.itemsOf(id).reserve(items.at(std::size_t(id)));
        history_.runs.reserve(std::size_t(runs));
        ids_.reserve(std::size_t(runs));
    }

    std::optional<Common::ExerciseId> readExercise(std::string_view field) const {
        for (Common::ExerciseId id : Common::AllExercises)
            if (codes_.at(std::size_t(id)) == field) return id;
        return std::nullopt;
    }

    bool readItem(Fields& fields) {
        // The calls must follow the order in which writeHistory puts the fields, since each one
        // consumes the next.
        const auto exercise = readExercise(fields.next());
        auto key = readText(fields.next());
        const auto asked = readCount(fields.next());
        const auto firstTry = readCount(fields.next());
        const auto lastMissed = readTime(fields.next());
        const auto cleanRuns = readCount(fields.next());
        if (!exercise || !key || !asked || !firstTry || !lastMissed || !cleanRuns) return false;
        // The rules that addRun keeps: an item on record was asked at least once, was not right
        // more often than asked, and has clean runs only after a miss.
        if (*asked == 0 || *firstTry > *asked || (!lastMissed->isValid() && *cleanRuns != 0))
            return false;
        ItemHistory item{*asked, *firstTry, *lastMissed, *cleanRuns, {}};
        while (!fields.atEnd()) {
            auto kind = readText(fields.next());
            // Kinds and counts come in pairs, so a kind that ends the line is an error.
            if (!kind || fields.atEnd()) return false;
            const auto count = readCount(fields.next());
            if (!count || *count == 0) return false;
            // countMistake keeps one entry per kind, so a repeated kind is refused rather than
            // added up.
            for (const MistakeCount& m : std::as_const(item.mistakes))
                if (m.kind == *kind) return false;
            item.mistakes.append({std::move(*kind), *count});
        }
        ItemTable& table = history_.itemsOf(*exercise);
        const qsizetype before = table.size();
        // Migrated before the duplicate test, so that the test sees the key under which the item
        // is really stored.
        if (v1_) *key = migratedKey(*exercise, std::move(*key));
        // The first line of a key wins. emplace would overwrite the earlier item, so lenient
        // reading has to ask beforehand.
        if (lenient_ && table.contains(*key)) return false;
        table.emplace(std::move(*key), std::move(item));
        ++itemCount_;
        // An unchanged size means that the key was there already; strict reading then gives up the
        // whole file.
        return table.size() > before;
    }

    bool readRun(Fields& fields) {
        RunSummary run;
        const auto id = readId(fields.next());
        const auto exercise = readExercise(fields.next());
        const std::string_view plus = fields.next();
        const std::string_view person = fields.next();
        const auto started = readTime(fields.next());
        const auto ended = readTime(fields.next());
        const auto done = readCount(fields.next());
        const auto total = readCount(fields.next());
        const auto firstTry = readCount(fields.next());
        const auto wrong = readCount(fields.next());
        const std::string_view end = fields.next();
        // The review word is optional, but if anything follows the outcome it must be that word,
        // and it must be the last field.
        const bool review = !fields.atEnd();
        if (review && fields.next() != Review) return false;
        if (!fields.atEnd() || !id || !exercise || !started || !ended || !done || !total ||
            !firstTry || !wrong || !started->isValid() || !ended->isValid())
            return false;
        if (plus != "0" && plus != "1") return false;
        // A lone "-" means no person and has to be told apart from a minus sign first: "-3" is
        // read as magnitude 3 and negated.
        if (person != NoValue) {
            const bool negative = person.starts_with('-');
            const auto magnitude = readCount(negative ? person.substr(1) : person);
            if (!magnitude) return false;
            run.person = negative ? -*magnitude : *magnitude;
        }
        if (end != Finished && end != Abandoned) return false;
        // Comes after the other checks, so that a malformed line does not claim its id and shut
        // out a good line that follows.
        if (lenient_ && !seenIds_.insert(*id).second) return false;
        run.id = *id;
        run.exercise = *exercise;
        run.plus = plus == "1";
        run.started = *started;
        run.ended = *ended;
        run.done = *done;
        run.total = *total;
        run.firstTryRight = *firstTry;
        run.wrongAnswers = *wrong;
        run.finished = end == Finished;
        run.review = review;
        history_.runs.push_back(run);
        ids_.push_back(*id);
        return true;
    }

    // Compares with the records read so far, which is how whole lines missing from the middle are
    // noticed.
    bool readEnd(Fields& fields) const {
        const auto items = readCount(fields.next());
        const auto runs = readCount(fields.next());
        return fields.atEnd() && items && runs && *items == itemCount_ &&
               std::size_t(*runs) == history_.runs.size();
    }

    std::array<std::string, Common::AllExercises.size()> codes_;
    History history_;
    // Sorted at the end of a strict read to find repeated ids; seenIds_ is filled only in a
    // lenient one, which must decide at each line.
    std::vector<quint64> ids_;
    std::unordered_set<quint64> seenIds_;
    qint64 itemCount_ = 0;
    bool lenient_;
    bool v1_ = false;
    int kept_ = 0;
    int lost_ = 0;
};

} // namespace

QByteArray writeHistory(const History& history) {
    qsizetype itemCount = 0;
    // This sum and the additions in the loop below must be at least what the rest of the function
    // writes, as Writer does not know where the buffer ends.
    qsizetype room = qsizetype(Header.size()) + 1 + qsizetype(history.runs.size()) * RunLineRoom +
                     qsizetype(EndTag.size()) + 3 * NumberRoom;
    for (const ItemTable& table : history.items) {
        itemCount += table.size();
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            room += ItemLineRoom + BytesPerUnit * it.key().size();
            for (const MistakeCount& m : it.value().mistakes)
                room += 2 * NumberRoom + BytesPerUnit * m.kind.size();
        }
    }
    QByteArray bytes(room, Qt::Uninitialized);
    Writer out(bytes.data());
    out.put(Header);
    out.put(LineEnd);
    for (const RunSummary& run : history.runs) {
        out.put(RunTag);
        out.tab();
        out.id(run.id);
        out.tab();
        // The temporary string lives until the call returns, long enough for put to copy it.
        out.put(Common::exerciseCode(run.exercise).toStdString());
        out.tab();
        out.put(run.plus ? '1' : '0');
        out.tab();
        if (run.person)
            out.number(*run.person);
        else
            out.put(NoValue);
        out.tab();
        out.time(run.started);
        out.tab();
        out.time(run.ended);
        for (int figure : {run.done, run.total, run.firstTryRight, run.wrongAnswers}) {
            out.tab();
            out.number(figure);
        }
        out.tab();
        out.put(run.finished ? Finished : Abandoned);
        if (run.review) {
            out.tab();
            out.put(Review);
        }
        out.put(LineEnd);
    }
    for (Common::ExerciseId exercise : Common::AllExercises) {
        const std::string code = Common::exerciseCode(exercise).toStdString();
        const ItemTable& table = history.itemsOf(exercise);
        // Items come in the order of the hash, so equal histories may be written with their lines
        // in a different order; readers do not depend on it.
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            const ItemHistory& item = it.value();
            out.put(ItemTag);
            out.tab();
            out.put(code);
            out.tab();
            out.text(it.key());
            out.tab();
            out.number(item.asked);
            out.tab();
            out.number(item.firstTryRight);
            out.tab();
            out.time(item.lastMissed);
            out.tab();
            out.number(item.cleanRunsSinceMiss);
            for (const MistakeCount& m : item.mistakes) {
                out.tab();
                out.text(m.kind);
                out.tab();
                out.number(m.count);
            }
            out.put(LineEnd);
        }
    }
    // Both numbers are compared by readEnd with the item and run lines that a strict read has
    // taken in.
    out.put(EndTag);
    out.tab();
    out.number(itemCount);
    out.tab();
    out.number(qint64(history.runs.size()));
    out.put(LineEnd);
    // The room was an upper bound; the unused tail is uninitialised memory and must not reach the
    // file.
    bytes.truncate(out.end() - bytes.constData());
    return bytes;
}

std::optional<History> readHistory(QByteArrayView bytes) {
    // The size is tested first, so an oversized input is not scanned. Once the whole input is
    // known to be UTF-8, readText can convert without bytes being silently replaced.
    if (bytes.size() > MaxFileBytes || !isUtf8(bytes.begin(), bytes.end())) return std::nullopt;
    return Reader().read(std::string_view(bytes.data(), std::size_t(bytes.size())));
}

Recovered recoverHistory(QByteArrayView bytes) {
    Recovered recovered;
    if (bytes.size() > MaxFileBytes) return recovered;
    Reader reader(true);
    // When the header is not recognised, read gives nothing and the result stays as it was
    // constructed. The two counts are meaningful only after read has run.
    if (auto history = reader.read(std::string_view(bytes.data(), std::size_t(bytes.size())))) {
        recovered.history = std::move(*history);
        recovered.kept = reader.kept();
        recovered.lost = reader.lost();
    }
    return recovered;
}

} // namespace Practice
