#include "cli/import/source_lines.h"

#include <gtest/gtest.h>

namespace {
using Lines = std::vector<std::pair<int, std::string>>;

// The lines of text given in pieces of the sizes in cuts, the rest in one.
Lines LinesOf(std::string_view text, const std::vector<size_t>& cuts) {
    SourceLines lines;
    Lines read;
    auto take = [&](std::string_view line, int number) { read.emplace_back(number, line); };
    for (size_t cut : cuts) {
        lines.Read(text.substr(0, cut), take);
        text.remove_prefix(std::min(cut, text.size()));
    }
    lines.Read(text, take);
    lines.Finish(take);
    return read;
}
}  // namespace

// However the file's reads cut it, even inside a CR LF or the byte order mark.
TEST(SourceLines, EndsLinesAtLfCrLfAndCrWhereverTheReadsCutThem) {
    const std::string text = "\xEF\xBB\xBF a\t\r\nb \rc\n\n \t\r\nlast";
    const Lines expected = {{1, "a"}, {2, "b"}, {3, "c"}, {6, "last"}};
    EXPECT_EQ(LinesOf(text, {}), expected);
    for (size_t cut = 0; cut <= text.size(); ++cut) EXPECT_EQ(LinesOf(text, {cut}), expected) << cut;
    EXPECT_EQ(LinesOf(text, std::vector<size_t>(text.size(), 1)), expected);
    EXPECT_EQ(LinesOf("x\r", {1}), (Lines{{1, "x"}}));
    EXPECT_EQ(LinesOf("x\r", {2}), (Lines{{1, "x"}}));
    EXPECT_EQ(LinesOf("x\r\ry", {2}), (Lines{{1, "x"}, {3, "y"}}));
    EXPECT_EQ(LinesOf("x\r\ny", {2, 0}), (Lines{{1, "x"}, {2, "y"}}));  // an empty read between CR and LF
}

TEST(SourceLines, SplitsFieldsAsSpreadsheetsWriteThem) {
    const struct {
        std::string_view line;
        std::vector<std::string> fields;
    } cases[] = {
        {"8/1/25,Night,\"1,048\",\"$76,295 \"", {"8/1/25", "Night", "1,048", "$76,295"}},
        {"a,,b,", {"a", "", "b", ""}},
        {" a , \"b\" ,c", {"a", "b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"ab\"c,d\"e,f", {"abc,de", "f"}},
        {"\"open to the end,x", {"open to the end,x"}},
        {"4;\"0;7\"\t9", {"4;0;7", "9"}},  // a tab outside quotes wins over semicolons
        {"12/19/2026   \"4 0 7\"  x", {"12/19/2026", "4 0 7", "x"}},
    };
    std::vector<std::string_view> fields;
    std::string scratch;
    for (const auto& c : cases) {
        SplitFields(c.line, SeparatorOf(c.line), fields, scratch);
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields) << c.line;
    }
}
