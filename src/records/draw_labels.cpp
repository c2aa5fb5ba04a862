/*
 * Writes and reads the text file of draw names and clock times that lies beside a game file. On
 * the way out a DrawLabelsWriter sees the game file's records in order, gathers neighbouring
 * labelled ones into blocks and closes each block with the running digest. On the way in
 * ReadBlocks turns the lines into blocks of small codes, then ReadDrawLabels runs the same digest
 * over the game file and accepts a block only where the two agree. Both ways must therefore start
 * from recordsDigestStart and step through RecordsDigestStep from record 1, with no record left
 * out.
 */
#include "records/draw_labels.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "console/failure.h"
#include "disk/replace_file.h"
#include "disk/whole_file.h"
#include "records/record_file.h"
#include "records/record_pieces.h"

namespace {
constexpr std::string_view header = "quorvane draw labels 1\n";
// A block is closed after this many records, so a change costs at most these labels before it.
constexpr std::int32_t blockRecords = 64;
// Far more than a full game file's labels take.
constexpr std::int64_t maxLabelsBytes = 64 << 20;

// Copies size bytes, at most 8, into a number whose remaining bytes stay zero. The copy works at
// any address, which matters because 13-byte records seldom start on an 8-byte boundary.
std::uint64_t Load(const char* bytes, size_t size) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, size);
    return value;
}

// Every step can be undone (a shift folded in by xor, a multiplication by an odd number), so two
// different inputs never give the same result. Changing a constant or a shift makes the digests in
// existing labels files stop matching, and their labels are lost.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

// A blank parts the tokens of a line, "@" starts the clock and a newline ends the block, so none
// of them may stand in a name.
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// "19:50".
std::string Clock(std::int16_t minutes) {
    const int hours = minutes / 60, rest = minutes % 60;
    // The array has no terminating zero, so the string below is made with its length. 1190 minutes
    // give 19 hours and 50 left over: "19:50".
    const char text[5] = {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10), ':',
                          static_cast<char>('0' + rest / 10), static_cast<char>('0' + rest % 10)};
    return std::string(text, 5);
}

// "-", "Evening", "Evening@19:50" or "@19:50"; a name of other characters is written as none.
std::string LabelToken(const DrawLabel* label) {
    if (!label) return "-";
    std::string name;
    for (char c : label->name)
        if (IsNameCharacter(c)) name += c;
    // One unfit character drops the whole name, since a shortened one would read back as a
    // different name: "Lucky 7" keeps 6 of its 7 characters and is cleared. A clock is still
    // written.
    if (name.size() != label->name.size()) name.clear();
    if (label->clock >= 0 && label->clock < 24 * 60) name += "@" + Clock(label->clock);
    return name.empty() ? "-" : name;
}

// The outer optional tells whether the token could be read, the inner one whether it holds a
// label: "-" is readable but gives no label.
std::optional<std::optional<DrawLabel>> ReadToken(std::string_view token) {
    if (token == "-") return std::optional<DrawLabel>{};
    DrawLabel label;
    const size_t at = token.find('@');
    // Without "@" the position is npos, and substr then takes the whole token as the name.
    label.name = std::string(token.substr(0, at));
    for (char c : label.name)
        if (!IsNameCharacter(c)) return std::nullopt;
    if (at != std::string_view::npos) {
        const std::string_view clock = token.substr(at + 1);
        int hours = 0, minutes = 0;
        if (clock.size() != 5 || clock[2] != ':') return std::nullopt;
        // Comparing the end pointer demands that both characters were used, so "7x:30" is refused
        // and not taken as 7.
        if (std::from_chars(clock.data(), clock.data() + 2, hours).ptr != clock.data() + 2) return std::nullopt;
        if (std::from_chars(clock.data() + 3, clock.data() + 5, minutes).ptr != clock.data() + 5) return std::nullopt;
        if (hours > 23 || minutes > 59) return std::nullopt;
        label.clock = static_cast<std::int16_t>(hours * 60 + minutes);
    }
    if (label.name.empty() && label.clock < 0) return std::nullopt;
    return std::optional<DrawLabel>{std::move(label)};
}

