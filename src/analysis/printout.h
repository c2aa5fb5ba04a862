// Printouts made a line at a time: where the lines go, and the 66-line sheets they fall on.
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

// Keeps a printout to sheets of 66 lines. Every line goes out with a line end, the form feed's
// too, so the sheet after a form feed has that line end as its first line and room for 65 more.
// A line that comes when its sheet is full goes behind a form feed, empty lines that pad stop
// at the end of the sheet, and a block kept together starts a new page when it would not fit.
class PrintedPages {
public:
    static constexpr int pageLines = 66;
    // out is borrowed and must outlive the pages.
    explicit PrintedPages(const PrintLine& out) : out(out) {}

    void Line(std::string_view text);
    // count empty lines, but none past the end of the sheet.
    void EmptyLines(int count);
    // Empty lines up to the end of the sheet.
    void FillPage() { EmptyLines(pageLines - used); }
    // A form feed's line, which ends the page; a page with nothing on it is not fed.
    void FormFeed();
    // The last page ends with its form feed too.
    void Finish() { FormFeed(); }
    // The next count lines belong together: a form feed first when they would cross the sheet's end.
    void KeepTogether(int count);
    // The page's own lines so far (the line end of the form feed before it not counted), where
    // a report's own page breaks are measured.
    int LinesOnPage() const { return printed; }
    // Line ends on the sheet so far, 0 to 66.
    int LinesOnSheet() const { return used; }

private:
    const PrintLine& out;
    int used = 0;
    int printed = 0;
};

// The lines of a printout made whole, each "\f" a page break of its own, put on sheets as
// PrintedPages does: a page that runs over is fed where its sheet ends (an empty line that
// would begin the next sheet is dropped, being padding), a form feed that would feed an empty
// page goes, and the last page ends with a form feed.
std::vector<std::string> OnSheets(const std::vector<std::string>& lines);
