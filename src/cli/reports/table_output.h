// The numbers of a command as a table of named columns, written as CSV (one header row, then
// one row per line of the table) or as one JSON document (the table's fields, then "rows":
// one object per row, keyed by the column names).
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "analysis/table.h"

enum class TableForm { csv, json };

// A table written as it is made, for tables too long to hold: the fields first, then the
// columns, then the rows one at a time, then End.
class TableStream {
public:
    TableStream(std::ostream& out, TableForm form) : out(out), form(form) {}
    void Field(const std::string& name, const TableValue& value);
    void Columns(std::vector<std::string> names);
    void Row(const std::vector<TableValue>& values);
    void End();

private:
    std::ostream& out;
    TableForm form;
    std::vector<std::string> columns;
    bool open = false;  // JSON: the document has begun
    std::size_t rows = 0;
};

void WriteTable(std::ostream& out, const Table& table, TableForm form);

// A text of the files (code page 437) as UTF-8, control codes as blanks and trailing blanks
// dropped, for a value of a table.
std::string FileText(std::string_view bytes);