// A block's labels as codes into the file's distinct labels: 0 for none, else 1 + the index.
// A million labelled records take two bytes each, not a name each.
struct Block {
    std::int32_t first = 0;
    std::uint64_t digest = 0;
    std::vector<std::uint16_t> labels;
    // Five labels from record 10 end at record 14. ReadBlock refuses a line without labels, so
    // last() is not below first.
    std::int32_t last() const { return first + static_cast<std::int32_t>(labels.size()) - 1; }
};

// distinct and tokens grow together, so one index, and with it one code, means the same label in
// both.
struct LabelsFile {
    std::vector<DrawLabel> distinct;
    std::vector<std::string> tokens;  // of each distinct label, as the file writes it
    std::vector<Block> blocks;

    // The code of a token, 0 for "-"; nullopt for one that cannot be read, or past the most
    // distinct labels a file keeps.
    std::optional<std::uint16_t> CodeOf(std::string_view token) {
        if (token == "-") return std::uint16_t{0};
        for (size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i] == token) return static_cast<std::uint16_t>(i + 1);
        auto label = ReadToken(token);
        // The limit keeps the highest code at 65534, within the 16 bits a record's code has. A new
        // label beyond it makes its whole block unreadable, while labels already known still get
        // their codes.
        if (!label || !*label || distinct.size() >= 0xFFFE) return std::nullopt;
        distinct.push_back(std::move(**label));
        // The token only views the line buffer, which ReadBlocks clears for the next line, so the
        // table keeps a copy.
        tokens.emplace_back(token);
        return static_cast<std::uint16_t>(distinct.size());
    }
};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        // For the last word find gives npos; cut to the line's size, it ends the loop. Left as
        // npos, the + 1 below would wrap to 0 and start the line again.
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Reads "first digest label label ...", the digest in hexadecimal: a line starting at 65 with
// three labels covers records 65 to 67. At least one label and at most blockRecords are taken, and
// one bad word refuses the line.
std::optional<Block> ReadBlock(std::string_view line, LabelsFile& file) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 3 || words.size() - 2 > static_cast<size_t>(blockRecords)) return std::nullopt;
    Block block;
    const auto [firstEnd, firstError] =
        std::from_chars(words[0].data(), words[0].data() + words[0].size(), block.first);
    if (firstError != std::errc{} || firstEnd != words[0].data() + words[0].size() || block.first < 1)
        return std::nullopt;
    const auto [digestEnd, digestError] =
        std::from_chars(words[1].data(), words[1].data() + words[1].size(), block.digest, 16);
    if (digestError != std::errc{} || digestEnd != words[1].data() + words[1].size()) return std::nullopt;
    for (size_t i = 2; i < words.size(); ++i) {
        const auto code = file.CodeOf(words[i]);
        if (!code) return std::nullopt;
        block.labels.push_back(*code);
    }
    // Added in 64 bits, because first may be close to the largest 32-bit number and last() must
    // not overflow.
    if (std::int64_t{block.first} + static_cast<std::int64_t>(block.labels.size()) - 1 > maxRecordCount)
        return std::nullopt;
    return block;
}

// The blocks in order of their records, read a line at a time; a block out of order or
// overlapping the one before is passed over.
LabelsFile ReadBlocks(const std::filesystem::path& path) {
    LabelsFile file;
    std::string line;
    bool headed = false, refused = false;
    auto take = [&](std::string_view text) {
        if (!headed) {
            headed = true;
            // Lines arrive here without their newline, so the header is compared without its own.
            // A different first line refuses the whole file.
            refused = text != header.substr(0, header.size() - 1);
            return;
        }
        if (auto block = ReadBlock(text, file))
            if (file.blocks.empty() || block->first > file.blocks.back().last())
                file.blocks.push_back(std::move(*block));
    };
    try {
        ReadFileInPieces(path, maxLabelsBytes, [&](std::string_view piece) {
            while (!refused && !piece.empty()) {
                const size_t end = piece.find('\n');
                // A line may be split between pieces: what is left without a newline waits in line
                // until the next piece completes it.
                line.append(piece.substr(0, end));
                if (end == std::string_view::npos) return;
                take(line);
                line.clear();
                piece.remove_prefix(end + 1);
            }
        });
        // Every line is written with its end: one without is cut, and a cut token may still
        // read as another label ("Night" as "Ni").
    } catch (const Failure&) {
        return {};
    }
    if (refused) return {};
    return file;
}

