// Reading a drawing history from the text and CSV files players download or keep: the whole
// file, from its header to the drawings in order. No files, no screen: the text comes in pieces
// as its file is read, so it is never held whole.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/import/doubled_drawings.h"
#include "cli/import/imported_drawings.h"

struct ImportOptions {
    std::vector<std::string> columns;  // --column: the columns of drawings, in the order of the day
    std::vector<std::string> draws;    // --draw: only the drawings of these draw names
};

// How many bad lines a message lists.
inline constexpr size_t listedLines = 10;

struct BadLine {
    int line = 0;
    std::string text;  // the line, cut to 60 characters
    std::string reason;
};

struct ParsedHistory {
    ImportedDrawings drawings;      // oldest first: by date, then draw time
    std::vector<BadLine> badLines;  // the first listedLines of them, in line order
    int badLineCount = 0;
    std::vector<Conflict> conflicts;  // in line order
    int numbers = 0;                  // 3 or 4; 0 when no line holds a drawing
    int duplicates = 0;               // lines dropped as repeats
    int emptyCells = 0;               // cells of a chosen column without a drawing
    int otherDraws = 0;               // drawings left out by --draw
    std::string columns;              // which columns were read: "date Date, numbers Numbers"
    // Set when the source cannot be read at all as asked (nothing else is then set), with what
    // the player may choose from.
    std::string refusal;
    std::vector<std::string> choices;
};

// With a header row (a first line without a date, its names split by commas, semicolons or tabs)
// that names a date column and one column of drawings, or the columns chosen, only those columns
// and the draw-time columns are read. Otherwise each line is read by its shape: a date, an
// optional draw time and the drawing, in fields split by commas, semicolons, tabs or blanks.
// Slash dates are month first unless the file's own dates show day first. A line is never
// guessed at: it is drawings or a bad line with its reason, and so is a drawing whose count of
// numbers or day/month order differs from most of the file.
// Reads a source again from its start, giving its bytes in pieces to take.
using ReadAgain = std::function<void(const std::function<void(std::string_view)>& take)>;

class HistoryReader {
public:
    // sizeHint: the source's length when known, so the drawings have room at once. again, when
    // the source can be read again, spares keeping a key of every line without a draw time: the
    // few lines that may repeat one another are read again at the end.
    explicit HistoryReader(const ImportOptions& options = {}, size_t sizeHint = 0, ReadAgain again = {});
    ~HistoryReader();
    HistoryReader(const HistoryReader&) = delete;
    HistoryReader& operator=(const HistoryReader&) = delete;

    // The next bytes of the source, cut anywhere.
    void Read(std::string_view piece);
    ParsedHistory Finish();

private:
    struct Reading;
    std::unique_ptr<Reading> reading;
};

// A source held whole, read in one piece.
ParsedHistory ParseHistory(std::string_view text, const ImportOptions& options = {});
