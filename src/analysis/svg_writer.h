// Pictures in plain SVG, built as text: the escaping, the numbers and the pieces every picture
// shares (a white ground, the title at the top left, bars and marks that say their count when
// a pointer rests on them).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Text for XML: the markup characters as entities, and a name that is not plain UTF-8 made so
// (NameText), so the document stays well-formed whatever a file is called.
std::string XmlText(std::string_view text);

// One decimal: 12.5.
std::string Fixed(double value);

// A generous guess at the width of a text in the pictures' sans-serif, so a picture is made
// wide enough for its own title.
double TextWidth(std::string_view text, double fontSize, bool bold = false);

// What a picture is titled with: the game, the range and, when known, its dates.
struct PictureCaption {
    std::string game;  // the game file's name, as the printouts name it
    std::int32_t firstRecord = 0;
    std::int32_t lastRecord = 0;
    std::string firstDate, lastDate;  // of the range's first and last drawing; empty when unknown
};
// "MASTER CHART: GAME.DMG, RECORDS 1 TO 50 (01/02/24 TO 02/20/24)".
std::string PictureTitle(std::string_view report, const PictureCaption& caption);

class SvgWriter {
public:
    static constexpr std::string_view font = "font-family=\"sans-serif\"";
    // The picture's title is its <title> and its heading; a note goes under it in grey.
    SvgWriter(int width, int height, std::string_view title, std::string_view note = {});

    // attributes are written as they stand (already escaped); text is escaped.
    void Text(double x, double y, int size, std::string_view text, std::string_view attributes = {});
    // A bar or mark: title is what a pointer resting on it shows, its count among it.
    void Rect(double x, double y, double width, double height, std::string_view fill, std::string_view title,
              std::string_view attributes = {});
    void Line(double x1, double y1, double x2, double y2, std::string_view attributes, std::string_view title = {});
    void Path(std::string_view d, std::string_view fill, std::string_view title, std::string_view attributes = {});
    void OpenGroup(std::string_view attributes);
    void CloseGroup();

    // The <svg> element, closed: to be written into a page as it stands, or made a file with
    // SvgDocument.
    std::string Finish();

private:
    std::string out;
};

// The picture as a file of its own: the XML declaration, the picture, a line end.
std::string SvgDocument(std::string_view svg);
