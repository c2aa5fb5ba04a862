/*
 * Turns lines of text into dated drawings and works out where they continue the records a game
 * file already holds. ParseHistory splits a line into fields, lets ReadLine look for a date, a
 * draw time and a drawing, and keeps the results until the last line is read. The day/month order
 * and the usual count of numbers are settled by majority after that, so refusals come from both
 * passes and are sorted back into line order. FindAppendStart searches by date and relies on the
 * oldest-first order ParseHistory leaves. The functions share no state: failure travels as an
 * empty optional, false, or a reason in the result.
 */
#include "cli/import_history.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "console/text.h"

namespace {
using std::chrono::year_month_day;

// Words and clock times end up on one scale, minutes after midnight, so "midday" (720) sorts
// before "7:50 PM" (1190).
constexpr int noonMinutes = 12 * 60;
constexpr int eveningMinutes = 19 * 60;
// Years a two-digit year stands for.
constexpr int firstYear = 1970;
// Both ends are included. They are the years FullYear gives for "70" and "69", so a year in this
// range survives being stored as two digits.
constexpr int lastYear = 2069;

// A plain comparison also holds for negative char values, for which std::isdigit is undefined.
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The result is a view into the caller's text, so it is valid no longer than that text. Just
// spaces and tabs are cut.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A number of minDigits to maxDigits digits and nothing else.
std::optional<int> Number(std::string_view text, size_t minDigits, size_t maxDigits) {
    // Callers ask for one to four digits, so empty text is refused here and the sum below cannot
    // overflow an int.
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char ch : text) {
        if (!IsDigit(ch)) return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// The count of digits is needed because the value alone cannot tell "26" from "0026". "70" becomes
// 1970, "69" becomes 2069, "5" becomes 2005, and three or more digits stay as they are.
int FullYear(int year, size_t digits) {
    if (digits > 2) return year;
    return year >= 70 ? 1900 + year : 2000 + year;
}

// The fields of a line. Tab, then semicolon, then comma separates, whichever comes first in
// that order outside quotes; a line with none of them is split at runs of blanks. Quoted
// fields lose their quotes ("" stands for one quote).
void SplitFields(std::string_view line, std::vector<std::string>& fields) {
    // The caller passes the same vector for each line, so the fields of the line before must go
    // first.
    fields.clear();
    bool quoted = false;
    bool tab = false, semicolon = false, comma = false;
    // The first pass only finds which separators stand outside quotes. A doubled quote flips the
    // state twice and so leaves it unchanged.
    for (char ch : line) {
        if (ch == '"')
            quoted = !quoted;
        else if (!quoted) {
            tab |= ch == '\t';
            semicolon |= ch == ';';
            comma |= ch == ',';
        }
    }
    // The order lets a drawing keep its own commas: "12/19/2026;4,0,7" splits at the semicolon,
    // and "4,0,7" reaches DrawingField whole.
    const char separator = tab ? '\t' : semicolon ? ';' : comma ? ',' : ' ';
    std::string field;
    quoted = false;
    // Tells whether a field has begun. It matters when splitting at blanks, where a run of blanks
    // must not make empty fields but a quoted empty field still counts as one.
    bool any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (quoted) {
            if (ch != '"')
                field += ch;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else
                quoted = false;
        } else if (ch == '"') {
            quoted = true;
            any = true;
        } else if (ch == separator || (separator == ' ' && IsBlank(ch))) {
            // With a real separator an empty field is kept: "a,,b" gives three fields. ReadLine
            // passes over the empty ones.
            if (separator != ' ' || any) fields.emplace_back(Trim(field));
            field.clear();
            any = false;
        } else {
            field += ch;
            any = true;
        }
    }
    // The last field has no separator after it, so it is added here under the same rule.
    if (separator != ' ' || any) fields.emplace_back(Trim(field));
}

bool IsAm(std::string_view text) { return EqualsIgnoringCase(text, "am") || EqualsIgnoringCase(text, "a.m."); }
bool IsPm(std::string_view text) { return EqualsIgnoringCase(text, "pm") || EqualsIgnoringCase(text, "p.m."); }
bool IsMeridiem(std::string_view text) { return IsAm(text) || IsPm(text); }

// "7:50", "19:50", "19:50:00", "7:50 PM", "7:50pm": minutes after midnight.
std::optional<int> Clock(std::string_view text, std::string_view meridiem = {}) {
    text = Trim(text);
    // Finds the end of the last digit, so what follows is the AM/PM part: in "7:50pm" it stops at
    // 4 and leaves "pm". Text without digits becomes empty and fails at the colon test.
    size_t letters = text.size();
    while (letters > 0 && !IsDigit(text[letters - 1])) --letters;
    if (letters < text.size()) {
        // AM or PM may come from the text or from the next field, but not from both.
        if (!meridiem.empty()) return std::nullopt;
        meridiem = Trim(text.substr(letters));
        text = Trim(text.substr(0, letters));
    }
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto hours = Number(text.substr(0, colon), 1, 2);
    std::string_view rest = text.substr(colon + 1);
    size_t second = rest.find(':');
    auto minutes = Number(rest.substr(0, second), 2, 2);
    // Seconds must be two digits when present; they do not count in the result.
    if (second != std::string_view::npos && !Number(rest.substr(second + 1), 2, 2)) return std::nullopt;
    if (!hours || !minutes || *minutes > 59) return std::nullopt;
    int h = *hours;
    if (meridiem.empty()) {
        if (h > 23) return std::nullopt;
    } else {
        const bool pm = IsPm(meridiem);
        if ((!pm && !IsAm(meridiem)) || h < 1 || h > 12) return std::nullopt;
        // The remainder makes 12 AM hour 0 and 12 PM hour 12. "7:50 PM" is 7 + 12 = 19 hours, so
        // 1190 minutes.
        h = h % 12 + (pm ? 12 : 0);
    }
    return h * 60 + *minutes;
}

// The whole text must be one of the words, so a longer name that merely contains one does not pass
// as a draw time.
std::optional<int> DrawTimeWord(std::string_view text) {
    for (std::string_view word : {"midday", "mid-day", "mid", "noon", "day", "m"})
        if (EqualsIgnoringCase(text, word)) return noonMinutes;
    for (std::string_view word : {"evening", "eve", "night", "e"})
        if (EqualsIgnoringCase(text, word)) return eveningMinutes;
    return std::nullopt;
}

// The draw time in fields[i], taking a following "AM"/"PM" field along (i then moves on).
std::optional<int> DrawTime(const std::vector<std::string>& fields, size_t& i) {
    if (auto word = DrawTimeWord(fields[i])) return word;
    // Splitting at blanks parts "7:50 PM" into two fields. i moves only when the pair is a valid
    // time: for "19:50" and "PM" the pair fails, "19:50" is read alone, and "PM" is left for the
    // caller.
    if (i + 1 < fields.size() && IsMeridiem(fields[i + 1])) {
        if (auto clock = Clock(fields[i], fields[i + 1])) {
            ++i;
            return clock;
        }
    }
    return Clock(fields[i]);
}

// A date as written, before the file's day/month order is known.
struct WrittenDate {
    // The form is kept because a slash date can be read two ways until the whole file has been
    // seen; the other two forms have a fixed order.
    enum Form { slash, iso, dot } form = slash;
    int first = 0;  // slash: month or day; iso: month; dot: day
    int second = 0;
    int year = 0;  // four digits
};

// "12/19/2026", "12/19/26", "2026-12-19", "19.12.2026"; a time after a blank or "T" in the
// same field goes to drawTime.
std::optional<WrittenDate> DateField(std::string_view text, int& drawTime) {
    // The field is cut at the first blank or "T", so "2026-12-19T19:50" gives the date and "19:50"
    // as the rest.
    size_t end = text.find_first_of(" \tT");
    std::string_view rest = end == std::string_view::npos ? std::string_view() : Trim(text.substr(end + 1));
    text = text.substr(0, end);
    WrittenDate date;
    const size_t one = text.find_first_of("/-.");
    if (one == std::string_view::npos) return std::nullopt;
    const char mark = text[one];
    size_t two = text.find(mark, one + 1);
    // Exactly two marks of the same kind are required, so "1-2-3-4" is no date.
    if (two == std::string_view::npos || text.find(mark, two + 1) != std::string_view::npos) return std::nullopt;
    std::string_view a = text.substr(0, one), b = text.substr(one + 1, two - one - 1), c = text.substr(two + 1);
    std::optional<int> first, second, year;
    if (mark == '/') {
        date.form = WrittenDate::slash;
        first = Number(a, 1, 2), second = Number(b, 1, 2);
        // Number would accept three digits in its range of two to four, so a three-digit year is
        // refused first.
        if (c.size() == 3) return std::nullopt;
        year = Number(c, 2, 4);
        if (year) year = FullYear(*year, c.size());
    } else if (mark == '-') {
        date.form = WrittenDate::iso;
        // The four-digit year in front keeps a drawing written "4-0-7" from passing as a date.
        year = Number(a, 4, 4), first = Number(b, 1, 2), second = Number(c, 1, 2);
    } else {
        date.form = WrittenDate::dot;
        first = Number(a, 1, 2), second = Number(b, 1, 2), year = Number(c, 4, 4);
    }
    if (!first || !second || !year) return std::nullopt;
    // Anything after the date must be a draw time, or the whole field is no date. drawTime is
    // written on success alone, so a caller's -1 still means that no time was given.
    if (!rest.empty()) {
        std::optional<int> time = DrawTimeWord(rest);
        if (!time) time = Clock(rest);
        if (!time) return std::nullopt;
        drawTime = *time;
    }
    // Month and day have not been checked against the calendar at this point; ParseHistory and
    // ReadDate do that once they know which is which.
    date.first = *first, date.second = *second, date.year = *year;
    return date;
}

// "407", "4071", "4-0-7", "4 0 7", "4,0,7": three or four digits in one field.
bool DrawingField(std::string_view text, std::array<char, 4>& digits, int& numbers) {
    int count = 0;
    // One character that is no digit makes the field a separated one, in which digits and
    // separators must take turns; "40-7" is then refused.
    bool separated = text.find_first_not_of("0123456789") != std::string_view::npos;
    bool wantDigit = true;
    for (char ch : text) {
        if (IsDigit(ch)) {
            // The count is tested before the write, so a fifth digit is refused instead of landing
            // past the end of the array.
            if (!wantDigit || count == 4) return false;
            digits[count++] = ch;
            wantDigit = !separated;
        } else if (ch == '-' || ch == ',' || IsBlank(ch)) {
            // Where a digit is due, just a blank after an earlier digit is tolerated: "4, 0, 7"
            // passes, while "4,,0" and "-4-0-7" do not.
            if (wantDigit && !(IsBlank(ch) && count > 0)) return false;
            wantDigit = true;
        } else {
            return false;
        }
    }
    // A separated field must end on a digit, which leaves wantDigit false; in a plain one it stays
    // true. So "4-0-7-" fails here and "407" passes.
    if (count < 3 || wantDigit == separated) return false;
    numbers = count;
    // The mark fills the fourth place so that all four positions can be copied and compared
    // without a special case for three numbers.
    if (count == 3) digits[3] = noNumberMark;
    return true;
}

bool SingleDigit(std::string_view text) { return text.size() == 1 && IsDigit(text[0]); }

// noDate is kept apart from bad because ParseHistory takes a first line without a date as a
// header, while a dated line that fails is reported.
struct LineReading {
    enum Outcome { drawing, noDate, bad } outcome = noDate;
    WrittenDate date;
    int drawTime = -1;
    std::array<char, 4> digits{};
    int numbers = 0;
    std::string reason;
};

// Fields before the date (a draw number, a game's name) are passed over, as are empty
// fields; after the date and an optional draw time the next field must be the drawing.
LineReading ReadLine(const std::vector<std::string>& fields) {
    LineReading reading;
    // A draw-time field wins over a time that only stamps the date ("12/19/2026 12:00:00 AM").
    bool timeField = false;
    int dateClock = -1;
    auto takeTime = [&](size_t& i) {
        // A line has one draw-time field. A second one is not taken, so after the date it ends as
        // "is not a drawing".
        if (timeField) return false;
        auto time = DrawTime(fields, i);
        if (!time) return false;
        reading.drawTime = *time;
        timeField = true;
        return true;
    };
    size_t i = 0;
    bool dated = false;
    // The increment still runs after the date is found, so i then stands on the field behind it.
    for (; i < fields.size() && !dated; ++i) {
        if (fields[i].empty()) continue;
        if (auto date = DateField(fields[i], dateClock)) {
            reading.date = *date;
            dated = true;
        } else {
            // The result is not needed: before the date a draw time is remembered and other text
            // is passed over.
            takeTime(i);
        }
    }
    if (!dated) return reading;
    reading.outcome = LineReading::bad;
    auto done = [&](LineReading::Outcome outcome) {
        reading.outcome = outcome;
        // For "12/19/2026 12:00:00 AM, Evening, 407" the field's 1140 stays and the stamp's 0 is
        // dropped. Without a time field the stamp is used, or -1 if there was none.
        if (!timeField) reading.drawTime = dateClock;
        return reading;
    };
    for (; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        if (field.empty() || takeTime(i)) continue;
        // The first drawing ends the reading, so later fields of the line are not looked at.
        if (DrawingField(field, reading.digits, reading.numbers)) return done(LineReading::drawing);
        if (SingleDigit(field)) {
            size_t run = 0;
            while (i + run < fields.size() && SingleDigit(fields[i + run])) ++run;
            // A line split at commas brings "4,0,7" as three fields. The run is counted to its
            // end, so five digits in a row are refused rather than cut to the first four.
            if (run == 3 || run == 4) {
                for (size_t k = 0; k < run; ++k) reading.digits[k] = fields[i + k][0];
                if (run == 3) reading.digits[3] = noNumberMark;
                reading.numbers = static_cast<int>(run);
                return done(LineReading::drawing);
            }
            reading.reason = std::to_string(run) + (run == 1 ? " single digit" : " single digits") +
                             " in a row: a drawing has 3 or 4";
            return done(LineReading::bad);
        }
        reading.reason = "\"" + field + "\" is not a drawing";
        return done(LineReading::bad);
    }
    // Reached when nothing but empty fields or a draw time followed the date.
    reading.reason = "no drawing after the date";
    return done(LineReading::bad);
}

std::string Shortened(std::string_view line) { return std::string(line.substr(0, 60)); }

// Why a line has no date, where a date field carries another separator beside the one that
// split the line ("06/06/2000 ;" of a line split at tabs), which then stays in it.
std::string NoDateReason(std::string_view line, const std::vector<std::string>& fields) {
    const bool tabs = line.find('\t') != std::string_view::npos;
    if (!tabs && line.find(';') == std::string_view::npos) return "no date";
    for (const std::string& field : fields) {
        // The line was split at the strongest separator it has, so just the weaker ones can be
        // left inside a field.
        const size_t mark = field.find_first_of(tabs ? ";," : ",");
        if (mark == std::string::npos) continue;
        int drawTime = -1;
        // The part before the mark must be a date by itself; the time it may carry is not used.
        if (DateField(Trim(std::string_view(field).substr(0, mark)), drawTime))
            return "\"" + field + "\" is not a date: this line is split at its " + (tabs ? "tabs" : "semicolons") +
                   ", and the \"" + field[mark] + "\" beside one stays in the field";
    }
    return "no date";
}

// text points into the argument of ParseHistory, so these entries must not outlive that call.
struct ReadDrawing {
    LineReading reading;
    int line;
    std::string_view text;  // in the source; cut only should the drawing be refused
};
}  // namespace

