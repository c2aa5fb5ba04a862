/*
 * Works out in whole numbers what winning tickets pay, and reads prize tables from text.
 * ReadPrizeFile goes through the text line by line: KindNamed turns a name into an entry of kinds,
 * ReadCents turns the value into hundredths, and PrizeTable::Set stores it. WinPayout multiplies
 * the table's prizes by the stake, and AmountText prints amounts in its scale. The order of kinds
 * is shared: an entry's place there is also its place in the table's array, in Default's list and
 * in ReadPrizeFile's check for duplicates.
 */
#include "bets/prizes.h"

#include <algorithm>
#include <cstdint>

namespace {
// A kind added or moved here must be added or moved in Default too, and the table's array of eight
// must grow with the list. {3, 6} stands third, so its prize is prizes[2].
constexpr PrizeKind kinds[] = {{3, 0}, {3, 3}, {3, 6}, {4, 0}, {4, 4}, {4, 6}, {4, 12}, {4, 24}};

// The result is a view into the caller's text. The carriage return is taken off at the end only,
// where a CR LF line ending leaves it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return lower;
}

// The kind named, in any case, with blanks or "-" between its words as the player writes
// them ("pick3 box 6 way", "Pick-4 Straight"); nullptr for none.
const PrizeKind* KindNamed(std::string_view typed) {
    // Both names lose their separators before they are compared: "Pick-4 Box 12 way" and the
    // listed "pick-4 box 12-way" both become "pick4box12way".
    std::string squeezed;
    for (char ch : Lower(typed))
        if (ch != ' ' && ch != '-' && ch != '_') squeezed += ch;
    for (const PrizeKind& kind : kinds) {
        std::string name;
        for (char ch : PrizeKindName(kind))
            if (ch != ' ' && ch != '-') name += ch;
        // Points into kinds itself, since ReadPrizeFile subtracts kinds from it to get the index.
        if (name == squeezed) return &kind;
    }
    return nullptr;
}
}  // namespace

std::string_view PlayName(PlayKind play) {
    switch (play) {
        case PlayKind::straight: return "straight";
        case PlayKind::box: return "box";
        case PlayKind::combo: return "combo";
    }
    return "";
}

std::string PrizeKindName(const PrizeKind& kind) {
    const std::string game = "pick-" + std::to_string(kind.numbers);
    return kind.ways == 0 ? game + " straight" : game + " box " + std::to_string(kind.ways) + "-way";
}

std::span<const PrizeKind> PrizeKinds() { return kinds; }

PrizeTable PrizeTable::Default() {
    PrizeTable table;
    // In the order of kinds and in whole units; times 100 they are hundredths, so 500 is stored as
    // 50,000.
    const Cents units[] = {500, 160, 80, 5000, 1200, 800, 400, 200};
    for (size_t i = 0; i < table.prizes.size(); ++i) table.prizes[i] = units[i] * 100;
    return table;
}

// SIZE_MAX stands for a kind that is not in the list; callers test for it before they index
// prizes.
size_t PrizeTable::Index(const PrizeKind& kind) {
    const auto* found = std::find(std::begin(kinds), std::end(kinds), kind);
    return found == std::end(kinds) ? SIZE_MAX : static_cast<size_t>(found - std::begin(kinds));
}

Cents PrizeTable::Prize(const PrizeKind& kind) const {
    // No entry has ways 1, so {3, 1} is looked up as {3, 0}. Set makes no such change and ignores
    // a kind of one way.
    const size_t index = Index(kind.ways == 1 ? PrizeKind{kind.numbers, 0} : kind);
    return index == SIZE_MAX ? 0 : prizes[index];
}

void PrizeTable::Set(const PrizeKind& kind, Cents prize) {
    const size_t index = Index(kind);
    if (index != SIZE_MAX) prizes[index] = prize;
}

Cents ReadCents(std::string_view text, Cents low, Cents high) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto digits = [](std::string_view d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // At most twelve digits keep the value below 10^14 hundredths, well within 64 bits, before the
    // range is checked. A sign, ".5", "5." and "1.2.3" are refused here.
    if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(part) || part.size() > 2 ||
        (point != std::string_view::npos && part.empty()))
        return -1;
    Cents cents = 0;
    for (char ch : whole) cents = cents * 10 + (ch - '0');
    cents *= 100;
    // A single decimal counts tenths: "0.5" gives 50, and "12.25" gives 1200 + 25 = 1225.
    if (!part.empty()) cents += (part[0] - '0') * 10 + (part.size() > 1 ? part[1] - '0' : 0);
    return cents < low || cents > high ? -1 : cents;
}

