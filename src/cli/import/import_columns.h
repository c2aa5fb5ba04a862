// Which columns of a download's header row hold the date, the draw time and the drawings, and
// which of several columns of drawings the player chose.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct DrawingColumn {
    std::string name;         // as the header writes it; "Digit1-Digit3" for one digit a column
    std::vector<int> fields;  // the field of the drawing, or one field a digit
};

struct HeaderColumns {
    int date = -1;               // the field, -1 when no name says date
    std::vector<int> drawTimes;  // a name and a clock may have a column each
    std::vector<DrawingColumn> drawings;
    std::string problem;  // names that cannot be taken either way: two date columns, Ball 1-Ball 5
};

// By the names alone; winners, prizes, sums, bonus and multiplier columns are none of these.
HeaderColumns ReadHeader(std::span<const std::string_view> names);

struct ChosenColumns {
    std::vector<DrawingColumn> drawings;  // in the order of the day
    bool chosen = false;                  // by --column: an empty cell is no drawing that day
    std::string refusal;
    std::vector<std::string> choices;  // listed under the refusal
};

// The column of drawings, or those wanted (--column, case-blind) in the order given. wanted may
// name any column of the header that is not its date or draw time.
ChosenColumns ChooseColumns(const HeaderColumns& header, std::span<const std::string_view> names,
                            const std::vector<std::string>& wanted);

// "date Date, draw Draw + DrawTime, numbers Digit1-Digit3".
std::string ColumnsText(const HeaderColumns& header, const ChosenColumns& chosen,
                        std::span<const std::string_view> names);
