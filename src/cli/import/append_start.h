// Where a new download continues a game file, so a later download of the same history adds
// only what the file lacks.
#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/import/draw_times.h"
#include "cli/import/imported_drawings.h"
#include "records/record.h"

// What places a drawing among the draws of its day, beside the order of the download: the
// chosen columns of a wide file (one a draw), else the draw names (each at most once a day).
struct DaySlots {
    int columns = 0;              // of a wide file, when more than one is chosen
    std::vector<DrawName> draws;  // --draw: the only draws a day has here; empty for all
    // The draw names the file keeps for its last day's drawings (none for a drawing without):
    // a name is drawn at most once a day, whichever side holds it.
    std::vector<DrawName> fileNames;
};

// What an append needs of the game file, taken as its records go by in order, so a long file is
// never held: how many, the records of its last date, and how many its whole days hold.
class GameFileDays {
public:
    void Add(const Record& record);
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // The records from the last whose date (or lack of one) differs from the file's last.
    const std::vector<Record>& LastDay() const { return lastDay; }
    // Of the days between the first and the last: how many, and their count of records when
    // every one has the same, else 0.
    size_t innerDays() const { return inner; }
    long innerDrawings() const { return innerSame ? innerCount : 0; }

private:
    size_t count = 0;
    std::optional<std::chrono::year_month_day> lastDate;
    std::vector<Record> lastDay;
    size_t days = 0;  // before the last
    size_t inner = 0;
    long innerCount = 0;
    bool innerSame = true;
};

struct AppendStart {
    enum class Outcome { agrees, disagrees, unclear };
    Outcome outcome = Outcome::agrees;
    std::size_t first = 0;   // the first of the drawings after the file's last record
    std::string reason;      // when they disagree or it is unclear
    std::vector<int> lines;  // unclear: the lines of the drawings the file may or may not hold
};

// drawings are oldest first. The file's last day is found among them by its date, and the
// file's drawings of that day are matched against the source's at every shift the two can
// stand at: each holds the day from its first draw when it has earlier days, no drawing has
// more draws before or after it than its slot leaves room for, and no day more drawings than
// every whole day of the two holds, where at least three show one count. The file must overlap the source
// at one shift at least; one answer is taken, and shifts that match but would write different
// drawings (the source beginning after the file's end among them) are unclear. gameName words
// the reasons.
AppendStart FindAppendStart(const std::vector<Record>& existing, const std::vector<ImportedDrawing>& drawings,
                            const DaySlots& slots, const std::string& gameName);
AppendStart FindAppendStart(const GameFileDays& existing, const ImportedDrawings& drawings, const DaySlots& slots,
                            const std::string& gameName);
