// The lines of a downloaded history and the fields of a line, before anything in them is read
// as a date or a drawing. Fields are views: no line or field is copied unless its quotes must go.
#pragma once
#include <cstddef>
#include <cstring>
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

// The lines of a text that arrives in pieces cut anywhere, as a file is read: a line that a
// piece's end cuts waits for its rest. Lines end in LF, CR LF or a lone CR; a byte order mark
// before the first is dropped. Each line comes without blanks and tabs at its ends, numbered
// from 1 with blank lines counted; blank lines are passed over.
class SourceLines {
public:
    // take(line, number) for each line that ends in piece.
    template <typename Take>
    void Read(std::string_view piece, Take take);
    // take for the last line, when the text does not end with a line end.
    template <typename Take>
    void Finish(Take take);

private:
    template <typename Take>
    void Give(std::string_view line, Take& take);

    std::string carry;     // the start of a line cut by a piece's end
    bool crEnded = false;  // the last line ended in CR: an LF first in the next piece belongs to it
    int number = 0;
};

template <typename Take>
void SourceLines::Give(std::string_view line, Take& take) {
    if (++number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    line = TrimBlanks(line);
    if (!line.empty()) take(line, number);
}

template <typename Take>
void SourceLines::Read(std::string_view piece, Take take) {
    if (piece.empty()) return;
    if (crEnded && piece.front() == '\n') piece.remove_prefix(1);
    crEnded = false;
    const char* at = piece.data();
    const char* const end = at + piece.size();
    // memchr, since every byte of a download passes here; the next LF is kept for a piece of
    // lines that end in CR alone, which would otherwise be searched to its end for each line.
    const bool crs = std::memchr(at, '\r', piece.size()) != nullptr;
    const char* newline = at;
    while (at < end) {
        if (newline < at) newline = at;
        if (newline < end && *newline != '\n') {
            const void* found = std::memchr(newline, '\n', static_cast<size_t>(end - newline));
            newline = found ? static_cast<const char*>(found) : end;
        }
        const char* stop = newline;
        if (crs)
            if (const void* cr = std::memchr(at, '\r', static_cast<size_t>(newline - at)))
                stop = static_cast<const char*>(cr);
        if (stop == end) break;
        const std::string_view rest(at, static_cast<size_t>(stop - at));
        if (carry.empty()) {
            Give(rest, take);
        } else {
            carry.append(rest);
            Give(carry, take);
            carry.clear();
        }
        at = stop + 1;
        if (*stop == '\r') {
            if (at == end)
                crEnded = true;
            else if (*at == '\n')
                ++at;
        }
    }
    carry.append(at, end);
}

template <typename Take>
void SourceLines::Finish(Take take) {
    if (!carry.empty()) Give(carry, take);
    carry.clear();
}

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
