/*
 * Turns computed report results into SVG text, one function a report. Each function first makes
 * its title and note, because both help set the width of the SvgWriter, then draws its panels in
 * order and returns what Finish gives. Within a panel the order of calls is the order of painting,
 * so grounds and bars go first and the ticks, marks and figures that must show over them follow.
 * In SVG y grows downward, so a bar starts at its base less its height. Nothing is kept between
 * calls; the helpers for marks, axes and heat maps write into the caller's SvgWriter.
 */
#include "analysis/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr std::string_view positionNames[] = {"A", "B", "C", "D"};
constexpr std::string_view blue = "#2e6da4";
constexpr std::string_view red = "#c0392b";

// The value passes through XmlText, the name does not, so names must be plain literals. No space
// is added at either end: callers put one between attributes themselves.
std::string Attr(std::string_view name, std::string_view value) {
    return std::string(name) + "=\"" + XmlText(value) + "\"";
}
std::string Attr(std::string_view name, std::int64_t value) { return Attr(name, std::to_string(value)); }

// Wide enough for the picture's own title and note as well as for what it shows.
int WidthFor(int content, std::string_view title, std::string_view note) {
    // The sizes 18 bold and 12 stand for the title and the note. Content of 900 with a text 870.2
    // wide gives 871 + 40 = 911, while a short text leaves the 900.
    const double text = std::max(TextWidth(title, 18, true), TextWidth(note, 12));
    return std::max(content, static_cast<int>(std::ceil(text)) + 40);
}

// p indexes the names unchecked, so it must be 0 to 3.
std::string PositionName(int p) { return "POSITION " + std::string(positionNames[p]); }

// Relies on the position modes having the values 0 up to positionCount in the order of
// positionNames; whatever lies beyond them is named as any position.
std::string ModeName(TraceMode mode) {
    const auto m = static_cast<size_t>(mode);
    return m < positionCount ? PositionName(static_cast<int>(m)) : "ANY POSITION";
}

// The short form of ModeName for data-mode, resting on the same order of the modes.
std::string ModeKey(TraceMode mode) {
    const auto m = static_cast<size_t>(mode);
    return m < positionCount ? std::string(positionNames[m]) : "summary";
}

// A row of marks where the number came: a run of hits in successive drawings is one mark.
std::string HitMarks(const SkipTrace& trace, int numberIndex, double left, double top, double column, int height) {
    // Each skip is the number of drawings passed over since the hit before, and at starts at -1 so
    // that the first counts from the range's start. Skips of 2, 0 and 3 put hits at columns 2, 3
    // and 7: the first two join in one mark and the third stands alone. With left 90 and columns
    // of 6 the marks start at 102 and 132, and are 12 and 6 wide.
    std::string d;
    // numberIndex runs from 1 to 10, with 10 standing for the number 0; a plain 0 would index
    // outside the array.
    const NumberTrace& number = trace.numbers[static_cast<size_t>(numberIndex - 1)];
    std::int64_t at = -1, runStart = -1;
    auto flush = [&] {
        if (runStart < 0) return;
        // A mark is never under one pixel wide, so a single hit stays visible when a long range
        // makes columns a fraction of a pixel. The closing H goes back to the absolute left edge,
        // so the width need not be written twice.
        d += 'M' + Fixed(left + static_cast<double>(runStart) * column) + ' ' + Fixed(top) + 'h' +
             Fixed(std::max(1.0, static_cast<double>(at - runStart + 1) * column)) + 'v' + std::to_string(height) +
             'H' + Fixed(left + static_cast<double>(runStart) * column) + 'z';
    };
    // The hits are asked for 16384 at a time. at and runStart live outside both loops, so a run
    // that crosses from one piece into the next is still one mark.
    constexpr std::int64_t piece = 1 << 14;
    for (std::int64_t from = 0; from < number.hits; from += piece)
        for (std::int32_t skip : trace.Skips(numberIndex, from, piece)) {
            const std::int64_t hit = at + skip + 1;
            // The old run must be flushed before runStart and at change, since flush reads both to
            // find where it began and ended.
            if (runStart < 0 || hit != at + 1) {
                flush();
                runStart = hit;
            }
            at = hit;
        }
    // The last run has no later hit to close it.
    flush();
    // A path must begin with a move, even one that draws nothing.
    return d.empty() ? "M0 0" : d;
}

