/*
 * Keeps a printout to sheets by counting lines as they pass: one counter for the line ends on the
 * sheet, one for the page's own lines. A form feed sets the first to 1 and the second to 0, so
 * another feed straight behind it does nothing.
 */
#include "analysis/printout.h"

#include <algorithm>

std::vector<std::string> CollectLines(const std::function<void(const PrintLine&)>& make) {
    std::vector<std::string> lines;
    make([&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void PrintedPages::Line(std::string_view text) {
    if (used == pageLines) FormFeed();
    out(text);
    ++used;
    ++printed;
}

void PrintedPages::EmptyLines(int count) {
    // With 64 lines used, a request for 5 gives min(5, 2) = 2.
    for (int i = std::min(count, pageLines - used); i > 0; --i) {
        out("");
        ++used;
        ++printed;
    }
}

void PrintedPages::FormFeed() {
    if (printed == 0) return;
    out("\f");
    // The form feed's line end is the next sheet's first line.
    used = 1;
    printed = 0;
}

void PrintedPages::KeepTogether(int count) {
    // A block longer than a sheet gets one feed here at most; Line breaks the rest.
    if (used + count > pageLines) FormFeed();
}

std::vector<std::string> OnSheets(const std::vector<std::string>& lines) {
    return CollectLines([&](const PrintLine& out) {
        PrintedPages pages(out);
        for (const std::string& line : lines) {
            if (line == "\f")
                pages.FormFeed();
            else if (line.empty())
                pages.EmptyLines(1);
            else
                pages.Line(line);
        }
        pages.Finish();
    });
}
