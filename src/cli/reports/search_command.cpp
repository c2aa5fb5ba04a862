/*
 * Searches a range of one game file for a pattern of digits and tells how often and how far apart
 * the matches lie. RunSearch checks the arguments before it looks for the file, settles the range,
 * then reads the records in blocks and writes each match as it is found, as a text line or a table
 * row. ReadSearchPattern makes the pattern as a Record, so that it is compared with the decoded
 * drawings position by position. The places of the first and last match are all that is kept for
 * the average gap.
 */
#include "cli/reports/search_command.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "cli/command_files.h"
#include "cli/draw_selection.h"
#include "cli/output_buffer.h"
#include "cli/record_range.h"
#include "cli/reports/command_help.h"
#include "cli/reports/output_format.h"
#include "cli/reports/table_output.h"
#include "cli/reports/win_listing.h"
#include "console/number_format.h"
#include "console/text.h"
#include "records/draw_labels.h"
#include "records/search_records.h"

namespace {
// Joined at compile time with the shared range options. The array's size is written out, so
// another option needs it raised too.
constexpr auto options =
    JoinedOptions(std::array<OptionSpec, 3>{{formatOption, Flag("box"), drawOption}}, rangeOptions);
// Records read in one call. The buffer is sized by this and not by the range, so a long history
// takes no more memory.
constexpr std::int32_t readBlock = 8192;

constexpr std::string_view usage =
    "search GAME.dmg NUMBERS [RANGE] [--box] [--draw NAME]...\n"
    "                [--format FORMAT]\n";
std::string Summary() {
    return "search lists the drawings of a range of GAME.dmg that hold NUMBERS, as the\n"
           "search screen compares them (\"7?0\": 7 in A, anything in B, 0 in C), with\n"
           "their record, date and draw name; then how many, the drawings since the last\n"
           "and the average gap between them.\n"
           "  --box        the numbers in any order\n"
           "  --draw NAME  only the drawings of that draw (repeatable)\n";
}

std::string Help() {
    return "usage: quorvane " + std::string(usage) +
           "\n"
           "Lists each drawing of the range of GAME.dmg that holds NUMBERS, with its\n"
           "record, date, numbers and draw name (where the import kept one), then the\n"
           "number of matches, the drawings since the last one and the average gap: the\n"
           "drawings between one match and the next, as the skip trace counts them.\n"
           "\n"
           "NUMBERS is the search screen's pattern: one to four positions from A, each\n"
           "a digit or ? (or *) for a position left empty, which takes no part; blanks,\n"
           "commas and dashes between them are passed over: 790, 7-9-0, \"7 ? 0\", ???5.\n"
           "A drawing matches when every digit given equals its position's; a pattern\n"
           "with a D never matches a three-number drawing, and one of three positions\n"
           "leaves the D of a four-number drawing out.\n"
           "  --box        the digits given in any order, each in a position of its own\n"
           "               among A to C (A to D when the pattern has a D): 790 --box\n"
           "               matches 079 and 907; 7?0 --box any drawing with a 7 and a 0\n"
           "With --draw the count, the drawings since and the gaps are counted in the\n"
           "drawings of those draws only.\n"
           "\n" +
           RangeHelp() +
           "\n"
           "FORMAT: text (the default), csv (record, date, numbers, draw) or json (the\n"
           "same rows, and the counts as fields after them).\n"
           "\n"
           "Exit status: 0 done (with matches or none), 1 failed, 2 wrong usage.\n";
}

std::string PatternText(const Record& pattern) {
    const unsigned given = GivenPositions(pattern);
    const int positions = (given & 0b1000) ? 4 : 3;
    std::string text;
    for (int p = 0; p < positions; ++p) text += (given & (1u << p)) ? pattern.Position(p) : '?';
    return text;
}

int RunSearch(const ReadArguments& read, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    if (read.operands.size() < 2) throw UsageError{"search needs GAME.dmg and NUMBERS"};
    if (read.operands.size() > 2) throw UsageError{"search takes GAME.dmg and NUMBERS only"};
    const Format format = ReadFormat(read, {Format::text, Format::csv, Format::json});
    const std::optional<Record> pattern = ReadSearchPattern(read.operands[1]);
    // One message covers a wrong character, a fifth position and a pattern without a digit, as the
    // reader gives nullopt for each.
    if (!pattern)
        throw UsageError{"NUMBERS takes one to four digits, ? for a position left empty (7?0), not \"" +
                         read.operands[1] + "\""};
    const bool box = read.Has("--box");
    const DrawSelection draws = ReadDrawSelection(read);
    const RangeRequest request = ReadRange(read);

    const std::string& gameName = read.operands[0];
    const NamedRecordFile game = FindRecordFile(folder, gameName, ".dmg");
    const DrawLabels labels = LabelsForDraws(game.folder / game.name, gameName, draws);
    RecordFile file = OpenRecordFile(game);
    // The labels and the draw selection are read first because the range is settled with both.
    const RecordRange range = FindRange(request, file, gameName, err, labels, draws);
    // Asked before the first line goes out, as the heading has to say already whether a draw name
    // may follow.
    const bool named = labels.AnyIn(range.first, range.last);

    // Exactly one of these is filled, and the code below tells the format by whether text is.
    std::optional<TableStream> table;
    std::optional<OutputBuffer> text;
    if (format == Format::text) {
        text.emplace(out);
        *text << "SEARCH: " << UpperCase(game.name) << " FOR " << PatternText(*pattern) << (box ? " IN ANY ORDER" : "")
              << ", RECORDS ";
        text->Number(range.first) << " TO ";
        text->Number(range.last) << '\n' << "RECORD  DATE      NUMBERS" << (named ? "  DRAW" : "") << '\n';
    } else {
        // Field writes nothing in CSV, so these values reach JSON only.
        table.emplace(out, FormOf(format));
        table->Field("game", NameText(game.name));
        table->Field("numbers", PatternText(*pattern));
        table->Field("box", std::string(box ? "yes" : "no"));
        table->Field("first_record", std::int64_t{range.first});
        table->Field("last_record", std::int64_t{range.last});
        table->Columns({"record", "date", "numbers", "draw"});
    }

    // Counted in the drawings searched: with --draw only those of the draws named.
    std::int64_t drawings = 0, matches = 0, firstMatch = -1, lastMatch = -1;
    std::vector<char> bytes(static_cast<size_t>(readBlock) * recordSize);
    for (std::int32_t at = range.first; at <= range.last;) {
        // The last block is cut to the range: 10000 records are read as 8192 and then 1808, and
        // the rest of the buffer is left unused.
        const std::int32_t count = std::min(readBlock, range.last - at + 1);
        file.ReadRecordBytes(at, count, bytes.data());
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t n = at + i;
            // Skipped ahead of the count below, so a drawing of another draw adds neither to the
            // total nor to a gap.
            if (!KeepsRecord(labels, draws, n)) continue;
            const DrawLabel* label = labels.At(n);
            RecordBytes raw;
            // The block is plain bytes, and DecodeRecord takes one record's worth as a
            // RecordBytes.
            std::copy_n(bytes.data() + static_cast<size_t>(i) * recordSize, recordSize, raw.begin());
            const Record record = DecodeRecord(raw);
            // Raised before the comparison, so the first and last match are places among the
            // drawings searched, from 1, and not record numbers.
            ++drawings;
            if (!(box ? FitsPatternInAnyOrder(*pattern, record) : FitsPattern(*pattern, record))) continue;
            // The old count is tested, so only the first match sets firstMatch, while lastMatch
            // moves with each one.
            if (matches++ == 0) firstMatch = drawings;
            lastMatch = drawings;
            // A record may have no label. Its text is then empty, which ends the line after the
            // numbers or gives the row an empty value.
            const std::string labelText = label ? DrawLabelText(*label) : std::string();
            if (text) {
                text->ZeroPadded(n, 6) << "  ";
                std::string date = FileText(std::string_view(record.dateText.data(), record.dateText.size()));
                // FileText drops trailing blanks, so the date is filled up again to the 8 columns
                // of the heading. A longer text is kept whole.
                date.resize(std::max<size_t>(date.size(), 8), ' ');
                *text << date << "  " << TicketText(record, record.posD != noNumberMark);
                // Three numbers take 5 columns and four take 7, so 4 or 2 blanks bring the draw
                // name to the same column.
                if (!labelText.empty()) *text << (record.posD == noNumberMark ? "    " : "  ") << FileText(labelText);
                *text << '\n';
            } else {
                table->Row({std::int64_t{n}, FileText(std::string_view(record.dateText.data(), record.dateText.size())),
                            TicketDigits(record, record.posD != noNumberMark),
                            labelText.empty() ? TableValue() : TableValue(FileText(labelText))});
            }
        }
        at += count;
    }
    file.Close();

