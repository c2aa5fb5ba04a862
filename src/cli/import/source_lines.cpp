/*
 * Finds what separates a line's fields and cuts the line there into trimmed views. SplitFields
 * empties the outputs and picks the rule for a separator, Split walks the line, and Field takes
 * one field at a time, copying to scratch only where quotes can't be cut off at the ends. The
 * fields of a line share one scratch, so they must be used before the next split with it.
 */
#include "cli/import/source_lines.h"

#include <cstring>

// A tab settles it at once; a semicolon or comma must wait for the line's end, since a tab may
// still follow. A doubled quote flips quoted twice and so changes nothing.
Separator SeparatorOf(std::string_view line) {
    bool quoted = false;
    bool semicolon = false, comma = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (ch == '\t') return Separator::tab;
            semicolon |= ch == ';';
            comma |= ch == ',';
        }
    }
    return semicolon ? Separator::semicolon : comma ? Separator::comma : Separator::blanks;
}

namespace {
struct BySeparator {
    char mark;
    bool operator()(char ch) const { return ch == mark; }
    // Stops at a quote too, so Field can tell a plain field, which needs no copy, from a quoted
    // one.
    const char* Next(const char* p, const char* end) const {
        while (p < end && *p != '"' && *p != mark) ++p;
        return p;
    }
};
struct ByBlanks {
    bool operator()(char ch) const { return IsBlank(ch); }
    const char* Next(const char* p, const char* end) const {
        while (p < end && *p != '"' && !IsBlank(*p)) ++p;
        return p;
    }
};

// The field that starts at at, with at moved onto the separator behind it (or end). Quoted parts
// go to scratch unless the field is one quoted part alone.
template <typename Separates>
std::string_view Field(const char*& at, const char* end, Separates separates, std::string& scratch) {
    const char* start = at;
    const char* p = separates.Next(at, end);
    at = p;
    if (p == end || *p != '"') return TrimBlanks(std::string_view(start, static_cast<size_t>(p - start)));

    if (TrimBlanks(std::string_view(start, static_cast<size_t>(p - start))).empty()) {
        const char* close = p + 1;
        while (close < end && *close != '"') ++close;
        // A doubled quote here means that the text holds a quote to be reduced to one, which a
        // view of the line can't show.
        if (close < end && (close + 1 == end || close[1] != '"')) {
            // A tab is a blank as well as a separator, so the skip must not run over one that ends
            // the field.
            const char* after = close + 1;
            while (after < end && IsBlank(*after) && !separates(*after)) ++after;
            // Anything else behind the closing quote, as in "1"2, is left to the copying below.
            if (after == end || separates(*after)) {
                at = after;
                return TrimBlanks(std::string_view(p + 1, static_cast<size_t>(close - p - 1)));
            }
        }
    }
    // scratch never grows past the line's length, so views into it stay where they are.
    const size_t from = scratch.size();
    // Text before the first quote belongs to the field as well.
    scratch.append(start, p);
    bool quoted = false;
    for (; p < end; ++p) {
        const char ch = *p;
        if (quoted) {
            if (ch != '"')
                scratch += ch;
            else if (p + 1 < end && p[1] == '"')
                scratch += *++p;
            else
                quoted = false;
        } else if (ch == '"') {
            quoted = true;
        } else if (separates(ch)) {
            break;
        } else {
            scratch += ch;
        }
    }
    at = p;
    return TrimBlanks(std::string_view(scratch).substr(from));
}

template <typename Separates>
void Split(std::string_view line, Separates separates, bool blanks, std::vector<std::string_view>& fields,
           std::string& scratch) {
    const char* at = line.data();
    const char* end = at + line.size();
    for (;;) {
        if (blanks) {
            while (at < end && IsBlank(*at)) ++at;
            // Blanks at the line's end give no field.
            if (at == end) return;
        }
        fields.push_back(Field(at, end, separates, scratch));
        // A separator at the very end still gives an empty last field: "1,2," is three fields, as
        // at then stands at end for one more round.
        if (at == end) return;
        ++at;  // the separator, or the blank that ends the field
    }
}
}  // namespace

void SplitFields(std::string_view line, Separator separator, std::vector<std::string_view>& fields,
                 std::string& scratch) {
    fields.clear();
    scratch.clear();
    // Must come before the first field: a later growth would move the buffer and leave the views
    // already pushed pointing at freed memory.
    scratch.reserve(line.size());
    if (separator == Separator::blanks)
        Split(line, ByBlanks{}, true, fields, scratch);
    else
        Split(line, BySeparator{static_cast<char>(separator)}, false, fields, scratch);
}