// Both maps add this to their height for DateAxis, whose lowest text sits 32 pixels under the
// axis; it must stay larger than that.
constexpr int axisHeight = 44;

// Under a map from left, a column a drawing: the first and last dates (record numbers when the
// dates are not known) at the ends, and each year's first drawing where its label fits.
void DateAxis(SvgWriter& svg, double left, double top, double column, std::int32_t drawings, std::span<const int> years,
              const PictureCaption& caption) {
    const double right = left + column * drawings;
    svg.Line(left, top, right, top, "class=\"axis\" stroke=\"black\"");
    // One missing date turns both ends to record numbers, so the axis never mixes a date with a
    // record number.
    const bool dated = !caption.firstDate.empty() && !caption.lastDate.empty();
    const std::string first = dated ? caption.firstDate : "RECORD " + std::to_string(caption.firstRecord);
    const std::string last = dated ? caption.lastDate : "RECORD " + std::to_string(caption.lastRecord);
    constexpr int size = 11;
    const double firstWidth = TextWidth(first, size), lastWidth = TextWidth(last, size);
    svg.Line(left, top, left, top + 5, "stroke=\"black\"");
    svg.Line(right, top, right, top + 5, "stroke=\"black\"");
    svg.Text(left, top + 17, size, first, "class=\"date\" text-anchor=\"start\"");
    // A short range puts the last date a line lower rather than over the first.
    const bool lastBelow = left + firstWidth + 8 > right - lastWidth;
    svg.Text(right, top + (lastBelow ? 32 : 17), size, last, "class=\"date\" text-anchor=\"end\"");
    // The stretches of the upper label line already in use. The last label is entered only when it
    // stands on that line; moved lower, it blocks no year.
    std::vector<std::pair<double, double>> taken = {{left, left + firstWidth}};
    if (!lastBelow) taken.push_back({right - lastWidth, right});
    // Starts at the second drawing, as each is compared with the one before it. An empty years
    // gives no passes, and one longer than the range is cut at drawings.
    for (size_t i = 1; i < years.size() && i < static_cast<size_t>(drawings); ++i) {
        // A change is marked only between two known years next to each other: 2001, 0, 2002 marks
        // nothing, since the drawing where the year turned is not known.
        if (years[i] == 0 || years[i - 1] == 0 || years[i] == years[i - 1]) continue;
        const double x = left + static_cast<double>(i) * column;
        const std::string label = std::to_string(years[i]);
        const double half = TextWidth(label, size) / 2;
        // Labels need six pixels between them. Years are tried from left to right, so an earlier
        // one keeps its place and a later one that would touch it loses both its label and its
        // tick.
        const bool fits = std::none_of(taken.begin(), taken.end(), [&](const std::pair<double, double>& t) {
            return x + half + 6 > t.first && x - half - 6 < t.second;
        });
        if (!fits) continue;
        taken.push_back({x - half, x + half});
        svg.Line(x, top, x, top + 5, "stroke=\"black\"");
        svg.Text(x, top + 17, size, label, "class=\"year\" text-anchor=\"middle\"");
    }
}

// The columns of a map of drawings: as wide as mapWidth allows, up to 6 pixels.
double ColumnWidth(std::int32_t drawings) {
    constexpr double mapWidth = 1200;
    // 100 drawings get the full 6 pixels, 1000 get 1.2 and fill the 1200. The inner max keeps an
    // empty range from dividing by zero.
    return std::min(6.0, mapWidth / std::max(1, drawings));
}
}  // namespace

