#include "cli/reports/report_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/master_chart.h"
#include "cli/reports/table_output.h"
#include "console/text.h"

namespace {
constexpr std::string_view positionNames[] = {"A", "B", "C", "D"};
constexpr std::string_view font = "font-family=\"sans-serif\"";

// Text for XML: the markup characters as entities, and a name that is not plain UTF-8 made so,
// so the document stays well-formed whatever the file is called.
std::string Xml(std::string_view text) {
    std::string out;
    for (char ch : NameText(text)) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Title(std::string_view report, const ReportInput& input) {
    std::string title = std::string(report) + ": " + UpperCase(input.fileName) + ", RECORDS " +
                        std::to_string(input.range.first) + " TO " + std::to_string(input.range.last);
    if (!input.firstDate.empty() && !input.lastDate.empty())
        title += " (" + input.firstDate + " TO " + input.lastDate + ")";
    if (!input.draws.empty()) title += ", " + UpperCase(input.draws) + " DRAWINGS";
    return title;
}

void Open(std::ostream& out, int width, int height, const std::string& title) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n"
        << "<title>" << Xml(title) << "</title>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"20\" y=\"30\" " << font << " font-size=\"18\" font-weight=\"bold\">" << Xml(title) << "</text>\n";
}
}  // namespace

void WriteMasterChartSvg(std::ostream& out, const ReportInput& input) {
    const MasterChartStats stats = ComputeMasterChart(input.history);
    const int positions = input.threeNumbers ? 3 : positionCount;
    // Two charts a row, each ten bars over a baseline, its scale from the highest bar or the
    // expected count, whichever is higher.
    constexpr int chartWidth = 440, chartHeight = 270, barWidth = 30, barGap = 10, plotHeight = 180, top = 60;
    const int rows = (positions + 1) / 2;
    Open(out, 2 * chartWidth + 20, top + rows * chartHeight + 30, Title("MASTER CHART", input));
    const double expected = stats.rangeSize / 10.0;
    out << "<text x=\"20\" y=\"50\" " << font << " font-size=\"12\" fill=\"#555\">Hits of each number in "
        << stats.rangeSize << " drawings; the dashed line is the expected count, " << Fixed(expected)
        << "; red bars reach it.</text>\n";
    for (int p = 0; p < positions; ++p) {
        const int left = 20 + (p % 2) * chartWidth;
        const int base = top + (p / 2) * chartHeight + 45 + plotHeight;
        std::int64_t highest = 0;
        for (const ChartCounts& counts : stats.positions[static_cast<size_t>(p)])
            highest = std::max(highest, counts.hits);
        const double scale = plotHeight / std::max(1.0, std::max(static_cast<double>(highest), expected));
        out << "<g class=\"position\" data-position=\"" << positionNames[p] << "\">\n"
            << "<text x=\"" << left << "\" y=\"" << base - plotHeight - 22 << "\" " << font
            << " font-size=\"14\" font-weight=\"bold\">POSITION " << positionNames[p] << "</text>\n";
        for (int n = 1; n <= numberCount; ++n) {
            const std::int64_t hits = stats.positions[static_cast<size_t>(p)][static_cast<size_t>(n - 1)].hits;
            const double height = static_cast<double>(hits) * scale;
            const int x = left + (n - 1) * (barWidth + barGap);
            const int number = n % 10;
            const bool over = static_cast<double>(hits) >= expected;
            out << "<rect class=\"bar\" data-number=\"" << number << "\" data-hits=\"" << hits << "\" x=\"" << x
                << "\" y=\"" << Fixed(base - height) << "\" width=\"" << barWidth << "\" height=\"" << Fixed(height)
                << "\" fill=\"" << (over ? "#c0392b" : "#2e6da4") << "\"><title>" << positionNames[p] << ' ' << number
                << ": " << hits << " hits</title></rect>\n"
                << "<text x=\"" << x + barWidth / 2 << "\" y=\"" << base + 16 << "\" " << font
                << " font-size=\"13\" text-anchor=\"middle\">" << number << "</text>\n"
                << "<text x=\"" << x + barWidth / 2 << "\" y=\"" << Fixed(base - height - 4) << "\" " << font
                << " font-size=\"10\" text-anchor=\"middle\">" << hits << "</text>\n";
        }
        const int right = left + numberCount * (barWidth + barGap) - barGap;
        out << "<line x1=\"" << left << "\" y1=\"" << base << "\" x2=\"" << right << "\" y2=\"" << base
            << "\" stroke=\"black\"/>\n"
            << "<line class=\"expected\" x1=\"" << left - 4 << "\" y1=\"" << Fixed(base - expected * scale)
            << "\" x2=\"" << right + 4 << "\" y2=\"" << Fixed(base - expected * scale)
            << "\" stroke=\"black\" stroke-dasharray=\"6 4\"><title>expected: " << Fixed(expected)
            << "</title></line>\n"
            << "</g>\n";
    }
    out << "</svg>\n";
}