PrizeFile ReadPrizeFile(std::string_view text) {
    PrizeFile file;
    std::array<bool, std::size(kinds)> given{};
    bool anyLine = false, anyPrize = false;
    // A spreadsheet's UTF-8 CSV starts with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Lines passed over are counted too, so the number in an error is the one an editor shows.
    for (int number = 1; !text.empty(); ++number) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        const size_t cut = line.find_first_of(",;\t");
        const std::string_view name = Trimmed(line.substr(0, cut));
        const std::string_view value =
            cut == std::string_view::npos ? std::string_view() : Trimmed(line.substr(cut + 1));
        const PrizeKind* kind = KindNamed(name);
        const bool first = !anyLine;
        anyLine = true;
        // The table keeps what earlier lines have set, so error has to be looked at before the
        // table is used.
        auto refuse = [&](std::string why) {
            file.line = number;
            file.error = std::move(why);
            return file;
        };
        // On the first line with content the value tells a header from a misspelt kind:
        // "play,prize" is passed over, but "pick3 bx,80" is refused because 80 reads as a prize.
        if (!kind) {
            // A header names no kind.
            if (first && ReadCents(value, 0, mostPrize) < 0) continue;
            return refuse("\"" + std::string(name) +
                          "\" is no kind of play (pick-3 straight, pick-3 box 3-way, pick-3 box 6-way, pick-4 "
                          "straight, pick-4 box 4-way, 6-way, 12-way or 24-way)");
        }
        const Cents prize = ReadCents(value, 0, mostPrize);
        if (prize < 0)
            return refuse("the prize of " + PrizeKindName(*kind) + " is \"" + std::string(value) +
                          "\": a number from 0 to 10000000, with at most two decimals");
        const auto index = static_cast<size_t>(kind - kinds);
        if (given[index]) return refuse(PrizeKindName(*kind) + " is given twice");
        // Kept apart from the table, where a prize of 0 looks the same as one not given.
        given[index] = true;
        anyPrize = true;
        file.table.Set(*kind, prize);
    }
    // A table that pays nothing at all is the wrong file (a bet file, a header alone), not a play.
    if (!anyPrize) file.error = "no prize in it: a kind of play and its prize a line (pick-3 box 6-way,80)";
    return file;
}

bool PlayWins(PlayKind play, bool exact) { return exact || play != PlayKind::straight; }

Amount WinPayout(const PrizeTable& table, PlayKind play, int numbers, int ways, bool exact, Cents stake) {
    if (!PlayWins(play, exact) || ways <= 0) return 0;
    const Cents straight = table.Prize({numbers, 0});
    // With ways 1 this is the straight prize again, so a combo win on such a ticket pays the whole
    // straight prize.
    const Cents box = table.Prize({numbers, ways});
    // Prize cents times stake cents are ten-thousandths of a unit; ten of ours each.
    const Amount per = stake * 10;
    // With the default table and a stake of 100, per is 1,000. A 6-way box pays 8,000 * 1,000 =
    // 8,000,000, which is 80 units; a combo in exact order pays (50,000 + 8,000) * 1,000 / 2 =
    // 29,000,000, or 290 units. per is even, so halving last loses nothing.
    switch (play) {
        case PlayKind::straight: return straight * per;
        case PlayKind::box: return box * per;
        case PlayKind::combo: return ((exact ? straight : 0) + box) * per / 2;
    }
    return 0;
}

std::string AmountText(Total amount) {
    const bool negative = amount < 0;
    unsigned __int128 value =
        negative ? static_cast<unsigned __int128>(-amount) : static_cast<unsigned __int128>(amount);
    constexpr unsigned __int128 one = 100'000;
    unsigned __int128 whole = value / one;
    auto fraction = static_cast<unsigned>(value % one);
    std::string digits;
    // std::to_string takes no 128-bit value. The body runs once even for 0, which gives the "0" in
    // "0.005".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    if (fraction > 0) {
        // Adding 100,000 keeps the leading zeros: 500 becomes "100500", then "00500", and "005"
        // once the zeros at the end are gone.
        std::string part = std::to_string(fraction + 100'000).substr(1);
        while (part.back() == '0') part.pop_back();
        digits += "." + part;
    }
    return negative ? "-" + digits : digits;
}
