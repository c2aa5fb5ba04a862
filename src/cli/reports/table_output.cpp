#include "cli/reports/table_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "console/cp437.h"

namespace {
std::string Number(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

void CsvText(OutputBuffer& out, std::string_view text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos && (text.empty() || text.front() != ' ')) {
        out << text;
        return;
    }
    out << '"';
    for (char ch : text) {
        if (ch == '"') out << '"';
        out << ch;
    }
    out << '"';
}

// A list's numbers with sep between them, a piece at a time when it is made so.
template <class Each>
void EachNumber(const TableValue& value, Each&& each) {
    if (auto list = std::get_if<std::vector<std::int32_t>>(&value)) {
        for (size_t i = 0; i < list->size(); ++i) each(i == 0, (*list)[i]);
    } else if (auto pieces = std::get_if<NumberPieces>(&value)) {
        for (std::int64_t from = 0; from < pieces->count; from += NumberPieces::pieceSize) {
            const std::vector<std::int32_t> piece =
                pieces->piece(from, std::min(NumberPieces::pieceSize, pieces->count - from));
            for (size_t i = 0; i < piece.size(); ++i) each(from == 0 && i == 0, piece[i]);
        }
    }
}

void CsvValue(OutputBuffer& out, const TableValue& value) {
    if (auto n = std::get_if<std::int64_t>(&value))
        out.Number(*n);
    else if (auto f = std::get_if<float>(&value))
        out << (std::isfinite(*f) ? Number(*f) : std::string());
    else if (auto s = std::get_if<std::string>(&value))
        CsvText(out, *s);
    else if (auto d = std::get_if<Decimal>(&value))
        out << d->text;
    else
        EachNumber(value, [&](bool first, std::int32_t n) {
            if (!first) out << ' ';
            out.Number(n);
        });
}

// text quoted for JSON, through put(piece).
template <class Put>
void JsonQuote(std::string_view text, Put&& put) {
    put("\"");
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto code = static_cast<unsigned char>(ch);
        if (ch != '"' && ch != '\\' && code >= 0x20) continue;
        put(text.substr(plain, i - plain));
        plain = i + 1;
        if (code >= 0x20) {
            const char escaped[] = {'\\', ch};
            put(std::string_view(escaped, 2));
        } else {
            const char* hex = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[code >> 4], hex[code & 15]};
            put(std::string_view(escaped, 6));
        }
    }
    put(text.substr(plain));
    put("\"");
}

void JsonText(OutputBuffer& out, std::string_view text) {
    JsonQuote(text, [&](std::string_view piece) { out << piece; });
}

void JsonValue(OutputBuffer& out, const TableValue& value) {
    if (auto n = std::get_if<std::int64_t>(&value))
        out.Number(*n);
    else if (auto f = std::get_if<float>(&value))
        out << (std::isfinite(*f) ? Number(*f) : "null");
    else if (auto s = std::get_if<std::string>(&value))
        JsonText(out, *s);
    else if (auto d = std::get_if<Decimal>(&value))
        out << d->text;
    else if (std::holds_alternative<std::monostate>(value))
        out << "null";
    else {
        out << '[';
        EachNumber(value, [&](bool first, std::int32_t n) {
            if (!first) out << ',';
            out.Number(n);
        });
        out << ']';
    }
}
}  // namespace

void TableStream::Begin() {
    out << (open ? ",\n  " : "{\n  ");
    open = true;
}

void TableStream::Field(const std::string& name, const TableValue& value) {
    if (form == TableForm::csv) return;
    if (inRows) {
        out << (rows > 0 ? "\n  ]" : "]");
        inRows = false;
    }
    Begin();
    JsonText(out, name);
    out << ": ";
    JsonValue(out, value);
}

void TableStream::Columns(std::vector<std::string> names) {
    columns = std::move(names);
    if (form == TableForm::json) {
        Begin();
        out << "\"rows\": [";
        inRows = true;
        keys.clear();
        for (const std::string& column : columns) {
            std::string& key = keys.emplace_back();
            JsonQuote(column, [&](std::string_view piece) { key += piece; });
            key += ": ";
        }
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
    for (size_t c = 0; c < keys.size() && c < values.size(); ++c) {
        if (c > 0) out << ", ";
        out << keys[c];
        JsonValue(out, values[c]);
    }
    out << '}';
    ++rows;
}

void TableStream::End() {
    if (form == TableForm::json) {
        if (inRows) out << (rows > 0 ? "\n  ]" : "]");
        out << (open ? "\n}\n" : "{}\n");
    }
    out.Flush();
}

void WriteTable(std::ostream& out, const Table& table, TableForm form) {
    TableStream stream(out, form);
    for (const auto& [name, value] : table.fields) stream.Field(name, value);
    stream.Columns(table.columns);
    for (const auto& row : table.rows) stream.Row(row);
    stream.End();
}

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
