/*
 * Runs the import command, from its arguments to the printed report. The ending of the game file's
 * name sends the work to tickets (.dmb) or to drawings (.dmg). Either way the source is read and
 * judged first, then the target is locked, its records are checked against the new ones, and a
 * replacement file is written under the same lock. Drawings have one step more: their draw names
 * go into a second file after the records. Refusals leave either as a thrown CommandError or as
 * messages on err with a return of 1, and both come before the first write.
 */
#include "cli/import/import_command.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>

#include "cli/command_errors.h"
#include "cli/command_files.h"
#include "cli/escaped.h"
#include "cli/import/append_start.h"
#include "cli/import/drawing_dates.h"
#include "cli/import/source_lines.h"
#include "cli/import/ticket_lines.h"
#include "console/failure.h"
#include "disk/file_descriptor.h"
#include "disk/file_lock.h"
#include "disk/replace_file.h"
#include "disk/whole_file.h"
#include "records/draw_labels.h"
#include "records/record_pieces.h"

namespace {
// Repeats facts kept elsewhere, among them the 256 MB of sourceLimit, the ten listed lines and the
// option names, so a change to one of those needs a change here.
constexpr std::string_view summary =
    "import reads a history of drawings from a text or CSV file and writes it to\n"
    "the game file GAME.dmg, oldest drawing first, whatever the order of the\n"
    "source. SOURCE - reads standard input; a source of more than 256 MB is not\n"
    "read, nor a pipe or device named as SOURCE. A first line without a date is a\n"
    "header. When its names, split by commas, semicolons or tabs, show a column of\n"
    "dates and one of drawings, only those and the draw-time columns are read;\n"
    "winners, prizes, sums, bonus or multiplier columns are ignored whatever they\n"
    "hold:\n"
    "  date       Date, Draw Date, DrawDate, ...\n"
    "  draw time  Draw, Draw Time, DrawTime, Time, Session, ...: a draw name, a\n"
    "             clock time or both in two columns (Night, 11:34pm)\n"
    "  drawing    Winning Numbers, Numbers, Result, Pick 3, ... or one digit a\n"
    "             column: Digit1-Digit3, Ball 1-Ball 4, N1-N4, A-D\n"
    "Otherwise each line is read by its shape: a date, an optional draw time and\n"
    "the drawing, in fields split by commas, semicolons, tabs or blanks; fields\n"
    "before the date and after the drawing are ignored.\n"
    "  dates      MM/DD/YYYY, M/D/YYYY, MM/DD/YY, YYYY-MM-DD, DD.MM.YYYY; slash\n"
    "             dates are month first unless the file's own dates show the day\n"
    "             first (13/05/2026); a two-digit year is 19YY from 70, else 20YY\n"
    "  drawing    one field (407, 4071, 4-0-7, \"4 0 7\", \"4,0,7\") or three or\n"
    "             four one-digit fields\n"
    "  draw time  a clock time (12:59, 7:50 PM, 19:50) orders the day; names alone\n"
    "             order it morning, midday (day, noon, mid, M), afternoon,\n"
    "             evening (eve, E), night (late)\n"
    "An exact repeat of a drawing is dropped and counted. A line that cannot be\n"
    "read is never guessed at, nor are two different drawings for one date and\n"
    "draw: nothing is written and the first ten such lines are listed. Without\n"
    "--append the game file must be new or empty.\n"
    "  --append       add only the drawings after the game file's last record\n"
    "  --skip-bad     write the others and say how many lines were skipped\n"
    "  --dry-run      read, check and report everything, write nothing\n"
    "  --column NAME  the column of drawings to read (case-blind), needed where\n"
    "                 several hold drawings; more than one give each date's\n"
    "                 drawings in that order; an empty cell is no drawing\n"
    "  --draw NAME    only the drawings of this draw name (repeatable)\n"
    "Each drawing's draw name and clock are kept beside the game file, in\n"
    "GAME.dmg.draws, for the browser, export, check and --draw to show and pick;\n"
    "a record changed since, here or by another program, loses its name, never\n"
    "gets another's. --append keeps the names there are and adds the new ones.\n"
    "\n"
    "Into a bet file BETS.dmb it reads tickets, one a line (112, 1-1-2, 1 1 2,\n"
    "1,1,2; three or four digits), under an optional header, or a column of\n"
    "numbers named by a header as for drawings. A bad line is refused with its\n"
    "line number and nothing is written; --append, --skip-bad and --dry-run work\n"
    "as for drawings. The export of a bet file imports back to the same bytes.\n"
    "  $ quorvane import tickets.txt mine.dmb\n"
    "\n"
    "A download with a draw name and a clock time, three drawings a day:\n"
    "  Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners,TotalPayout\n"
    "  8/1/25,Night,11:34pm,7,9,0,\"1,048\",\"$76,295 \"\n"
    "  8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
    "  $ quorvane import pick3.csv pick3.dmg\n"
    "Only its evening drawings, into a game file of their own:\n"
    "  $ quorvane import --draw evening pick3.csv evening.dmg\n"
    "A wide file, one row a date and a column for each drawing:\n"
    "  Draw Date,Midday Daily #,Midday Daily Sum,Evening Daily #,Evening Daily Sum\n"
    "  08/01/2025,407,11,123,6\n"
    "  $ quorvane import daily.csv daily.dmg --column \"Midday Daily #\" \\\n"
    "        --column \"Evening Daily #\"\n";

// The largest source an import reads: histories of a million drawings are some 30 MB.
constexpr std::int64_t sourceLimit = std::int64_t{256} << 20;
// sourceLimit as the refusal words it; the two must be changed together.
constexpr std::string_view sourceLimitText = "256 MB";

// One for exactly 1: "1 line", but "0 lines" and "2 lines".
std::string Counted(size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string NumbersName(int numbers) { return numbers == 3 ? "three-number" : "four-number"; }

DrawLabel LabelOf(const DrawTime& draw) { return {std::string(DrawNameText(draw.name)), draw.clock}; }

// The game file's records in order from record 1, a block at a time: its old records (the first
// oldRecords of the file oldFile is open on), then the drawings from first on, encoded as they
// go, so a long history is never held as bytes.
template <typename Visit>
void ForEachRecordBlock(int oldFile, const std::filesystem::path& path, size_t oldRecords,
                        const ImportedDrawings& drawings, size_t first, Visit visit) {
    // Bounds the buffer, which is reused for each block, so the view given to visit holds only
    // during that call.
    constexpr size_t block = 4096;
    std::string bytes;
    bytes.reserve(block * recordSize);
    for (size_t at = 0; at < oldRecords; at += block) {
        // The last block may be short: 5000 old records come as 4096 and then 904.
        bytes.resize(std::min(block, oldRecords - at) * recordSize);
        size_t got = 0;
        while (got < bytes.size()) {
            // A read may give fewer bytes than asked, so the loop goes on from got. pread takes
            // its own offset and leaves the descriptor's position where it was.
            const ssize_t n =
                ::pread(oldFile, bytes.data() + got, bytes.size() - got, static_cast<off_t>(at * recordSize + got));
            // A signal interrupted the read before it gave anything; asking again loses nothing.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ThrowErrno(errno, path);
            // The file ended before the number of records the caller counted in it; going on would
            // hand out bytes that were not read.
            if (n == 0) throw Failure{failures::inputPastEnd, path};
            got += static_cast<size_t>(n);
        }
        visit(std::string_view(bytes));
    }
    // Counts in drawings, not in records of the file: with first 7 the drawings 0 to 6 are passed
    // over. first equal to the size visits nothing.
    for (size_t at = first; at < drawings.size(); at += block) {
        bytes.clear();
        drawings.AppendRecords(bytes, at, std::min(at + block, drawings.size()));
        visit(std::string_view(bytes));
    }
}

// The game file's whole records as they go by, read a piece at a time.
GameFileDays ReadGameFileDays(int fd, const std::filesystem::path& path) {
    // Pieces need not end where a record ends, so RecordPieces stands between the stream and the
    // decoding, and has to live across all the pieces.
    GameFileDays days;
    RecordPieces records;
    ReadStreamInPieces(fd, path, maxRecordBytes, [&](std::string_view piece) {
        records.Take(piece, [&](const char* bytes) {
            RecordBytes record;
            std::copy_n(bytes, recordSize, record.begin());
            days.Add(DecodeRecord(record));
        });
    });
    return days;
}

// The labels of the game file as its records are written in order from record 1: the old
// records keep theirs, the added ones (the drawings from first on) get their draw times.
class LabelsWriter {
public:
    // Keeps references to everything but the counts, so the writer, the old labels and the
    // drawings must outlive it. It relies on being fed every record from record 1, without a gap.
    LabelsWriter(DrawLabelsWriter& writer, const DrawLabels& old, size_t oldCount, const ImportedDrawings& drawings,
                 size_t first)
        : writer(writer), old(old), oldCount(oldCount), drawings(drawings), first(first) {}
    // Whole records, next in order.
    void Add(std::string_view records) {
        RecordBytes bytes;
        // i runs on from one call to the next while at starts again with each block; together they
        // tell a record's place in the file.
        for (size_t at = 0; at + recordSize <= records.size(); at += recordSize, ++i) {
            std::copy_n(records.data() + at, recordSize, bytes.begin());
            if (i < oldCount) {
                // Labels are numbered from 1 and i from 0.
                writer.Add(bytes, old.At(static_cast<std::int32_t>(i) + 1));
            } else {
                // Turns a place in the file into one among the drawings. With 100 old records and
                // first 7, record index 100 is drawing 7 and index 101 is drawing 8.
                const DrawTime draw = drawings.Draw(first + i - oldCount);
                const DrawLabel label = LabelOf(draw);
                // A drawing without a draw time is still passed on, with null for its label, so
                // the writer sees each record in turn.
                writer.Add(bytes, draw.Known() ? &label : nullptr);
            }
        }
    }

private:
    DrawLabelsWriter& writer;
    const DrawLabels& old;
    size_t oldCount;
    const ImportedDrawings& drawings;
    size_t first;
    // The next record's index in the whole file, from 0.
    size_t i = 0;
};

// Read as it comes, so a long download is never held whole. A source that is no file to read
// (a pipe, a device) is refused at once: "-" reads standard input instead, with the same bound.
// start(size, again) is told the file's size when it is known, before the first piece, and a
// way to read the same open file again from its start (none for standard input), which holds
// until finish has run.
void ReadSourceInPieces(const std::string& name, const std::filesystem::path& folder,
                        const std::function<void(size_t, const ReadAgain&)>& start,
                        const std::function<void(std::string_view)>& read, const std::function<void()>& finish = {}) {
    const std::filesystem::path path = Located(folder, name);
    struct stat info;
    // A stat that fails is not reported here; the name goes on to OpenRegularFile below. info may
    // be read only where named is true.
    const bool named = name != "-" && ::stat(path.c_str(), &info) == 0;
    // Checked before the open, since opening a pipe to read can wait for a writer that does not
    // come. A directory is let through to the open.
    if (named && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        throw CommandError{name + ": not a plain file (a pipe or a device); - reads standard input"};
    const std::string tooLarge =
        "larger than " + std::string(sourceLimitText) + ", the most an import reads; nothing written";
    FileDescriptor file;
    if (name != "-") file = OpenRegularFile(path);
    // Moves the position of the descriptor that the main read uses, so it must not be called while
    // that read is under way; finish is the place for it. It refers to locals of this function and
    // is invalid once the function returns.
    const ReadAgain again = [&](const std::function<void(std::string_view)>& take) {
        ReadBounded(name, tooLarge, [&] {
            if (::lseek(file.get(), 0, SEEK_SET) != 0) ThrowErrno(errno, path);
            // The limit applies again here, because the file may have grown since the first pass.
            ReadStreamInPieces(file.get(), path, sourceLimit, take);
            // ReadBounded expects a string from its callback; the bytes have already gone to take,
            // so it gets an empty one.
            return std::string();
        });
    };
    // Size 0 means not known, as for standard input.
    start(named && S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) : 0, name == "-" ? ReadAgain() : again);
    size_t size = 0;
    auto take = [&](std::string_view piece) {
        size += piece.size();
        read(piece);
    };
    ReadBounded(name, tooLarge, [&] {
        if (name == "-")
            ReadStreamInPieces(STDIN_FILENO, "-", sourceLimit, take);
        else
            ReadStreamInPieces(file.get(), path, sourceLimit, take);
        return std::string();
    });
    // Counted from the bytes that arrived and not from stat, so it holds for standard input too.
    // start has run by now, finish has not.
    if (size == 0) throw CommandError{name + ": the file is empty"};
    // Runs while the file is still open, which is what lets the caller use again from here.
    if (finish) finish();
}

ParsedHistory ReadSource(const ImportRequest& request, const std::filesystem::path& folder) {
    // Both start out empty: the reader can be made only once start brings the size and the way to
    // read again, and the history exists only after finish.
    std::optional<HistoryReader> reader;
    std::optional<ParsedHistory> history;
    ReadSourceInPieces(
        request.source, folder,
        [&](size_t size, const ReadAgain& again) { reader.emplace(request.options, size, again); },
        [&](std::string_view piece) { reader->Read(piece); }, [&] { history = reader->Finish(); });
    // Set whenever this line is reached, as ReadSourceInPieces either throws or has run the finish
    // callback.
    return std::move(*history);
}

// "  lines 3, 4 and 7: reason", the first ten of the lines.
void ListLines(std::ostream& err, const std::vector<int>& lines, const std::string& reason) {
    const size_t shown = std::min(lines.size(), listedLines);
    err << (lines.size() == 1 ? "  line " : "  lines ");
    // The " and " comes before the very last line, so it appears only when all are shown. Of 12
    // lines ten are printed with commas and the next statement adds " and 2 more".
    for (size_t k = 0; k < shown; ++k) err << (k == 0 ? "" : k + 1 == lines.size() ? " and " : ", ") << lines[k];
    if (shown < lines.size()) err << " and " << lines.size() - shown << " more";
    err << ": " << Escaped(reason) << "\n";
}

// The bad lines listed (the first ten of count), each with its reason and text.
void ListBadLines(std::ostream& err, const std::vector<BadLine>& lines, int count) {
    // lines is already cut to those worth listing, while count is the full number: 10 lines and a
    // count of 14 end in "and 4 more".
    for (const BadLine& bad : lines)
        err << "  line " << bad.line << ": " << Escaped(bad.reason) << ": " << Escaped(bad.text) << "\n";
    if (static_cast<size_t>(count) > lines.size())
        err << "  and " << static_cast<size_t>(count) - lines.size() << " more\n";
}

// The lines that stop an import, or that --skip-bad left out: the first ten of each kind.
void ListRefusedLines(std::ostream& err, const ParsedHistory& history) {
    ListBadLines(err, history.badLines, history.badLineCount);
    const std::vector<Conflict>& conflicts = history.conflicts;
    // The limit is on conflicts here; ListLines limits the lines within each one separately.
    for (size_t i = 0; i < std::min(conflicts.size(), listedLines); ++i)
        ListLines(err, conflicts[i].lines, conflicts[i].reason);
    if (conflicts.size() > listedLines) err << "  and " << conflicts.size() - listedLines << " more conflicts\n";
}

// "01/02/2016 Midday 12:29pm 123 (line 3330)"
std::string DrawingText(const ImportedDrawing& drawing) {
    // May be empty, and then its blank is left out too, so that date and numbers stay one blank
    // apart.
    std::string draw = DrawTimeText(drawing.draw);
    return DateText(drawing.date) + " " + (draw.empty() ? "" : draw + " ") + std::string(NumbersText(drawing.numbers)) +
           " (line " + std::to_string(drawing.line) + ")";
}

// Tickets into a bet file: read whole before anything is written, added after its records.
int RunTicketImport(const ImportRequest& request, const std::filesystem::path& folder, std::ostream& out,
                    std::ostream& err) {
    const std::string& sourceName = request.source;
    const std::string& betName = request.game;
    // Refused before the source is read, as tickets carry no draw name to pick by.
    if (!request.options.draws.empty()) throw CommandError{"--draw picks drawings; a bet file holds tickets"};
    const std::filesystem::path betPath = LocatedRecordFile(folder, betName);
    TicketReader reader(request.options.columns);
    // Tickets need neither the size nor a second pass, so start does nothing and Finish can be
    // called after the source is closed.
    ReadSourceInPieces(
        sourceName, folder, [](size_t, const ReadAgain&) {}, [&](std::string_view piece) { reader.Read(piece); });
    const ParsedTickets parsed = reader.Finish();
    if (!parsed.refusal.empty()) {
        err << "quorvane: " << Escaped(sourceName) << ": nothing written: " << Escaped(parsed.refusal)
            << (parsed.choices.empty() ? "\n" : ":\n");
        for (const std::string& choice : parsed.choices) err << "  " << Escaped(choice) << "\n";
        return 1;
    }
    const auto skipped = static_cast<size_t>(parsed.badLineCount);
    // Without --skip-bad a single bad line stops the import; the lock has not been taken yet.
    if (skipped > 0 && !request.skipBad) {
        err << "quorvane: " << Escaped(sourceName) << ": " << Counted(skipped, "line", "lines")
            << " cannot be read, nothing written (--skip-bad writes the others)\n";
        ListBadLines(err, parsed.badLines, parsed.badLineCount);
        return 1;
    }
    // With --skip-bad every line may have been bad, which is worded differently from a source that
    // held no tickets.
    if (parsed.tickets.empty())
        throw CommandError{sourceName + (skipped == 0 ? ": no tickets in the file" : ": no readable ticket")};

    // Taken after the source is read, so a slow standard input does not keep others from the bet
    // file. It is held until the function returns, over both the read of the old records and the
    // replacement.
    const FileLock lock(betPath);
    // No bet file yet counts as one with no bytes, so a new name and an empty file go the same
    // way.
    const std::string old = ReadBounded(betName, tooManyRecords, [&] {
        return lock.holdsFile() ? ReadWholeStream(lock.descriptor(), lock.path(), maxRecordBytes) : std::string();
    });
    const std::vector<Record> existing = DecodedRecords(old);
    if (!existing.empty() && !request.append)
        throw CommandError{betName + ": holds " + std::to_string(existing.size()) +
                           " records already; --append adds to them"};
    if (!existing.empty()) {
        // A ticket with a blank D (built from a wheel without one) is a three-number ticket.
        const char d = existing.back().posD;
        // The last record speaks for the whole file: a digit in posD means four numbers, and
        // whatever else is there means three.
        const int fileNumbers = d >= '0' && d <= '9' ? 4 : 3;
        if (fileNumbers != parsed.numbers)
            throw CommandError{sourceName + ": " + NumbersName(parsed.numbers) + " tickets cannot go into the " +
                               NumbersName(fileNumbers) + " bet file " + betName};
    }
    const size_t written = parsed.tickets.size();
    // Checked before the dry-run test, so a dry run refuses what a real one would.
    if (existing.size() + written > static_cast<size_t>(maxRecordCount))
        throw CommandError{betName + ": would hold " + std::to_string(existing.size() + written) +
                           " records, more than the " + std::to_string(maxRecordCount) +
                           " a bet file holds; nothing written"};
    if (!request.dryRun) {
        // The bytes of whole records. old can be longer, when something follows the last whole
        // record.
        const size_t records = existing.size() * recordSize;
        // The new file is built in memory as one piece: old records, then tickets, then the rest
        // of old. Putting the tickets before that rest keeps every record at a multiple of
        // recordSize.
        FilePiece whole;
        whole.newBytes.reserve(old.size() + written * recordSize);
        whole.newBytes.append(old, 0, records);
        for (const DrawnNumbers& ticket : parsed.tickets) AppendRecordBytes(whole.newBytes, BetRecordOf(ticket));
        whole.newBytes.append(old, records);
        RemoveStaleWorkFilesBeside(betPath);
        ReplaceFile(lock, std::span(&whole, 1));
    }
    // Reached with skipped lines only under --skip-bad; they are listed after the write so that
    // the report still names them.
    if (skipped > 0) {
        err << "quorvane: " << Escaped(sourceName) << ": skipped:\n";
        ListBadLines(err, parsed.badLines, parsed.badLineCount);
    }
    out << Escaped(betName) << ": " << (request.dryRun ? "dry run, nothing written: " : "")
        << Counted(written, "ticket", "tickets") << " read, " << written << (request.dryRun ? " to write" : " written")
        << ", " << skipped << " skipped"
        << (existing.empty() ? "" : ", after " + Counted(existing.size(), "record", "records")) << "\n"
        << "columns: " << Escaped(parsed.columns) << "\n";
    // front() and back() are valid, since an empty list of tickets was refused above.
    if (request.dryRun)
        out << "first to write: " << NumbersText(parsed.tickets.front()) << "\n"
            << "last to write: " << NumbersText(parsed.tickets.back()) << "\n";
    return 0;
}
}  // namespace

// Returns 0 when the import or dry run went through, even with nothing new to write, and 1 for
// refusals that list lines or choices; the rest are thrown.
int RunImport(const ImportRequest& request, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    const std::string& sourceName = request.source;
    const std::string& gameName = request.game;
    if (EndsWith(gameName, ".dmb")) return RunTicketImport(request, folder, out, err);
    if (!EndsWith(gameName, ".dmg"))
        throw CommandError{gameName + ": the name of a game file ends in .dmg, of a bet file in .dmb"};
    const std::filesystem::path gamePath = LocatedRecordFile(folder, gameName);

    // Read in full before the lock is taken, so a refused source leaves the game file unopened.
    const ParsedHistory history = ReadSource(request, folder);
    if (!history.refusal.empty()) {
        err << "quorvane: " << Escaped(sourceName) << ": nothing written: " << Escaped(history.refusal)
            << (history.choices.empty() ? "\n" : ":\n");
        for (const std::string& choice : history.choices) err << "  " << Escaped(choice) << "\n";
        return 1;
    }
    // Counts lines, not conflicts, to add up with the bad lines: conflicts of 2 and 3 lines make
    // 5.
    size_t conflicting = 0;
    for (const Conflict& conflict : history.conflicts) conflicting += conflict.lines.size();
    const size_t bad = static_cast<size_t>(history.badLineCount);
    const size_t skipped = bad + conflicting;
    // One bad line and two in conflict read "1 line cannot be read and 2 conflict, nothing written
    // (--skip-bad drops them and writes the others)".
    if (skipped > 0 && !request.skipBad) {
        err << "quorvane: " << Escaped(sourceName) << ": ";
        if (bad > 0) err << Counted(bad, "line", "lines") << " cannot be read";
        if (bad > 0 && conflicting > 0) err << " and " << conflicting << " conflict";
        if (bad == 0) err << conflicting << " lines conflict";
        err << ", nothing written (--skip-bad " << (conflicting > 0 ? "drops them and " : "") << "writes the others)\n";
        ListRefusedLines(err, history);
        return 1;
    }
    // Drawings left out by --draw are named as the reason first, even when lines were skipped too,
    // because then the source did hold drawings.
    if (history.drawings.empty())
        throw CommandError{sourceName + (history.otherDraws > 0 ? ": no drawing of the draws --draw names"
                                         : skipped == 0         ? ": no drawings in the file"
                                                                : ": no readable drawing")};

    // The game file is read and written under its lock, as the full-screen program changes it.
    const FileLock lock(gamePath);
    GameFileDays existing;
    // The records go into existing as they are read; the returned string is not used. Without a
    // file existing stays empty.
    ReadBounded(gameName, tooManyRecords, [&] {
        if (lock.holdsFile()) existing = ReadGameFileDays(lock.descriptor(), lock.path());
        return std::string();
    });
    if (!existing.empty() && !request.append)
        throw CommandError{gameName + ": holds " + std::to_string(existing.size()) +
                           " records already; --append adds to them"};
    // Read before the game file changes: a label holds only beside the records it was written
    // with. An empty file has none to keep.
    const DrawLabels oldLabels = existing.empty() ? DrawLabels() : ReadDrawLabels(gamePath);
    // Index of the first drawing to write. It stays 0 for an empty game file, which takes them
    // all; otherwise FindAppendStart sets it.
    size_t first = 0;
    if (!existing.empty()) {
        // Judged by the newest record, whose posD holds noNumberMark when there are three numbers.
        // existing is not empty here, so its last day has a record.
        int fileNumbers = existing.LastDay().back().posD == noNumberMark ? 3 : 4;
        if (fileNumbers != history.numbers)
            throw CommandError{sourceName + ": a " + NumbersName(history.numbers) + " history cannot go into the " +
                               NumbersName(fileNumbers) + " game file " + gameName};
        // What FindAppendStart gets to tell the draws of a day apart: the number of columns, the
        // draws asked for, and the names kept for the file's last day.
        DaySlots slots;
        // Set only for several columns; with one or none chosen the default stays.
        if (request.options.columns.size() > 1) slots.columns = static_cast<int>(request.options.columns.size());
        for (const std::string& draw : request.options.draws) slots.draws.push_back(DrawNameOf(TrimBlanks(draw)));
        // The names kept for the file's last day tell which of its drawings the source repeats.
        const size_t lastDayFrom = existing.size() - existing.LastDay().size();
        for (size_t i = 0; i < existing.LastDay().size(); ++i) {
            const DrawLabel* label = oldLabels.At(static_cast<std::int32_t>(lastDayFrom + i + 1));
            // A record without a label still gets an entry, so that fileNames lines up with the
            // records of the last day.
            slots.fileNames.push_back(label ? DrawNameOf(label->name) : DrawName::none);
        }
        const AppendStart start = FindAppendStart(existing, history.drawings, slots, gameName);
        // Two outcomes stop the import: disagrees is thrown with its reason, while unclear lists
        // the source lines in question and returns 1.
        if (start.outcome == AppendStart::Outcome::disagrees)
            throw CommandError{gameName + " and " + sourceName + " disagree: " + start.reason + "; nothing written"};
        if (start.outcome == AppendStart::Outcome::unclear) {
            err << "quorvane: " << Escaped(sourceName) << ": cannot tell where it continues " << Escaped(gameName)
                << ", nothing written:\n";
            ListLines(err, start.lines, start.reason);
            return 1;
        }
        first = start.first;
    }

    // 0 when the source has nothing after the file's last record; the report then says so and both
    // files keep their bytes.
    const size_t written = history.drawings.size() - first;
    if (existing.size() + written > static_cast<size_t>(maxRecordCount))
        throw CommandError{gameName + ": would hold " + std::to_string(existing.size() + written) +
                           " records, more than the " + std::to_string(maxRecordCount) +
                           " a game file holds; nothing written"};
    // Everything that changes a file is inside this block, so a dry run has passed the same checks
    // up to here.
    if (written > 0 && !request.dryRun) {
        const size_t records = existing.size() * recordSize;
        const ImportedDrawings& drawings = history.drawings;
        // The old records copied as they are, the new ones made as they are written, and the
        // bytes behind the last whole record left behind.
        FilePiece pieces[3];
        // Old bytes 0 up to the end of the last whole record.
        pieces[0].oldLength = static_cast<std::int64_t>(records);
        pieces[1].produce = [&](const WriteBytes& write) {
            // The 0 for old records makes this visit the new drawings alone; piece 0 already
            // carries the old ones.
            ForEachRecordBlock(lock.descriptor(), gamePath, 0, drawings, first,
                               [&](std::string_view bytes) { write(bytes); });
        };
        // From the last whole record to the end of the old file, so such bytes follow the new
        // records instead of sitting between them.
        pieces[2].oldOffset = static_cast<std::int64_t>(records);
        pieces[2].oldLength = FilePiece::toEnd;
        RemoveStaleWorkFilesBeside(gamePath);
        ReplaceFile(lock, pieces);
        // Second, so a crash between the two loses the new names and never moves an old one. The
        // records are made again for it, as they were written.
        bool labelled = oldLabels.AnyIn(1, static_cast<std::int32_t>(existing.size()));
        for (size_t i = first; i < drawings.size() && !labelled; ++i) labelled = drawings.Draw(i).Known();
        // Lets exists below report a failure as false instead of throwing, as the records are
        // already written by then.
        std::error_code error;
        if (labelled)
            SaveDrawLabels(gamePath, [&](DrawLabelsWriter& writer) {
                LabelsWriter labelling(writer, oldLabels, existing.size(), drawings, first);
                // The old records from the old file, which the lock still holds open.
                ForEachRecordBlock(lock.descriptor(), gamePath, existing.size(), drawings, first,
                                   [&](std::string_view bytes) { labelling.Add(bytes); });
            });
        else if (std::filesystem::exists(DrawLabelsPath(gamePath), error))
            SaveDrawLabels(gamePath, std::string());
    }

    // Without --skip-bad the function has already returned when lines were skipped, so this lists
    // what that option left out.
    if (skipped > 0) {
        err << "quorvane: " << Escaped(sourceName) << ": skipped:\n";
        ListRefusedLines(err, history);
    }
    // The first number is all the drawings read and the second those after the game file's last
    // record: 90 read and 3 written is normal for an append.
    out << Escaped(gameName) << ": " << (request.dryRun ? "dry run, nothing written: " : "")
        << Counted(history.drawings.size(), "drawing", "drawings") << " read, " << written
        << (request.dryRun ? " to write" : " written");
    if (written == 0) out << " (none after its last record)";
    out << ", " << skipped << " skipped";
    if (history.duplicates > 0)
        out << ", " << Counted(static_cast<size_t>(history.duplicates), "duplicate line", "duplicate lines")
            << " dropped";
    if (history.emptyCells > 0)
        out << ", " << Counted(static_cast<size_t>(history.emptyCells), "empty cell", "empty cells")
            << " (no drawing that day)";
    if (history.otherDraws > 0)
        out << ", " << Counted(static_cast<size_t>(history.otherDraws), "drawing", "drawings")
            << " of other draws left out";
    // drawings[first] exists only when something is to be written, hence the test here and for the
    // dry run below.
    if (written > 0)
        out << ", " << DateText(history.drawings[first].date) << " to " << DateText(history.drawings.back().date);
    out << "\ncolumns: " << Escaped(history.columns) << "\n";
    if (request.dryRun && written > 0)
        out << "first to write: " << DrawingText(history.drawings[first]) << "\n"
            << "last to write: " << DrawingText(history.drawings.back()) << "\n";
    return 0;
}

namespace {
// Named without dashes here but looked up with them in RunImportCommand. column and draw may be
// given several times, and the order of the columns becomes the order of the day.
constexpr std::array<OptionSpec, 5> options = {{
    Flag("append"),
    Flag("skip-bad"),
    Flag("dry-run"),
    Repeatable("column", "a name"),
    Repeatable("draw", "a name"),
}};

int RunImportCommand(const ReadArguments& args, const std::filesystem::path& folder, std::ostream& out,
                     std::ostream& err) {
    // Tested before the count, so an empty argument is named as the mistake even when the number
    // of operands is wrong too.
    for (const std::string& operand : args.operands)
        if (operand.empty()) throw UsageError{"a file name is empty"};
    if (args.operands.size() < 2) throw UsageError{"import needs SOURCE and GAME.dmg or BETS.dmb"};
    if (args.operands.size() > 2) throw UsageError{"import takes SOURCE and GAME.dmg or BETS.dmb only"};
    // Filled by position: the three flags are all bool, so swapping two of them would compile and
    // change what the command does. They must follow the order of ImportRequest's fields.
    return RunImport({args.operands[0],
                      args.operands[1],
                      args.Has("--append"),
                      args.Has("--skip-bad"),
                      args.Has("--dry-run"),
                      {args.Values("--column"), args.Values("--draw")}},
                     folder, out, err);
}
}  // namespace

// Joins the usage lines, the help text, the accepted options and the function that runs them; an
// option added to the array belongs in the usage lines and summary as well.
const Command importCommand = {
    "import",
    "import SOURCE GAME.dmg|BETS.dmb [--append] [--skip-bad]\n"
    "                       [--dry-run] [--column NAME]... [--draw NAME]...\n",
    [] { return std::string(summary); },
    nullptr,
    options,
    RunImportCommand,
};
