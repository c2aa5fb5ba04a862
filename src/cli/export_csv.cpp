/*
 * Turns fixed-size records into CSV rows, numbering them as they pass. Take cuts the incoming
 * bytes into records and decodes each; Row counts it, filters it and appends its fields. Header
 * and Row both follow kind and named, so their columns must be changed together. Records have to
 * arrive from the first one in file order, since the number is also the key to the labels.
 * ExportCsv feeds records already in memory through the same path.
 */
#include "cli/export_csv.h"

#include <algorithm>

#include "console/cp437.h"

namespace {
// One field: trailing blanks dropped, code page 437 turned into UTF-8, quoted when a
// spreadsheet would otherwise split or trim it.
void AppendField(std::string& out, std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
    std::string text;
    for (char ch : bytes) {
        auto code = static_cast<unsigned char>(ch);
        if (code >= 32 && code < 127)
            text += ch;
        else
            AppendUtf8(text, Cp437ToUnicode(code));
    }
    // Trailing blanks are gone by now, so only a leading one needs quotes. An inner quote is
    // doubled: a"b becomes "a""b".
    bool quote = !text.empty() && (text.front() == ' ' || text.find_first_of(",\"") != std::string::npos);
    if (!quote) {
        out += text;
        return;
    }
    out += '"';
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}
}  // namespace

CsvExport::CsvExport(FileKind kind, const DrawLabels& labels, const DrawSelection& draws)
    : kind(kind), labels(labels), draws(draws), named(kind == FileKind::game && !labels.empty()) {}

std::string CsvExport::Header() const {
    return kind == FileKind::wheel ? "Shape,Record,A,B,C,D\n"
           : named                 ? "Record,Date,A,B,C,D,Draw\n"
                                   : "Record,Date,A,B,C,D\n";
}

void CsvExport::Row(const Record& record, std::string& out) {
    const bool wheel = kind == FileKind::wheel;
    // Read before the filter and the count, while number is still 0. Amounts 3, 2, 1 and 1 give
    // 3211; a zero fourth amount adds no digit.
    if (wheel && number == 0) {
        WheelShape amounts = DecodeWheelShape(record);
        for (int amount : {amounts.amountA, amounts.amountB, amounts.amountC}) shape += std::to_string(amount);
        if (amounts.amountD != 0) shape += std::to_string(amounts.amountD);
    }
    // Counted before the filter, so dropped records still use up their numbers: if only 2 and 5
    // are kept, the rows say 2 and 5.
    ++number;
    if (!KeepsRecord(labels, draws, static_cast<std::int32_t>(number))) return;
    if (wheel) out += shape + ",";
    out += std::to_string(number);
    // Opens the Date field, which stays empty for a bet: bet 7 on 1, 2, 3 without a D gives
    // 7,,1,2,3, with D empty.
    if (!wheel) out += ',';
    if (kind == FileKind::game) AppendField(out, std::string_view(record.dateText.data(), record.dateText.size()));
    for (int p = 0; p < 4; ++p) {
        out += ',';
        char ch = record.Position(p);
        // The comma is already out, so the row keeps its D column. In A to C the mark is written
        // like any other character.
        if (p == 3 && ch == noNumberMark) continue;
        AppendField(out, std::string_view(&ch, 1));
    }
    if (named) {
        // Written even when the record has no label, so each row has as many fields as the header.
        out += ',';
        if (const DrawLabel* label = labels.At(static_cast<std::int32_t>(number)))
            AppendField(out, DrawLabelText(*label));
    }
    out += '\n';
}

void CsvExport::Take(std::string_view bytes, std::string& out) {
    auto row = [&](const char* at) {
        RecordBytes raw;
        std::copy_n(at, recordSize, raw.begin());
        Row(DecodeRecord(raw), out);
    };
    records.Take(bytes, row);
}

std::string ExportCsv(const std::vector<Record>& records, FileKind kind, const DrawLabels& labels,
                      const DrawSelection& draws) {
    CsvExport csv(kind, labels, draws);
    std::string out = csv.Header();
    // 24 bytes a row is only an estimate to save reallocations; longer rows still fit.
    out.reserve(out.size() + records.size() * 24);
    for (const Record& record : records) {
        // Encoded back to bytes so that Take handles them exactly as it does a file's.
        const RecordBytes raw = EncodeRecord(record);
        csv.Take(std::string_view(raw.data(), raw.size()), out);
    }
    return out;
}