void WriteSkipTraceSvg(std::ostream& out, const ReportInput& input) {
    const std::int32_t drawings = input.drawn.last - input.drawn.first + 1;
    // Rows of 14 pixels; a drawing a column, as wide as the picture allows up to 6 pixels.
    constexpr int rowHeight = 14, labelWidth = 90, mapWidth = 1200, top = 60, blockGap = 30;
    const double column = std::min(6.0, static_cast<double>(mapWidth) / drawings);
    const double width = column * drawings;
    const int blockHeight = numberCount * rowHeight;
    const int blocks = static_cast<int>(input.modes.size());
    Open(out, labelWidth + static_cast<int>(std::ceil(width)) + 20, top + blocks * (blockHeight + blockGap) + 20,
         Title("SKIP TRACE", input));
    out << "<text x=\"20\" y=\"50\" " << font << " font-size=\"12\" fill=\"#555\">One column a drawing, record "
        << input.range.first << " on the left to " << input.range.last << " on the right"
        << (input.draws.empty() ? "" : ", " + input.draws + " drawings only")
        << "; a mark where the number came.</text>\n";
    for (int b = 0; b < blocks; ++b) {
        const TraceMode mode = input.modes[static_cast<size_t>(b)];
        const SkipTrace trace = ComputeSkipTrace(input.history, mode);
        const int y0 = top + 20 + b * (blockHeight + blockGap);
        const auto m = static_cast<size_t>(mode);
        const std::string name = m < positionCount ? "POSITION " + std::string(positionNames[m]) : "ANY POSITION";
        out << "<g class=\"position\" data-mode=\"" << (m < positionCount ? positionNames[m] : "summary") << "\">\n"
            << "<text x=\"20\" y=\"" << y0 - 6 << "\" " << font << " font-size=\"13\" font-weight=\"bold\">" << name
            << "</text>\n"
            << "<rect x=\"" << labelWidth << "\" y=\"" << y0 << "\" width=\"" << Fixed(width) << "\" height=\""
            << blockHeight << "\" fill=\"#f4f4f4\"/>\n";
        for (int n = 1; n <= numberCount; ++n) {
            const NumberTrace& number = trace.numbers[static_cast<size_t>(n - 1)];
            const int y = y0 + (n - 1) * rowHeight;
            out << "<text x=\"" << labelWidth - 10 << "\" y=\"" << y + rowHeight - 3 << "\" " << font
                << " font-size=\"12\" text-anchor=\"end\">" << n % 10 << "</text>\n"
                << "<path class=\"hits\" data-number=\"" << n % 10 << "\" data-hits=\"" << number.hits
                << "\" fill=\"#2e6da4\" d=\"";
            // A run of hits in successive drawings is one mark.
            std::int64_t at = -1, runStart = -1;
            auto flush = [&] {
                if (runStart < 0) return;
                out << 'M' << Fixed(labelWidth + runStart * column) << ' ' << y + 1 << 'h'
                    << Fixed(std::max(1.0, (at - runStart + 1) * column)) << 'v' << rowHeight - 2 << "H"
                    << Fixed(labelWidth + runStart * column) << 'z';
            };
            for (std::int32_t skip : trace.Skips(n, 0, number.hits)) {
                const std::int64_t hit = at + skip + 1;
                if (runStart < 0 || hit != at + 1) {
                    flush();
                    runStart = hit;
                }
                at = hit;
            }
            flush();
            out << "\"/>\n";
        }
        out << "</g>\n";
    }
    out << "</svg>\n";
}
