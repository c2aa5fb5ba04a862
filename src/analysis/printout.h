// Printouts made a line at a time: where the lines go, and the 66-line pages they fall on.
// No screen and no printer, so the command line and the tests take the same lines.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Takes one printed line without its line end; "\f" is the line of a form feed.
using PrintLine = std::function<void(std::string_view line)>;

// The lines a printout makes, gathered.
std::vector<std::string> CollectLines(const std::function<void(const PrintLine&)>& make);

// Keeps a printout to pages of at most 66 lines: a line that comes when its page is full goes
// behind a form feed, empty lines that pad stop at the end of the page, and a block kept
// together starts a new page when it would not fit on this one.
class PrintedPages {
public:
    static constexpr int pageLines = 66;
    // out is borrowed and must outlive the pages.
    explicit PrintedPages(const PrintLine& out) : out(out) {}

    void Line(std::string_view text);
    // count empty lines, but none past the end of the page.
    void EmptyLines(int count);
    // Empty lines up to the end of the page.
    void FillPage() { EmptyLines(pageLines - used); }
    // A form feed's line, which ends the page; a page with nothing on it is not fed.
    void FormFeed();
    // The next count lines belong together: a form feed first when they would cross the page's end.
    void KeepTogether(int count);
    // Lines on the page so far, 0 to 66.
    int LinesOnPage() const { return used; }

private:
    const PrintLine& out;
    int used = 0;
};