// Each record of the game file in order, as far as it goes.
template <typename Visit>
void ForEachGameRecord(const std::filesystem::path& gamePath, Visit visit) {
    RecordPieces records;
    // Kept outside the callback, so the numbering runs on from piece to piece.
    std::int32_t n = 0;
    ReadFileInPieces(gamePath, maxRecordBytes, [&](std::string_view piece) {
        records.Take(piece, [&](const char* record) { visit(++n, record); });
    });
}

}  // namespace

std::string DrawLabelText(const DrawLabel& label) {
    std::string text = label.name;
    if (label.clock >= 0) {
        const int hours = label.clock / 60, minutes = label.clock % 60;
        char clock[16];
        // Hours 0 and 12 both show as 12: minute 5 gives "12:05am", minute 720 "12:00pm" and
        // minute 1190 "7:50pm".
        std::snprintf(clock, sizeof clock, "%d:%02d%s", hours % 12 == 0 ? 12 : hours % 12, minutes,
                      hours < 12 ? "am" : "pm");
        if (!text.empty()) text += ' ';
        text += clock;
    }
    return text;
}

std::filesystem::path DrawLabelsPath(const std::filesystem::path& gamePath) {
    std::filesystem::path path = gamePath;
    // += appends to the name as it is, extension included, so game files that differ only in
    // extension have separate labels files.
    path += ".draws";
    return path;
}

// The 13 bytes go in as 8 and then 5, each part mixed with the digest so far, so the result
// depends on the order of the records as well as on their bytes.
std::uint64_t RecordsDigestStep(std::uint64_t digest, const char* record) {
    digest = Mix(digest ^ Load(record, 8));
    return Mix(digest ^ (Load(record + 8, 5) | (std::uint64_t{1} << 63)));
}

const DrawLabel* DrawLabels::At(std::int32_t n) const {
    // codes ends at the last labelled record, so a record beyond it may well exist in the game
    // file and simply has no label.
    if (n < 1 || n > recordCount()) return nullptr;
    const std::uint16_t code = codes[static_cast<size_t>(n) - 1];
    return code == 0 ? nullptr : &labels[code - 1];
}

bool DrawLabels::AnyIn(std::int32_t first, std::int32_t last) const {
    for (std::int32_t n = std::max(first, 1); n <= std::min(last, recordCount()); ++n)
        if (codes[static_cast<size_t>(n) - 1] != 0) return true;
    return false;
}

DrawLabels ReadDrawLabels(const std::filesystem::path& gamePath) {
    DrawLabels result;
    std::error_code error;
    if (!std::filesystem::is_regular_file(DrawLabelsPath(gamePath), error)) return result;
    LabelsFile file = ReadBlocks(DrawLabelsPath(gamePath));
    const std::vector<Block>& blocks = file.blocks;
    if (blocks.empty()) return result;
    result.labels = std::move(file.distinct);
    size_t next = 0;
    std::uint64_t digest = recordsDigestStart;
    try {
        ForEachGameRecord(gamePath, [&](std::int32_t n, const char* record) {
            digest = RecordsDigestStep(digest, record);
            while (next < blocks.size() && blocks[next].last() < n) ++next;
            // A block is judged only at its last record, where the digest covers everything up to
            // it. With blocks 1-64 and 65-70, a change to record 30 alters the digest at 64 and at
            // 70, and both lose their labels. A block reaching past the end of the game file is
            // never judged, so it gives none.
            if (next == blocks.size() || blocks[next].last() != n || blocks[next].digest != digest) return;
            const Block& block = blocks[next];
            for (size_t i = 0; i < block.labels.size(); ++i)
                if (block.labels[i]) {
                    const auto at = static_cast<size_t>(block.first) + i;
                    // at is the record's number, one more than its index. The list grows only as
                    // far as needed, with 0 for unlabelled records in between.
                    if (result.codes.size() < at) result.codes.resize(at, 0);
                    result.codes[at - 1] = block.labels[i];
                }
        });
    } catch (const Failure&) {
        return {};  // a game file that cannot be read has no labels to show
    }
    return result;
}

