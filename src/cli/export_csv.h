// Game, bet and wheel records as CSV: a header row, then one row per record.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/draw_selection.h"
#include "files/file_kind.h"
#include "records/draw_labels.h"
#include "records/record.h"
#include "records/record_pieces.h"

// Games and bets: record number, date (empty for bets), A to
// D; wheels: the shape from record 1 first ("322" for amounts 3, 2, 2 and no D), then the
// same. "A" (and a blank) in D is an empty field. Bytes outside ASCII go out as UTF-8. A game
// file with draw names gets a last column, Draw ("Evening 6:59pm"), which import reads back;
// with draws named only their records are written, under their own record numbers.
std::string ExportCsv(const std::vector<Record>& records, FileKind kind, const DrawLabels& labels = {},
                      const DrawSelection& draws = {});

// The same made from the file's bytes as they are read, in pieces cut anywhere: the header at
// once, then each whole record's row, so a long file is never held whole, nor its CSV. The
// labels and the selection are borrowed and must outlive it.
class CsvExport {
public:
    CsvExport(FileKind kind, const DrawLabels& labels, const DrawSelection& draws);
    std::string Header() const;
    // Appends the rows of the whole records the bytes complete to out.
    void Take(std::string_view bytes, std::string& out);

private:
    void Row(const Record& record, std::string& out);
    FileKind kind;
    const DrawLabels& labels;
    const DrawSelection& draws;
    bool named;         // a game file with draw names: the Draw column
    std::string shape;  // of a wheel, from its first record
    std::int64_t number = 0;
    RecordPieces records;
};
