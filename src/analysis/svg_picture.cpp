/*
 * Writes the head of a standalone SVG document straight to a stream and makes the texts that go
 * with it. PictureTitle makes a title that OpenPicture can take; OpenPicture leaves the svg
 * element open, so the drawing and the closing tag still have to be written to the same stream
 * after it.
 */
#include "analysis/svg_picture.h"

#include <cstdio>

#include "console/text.h"

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string PictureTitle(std::string_view report, const ReportInput& input) {
    std::string title = std::string(report) + ": " + UpperCase(input.fileName) + ", RECORDS " +
                        std::to_string(input.range.first) + " TO " + std::to_string(input.range.last);
    // Both dates or neither: one alone adds nothing.
    if (!input.firstDate.empty() && !input.lastDate.empty())
        title += " (" + input.firstDate + " TO " + input.lastDate + ")";
    return title;
}

void OpenPicture(std::ostream& out, int width, int height, const std::string& title) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n"
        << "<title>" << XmlText(title) << "</title>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"20\" y=\"30\" " << svgFont << " font-size=\"18\" font-weight=\"bold\">" << XmlText(title)
        << "</text>\n";
}