std::string MasterChartSvg(const MasterChartStats& stats, bool threeNumbers, const PictureCaption& caption) {
    // Without a fourth position its counts are neither drawn nor allowed to affect the scale.
    const int positions = threeNumbers ? 3 : positionCount;
    // Two charts a row, each ten bars over a baseline; one scale for all, from the highest bar
    // or the expected count, whichever is higher, so equal counts stand equally high.
    constexpr int chartWidth = 440, chartHeight = 270, barWidth = 30, barGap = 10, plotHeight = 180, top = 60;
    // Rounds up, so three positions take two rows just as four do.
    const int rows = (positions + 1) / 2;
    // Kept as a fraction: 125 drawings expect 12.5, so 12 hits make a blue bar and 13 a red one.
    const double expected = stats.rangeSize / 10.0;
    const std::string title = PictureTitle("MASTER CHART", caption);
    const std::string note = "Hits of each number in " + std::to_string(stats.rangeSize) +
                             " drawings, all positions on one scale; the dashed line is the expected count, " +
                             Fixed(expected) + "; red bars reach it.";
    SvgWriter svg(WidthFor(2 * chartWidth + 20, title, note), top + rows * chartHeight + 30, title, note);
    std::int64_t highest = 0;
    for (int p = 0; p < positions; ++p)
        for (const ChartCounts& counts : stats.positions[static_cast<size_t>(p)])
            highest = std::max(highest, counts.hits);
    // The floor of 1 keeps an empty range from dividing by zero. With 150 hits as the highest and
    // 125 expected, a hit is 1.2 pixels and the tallest bar fills the 180.
    const double scale = plotHeight / std::max(1.0, std::max(static_cast<double>(highest), expected));
    for (int p = 0; p < positions; ++p) {
        const int left = 20 + (p % 2) * chartWidth;
        // The y of the baseline. The third position, p = 2, starts the second row: left is 20 and
        // base is 60 + 270 + 45 + 180 = 555.
        const int base = top + (p / 2) * chartHeight + 45 + plotHeight;
        svg.OpenGroup("class=\"position\" " + Attr("data-position", positionNames[p]));
        svg.Text(left, base - plotHeight - 22, 14, PositionName(p), "font-weight=\"bold\"");
        for (int n = 1; n <= numberCount; ++n) {
            const std::int64_t hits = stats.positions[static_cast<size_t>(p)][static_cast<size_t>(n - 1)].hits;
            const double height = static_cast<double>(hits) * scale;
            const int x = left + (n - 1) * (barWidth + barGap);
            // The bars run 1 to 9 and then 0: the tenth slot of the counts, at index 9, is shown
            // as the number 0.
            const int number = n % 10;
            svg.Rect(x, base - height, barWidth, height, static_cast<double>(hits) >= expected ? red : blue,
                     PositionName(p) + ", " + std::to_string(number) + ": " + std::to_string(hits) + " hits",
                     "class=\"bar\" " + Attr("data-number", number) + " " + Attr("data-hits", hits));
            svg.Text(x + barWidth / 2.0, base + 16, 13, std::to_string(number), "text-anchor=\"middle\"");
            svg.Text(x + barWidth / 2.0, base - height - 4, 10, std::to_string(hits), "text-anchor=\"middle\"");
        }
        // Takes off the gap after the last bar: ten steps of 40 less 10 make a baseline of 390.
        const int right = left + numberCount * (barWidth + barGap) - barGap;
        svg.Line(left, base, right, base, "stroke=\"black\"");
        // Drawn after the bars so the dashes cross over them, and four pixels longer than the
        // baseline at each end.
        svg.Line(
            left - 4, base - expected * scale, right + 4, base - expected * scale,
            "class=\"expected\" stroke=\"black\" stroke-dasharray=\"6 4\" " + Attr("data-expected", Fixed(expected)),
            "expected: " + Fixed(expected) + " hits");
        svg.CloseGroup();
    }
    return svg.Finish();
}