ParsedHistory ParseHistory(std::string_view text) {
    ParsedHistory history;
    // Left in place, the mark would stick to the first field; a first line holding a drawing would
    // show no date and be dropped as a header.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark

    // Drawings wait here because the order of day and month and the usual count of numbers are
    // known only after the last line.
    std::vector<ReadDrawing> read;
    std::vector<std::string> fields;
    int lineNumber = 0;
    bool firstLine = true;
    while (!text.empty()) {
        // Lines end in LF, CR LF or a lone CR.
        size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        // CR LF counts as one line end; otherwise each such line would raise the line number by
        // two.
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        text.remove_prefix(next);
        // Blank lines count too, so reported numbers match the source.
        ++lineNumber;
        if (Trim(line).empty()) continue;
        SplitFields(line, fields);
        LineReading reading = ReadLine(fields);
        // Only the first line that is not blank can be a header, and only if it has no date; a
        // dated first line with a bad drawing is still reported.
        bool header = firstLine && reading.outcome == LineReading::noDate;
        firstLine = false;
        if (header) continue;
        if (reading.outcome == LineReading::noDate) {
            history.badLines.push_back({lineNumber, Shortened(line), NoDateReason(line, fields)});
        } else if (reading.outcome == LineReading::bad) {
            history.badLines.push_back({lineNumber, Shortened(line), reading.reason});
        } else {
            read.push_back({std::move(reading), lineNumber, line});
        }
    }

    // Month or day first in slash dates: whichever the file's unambiguous dates show.
    int dayFirstVotes = 0, monthFirstVotes = 0;
    int threes = 0, fours = 0;
    for (const ReadDrawing& r : read) {
        const WrittenDate& d = r.reading.date;
        if (d.form == WrittenDate::slash) {
            // A date votes when exactly one of its numbers is above 12: 19/12/2026 for day first,
            // 12/19/2026 for month first, 05/06/2026 for neither.
            if (d.first > 12 && d.second <= 12) ++dayFirstVotes;
            if (d.second > 12 && d.first <= 12) ++monthFirstVotes;
        }
        (r.reading.numbers == 3 ? threes : fours)++;
    }
    // A tie, including no votes at all, means month first.
    const bool dayFirst = dayFirstVotes > monthFirstVotes;
    // With as many threes as fours, the first drawing read decides.
    history.numbers = read.empty() ? 0 : fours > threes ? 4 : threes > fours ? 3 : read.front().reading.numbers;

    std::vector<ImportedDrawing> drawings;
    drawings.reserve(read.size());
    for (const ReadDrawing& r : read) {
        const WrittenDate& d = r.reading.date;
        int month = d.first, day = d.second;
        if (d.form == WrittenDate::dot || (d.form == WrittenDate::slash && dayFirst)) std::swap(month, day);
        std::string reason;
        // Tested before the calendar: in a day-first file 12/19/2026 would otherwise be refused as
        // "no such date", which hides the real cause.
        if (d.form == WrittenDate::slash &&
            (dayFirst ? d.second > 12 && d.first <= 12 : d.first > 12 && d.second <= 12))
            reason = dayFirst ? "month before day, where the rest of the file has the day first"
                              : "day before month, where the rest of the file has the month first";
        else if (d.year < firstYear || d.year > lastYear)
            reason = "year " + std::to_string(d.year) + " does not fit a two-digit year (1970-2069)";
        else if (!year_month_day(std::chrono::year(d.year), std::chrono::month(month), std::chrono::day(day)).ok())
            reason = "no such date";
        else if (r.reading.numbers != history.numbers)
            reason = std::to_string(r.reading.numbers) + " numbers where the rest of the file has " +
                     std::to_string(history.numbers);
        if (!reason.empty()) {
            history.badLines.push_back({r.line, Shortened(r.text), reason});
            continue;
        }
        ImportedDrawing drawing;
        drawing.date = year_month_day(std::chrono::year(d.year), std::chrono::month(month), std::chrono::day(day));
        drawing.drawTime = r.reading.drawTime;
        drawing.digits = r.reading.digits;
        drawing.numbers = r.reading.numbers;
        drawing.line = r.line;
        drawings.push_back(drawing);
    }
    // The second pass added its refusals behind those of the first. A line is refused at most
    // once, so no two entries are equal and a plain sort is enough.
    std::sort(history.badLines.begin(), history.badLines.end(),
              [](const BadLine& a, const BadLine& b) { return a.line < b.line; });

    // Two drawings of a day without draw times keep the order of the source's own direction,
    // so a newest-first download still puts the day's first drawing first.
    if (drawings.size() > 1 && drawings.front().date > drawings.back().date)
        std::reverse(drawings.begin(), drawings.end());
    // The sort must be stable, or drawings with the same date and time would lose the order just
    // set. A drawing without a time has -1 and comes before the timed ones of its day.
    std::stable_sort(drawings.begin(), drawings.end(), [](const ImportedDrawing& a, const ImportedDrawing& b) {
        if (a.date != b.date) return a.date < b.date;
        return a.drawTime < b.drawTime;
    });
    history.drawings = std::move(drawings);
    return history;
}

