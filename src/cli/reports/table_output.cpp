/*
 * Writes typed values as CSV or JSON straight to a stream. TableStream keeps only the column
 * names, a flag and a row count between calls, and from these it knows which separator comes next;
 * WriteTable makes the same calls for a table held in memory. Texts go out byte for byte from 0x80
 * up, so text from a game file has to pass through FileText first.
 */
#include "cli/reports/table_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "console/cp437.h"

namespace {
// The shortest digits that read back as the same float: 0.1f gives 0.1. The buffer is longer than
// any float needs, so the error is not looked at.
std::string Number(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

void CsvText(std::ostream& out, const std::string& text) {
    // A leading blank brings quotes too, besides commas, quotes and line breaks.
    if (text.find_first_of(",\"\n\r") == std::string::npos && (text.empty() || text.front() != ' ')) {
        out << text;
        return;
    }
    out << '"';
    for (char ch : text) {
        // A quote inside is doubled: a"b goes out as "a""b".
        if (ch == '"') out << '"';
        out << ch;
    }
    out << '"';
}

// A float that is not finite leaves the cell empty. A list shares one cell with blanks between its
// numbers, as commas would split it.
void CsvValue(std::ostream& out, const TableValue& value) {
    if (auto n = std::get_if<std::int64_t>(&value))
        out << *n;
    else if (auto f = std::get_if<float>(&value))
        out << (std::isfinite(*f) ? Number(*f) : std::string());
    else if (auto s = std::get_if<std::string>(&value))
        CsvText(out, *s);
    else if (auto list = std::get_if<std::vector<std::int32_t>>(&value))
        for (size_t i = 0; i < list->size(); ++i) out << (i > 0 ? " " : "") << (*list)[i];
}

void JsonText(std::ostream& out, std::string_view text) {
    out << '"';
    for (char ch : text) {
        // A plain char may be signed, and a UTF-8 byte would then be negative and pass for a
        // control code.
        const auto code = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\')
            out << '\\' << ch;
        else if (code < 0x20) {
            const char* hex = "0123456789abcdef";
            out << "\\u00" << hex[code >> 4] << hex[code & 15];
        } else
            out << ch;
    }
    out << '"';
}

// JSON has no infinity or NaN, so such a float becomes null.
void JsonValue(std::ostream& out, const TableValue& value) {
    if (auto n = std::get_if<std::int64_t>(&value))
        out << *n;
    else if (auto f = std::get_if<float>(&value))
        out << (std::isfinite(*f) ? Number(*f) : "null");
    else if (auto s = std::get_if<std::string>(&value))
        JsonText(out, *s);
    else if (auto list = std::get_if<std::vector<std::int32_t>>(&value)) {
        out << '[';
        for (size_t i = 0; i < list->size(); ++i) out << (i > 0 ? "," : "") << (*list)[i];
        out << ']';
    } else
        out << "null";
}
}  // namespace

void TableStream::Field(const std::string& name, const TableValue& value) {
    if (form == TableForm::csv) return;
    // Whatever is written first opens the document, and what follows starts with a comma.
    out << (open ? ",\n  " : "{\n  ");
    open = true;
    JsonText(out, name);
    out << ": ";
    JsonValue(out, value);
}

void TableStream::Columns(std::vector<std::string> names) {
    columns = std::move(names);
    if (form == TableForm::json) {
        out << (open ? ",\n  " : "{\n  ") << "\"rows\": [";
        open = true;
        return;
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) out << ',';
        CsvText(out, columns[c]);
    }
    out << '\n';
}

void TableStream::Row(const std::vector<TableValue>& values) {
    if (form == TableForm::csv) {
        for (size_t c = 0; c < values.size(); ++c) {
            if (c > 0) out << ',';
            CsvValue(out, values[c]);
        }
        out << '\n';
        return;
    }
    out << (rows > 0 ? ",\n    {" : "\n    {");
    // Stops at the shorter list, so a short row lacks its last keys. CSV writes just the values it
    // is given.
    for (size_t c = 0; c < columns.size() && c < values.size(); ++c) {
        if (c > 0) out << ", ";
        JsonText(out, columns[c]);
        out << ": ";
        JsonValue(out, values[c]);
    }
    out << '}';
    ++rows;
}

void TableStream::End() {
    // Without rows the bracket closes at once, as "rows": []. Columns must have run, since it
    // opens that bracket.
    if (form == TableForm::json) out << (rows > 0 ? "\n  ]\n}\n" : "]\n}\n");
}

void WriteTable(std::ostream& out, const Table& table, TableForm form) {
    TableStream stream(out, form);
    for (const auto& [name, value] : table.fields) stream.Field(name, value);
    stream.Columns(table.columns);
    for (const auto& row : table.rows) stream.Row(row);
    stream.End();
}

// One byte can become several: 0x82, an e with an acute accent, takes two in UTF-8, so the size is
// not a count of columns.
std::string FileText(std::string_view bytes) {
    std::string text;
    for (char ch : bytes) {
        const auto code = static_cast<unsigned char>(ch);
        if (code < 32 || code == 127)
            text += ' ';
        else if (code < 127)
            text += ch;
        else
            AppendUtf8(text, Cp437ToUnicode(code));
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
