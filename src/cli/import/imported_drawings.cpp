/*
 * Packs each drawing into integers (its date with a doubt, its numbers, a slot and its line) and
 * unpacks them on demand. Add encodes a drawing and Push stores it, moving everything to a wider
 * form once a slot or line outgrows the narrow word. Column and draw time are kept once in a
 * shared list of slots, which drawings refer to by index. Slash dates may go in with a doubt, so
 * FoldDate has to settle each of them before Sorted, Sort or AppendRecords, which take the stored
 * date as it stands.
 */
#include "cli/import/imported_drawings.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {
// A draw time as one number: its name and its clock.
constexpr std::uint32_t clocks = 24 * 60 + 1;
constexpr std::uint32_t drawCodes = 6 * clocks;
// Columns below this find their slots in a table.
constexpr std::uint32_t tableColumns = 4;
constexpr std::uint32_t noSlot = std::numeric_limits<std::uint32_t>::max();

// A clock from -1 to 1439 becomes 0 to 1440, so each name has its own run of 1441 codes: name 2 at
// clock 0 gives 2 * 1441 + 1 = 2883.
std::uint32_t DrawCode(const DrawTime& draw) {
    return static_cast<std::uint32_t>(draw.name) * clocks + static_cast<std::uint32_t>(draw.clock + 1);
}

// The day takes the low 5 bits, the month the next 4 and the year the rest, so comparing keys as
// integers compares dates. March 4 is 3 << 5 | 4 = 100 below the year bits. A year before
// firstYear would wrap around and sort last.
std::uint32_t DateKeyOf(int year, int month, int day) {
    return static_cast<std::uint32_t>(year - firstYear) << 9 | static_cast<std::uint32_t>(month) << 5 |
           static_cast<std::uint32_t>(day);
}

// The added 10000 keeps three numbers apart from four of the same value: 042 becomes 10042, 0042
// becomes 42.
std::uint32_t NumbersCode(const DrawnNumbers& numbers) {
    std::uint32_t value = 0;
    for (int k = 0; k < numbers.count; ++k)
        value = value * 10 + static_cast<std::uint32_t>(numbers.digits[static_cast<size_t>(k)] - '0');
    return numbers.count == 3 ? 10000 + value : value;
}