Record GameRecordOf(const ImportedDrawing& drawing) {
    char year[4];
    // 2026 becomes "26" and 2005 becomes "05". Years from ParseHistory lie in 1970-2069, so
    // FullYear gets the same year back from the two digits.
    std::snprintf(year, sizeof year, "%02d", static_cast<int>(drawing.date.year()) % 100);
    Record record;
    record.SetDate(DrawingDate(static_cast<int>(static_cast<unsigned>(drawing.date.month())),
                               static_cast<int>(static_cast<unsigned>(drawing.date.day())), year));
    for (int p = 0; p < 4; ++p) record.Position(p) = drawing.digits[static_cast<size_t>(p)];
    return record;
}

bool StoredDrawingDate(const Record& record, year_month_day& date) {
    // The named string keeps the characters alive for the views cut from it below.
    std::string text = record.Date();
    std::string_view view = Trim(text);
    size_t one = view.find('/');
    // Without a first slash the search must not go on: npos + 1 wraps to 0 and would start again
    // at the front.
    size_t two = one == std::string_view::npos ? one : view.find('/', one + 1);
    if (two == std::string_view::npos) return false;
    auto month = Number(view.substr(0, one), 1, 2);
    auto day = Number(view.substr(one + 1, two - one - 1), 1, 2);
    std::string_view yearText = view.substr(two + 1);
    auto year = Number(yearText, 1, 4);
    if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31) return false;
    // Fields as stored: the add screen takes 02/29 in every year, and such a date still orders.
    date = year_month_day(std::chrono::year(FullYear(*year, yearText.size())), std::chrono::month(*month),
                          std::chrono::day(*day));
    return true;
}

