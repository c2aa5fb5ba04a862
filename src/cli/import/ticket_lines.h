// Reading a list of tickets a player keeps: one ticket a line ("112", "1-1-2", "1 1 2",
// "1,1,2"), or a header and a column of numbers, as the drawings' CSV files have them. Never a
// guess: each line is a ticket or a bad line with its reason.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/import/drawing_numbers.h"
#include "cli/import/import_history.h"

struct ParsedTickets {
    std::vector<DrawnNumbers> tickets;  // in the order of the lines
    std::vector<BadLine> badLines;      // the first listedLines of them
    int badLineCount = 0;
    int numbers = 0;      // 3 or 4, as most tickets have; 0 when none was read
    std::string columns;  // which columns were read
    std::string refusal;  // set when the list cannot be read at all as asked
    std::vector<std::string> choices;
};

// A first line that is no ticket is a header: split by commas, semicolons or tabs, it names the
// column of numbers (or one digit a column) as for drawings, or it is one name alone ("My
// tickets") above one ticket a line. A ticket with another count of numbers than most is bad.
class TicketReader {
public:
    explicit TicketReader(const std::vector<std::string>& columns = {});
    ~TicketReader();
    TicketReader(const TicketReader&) = delete;
    TicketReader& operator=(const TicketReader&) = delete;

    void Read(std::string_view piece);
    ParsedTickets Finish();

private:
    struct Reading;
    std::unique_ptr<Reading> reading;
};

ParsedTickets ParseTickets(std::string_view text, const std::vector<std::string>& columns = {});

// The bet record of a ticket: blanks for the date no reader looks at, "A" in D for three.
Record BetRecordOf(const DrawnNumbers& numbers);