// Two digits at a time: every drawing is read back at least twice.
constexpr auto pairs = [] {
    std::array<char, 200> digits{};
    for (int n = 0; n < 100; ++n) {
        digits[static_cast<size_t>(2 * n)] = static_cast<char>('0' + n / 10);
        digits[static_cast<size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return digits;
}();

// Undoes NumbersCode, telling the count by the 10000: 10042 gives 0, 4, 2 and noNumberMark in the
// fourth place.
DrawnNumbers NumbersOf(std::uint32_t code) {
    DrawnNumbers numbers;
    const char* high;
    if (code >= 10000) {
        code -= 10000;
        numbers.count = 3;
        numbers.digits[0] = static_cast<char>('0' + code / 100);
        high = &pairs[2 * (code % 100)];
        numbers.digits[1] = high[0];
        numbers.digits[2] = high[1];
        numbers.digits[3] = noNumberMark;
        return numbers;
    }
    numbers.count = 4;
    high = &pairs[2 * (code / 100)];
    const char* low = &pairs[2 * (code % 100)];
    numbers.digits = {high[0], high[1], low[0], low[1]};
    return numbers;
}
}  // namespace

void ImportedDrawings::reserve(size_t count) {
    // Push needs the count again if it has to switch to the wider form midway.
    reserved = count;
    if (wide)
        wideItems.reserve(count);
    else
        narrow.reserve(count);
}

std::uint32_t ImportedDrawings::SlotOf(std::int16_t column, const DrawTime& draw) {
    const auto c = static_cast<std::uint32_t>(column);
    const std::uint32_t key = c * drawCodes + DrawCode(draw);
    std::uint32_t* code = nullptr;
    if (c < tableColumns) {
        // Grows to the end of this column's run of codes, so its other draw times need no further
        // resize: column 1 makes 2 * 8646 = 17292 entries.
        if (slotTable.size() <= key) slotTable.resize((c + 1) * drawCodes, noSlot);
        code = &slotTable[key];
    } else {
        code = &slotMap.try_emplace(key, noSlot).first->second;
    }
    if (*code == noSlot) {
        *code = static_cast<std::uint32_t>(slots.size());
        slots.push_back({column, draw});
    }
    return *code;
}

void ImportedDrawings::Push(const Parts& parts) {
    // Tested before packing, as a larger slot or line does not fit its bits. The switch keeps the
    // drawings in order, so their indexes stay valid.
    if (!wide && (parts.slot >= (1u << slotBits) || parts.line >= (1u << lineBits))) {
        // Past what a word holds: every drawing takes the wider form from here on.
        wideItems.reserve(std::max(reserved, narrow.size() + 1));
        for (std::uint64_t word : narrow) wideItems.push_back(WideOf(PartsOf(word)));
        narrow = {};
        wide = true;
    }
    if (wide)
        wideItems.push_back(WideOf(parts));
    else
        narrow.push_back(Narrow(parts));
}

void ImportedDrawings::Add(const WrittenDate& date, const DrawTime& draw, std::int16_t column,
                           const DrawnNumbers& numbers, int line) {
    int month = date.first, day = date.second;
    DateDoubt doubt = DateDoubt::none;
    if (date.form == WrittenDate::Form::dot) {
        // A dotted date is day first whatever the rest of the file shows, so it carries no doubt
        // and FoldDate leaves it alone.
        std::swap(month, day);
    } else if (date.form == WrittenDate::Form::slash) {
        if (date.OnlyDayFirst()) {
            std::swap(month, day);
            doubt = DateDoubt::onlyDayFirst;
        } else if (date.OnlyMonthFirst()) {
            doubt = DateDoubt::onlyMonthFirst;
        } else if (month != day) {
            // Either order makes a date: 3/4 is stored as March 4 until FoldDate knows better. 4/4
            // reads the same both ways and needs no doubt.
            doubt = DateDoubt::swapped;
        }
    }
    Parts parts;
    parts.date = DateKeyOf(date.year, month, day) << 2 | static_cast<std::uint32_t>(doubt);
    parts.numbers = NumbersCode(numbers);
    parts.slot = SlotOf(column, draw);
    parts.line = static_cast<std::uint32_t>(line);
    Push(parts);
}

std::uint32_t ImportedDrawings::DateKey(size_t i) const { return At(i).date >> 2; }
DrawTime ImportedDrawings::Draw(size_t i) const { return slots[At(i).slot].draw; }
int ImportedDrawings::Line(size_t i) const { return static_cast<int>(At(i).line); }
DrawnNumbers ImportedDrawings::Numbers(size_t i) const { return NumbersOf(At(i).numbers); }
int ImportedDrawings::NumbersCount(size_t i) const { return At(i).numbers >= 10000 ? 3 : 4; }

ImportedDrawing ImportedDrawings::operator[](size_t i) const {
    const Parts parts = At(i);
    const std::uint32_t date = parts.date >> 2;
    const Slot& slot = slots[parts.slot];
    ImportedDrawing drawing;
    drawing.date = std::chrono::year_month_day(std::chrono::year(firstYear + static_cast<int>(date >> 9)),
                                               std::chrono::month(date >> 5 & 15), std::chrono::day(date & 31));
    drawing.draw = slot.draw;
    drawing.column = slot.column;
    drawing.numbers = NumbersOf(parts.numbers);
    drawing.line = static_cast<int>(parts.line);
    return drawing;
}

// Settles a date once the file's order is known. False means the date can only be read in the
// other order; the drawing is then left unchanged, doubt included, for the caller to drop. A
// settled date has no doubt left, so a second call changes nothing.
bool ImportedDrawings::FoldDate(size_t i, bool dayFirst) {
    Parts parts = At(i);
    const auto doubt = static_cast<DateDoubt>(parts.date & 3);
    if (doubt == DateDoubt::none) return true;
    if (doubt == (dayFirst ? DateDoubt::onlyMonthFirst : DateDoubt::onlyDayFirst)) return false;
    std::uint32_t date = parts.date >> 2;
    // Swaps month and day below the year bits: March 4, 3 << 5 | 4 = 100, becomes April 3, 4 << 5
    // | 3 = 131.
    if (doubt == DateDoubt::swapped && dayFirst) date = (date & ~0x1FFu) | (date & 31) << 5 | (date >> 5 & 15);
    parts.date = date << 2;
    Set(i, parts);
    return true;
}

void ImportedDrawings::Reverse() {
    reversed = !reversed;
    if (wide)
        std::reverse(wideItems.begin(), wideItems.end());
    else
        std::reverse(narrow.begin(), narrow.end());
}

// The column sits above the minutes, so within a day an earlier column comes first whatever the
// draw times say.
std::uint32_t ImportedDrawings::SlotOrder(std::uint32_t slot) const {
    const Slot& s = slots[slot];
    return static_cast<std::uint32_t>(s.column) << 16 | static_cast<std::uint32_t>(s.draw.OrderMinutes() + 1);
}

bool ImportedDrawings::Sorted() const {
    std::vector<std::uint32_t> order(slots.size());
    // Slots are numbered as they were first met, not by time, so their ranks are worked out once
    // here and looked up for each drawing.
    for (size_t s = 0; s < slots.size(); ++s) order[s] = SlotOrder(static_cast<std::uint32_t>(s));
    for (size_t i = 1; i < size(); ++i) {
        const Parts a = At(i - 1), b = At(i);
        if (b.date != a.date ? b.date < a.date : order[b.slot] < order[a.slot]) return false;
    }
    return true;
}

void ImportedDrawings::Sort() {
    std::vector<std::uint32_t> order(slots.size());
    for (size_t s = 0; s < slots.size(); ++s) order[s] = SlotOrder(static_cast<std::uint32_t>(s));
    // Drawings alike in date and time of day are of different lines, in the order the lines were
    // read or its reverse: the line keeps them in that order, as a stable sort would.
    auto before = [&](const Parts& a, const Parts& b) {
        if (a.date != b.date) return a.date < b.date;
        if (order[a.slot] != order[b.slot]) return order[a.slot] < order[b.slot];
        return reversed ? a.line > b.line : a.line < b.line;
    };
    if (wide)
        std::sort(wideItems.begin(), wideItems.end(),
                  [&](const Wide& a, const Wide& b) { return before(PartsOf(a), PartsOf(b)); });
    else
        std::sort(narrow.begin(), narrow.end(),
                  [&](std::uint64_t a, std::uint64_t b) { return before(PartsOf(a), PartsOf(b)); });
}

// Appends the drawings from up to but not including to, each as MM/DD/YY, four number characters
// and a zero byte. from must not exceed to, or the size wraps around.
void ImportedDrawings::AppendRecords(std::string& bytes, size_t from, size_t to) const {
    size_t at = bytes.size();
    bytes.resize(at + (to - from) * recordSize);
    auto two = [](char* out, std::uint32_t value) { std::copy_n(&pairs[2 * value], 2, out); };
    // The drawings of a day come together: its date is made once.
    char date[8];
    // No stored date has all bits set, so the first drawing always makes its date.
    std::uint32_t made = ~0u;
    for (size_t i = from; i < to; ++i, at += recordSize) {
        const Parts parts = At(i);
        if (parts.date != made) {
            made = parts.date;
            const std::uint32_t key = parts.date >> 2;
            two(date, key >> 5 & 15);
            date[2] = '/';
            two(date + 3, key & 31);
            date[5] = '/';
            two(date + 6, static_cast<std::uint32_t>(firstYear + static_cast<int>(key >> 9)) % 100);
        }
        char* out = bytes.data() + at;
        std::copy_n(date, 8, out);
        const DrawnNumbers numbers = NumbersOf(parts.numbers);
        std::copy(numbers.digits.begin(), numbers.digits.end(), out + 8);
        out[12] = 0;
    }
}