// Each block's trace is read through its pointer, so it must be set and stay alive for the whole
// call, and it should cover the same drawings that the columns are counted from.
std::string SkipTraceSvg(std::span<const TraceBlock> blocks, std::int32_t drawings, std::span<const int> years,
                         const PictureCaption& caption) {
    // Rows of 14 pixels; a drawing a column.
    constexpr int rowHeight = 14, labelWidth = 90, top = 60, blockGap = 30;
    const double column = ColumnWidth(drawings);
    const double width = column * drawings;
    const int blockHeight = numberCount * rowHeight;
    const int count = static_cast<int>(blocks.size());
    const std::string title = PictureTitle("SKIP TRACE", caption);
    const std::string note = "One column a drawing, record " + std::to_string(caption.firstRecord) +
                             " on the left to " + std::to_string(caption.lastRecord) +
                             " on the right; a mark where the number came.";
    SvgWriter svg(WidthFor(labelWidth + static_cast<int>(std::ceil(width)) + 60, title, note),
                  top + count * (blockHeight + blockGap) + axisHeight, title, note);
    for (int b = 0; b < count; ++b) {
        const TraceBlock& block = blocks[static_cast<size_t>(b)];
        // Top of the block's first row, with its name just above. Blocks are 170 pixels apart, ten
        // rows of 14 and a gap of 30, so the second begins at 250.
        const int y0 = top + 20 + b * (blockHeight + blockGap);
        svg.OpenGroup("class=\"position\" " + Attr("data-mode", ModeKey(block.mode)));
        svg.Text(20, y0 - 6, 13, ModeName(block.mode), "font-weight=\"bold\"");
        svg.Line(labelWidth, y0 + blockHeight, labelWidth + width, y0 + blockHeight, "stroke=\"#ccc\"");
        // The grey ground goes under the rows and must come before the marks, or it would hide
        // them. Where no mark covers it, its own text gives the number of drawings.
        svg.Path("M" + std::to_string(labelWidth) + ' ' + std::to_string(y0) + 'h' + Fixed(width) + 'v' +
                     std::to_string(blockHeight) + 'h' + Fixed(-width) + 'z',
                 "#f4f4f4", ModeName(block.mode) + ": " + std::to_string(drawings) + " drawings", "class=\"ground\"");
        for (int n = 1; n <= numberCount; ++n) {
            const NumberTrace& number = block.trace->numbers[static_cast<size_t>(n - 1)];
            const int y = y0 + (n - 1) * rowHeight;
            svg.Text(labelWidth - 10, y + rowHeight - 3, 12, std::to_string(n % 10), "text-anchor=\"end\"");
            std::string what =
                ModeName(block.mode) + ", " + std::to_string(n % 10) + ": " + std::to_string(number.hits) + " hits";
            // The text speaks of a last hit only when there was one; data-since is written in
            // either case, so a reader of the file should look at data-hits too.
            if (number.Hit()) what += ", " + std::to_string(number.last) + " drawings since the last";
            // One pixel is left free above and below, so marks of neighbouring rows do not touch.
            svg.Path(HitMarks(*block.trace, n, labelWidth, y + 1, column, rowHeight - 2), blue, what,
                     "class=\"hits\" " + Attr("data-number", n % 10) + " " + Attr("data-hits", number.hits) + " " +
                         Attr("data-since", number.last));
        }
        svg.CloseGroup();
    }
    // Takes back the gap after the last block, which puts the axis 6 pixels under its last row:
    // for one block, 226 against 220.
    DateAxis(svg, labelWidth, top + 20 + count * (blockHeight + blockGap) - blockGap + 6, column, drawings, years,
             caption);
    return svg.Finish();
}