AppendStart FindAppendStart(const std::vector<Record>& existing, const std::vector<ImportedDrawing>& drawings) {
    AppendStart start;
    // An empty file agrees with any source, and first stays 0, so all drawings are new.
    if (existing.empty()) return start;
    const Record& last = existing.back();
    year_month_day lastDate;
    if (!StoredDrawingDate(last, lastDate)) {
        start.agrees = false;
        start.reason = "its last record has no readable date (\"" + std::string(Trim(last.Date())) + "\")";
        return start;
    }
    // How many drawings of that day the file already holds.
    size_t sameDay = 0;
    // Counts back from the end and stops at another date or an unreadable one. The last record
    // itself has been read, so the count is at least 1.
    for (auto r = existing.rbegin(); r != existing.rend(); ++r) {
        year_month_day date;
        if (!StoredDrawingDate(*r, date) || date != lastDate) break;
        ++sameDay;
    }
    // lo and hi enclose the source's drawings of that day. The binary search needs drawings sorted
    // by date.
    auto lo = std::partition_point(drawings.begin(), drawings.end(),
                                   [&](const ImportedDrawing& d) { return d.date < lastDate; });
    auto hi = std::partition_point(lo, drawings.end(), [&](const ImportedDrawing& d) { return d.date == lastDate; });
    auto matches = [&](const ImportedDrawing& d) {
        for (int p = 0; p < 4; ++p)
            if (d.digits[static_cast<size_t>(p)] != last.Position(p)) return false;
        return true;
    };
    // The source has nothing for that day, so it continues at the first later drawing; if there is
    // none, first equals the size and nothing is left to add.
    if (lo == hi) {
        start.first = static_cast<size_t>(hi - drawings.begin());
        return start;
    }
    // Of equal drawings on one day, the one at the file's count for that day, else the latest.
    auto found = drawings.end();
    // If the source has 407 twice on that day and the file holds one, sameDay is 1 and the first
    // 407 is taken, so the second is still added. Taking the latest match would skip it.
    if (sameDay >= 1 && static_cast<size_t>(hi - lo) >= sameDay && matches(*(lo + static_cast<long>(sameDay) - 1)))
        found = lo + static_cast<long>(sameDay) - 1;
    else
        for (auto d = lo; d != hi; ++d)
            if (matches(*d)) found = d;
    if (found == drawings.end()) {
        std::string numbers;
        for (int p = 0; p < 4; ++p)
            if (last.Position(p) != noNumberMark) numbers += last.Position(p);
        // first is still 0 here, so a caller must look at agrees before using it.
        start.agrees = false;
        start.reason = "its last drawing (" + DateText(lastDate) + ", " + numbers +
                       ") is not among the source's drawings of that day";
        return start;
    }
    // One past the match; this equals the size of drawings when the file already has the newest
    // one.
    start.first = static_cast<size_t>(found - drawings.begin()) + 1;
    return start;
}

std::optional<year_month_day> ReadDate(std::string_view text) {
    int drawTime = -1;
    const auto written = DateField(Trim(text), drawTime);
    // A date with a time behind it is refused: DateField changes drawTime from -1 only when it
    // read one.
    if (!written || drawTime != -1) return std::nullopt;
    int month = written->first, day = written->second;
    // A single date has no file to vote on its order, so the numbers decide: 13/05/2026 is swapped
    // to 13 May, while 05/06/2026 stays 6 May's neighbour in month-first reading, May 6.
    if (written->form == WrittenDate::dot || (written->form == WrittenDate::slash && month > 12 && day <= 12))
        std::swap(month, day);
    const year_month_day date{std::chrono::year(written->year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // Catches what the digit checks let through, such as 02/30/2026 or a month of 0.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string DateText(const year_month_day& date) {
    char text[16];
    // The usual result, such as "12/19/2026", takes 10 characters and the closing zero, which fits
    // the 16 of the buffer.
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}