    // Here -1 stands for no value, as 0 is a real answer: the last drawing searched matched. With
    // 100 drawings and matches at 20, 50 and 90, since is 10 and the gap is (90 - 20 - 2) / 2 =
    // 34, the mean of the 29 and 39 drawings between them.
    const std::int64_t since = matches > 0 ? drawings - lastMatch : -1;
    // The drawings between one match and the next, the matches themselves left out.
    const double gap =
        matches > 1 ? static_cast<double>(lastMatch - firstMatch - (matches - 1)) / static_cast<double>(matches - 1)
                    : -1;
    char gapText[32] = "";
    // Matches in neighbouring drawings give a gap of 0.0, which is printed. With fewer than two
    // matches the text stays empty.
    if (gap >= 0) std::snprintf(gapText, sizeof gapText, "%.1f", gap);
    if (text) {
        *text << '\n';
        text->Number(matches) << (matches == 1 ? " MATCH IN " : " MATCHES IN ");
        text->Number(drawings) << (drawings == 1 ? " DRAWING" : " DRAWINGS")
                               << (draws.All() ? "" : " OF THE " + UpperCase(DrawsText(draws)) + " DRAWS") << '\n';
        if (matches > 0) {
            text->Number(since) << (since == 1 ? " DRAWING" : " DRAWINGS") << " SINCE THE LAST\n";
        }
        if (gap >= 0) *text << "AVERAGE GAP " << gapText << " DRAWINGS BETWEEN MATCHES\n";
        text->Flush();
        return 0;
    }
    table->Field("drawings", drawings);
    table->Field("matches", matches);
    table->Field("since_last", since >= 0 ? TableValue(since) : TableValue());
    table->Field("average_gap", gap >= 0 ? TableValue(Decimal{gapText}) : TableValue());
    table->End();
    return 0;
}
}  // namespace

std::optional<Record> ReadSearchPattern(std::string_view typed) {
    Record pattern;
    pattern.posA = pattern.posB = pattern.posC = ' ';
    // D starts as noNumberMark and not as a blank, and a ? in its place leaves it so: "790?" is
    // the same pattern as "790".
    pattern.posD = noNumberMark;
    int positions = 0;
    for (char ch : typed) {
        if (ch == ' ' || ch == ',' || ch == '-') continue;
        // Separators are passed over before this test, so "7-9-0-1 " is taken, while any other
        // fifth character ends in nullopt.
        if (positions == 4) return std::nullopt;
        if (ch >= '0' && ch <= '9')
            pattern.Position(positions) = ch;
        else if (ch != '?' && ch != '*')
            return std::nullopt;
        ++positions;
    }
    // Catches an empty text as well as one of separators and ? alone.
    if (GivenPositions(pattern) == 0) return std::nullopt;
    return pattern;
}

// Summary and Help are handed over as functions, so their texts are built only when called for.
const Command searchCommand = {"search", usage, Summary, Help, options, RunSearch};
