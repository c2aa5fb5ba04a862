/*
 * Gathers printed lines and breaks them into pages by counting the lines sent since the last form
 * feed.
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
}

void PrintedPages::EmptyLines(int count) {
    // On a full page the smaller value is 0, and a negative count runs no turn, so padding never
    // feeds a page.
    for (int i = std::min(count, pageLines - used); i > 0; --i) {
        out("");
        ++used;
    }
}

void PrintedPages::FormFeed() {
    if (used == 0) return;
    out("\f");
    used = 0;
}

void PrintedPages::KeepTogether(int count) {
    if (used + count > pageLines) FormFeed();
}
