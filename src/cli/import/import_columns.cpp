/*
 * Sorts the names of a header row into dates, draw times and drawings, then settles which drawings
 * an import reads. ReadHeader splits each name into lower-case words, gives it one role and joins
 * digit columns into whole drawings, with what it cannot settle left in problem. ChooseColumns
 * takes that result and the --column names and fills either the chosen drawings or a refusal, and
 * ColumnsText words the outcome for the report. Columns travel as field indexes from 0 into the
 * same names span, so all three must be given the same header row.
 */
#include "cli/import/import_columns.h"

#include <algorithm>
#include <initializer_list>

#include "cli/import/source_lines.h"
#include "console/text.h"

namespace {
bool IsLower(char ch) { return ch >= 'a' && ch <= 'z'; }
bool IsUpper(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsLetter(char ch) { return IsLower(ch) || IsUpper(ch); }

// "Draw Date" and "DrawDate" are draw, date; "Digit1" is digit, 1; "Win 4 #" is win, 4, #.
std::vector<std::string> Words(std::string_view name) {
    // A word grows while letters follow letters or digits follow digits, and a capital after a
    // small letter starts a new one. So "DrawDate" is split, while "DRAWDATE" stays one word,
    // drawdate.
    std::vector<std::string> words;
    char previous = ' ';
    for (char ch : name) {
        if (ch == '#') {
            words.emplace_back("#");
        } else if (IsLetter(ch) || IsDigit(ch)) {
            const bool joins = (IsLetter(previous) && IsLetter(ch) && !(IsLower(previous) && IsUpper(ch))) ||
                               (IsDigit(previous) && IsDigit(ch));
            // The first letter or digit cannot join, since previous starts as a blank; that makes
            // back() valid on the next line.
            if (!joins) words.emplace_back();
            words.back() += LowerAscii(ch);
        }
        // Blanks and punctuation add nothing to words but are remembered here, so the letter after
        // them begins a word: "Draw-Date" gives draw, date.
        previous = ch;
    }
    return words;
}

bool Has(const std::vector<std::string>& words, std::initializer_list<std::string_view> any) {
    for (const std::string& word : words)
        if (std::find(any.begin(), any.end(), word) != any.end()) return true;
    return false;
}

// True for no words at all; RoleOf has turned those away before it asks.
bool AllOf(const std::vector<std::string>& words, std::initializer_list<std::string_view> allowed) {
    for (const std::string& word : words)
        if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) return false;
    return true;
}

enum class Role { none, date, drawTime, digit, drawing };

// A name such as "Ball 2" taken apart: the stem ball ties it to the other balls and the index 2
// gives its place in the drawing.
struct Digit {
    std::string stem;  // "" for the positions A to D
    int index = 0;     // from 1
};

// The first test that fits decides, so their order matters: "Bonus Ball 1" is dropped before the
// digit test could take it, and "Draw Date" is a date before "draw" could make it a draw time.
// Sets digit for Role::digit and leaves it alone otherwise.
Role RoleOf(const std::vector<std::string>& words, Digit& digit) {
    if (words.empty()) return Role::none;
    // Columns beside the drawing that may hold digits too.
    if (Has(words, {"bonus",  "booster", "boost", "wild",   "fireball", "fire",     "extra",   "multiplier", "multi",
                    "sum",    "total",   "prize", "prizes", "payout",   "payouts",  "winners", "winner",     "jackpot",
                    "amount", "sales",   "odds",  "plus",   "claim",    "deadline", "update",  "updated"}))
        return Role::none;
    // Looks inside the word, so that an undivided "drawdate" counts too. "updated" contains date
    // as well, which is why the list above has to come first.
    for (const std::string& word : words)
        if (word.find("date") != std::string::npos) return Role::date;
    if (words.size() == 1 && words[0].size() == 1 && words[0][0] >= 'a' && words[0][0] <= 'd') {
        digit = {"", words[0][0] - 'a' + 1};
        return Role::digit;
    }
    // Needs exactly two words: "Number 1" is a digit column, while "Pick 3" has no such stem and
    // goes on to be a drawing.
    if (words.size() == 2 && words[1].size() == 1 && IsDigit(words[1][0]) &&
        Has(words, {"digit", "ball", "n", "num", "number", "pos", "position"})) {
        digit = {words[0], words[1][0] - '0'};
        return Role::digit;
    }
    // Every word has to belong to a draw time. "Draw Time" passes; "Evening Draw" fails on evening
    // and ends up as a drawing below.
    if (Has(words, {"draw", "drawing", "time", "session", "period", "drawtime", "drawname", "timeofday"}) &&
        AllOf(words, {"draw", "drawing", "time", "session", "period", "drawtime", "drawname", "timeofday", "name",
                      "type", "of", "day"}))
        return Role::drawTime;
    // The times of a file of one column a drawing, and draw or record numbers.
    if (Has(words, {"time", "clock"})) return Role::none;
    // Has to come before the drawing test, which takes "number" and "#": "Draw Number" or "Draw #"
    // counts the draws and does not hold their digits.
    if (Has(words, {"#", "number", "no", "nr", "num", "id"}) &&
        Has(words, {"draw", "drawing", "record", "sequence", "seq", "ticket", "game"}))
        return Role::none;
    if (Has(words, {"numbers", "number", "result", "results", "winning", "drawn", "combination", "combo", "digits",
                    "pick", "#", "morning", "midday", "noon", "afternoon", "evening", "night"}))
        return Role::drawing;
    return Role::none;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}
}  // namespace

