/*
 * Checks how text input is cut into numbered lines and a line into fields. One reader passes over
 * blank lines but still counts them, the other looks a line up by its number, and the splitter
 * works with a separator chosen from the line itself.
 */
#include "cli/source_lines.h"

#include <gtest/gtest.h>

TEST(SourceLines, EndsLinesAtLfCrLfAndCrAndPassesOverBlankOnes) {
    SourceLines lines("\xEF\xBB\xBF a\t\r\nb \rc\n\n \t\r\nd");
    std::vector<std::pair<int, std::string>> read;
    std::string_view line;
    while (lines.Next(line)) read.emplace_back(lines.Number(), line);
    EXPECT_EQ(read, (std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}, {3, "c"}, {6, "d"}}));

    LineFinder finder("x\r\n\r\ny  \n");
    EXPECT_EQ(finder.Line(3), "y");
    EXPECT_EQ(finder.Line(2), "");
    EXPECT_EQ(finder.Line(4), "");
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
