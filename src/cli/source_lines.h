// The lines of a downloaded history and the fields of a line, before anything in them is read
// as a date or a drawing. Fields are views: no line or field is copied unless its quotes must go.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
inline bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Without blanks and tabs at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// The lines of a text that end in LF, CR LF or a lone CR, a byte order mark before the first
// dropped. Each line comes without blanks and tabs at its ends; blank lines are passed over.
class SourceLines {
public:
    explicit SourceLines(std::string_view text);
    // False at the end of the text.
    bool Next(std::string_view& line);
    // Of the line Next gave last, from 1, blank lines counted.
    int Number() const { return number; }

private:
    const char* at;
    const char* end;
    const char* newline;  // the next LF at or after at, or end: found once for a file of CRs
    bool carriageReturns;  // whether the text holds any CR at all
    int number = 0;
};

// A line's text by its number, for the few lines a message quotes: the first call finds them all
// in one pass, so no line is looked for twice.
class LineFinder {
public:
    explicit LineFinder(std::string_view text) : text(text) {}
    // As SourceLines gives it; empty for a blank line or a number past the end.
    std::string_view Line(int number);

private:
    std::string_view text;
    std::vector<std::string_view> lines;
    bool found = false;
};

enum class Separator : char { tab = '\t', semicolon = ';', comma = ',', blanks = ' ' };

// Tab, then semicolon, then comma, whichever occurs outside quotes first in that order; blanks
// when none does.
Separator SeparatorOf(std::string_view line);

// The fields of line, each without blanks at its ends; quoted parts lose their quotes ("" stands
// for one quote) and keep separators. Runs of blanks separate like one and give no empty field;
// other separators do ("1,,2" is three fields). The views point into line, or into scratch for a
// field whose quotes had to be taken out, and stay valid until scratch is used again.
void SplitFields(std::string_view line, Separator separator, std::vector<std::string_view>& fields,
                 std::string& scratch);