std::string HotRangeSvg(const HotRange& hot, bool threeNumbers, const PictureCaption& caption) {
    const int positions = threeNumbers ? 3 : positionCount;
    constexpr int chartWidth = 440, chartHeight = 270, barWidth = 30, barGap = 10, plotHeight = 180, top = 60;
    const int rows = (positions + 1) / 2;
    const std::string title = PictureTitle("HOT RANGE", caption);
    const std::string note =
        "Drawings since each number came; the black tick is its expected gap; red bars are the numbers due.";
    SvgWriter svg(WidthFor(2 * chartWidth + 20, title, note), top + rows * chartHeight + 30, title, note);
    // Starting from 1 keeps the scale finite when nothing has been counted. The gaps take part as
    // well as the waits, so a tick above its bar still falls inside the panel.
    std::int32_t highest = 1;
    for (int p = 0; p < positions; ++p)
        for (const HotRangeCounts& c : hot.counts[static_cast<size_t>(p)])
            highest = std::max({highest, c.drawsSince, c.expectedGap});
    const double scale = static_cast<double>(plotHeight) / highest;
    for (int p = 0; p < positions; ++p) {
        const int left = 20 + (p % 2) * chartWidth;
        const int base = top + (p / 2) * chartHeight + 45 + plotHeight;
        const std::vector<int>& due = hot.lists[static_cast<size_t>(p)];
        svg.OpenGroup("class=\"position\" " + Attr("data-position", positionNames[p]));
        svg.Text(left, base - plotHeight - 22, 14, PositionName(p), "font-weight=\"bold\"");
        for (int n = 1; n <= numberCount; ++n) {
            const HotRangeCounts& c = hot.counts[static_cast<size_t>(p)][static_cast<size_t>(n - 1)];
            // The place in the due list is the rank, and the list holds 10 for the number 0. A
            // list of 7, 10, 3 makes 0 due second; a rank of 0 means the number is not listed.
            const auto listed = std::find(due.begin(), due.end(), n);
            const int rank = listed == due.end() ? 0 : static_cast<int>(listed - due.begin()) + 1;
            const double height = c.drawsSince * scale;
            const int x = left + (n - 1) * (barWidth + barGap);
            const std::string number = std::to_string(n % 10);
            std::string what = PositionName(p) + ", " + number + ": " + std::to_string(c.drawsSince) +
                               " drawings since, expected gap " + std::to_string(c.expectedGap) + ", " +
                               std::to_string(c.hits) + " hits";
            if (rank > 0) what += ", due " + std::to_string(rank);
            svg.Rect(x, base - height, barWidth, height, rank > 0 ? red : blue, what,
                     "class=\"bar\" " + Attr("data-number", n % 10) + " " + Attr("data-since", c.drawsSince) + " " +
                         Attr("data-gap", c.expectedGap) + " " + Attr("data-hits", c.hits) + " " +
                         Attr("data-due", rank));
            // Painted after the bar, so the tick stays visible where the bar is taller than the
            // gap.
            svg.Line(x - 3, base - c.expectedGap * scale, x + barWidth + 3, base - c.expectedGap * scale,
                     "class=\"gap\" stroke=\"black\" stroke-width=\"2\"",
                     PositionName(p) + ", " + number + ": expected gap " + std::to_string(c.expectedGap));
            svg.Text(x + barWidth / 2.0, base + 16, 13, number, "text-anchor=\"middle\"");
            // The figure sits above whichever is higher, bar or tick, so the tick never runs
            // through it.
            svg.Text(x + barWidth / 2.0, base - std::max(height, c.expectedGap * scale) - 5, 10,
                     std::to_string(c.drawsSince), "text-anchor=\"middle\"");
        }
        const int right = left + numberCount * (barWidth + barGap) - barGap;
        svg.Line(left, base, right, base, "stroke=\"black\"");
        svg.CloseGroup();
    }
    return svg.Finish();
}

namespace {
constexpr int cell = 44;
// Above and left of the cells: the axis names and the numbers.
constexpr int mapLeft = 70, mapTop = 50;
// The size of one map with its margins, 510 by 490; the functions below build their sheets and
// steps from it.
constexpr int mapWidth = mapLeft + 10 * cell, mapHeight = mapTop + 10 * cell;

std::int32_t HighestCount(const TriplesMatrix& matrix) {
    std::int32_t highest = 0;
    for (const auto& row : matrix.counts) highest = std::max(highest, *std::max_element(row.begin(), row.end()));
    return highest;
}

// One map with its top left at (x0, y0), shaded against highest.
void HeatMap(SvgWriter& svg, const TriplesMatrix& matrix, double x0, double y0, std::int32_t highest) {
    // highest must be no less than any count of this matrix, since the shade is the count divided
    // by it. It comes from the caller so that several maps can share one scale.
    const double left = x0 + mapLeft, top = y0 + mapTop;
    svg.OpenGroup("class=\"heat-map\" " + Attr("data-target", matrix.target));
    svg.Text(left + 5 * cell, top - 32, 12, "THIRD NUMBER", "text-anchor=\"middle\" font-weight=\"bold\"");
    svg.Text(x0, top - 12, 12, "PAIR", "font-weight=\"bold\"");
    // Rows and columns in the report's order, 1 to 9, then 0.
    for (int i = 1; i <= numberCount; ++i) {
        svg.Text(left + (i - 1) * cell + cell / 2.0, top - 10, 13, std::to_string(i % 10), "text-anchor=\"middle\"");
        svg.Text(left - 12, top + (i - 1) * cell + cell / 2.0 + 5, 13, std::to_string(i % 10), "text-anchor=\"end\"");
    }
    for (int r = 1; r <= numberCount; ++r)
        for (int c = 1; c <= numberCount; ++c) {
            // These counts are indexed by the digit itself, unlike the bar charts' arrays, so the
            // tenth row and column read index 0.
            const std::int32_t count = matrix.counts[static_cast<size_t>(r % 10)][static_cast<size_t>(c % 10)];
            // White for none to the bars' blue for the most.
            const double share = highest > 0 ? static_cast<double>(count) / highest : 0;
            // Room for the seven characters of a colour and the closing zero. A share within 0 to
            // 1 keeps each part at two digits.
            char fill[8];
            // Each part moves in a straight line from 255 to that of the blue, cut to a whole
            // number: a share of 0 gives #ffffff, 0.5 gives #96b6d1 and 1 gives #2e6da4.
            std::snprintf(fill, sizeof fill, "#%02x%02x%02x", static_cast<int>(255 - share * (255 - 0x2e)),
                          static_cast<int>(255 - share * (255 - 0x6d)), static_cast<int>(255 - share * (255 - 0xa4)));
            const double x = left + (c - 1) * cell, y = top + (r - 1) * cell;
            svg.Rect(x, y, cell - 2, cell - 2, fill,
                     "target " + std::to_string(matrix.target) + ", pair " + std::to_string(r % 10) + ", third " +
                         std::to_string(c % 10) + ": " + std::to_string(count) + " drawings",
                     "class=\"cell\" " + Attr("data-pair", r % 10) + " " + Attr("data-third", c % 10) + " " +
                         Attr("data-count", count));
            // The figure lies over the cell, so it lets the pointer through; otherwise resting on
            // it would not show the cell's text. It turns white where the shade is too dark for
            // black.
            svg.Text(x + (cell - 2) / 2.0, y + cell / 2.0 + 3, 12, std::to_string(count),
                     std::string("text-anchor=\"middle\" pointer-events=\"none\" fill=\"") +
                         (share > 0.55 ? "white" : "black") + "\"");
        }
    svg.CloseGroup();
}
}  // namespace