// Reports doubtful names through problem and still returns the columns found; problem holds the
// last one met. A header without dates leaves date at -1.
HeaderColumns ReadHeader(std::span<const std::string_view> names) {
    HeaderColumns header;
    std::vector<std::string> dates, drawTimes;
    struct DigitColumn {
        Digit digit;
        int field;
    };
    std::vector<DigitColumn> digits;
    for (size_t i = 0; i < names.size(); ++i) {
        Digit digit;
        const int field = static_cast<int>(i);
        switch (RoleOf(Words(names[i]), digit)) {
            case Role::date:
                header.date = field;
                dates.emplace_back(names[i]);
                break;
            case Role::drawTime:
                header.drawTimes.push_back(field);
                drawTimes.emplace_back(names[i]);
                break;
            case Role::digit: digits.push_back({digit, field}); break;
            case Role::drawing: header.drawings.push_back({std::string(names[i]), {field}}); break;
            case Role::none: break;
        }
    }
    if (dates.size() > 1) header.problem = "more than one column of dates: " + Listed(dates);
    if (drawTimes.size() > 2) header.problem = "more than two columns of draw times: " + Listed(drawTimes);

    // Digits of one stem make one drawing, numbered from 1 in the header's order.
    std::vector<bool> taken(digits.size(), false);
    // Each untaken digit column gathers the later ones of its stem. With Ball 1, N1, Ball 2, N2,
    // Ball 3, N3 the first round takes fields 0, 2, 4 and the next 1, 3, 5.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (taken[i]) continue;
        DrawingColumn column;
        std::vector<int> indexes;
        for (size_t k = i; k < digits.size(); ++k) {
            if (digits[k].digit.stem != digits[i].digit.stem) continue;
            taken[k] = true;
            column.fields.push_back(digits[k].field);
            indexes.push_back(digits[k].digit.index);
        }
        const std::string first(names[static_cast<size_t>(column.fields.front())]);
        const std::string last(names[static_cast<size_t>(column.fields.back())]);
        column.name = first + "-" + last;
        bool inOrder = true;
        // The index at place k must be k + 1, so a gap, a repeat or another order all fail: 1, 3,
        // 2 stops at the second place.
        for (size_t k = 0; k < indexes.size(); ++k) inOrder &= indexes[k] == static_cast<int>(k) + 1;
        // Single letters are common as names of other things, so a set that does not run A, B, C
        // is passed over without a problem, unlike numbered columns.
        if (digits[i].digit.stem.empty() && !(inOrder && indexes.size() >= 3)) continue;  // A, B: not positions
        if (!inOrder || indexes.size() < 3 || indexes.size() > 4) {
            header.problem = "columns " + (indexes.size() == 1 ? first : column.name) +
                             ": a drawing has one column for each of 3 or 4 numbers";
            continue;
        }
        header.drawings.push_back(std::move(column));
    }
    // Digit groups were added after the one-field columns; sorting by first field puts both back
    // in header order. Each column has at least one field, so front() is valid.
    std::sort(header.drawings.begin(), header.drawings.end(),
              [](const DrawingColumn& a, const DrawingColumn& b) { return a.fields.front() < b.fields.front(); });
    return header;
}

