// The draw names and clock times of a game file's drawings ("Evening", "19:50"), which the
// 13-byte records have no room for. They are kept beside the game file, in NAME.draws, as
// blocks of consecutive records, each block with a digest of every record of the game file up
// to its last one. A label is given to a record only while that record and every record before
// it are as they were when it was labelled: a record edited, inserted or deleted by another
// program, or a crash between the game file's write and this file's, loses labels from there
// on but never moves one onto another drawing. This program's own edits move the labels along
// (record_edits.h).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/record.h"

struct DrawLabel {
    std::string name;         // "Evening"; empty when only a clock was given
    std::int16_t clock = -1;  // minutes after midnight; -1 when none was given

    bool operator==(const DrawLabel&) const = default;
};

// "Evening 6:59pm", "Midday", "19:50"... for screens and listings.
std::string DrawLabelText(const DrawLabel& label);

// The file beside a game file that holds its labels.
std::filesystem::path DrawLabelsPath(const std::filesystem::path& gamePath);

// The labels of a game file's records as they hold now: one small code a record.
class DrawLabels {
public:
    bool empty() const { return labels.empty(); }
    // Record n from 1; nullptr when it has none.
    const DrawLabel* At(std::int32_t n) const;
    std::int32_t recordCount() const { return static_cast<std::int32_t>(codes.size()); }
    // Whether any record of first..last has a label.
    bool AnyIn(std::int32_t first, std::int32_t last) const;

private:
    friend DrawLabels ReadDrawLabels(const std::filesystem::path& gamePath);
    std::vector<std::uint16_t> codes;  // [n - 1]: 0 for none, else 1 + index into labels
    std::vector<DrawLabel> labels;     // the distinct labels
};

// Reads the labels file beside gamePath and the game file itself, to give each label only to
// the record it was written for. No labels file, or one that cannot be read, gives no labels;
// lines that cannot be read are passed over.
DrawLabels ReadDrawLabels(const std::filesystem::path& gamePath);

// The text of a labels file, made while the game file's records go by in order from record 1.
class DrawLabelsWriter {
public:
    DrawLabelsWriter();
    // The text goes to write as it is made, in large pieces, and Finish gives nothing: a long
    // file's labels are never held whole.
    explicit DrawLabelsWriter(std::function<void(std::string_view)> write);
    void Add(const RecordBytes& record, const DrawLabel* label);
    // The whole text; empty when no record has a label.
    std::string Finish();

private:
    void CloseBlock();
    std::uint64_t digest;
    std::int32_t record = 0;
    std::int32_t blockFirst = 0;  // 0 when no block is open
    std::string block;
    std::string text;
    bool any = false;
    std::vector<std::pair<DrawLabel, std::string>> tokens;  // the labels met, with their text
    std::function<void(std::string_view)> write;
    bool headed = false;  // the header written
};

// Writes the labels file beside gamePath crash-safely, or removes it when text is empty. The
// caller holds the game file's lock.
void SaveDrawLabels(const std::filesystem::path& gamePath, const std::string& text);

// The same, with the text written as label gives writer the records: for a caller that knows
// some record has a label.
void SaveDrawLabels(const std::filesystem::path& gamePath, const std::function<void(DrawLabelsWriter& writer)>& label);

// Labels the game file as it is now: labelOf(n) for record n (nullptr for none), and saves.
// Does nothing when no record gets a label and there is no labels file.
void RelabelGameFile(const std::filesystem::path& gamePath,
                     const std::function<const DrawLabel*(std::int32_t)>& labelOf);

// The digest a block carries: every record's 13 bytes from record 1 on, in order.
std::uint64_t RecordsDigestStep(std::uint64_t digest, const char* record);
inline constexpr std::uint64_t recordsDigestStart = 0x9E3779B97F4A7C15ull;