std::string PairsHeatMapSvg(const TriplesMatrix& matrix, const PictureCaption& caption) {
    const std::string title = PictureTitle("PAIRS OF " + std::to_string(matrix.target), caption);
    const std::string note = "Drawings holding " + std::to_string(matrix.target) +
                             " with the pair number of the row and the third number of the column.";
    SvgWriter svg(WidthFor(20 + mapWidth + 40, title, note), 60 + mapHeight + 30, title, note);
    // Alone, the map is shaded against its own highest count, so its shades do not compare with
    // those of another picture.
    HeatMap(svg, matrix, 20, 60, HighestCount(matrix));
    return svg.Finish();
}

std::string PairsHeatMapsSvg(std::span<const TriplesMatrix> matrices, const PictureCaption& caption) {
    // A single target gets the narrower sheet and a title that names it.
    if (matrices.size() == 1) return PairsHeatMapSvg(matrices[0], caption);
    constexpr int columns = 2, gap = 50, heading = 30, top = 70;
    // Rounds up, so three maps take two rows. No maps at all give no rows, and the picture is only
    // its title and note.
    const int rows = static_cast<int>((matrices.size() + columns - 1) / columns);
    const std::string title = PictureTitle("PAIRS", caption);
    const std::string note =
        "For each target, the drawings holding it with the pair number of the row and the third number of the "
        "column; all maps on one scale.";
    SvgWriter svg(WidthFor(20 + columns * (mapWidth + gap), title, note), top + rows * (heading + mapHeight + gap),
                  title, note);
    // The highest of all the maps has to be known before the first is drawn, or equal counts would
    // differ in shade from map to map.
    std::int32_t highest = 0;
    for (const TriplesMatrix& matrix : matrices) highest = std::max(highest, HighestCount(matrix));
    for (size_t i = 0; i < matrices.size(); ++i) {
        const double x = 20 + static_cast<double>(i % columns) * (mapWidth + gap);
        // The third map, i = 2, starts the second row at 70 + 570 = 640; its heading takes the
        // first 30 pixels.
        const double y = top + static_cast<double>(i / columns) * (heading + mapHeight + gap);
        svg.Text(x, y + 14, 14, "TARGET " + std::to_string(matrices[i].target), "font-weight=\"bold\"");
        HeatMap(svg, matrices[i], x, y + heading, highest);
    }
    return svg.Finish();
}

