/*
 * Builds a picture as one growing string. The constructor opens the svg element and writes the
 * title and ground, the drawing methods append elements in call order, so later ones lie over
 * earlier ones, and Finish closes the element and hands the string over; SvgDocument then wraps it
 * for a file. Titles and texts pass through XmlText, while attributes, fills and path data go in
 * raw. Groups are not tracked: each OpenGroup needs its CloseGroup before Finish.
 */
#include "analysis/svg_writer.h"

#include <algorithm>
#include <cstdio>

#include "analysis/table.h"
#include "console/cp437.h"
#include "console/text.h"

std::string XmlText(std::string_view text) {
    std::string out;
    // NameText comes first, so control codes and broken bytes are already question marks here.
    // Writing to a new string keeps the ampersand of an entity just added from being escaped
    // again.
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

double TextWidth(std::string_view text, double fontSize, bool bold) {
    size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a letter of
    // two bytes counts once. Ten letters at size 18 in bold come to 10 * 18 * 0.78 = 140.4.
    for (char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++characters;
    // Capitals of the common sans-serif faces run to about 0.7 of the size, bold ones wider.
    return static_cast<double>(characters) * fontSize * (bold ? 0.78 : 0.7);
}

std::string PictureTitle(std::string_view report, const PictureCaption& caption) {
    std::string title = std::string(report) + ": " + UpperCase(caption.game) + ", RECORDS " +
                        std::to_string(caption.firstRecord) + " TO " + std::to_string(caption.lastRecord);
    if (!caption.firstDate.empty() && !caption.lastDate.empty())
        title += " (" + caption.firstDate + " TO " + caption.lastDate + ")";
    return title;
}

SvgWriter::SvgWriter(int width, int height, std::string_view title, std::string_view note) {
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + ' ' + std::to_string(height) +
           "\">\n<title>" + XmlText(title) + "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // The heading's baseline is at y 30 and the note's at 50; what is drawn later must start below
    // them to keep clear.
    Text(20, 30, 18, title, "font-weight=\"bold\"");
    if (!note.empty()) Text(20, 50, 12, note, "fill=\"#555\"");
}

void SvgWriter::Text(double x, double y, int size, std::string_view text, std::string_view attributes) {
    out += "<text x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) + "\" " + std::string(font) + " font-size=\"" +
           std::to_string(size) + "\"";
    if (!attributes.empty()) out += " " + std::string(attributes);
    out += ">" + XmlText(text) + "</text>\n";
}

void SvgWriter::Rect(double x, double y, double width, double height, std::string_view fill, std::string_view title,
                     std::string_view attributes) {
    out += "<rect";
    if (!attributes.empty()) out += " " + std::string(attributes);
    out += " x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) + "\" width=\"" + Fixed(width) + "\" height=\"" + Fixed(height) +
           "\" fill=\"" + std::string(fill) + "\"><title>" + XmlText(title) + "</title></rect>\n";
}

void SvgWriter::Line(double x1, double y1, double x2, double y2, std::string_view attributes, std::string_view title) {
    out += "<line x1=\"" + Fixed(x1) + "\" y1=\"" + Fixed(y1) + "\" x2=\"" + Fixed(x2) + "\" y2=\"" + Fixed(y2) +
           "\" " + std::string(attributes);
    // Without a title the element closes itself; with one it must stay open to hold the title as
    // its child.
    if (title.empty())
        out += "/>\n";
    else
        out += "><title>" + XmlText(title) + "</title></line>\n";
}

void SvgWriter::Path(std::string_view d, std::string_view fill, std::string_view title, std::string_view attributes) {
    out += "<path";
    if (!attributes.empty()) out += " " + std::string(attributes);
    out += " fill=\"" + std::string(fill) + "\" d=\"" + std::string(d) + "\"><title>" + XmlText(title) +
           "</title></path>\n";
}

void SvgWriter::OpenGroup(std::string_view attributes) { out += "<g " + std::string(attributes) + ">\n"; }

void SvgWriter::CloseGroup() { out += "</g>\n"; }

std::string SvgWriter::Finish() {
    out += "</svg>";
    // A member is not moved on return by itself, hence the move. Afterwards the content of out is
    // unspecified, so Finish must be the last call.
    return std::move(out);
}

std::string SvgDocument(std::string_view svg) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + std::string(svg) + "\n";
}