DrawLabelsWriter::DrawLabelsWriter() : digest(recordsDigestStart) {}

DrawLabelsWriter::DrawLabelsWriter(std::function<void(std::string_view)> write)
    : digest(recordsDigestStart), write(std::move(write)) {}

void DrawLabelsWriter::Add(const RecordBytes& bytes, const DrawLabel* label) {
    // A file's labels are a few names at a few times: each one's token is made once.
    std::string_view token = "-";
    if (label) {
        auto known = std::find_if(tokens.begin(), tokens.end(), [&](const auto& t) { return t.first == *label; });
        if (known == tokens.end()) {
            // New entries go in at the front, so the one dropped is the earliest made; if its
            // label comes again, its token is just made anew.
            if (tokens.size() == 16) tokens.pop_back();
            tokens.emplace(tokens.begin(), *label, LabelToken(label));
            known = tokens.begin();
        }
        token = known->second;
    }
    // A block's digest is the one after its last record, so it closes before this one counts.
    if (token == "-") CloseBlock();
    ++record;
    digest = RecordsDigestStep(digest, bytes.data());
    if (token == "-") return;
    // A block starts at its first labelled record and has no gaps: an unlabelled record has
    // already closed the one before.
    if (blockFirst == 0) blockFirst = record;
    block += ' ';
    block += token;
    any = true;
    if (record - blockFirst + 1 == blockRecords) CloseBlock();
}

// Does nothing when no block is open, so Add and Finish may call it freely. block already begins
// with a blank, so it follows the digest directly.
void DrawLabelsWriter::CloseBlock() {
    if (blockFirst == 0) return;
    if (write && !headed) {
        text += header;
        headed = true;
    }
    char head[48];
    std::snprintf(head, sizeof head, "%d %016llx", blockFirst, static_cast<unsigned long long>(digest));
    text += head;
    text += block;
    text += '\n';
    block.clear();
    blockFirst = 0;
    constexpr size_t piece = 64 * 1024;
    // Checked only after a whole line, so a piece handed on never ends inside one.
    if (write && text.size() >= piece) {
        write(text);
        text.clear();
    }
}

std::string DrawLabelsWriter::Finish() {
    // The block still open ends with the record just added, whose digest is the current one.
    CloseBlock();
    if (write) {
        if (!text.empty()) write(text);
        text.clear();
        return {};
    }
    if (!any) return {};
    return std::string(header) + text;
}

void SaveDrawLabels(const std::filesystem::path& gamePath, const std::string& text) {
    const std::filesystem::path path = DrawLabelsPath(gamePath);
    if (text.empty()) {
        // The error is ignored: having no labels file to remove is the usual case.
        std::error_code error;
        std::filesystem::remove(path, error);
        return;
    }
    WriteWholeFile(path, text);
}

void SaveDrawLabels(const std::filesystem::path& gamePath, const std::function<void(DrawLabelsWriter& writer)>& label) {
    FilePiece piece;
    piece.produce = [&](const WriteBytes& write) {
        DrawLabelsWriter writer(write);
        label(writer);
        // Needed though its result is empty here: the open block and the text not yet handed on
        // are still in the writer.
        writer.Finish();
    };
    ReplaceFile(DrawLabelsPath(gamePath), std::span(&piece, 1));
}

void RelabelGameFile(const std::filesystem::path& gamePath,
                     const std::function<const DrawLabel*(std::int32_t)>& labelOf) {
    DrawLabelsWriter writer;
    ForEachGameRecord(gamePath, [&](std::int32_t n, const char* record) {
        RecordBytes bytes;
        std::memcpy(bytes.data(), record, bytes.size());
        writer.Add(bytes, labelOf(n));
    });
    std::string text = writer.Finish();
    std::error_code error;
    // With a labels file present, the empty text goes on to SaveDrawLabels, which removes the old
    // file.
    if (text.empty() && !std::filesystem::exists(DrawLabelsPath(gamePath), error)) return;
    SaveDrawLabels(gamePath, text);
}