std::string RankingSvg(const std::array<RankedEntry, rankedCount>& entries, const PictureCaption& caption) {
    constexpr int rowHeight = 18, left = 110, plotWidth = 640, top = 70;
    const std::string title = PictureTitle("RANKING", caption);
    const std::string note = "Each number in each position by its hits, most first, with its rank.";
    SvgWriter svg(WidthFor(left + plotWidth + 70, title, note), top + rankedCount * rowHeight + 20, title, note);
    // The floor of 1 avoids a division by zero when no entry has hits.
    std::int32_t highest = 1;
    for (const RankedEntry& e : entries) highest = std::max(highest, e.hits);
    const double scale = static_cast<double>(plotWidth) / highest;
    for (size_t i = 0; i < entries.size(); ++i) {
        const RankedEntry& e = entries[i];
        const double y = top + static_cast<double>(i) * rowHeight;
        // Value and position letter together, such as 7B for the value 7 in position 1. The
        // position is an index from 0 and is not checked.
        const std::string name = std::to_string(e.value) + std::string(positionNames[e.position]);
        svg.Text(20, y + 13, 12, "#" + std::to_string(e.rank));
        svg.Text(left - 10, y + 13, 12, name, "text-anchor=\"end\" font-weight=\"bold\"");
        // The colour follows the stored rank, not the place in the array, so every entry that
        // carries rank 1 is red.
        svg.Rect(left, y + 2, e.hits * scale, rowHeight - 4, e.rank == 1 ? red : blue,
                 name + ": " + std::to_string(e.hits) + " hits, rank " + std::to_string(e.rank),
                 "class=\"bar\" " + Attr("data-value", e.value) + " " +
                     Attr("data-position", positionNames[e.position]) + " " + Attr("data-rank", e.rank) + " " +
                     Attr("data-hits", e.hits));
        svg.Text(left + e.hits * scale + 5, y + 13, 11, std::to_string(e.hits));
    }
    return svg.Finish();
}

std::string PatternsSvg(const Patterns& patterns, const PictureCaption& caption) {
    constexpr int left = 50, plotWidth = 1000, plotHeight = 110, panelHeight = plotHeight + 70, top = 60;
    const std::string title = PictureTitle("PATTERNS", caption);
    const std::string note = "Drawings of each class; the black tick is the count its share of the " +
                             std::string(patterns.numbers == 3 ? "1000" : "10000") + " combinations would give.";
    const int panels = static_cast<int>(patterns.tables.size());
    SvgWriter svg(WidthFor(left + plotWidth + 30, title, note), top + panels * panelHeight + 10, title, note);
    for (int t = 0; t < panels; ++t) {
        const PatternTable& table = patterns.tables[static_cast<size_t>(t)];
        const int base = top + t * panelHeight + 40 + plotHeight;
        // Worked out afresh for each table, so bar heights compare within a panel but not between
        // panels. Expected counts take part to keep their ticks inside it.
        double highest = 1;
        for (const PatternClass& c : table.classes)
            highest = std::max({highest, static_cast<double>(c.count), c.expected});
        const double scale = plotHeight / highest;
        // The classes share the 1000 pixels evenly: 8 classes get slots of 125 with bars of 100,
        // and 100 classes get slots of 10 with bars of 8.
        const double slot = static_cast<double>(plotWidth) / static_cast<double>(table.classes.size());
        const double bar = std::max(1.0, slot * 0.8);
        // Labels under every bar when they fit, else under every tenth.
        size_t widest = 0;
        for (const PatternClass& c : table.classes) widest = std::max(widest, c.label.size());
        // The longest label is measured as that many letters O, a wide letter, plus four pixels of
        // space. The answer holds for the whole table, so labels are never dropped unevenly.
        const size_t every = TextWidth(std::string(widest, 'O'), 10) + 4 <= slot ? 1 : 10;
        svg.OpenGroup("class=\"pattern\" " + Attr("data-table", table.key));
        svg.Text(left, base - plotHeight - 16, 13, table.title, "font-weight=\"bold\"");
        for (size_t i = 0; i < table.classes.size(); ++i) {
            const PatternClass& c = table.classes[i];
            // Half of what the bar leaves free goes before it, which centres it in its slot.
            const double x = left + static_cast<double>(i) * slot + (slot - bar) / 2;
            const double height = static_cast<double>(c.count) * scale;
            svg.Rect(x, base - height, bar, height, static_cast<double>(c.count) >= c.expected ? red : blue,
                     table.title + " " + c.label + ": " + std::to_string(c.count) + " hits, expected " +
                         Fixed(c.expected) + ", " + std::to_string(c.since) + " drawings since",
                     "class=\"bar\" " + Attr("data-class", c.label) + " " + Attr("data-hits", c.count) + " " +
                         Attr("data-expected", Fixed(c.expected)) + " " + Attr("data-since", c.since));
            svg.Line(x - 1, base - c.expected * scale, x + bar + 1, base - c.expected * scale,
                     "class=\"expected\" stroke=\"black\" stroke-width=\"2\"",
                     table.title + " " + c.label + ": expected " + Fixed(c.expected));
            if (i % every == 0) svg.Text(x + bar / 2, base + 14, 10, c.label, "text-anchor=\"middle\"");
        }
        svg.Line(left, base, left + plotWidth, base, "stroke=\"black\"");
        svg.CloseGroup();
    }
    return svg.Finish();
}

