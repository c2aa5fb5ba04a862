// The frame of the reports' pictures in plain SVG: the document titled with the file and the
// range, and text made safe for it.
#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "analysis/report_list.h"
#include "analysis/svg_writer.h"

constexpr std::string_view svgFont = "font-family=\"sans-serif\"";

// One decimal: "12.5".
std::string OneDecimal(double value);
// "MASTER CHART: GAME.DMG, RECORDS 1 TO 50 (01/02/26 TO 03/04/26)", the dates when stored.
std::string PictureTitle(std::string_view report, const ReportInput& input);
// The document's head, its white ground and the title on top.
void OpenPicture(std::ostream& out, int width, int height, const std::string& title);
