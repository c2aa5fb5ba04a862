// The numbers of a report as a table of named columns, made where the numbers are computed and
// written as CSV or JSON by the command line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Empty (CSV) or null (JSON); a whole number; a single-precision value as the reports hold it,
// written with the fewest digits that read back as the same float; a text; a list of whole
// numbers (CSV: one field, separated by blanks; JSON: an array).
using TableValue = std::variant<std::monostate, std::int64_t, float, std::string, std::vector<std::int32_t>>;

struct Table {
    // Of the whole run (the report, the file, the range), for JSON only.
    std::vector<std::pair<std::string, TableValue>> fields;
    std::vector<std::string> columns;
    std::vector<std::vector<TableValue>> rows;  // each as long as columns

    void Field(std::string name, TableValue value) { fields.emplace_back(std::move(name), std::move(value)); }
};

inline TableValue WholeValue(std::int64_t value) { return value; }
inline TableValue TextValue(std::string_view text) { return std::string(text); }
// The number of a number index 1..10 (10 stands for 0).
inline TableValue NumberValue(int numberIndex) { return std::int64_t{numberIndex % 10}; }
// The names of positions 0 to 3 in the rows.
constexpr std::string_view positionNames[] = {"A", "B", "C", "D"};

// A file name (UTF-8 on disk) for a value or a picture: control codes and bytes that are not
// UTF-8 as "?".
std::string NameText(std::string_view name);