std::string NumberTimelineSvg(const PositionHistory& history, int number, std::span<const int> years,
                              const PictureCaption& caption) {
    constexpr int rowHeight = 22, labelWidth = 130, top = 70;
    const std::int32_t drawings = history.rangeSize();
    const double column = ColumnWidth(drawings);
    const double width = column * drawings;
    // The rows from top to bottom: D only for a four-number game, and any position last.
    std::vector<TraceMode> modes = {TraceMode::positionA, TraceMode::positionB, TraceMode::positionC};
    if (!history.threeNumbers()) modes.push_back(TraceMode::positionD);
    modes.push_back(TraceMode::summary);
    // The traces keep the number 0 in their tenth place, so 0 becomes 10 here, while the texts go
    // on using number as given.
    const int numberIndex = number == 0 ? 10 : number;
    const std::string title = PictureTitle("TIMELINE OF " + std::to_string(number), caption);
    const std::string note = "One column a drawing, record " + std::to_string(caption.firstRecord) +
                             " on the left; a mark where " + std::to_string(number) + " came.";
    const int rows = static_cast<int>(modes.size());
    SvgWriter svg(WidthFor(labelWidth + static_cast<int>(std::ceil(width)) + 60, title, note),
                  top + rows * rowHeight + axisHeight + 10, title, note);
    for (int r = 0; r < rows; ++r) {
        // Traced anew for each row, since a trace covers one mode. It holds all ten numbers, of
        // which the row uses one.
        const SkipTrace trace = ComputeSkipTrace(history, modes[static_cast<size_t>(r)]);
        const NumberTrace& n = trace.numbers[static_cast<size_t>(numberIndex - 1)];
        const int y = top + r * rowHeight;
        svg.OpenGroup("class=\"position\" " + Attr("data-mode", ModeKey(modes[static_cast<size_t>(r)])));
        svg.Text(labelWidth - 10, y + rowHeight - 7, 12, ModeName(modes[static_cast<size_t>(r)]),
                 "text-anchor=\"end\"");
        svg.Path("M" + std::to_string(labelWidth) + ' ' + std::to_string(y + 2) + 'h' + Fixed(width) + 'v' +
                     std::to_string(rowHeight - 4) + 'h' + Fixed(-width) + 'z',
                 "#f4f4f4", ModeName(modes[static_cast<size_t>(r)]) + ": " + std::to_string(drawings) + " drawings",
                 "class=\"ground\"");
        std::string what = ModeName(modes[static_cast<size_t>(r)]) + ", " + std::to_string(number) + ": " +
                           std::to_string(n.hits) + " hits";
        if (n.Hit()) what += ", " + std::to_string(n.last) + " drawings since the last";
        // The marks are 16 high on a ground of 18, which leaves a pixel of grey above and below
        // them.
        svg.Path(HitMarks(trace, numberIndex, labelWidth, y + 3, column, rowHeight - 6), blue, what,
                 "class=\"hits\" " + Attr("data-number", number) + " " + Attr("data-hits", n.hits) + " " +
                     Attr("data-since", n.last));
        svg.CloseGroup();
    }
    DateAxis(svg, labelWidth, top + rows * rowHeight + 4, column, drawings, years, caption);
    return svg.Finish();
}