// With nothing wanted, a single column of drawings is taken, several are a refusal, and none
// leaves drawings empty without a refusal. With names wanted, the first that cannot be used ends
// the search.
ChosenColumns ChooseColumns(const HeaderColumns& header, std::span<const std::string_view> names,
                            const std::vector<std::string>& wanted) {
    ChosenColumns chosen;
    for (const DrawingColumn& column : header.drawings) chosen.choices.push_back(column.name);
    if (wanted.empty()) {
        if (header.drawings.size() == 1) chosen.drawings = header.drawings;
        if (header.drawings.size() > 1)
            chosen.refusal = std::to_string(header.drawings.size()) +
                             " columns hold drawings; choose with --column NAME (repeatable, in the order of the day)";
        return chosen;
    }
    chosen.chosen = true;
    // With no drawings recognised, the refusal lists every named column, as the player may pick
    // one of those whose name says nothing.
    if (chosen.choices.empty())
        for (std::string_view name : names)
            if (!name.empty()) chosen.choices.emplace_back(name);
    for (const std::string& name : wanted) {
        const std::string_view want = TrimBlanks(name);
        // Recognised drawings are tried before plain names, so "digit1-digit3" finds the whole
        // group although no single header cell is called that.
        auto drawing = std::find_if(header.drawings.begin(), header.drawings.end(),
                                    [&](const DrawingColumn& column) { return EqualsIgnoringCase(column.name, want); });
        DrawingColumn column;
        if (drawing != header.drawings.end()) {
            column = *drawing;
        } else {
            auto field = std::find_if(names.begin(), names.end(),
                                      [&](std::string_view n) { return !n.empty() && EqualsIgnoringCase(n, want); });
            if (field == names.end()) {
                chosen.refusal = "--column \"" + name + "\" names no column; the columns of drawings are";
                if (header.drawings.empty())
                    chosen.refusal = "--column \"" + name + "\" names no column; the columns are";
                return chosen;
            }
            const int index = static_cast<int>(field - names.begin());
            // Such a column is refused even when asked for, because its cells are already read as
            // the date or draw time.
            if (index == header.date ||
                std::find(header.drawTimes.begin(), header.drawTimes.end(), index) != header.drawTimes.end()) {
                chosen.refusal = "--column \"" + name + "\" is the column of the " +
                                 (index == header.date ? "date" : "draw time") + ", not of drawings";
                return chosen;
            }
            column = {std::string(*field), {index}};
        }
        // Compares fields and not names, so "Evening" and "evening" are found to be the same
        // column.
        for (const DrawingColumn& before : chosen.drawings)
            if (before.fields == column.fields) {
                chosen.refusal = "--column \"" + name + "\" is given twice";
                return chosen;
            }
        chosen.drawings.push_back(std::move(column));
    }
    // One row has one draw time, which would then apply to the drawings of every chosen column in
    // it.
    if (chosen.drawings.size() > 1 && !header.drawTimes.empty())
        chosen.refusal = "several --column with a column of draw times: a line would be drawings of one time";
    return chosen;
}

// Needs a header with a date column: date is used as an index here, and -1 would reach outside
// names. Several drawings are joined as "Midday # then Evening #".
std::string ColumnsText(const HeaderColumns& header, const ChosenColumns& chosen,
                        std::span<const std::string_view> names) {
    std::string text = "date " + std::string(names[static_cast<size_t>(header.date)]);
    if (!header.drawTimes.empty()) {
        text += ", draw ";
        for (size_t i = 0; i < header.drawTimes.size(); ++i)
            text += (i > 0 ? " + " : "") + std::string(names[static_cast<size_t>(header.drawTimes[i])]);
    }
    text += ", numbers ";
    for (size_t i = 0; i < chosen.drawings.size(); ++i) text += (i > 0 ? " then " : "") + chosen.drawings[i].name;
    return text;
}
