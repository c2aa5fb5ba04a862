// The numbers of a command as a table of named columns, written as CSV (one header row, then
// one row per line of the table) or as one JSON document (the table's fields, then "rows":
// one object per row, keyed by the column names).
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/output_buffer.h"

// Empty (CSV) or null (JSON); a whole number; a single-precision value as the reports hold it,
// written with the fewest digits that read back as the same float; a text; a list of whole
// numbers (CSV: one field, separated by blanks; JSON: an array); a decimal number written as
// its text says it ("1040.5"); a list of whole numbers too long to hold, made a piece at a time.
struct Decimal {
    std::string text;
};
struct NumberPieces {
    std::int64_t count = 0;
    // Numbers from..from + count - 1 of the list, count at most pieceSize.
    std::function<std::vector<std::int32_t>(std::int64_t from, std::int64_t count)> piece;
    static constexpr std::int64_t pieceSize = 1 << 14;
};
using TableValue =
    std::variant<std::monostate, std::int64_t, float, std::string, std::vector<std::int32_t>, Decimal, NumberPieces>;

struct Table {
    // Of the whole run (the report, the file, the range), for JSON only.
    std::vector<std::pair<std::string, TableValue>> fields;
    std::vector<std::string> columns;
    std::vector<std::vector<TableValue>> rows;  // each as long as columns

    void Field(std::string name, TableValue value) { fields.emplace_back(std::move(name), std::move(value)); }
};

enum class TableForm { csv, json };

// A table written as it is made, for tables too long to hold: the fields first, then the
// columns, then the rows one at a time, then End. A field after the rows (a total known only
// then) follows them in JSON.
class TableStream {
public:
    TableStream(std::ostream& out, TableForm form) : out(out), form(form) {}
    void Field(const std::string& name, const TableValue& value);
    void Columns(std::vector<std::string> names);
    void Row(const std::vector<TableValue>& values);
    void End();

private:
    void Begin();
    OutputBuffer out;
    TableForm form;
    std::vector<std::string> columns;
    bool open = false;              // JSON: the document has begun
    bool inRows = false;            // JSON: the rows' array is open
    std::vector<std::string> keys;  // JSON: each column's key, quoted, with its colon
    std::size_t rows = 0;
};

void WriteTable(std::ostream& out, const Table& table, TableForm form);

// A file name (UTF-8 on disk) for a value or a picture: control codes and bytes that are not
// UTF-8 as "?".
std::string NameText(std::string_view name);

// A text of the files (code page 437) as UTF-8, control codes as blanks and trailing blanks
// dropped, for a value of a table.
std::string FileText(std::string_view bytes);
