/*
 * Passes argument lists to ReadOptions with one small set of options and compares the outcome as
 * text. Read flattens options, operands and refusals into a single string, so a table can hold
 * good and bad command lines side by side. The second test looks at the result directly, because
 * it needs the count of arguments consumed.
 */
#include "cli/option_reader.h"

#include <gtest/gtest.h>

#include "cli/command_errors.h"

namespace {
// Together these cover a flag with and without a short form, an option with a value, one with a
// short form and its own wording for a missing value, and one that may be repeated.
constexpr OptionSpec specs[] = {
    Flag("dry-run"),
    Flag("help", 'h'),
    WithValue("last"),
    {"output", 'o', "a file name", false, true},
    Repeatable("column", "a name"),
};

std::string Read(const std::vector<std::string>& args) {
    try {
        // ReadOptions asks this about an option outside specs. A name turns the refusal into
        // "belongs to import"; an empty string leaves it as an unknown option.
        const ReadArguments read = ReadOptions(args, specs, [](std::string_view typed) {
            return typed == "--append" ? std::string("import") : std::string();
        });
        std::string text;
        // A flag must carry one empty value, or this inner loop would print nothing for it;
        // "--dry-run= " shows that it was given.
        for (const auto& [name, values] : read.options)
            for (const std::string& value : values) text += name + "=" + value + " ";
        // Brackets make an empty operand visible, as [].
        for (const std::string& operand : read.operands) text += "[" + operand + "] ";
        return text;
    } catch (const UsageError& error) {
        return "refused: " + error.message;
    }
}
}  // namespace

// Short and long spellings are one option, so -oa followed by --output b is refused as given
// twice. Options are still read after an operand, until "--" makes everything behind it an
// operand.
TEST(OptionReader, OneRuleSetForEveryForm) {
    const struct {
        std::vector<std::string> args;
        std::string read;
    } cases[] = {
        {{"a", "--last", "5", "b"}, "--last=5 [a] [b] "},
        {{"--last=5"}, "--last=5 "},
        {{"--last", "-3"}, "--last=-3 "},  // a value may start with a dash
        {{"-oout.csv"}, "--output=out.csv "},
        {{"-o", "out.csv"}, "--output=out.csv "},
        {{"--output=out.csv"}, "--output=out.csv "},
        {{"--output", "out.csv"}, "--output=out.csv "},
        {{"-h", "--dry-run"}, "--dry-run= --help= "},
        {{"--column", "Midday", "x", "--column=Evening"}, "--column=Midday --column=Evening [x] "},
        {{"-", "", "--", "--last", "-o"}, "[-] [] [--last] [-o] "},
        {{"--last", "1", "--last=2"}, "refused: --last is given twice"},
        {{"--dry-run", "--dry-run"}, "refused: --dry-run is given twice"},
        {{"-oa", "--output", "b"}, "refused: -o is given twice"},
        {{"--la", "5"}, "refused: unknown option --la"},  // no abbreviations
        {{"--d"}, "refused: unknown option --d"},
        {{"--frob=1"}, "refused: unknown option --frob"},
        {{"-x"}, "refused: unknown option -x"},
        {{"--append"}, "refused: --append belongs to import"},
        {{"--dry-run=yes"}, "refused: --dry-run takes no value"},
        {{"--last"}, "refused: --last needs a value"},
        {{"x", "-o"}, "refused: -o needs a file name"},
        {{"--output"}, "refused: --output needs a file name"},
        {{"--column"}, "refused: --column needs a name"},
    };
    // Each reading starts afresh, whatever the one before it left.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) EXPECT_EQ(Read(c.args), c.read) << testing::PrintToString(c.args);
}

TEST(OptionReader, StopsAtTheFirstOperandWhenAsked) {
    // "report" is the value of --last, so "pairs" is the first operand. Reading stops there with 3
    // arguments consumed, and the unknown --frob is not refused because it is never reached.
    const ReadArguments read = ReadOptions({"--last", "report", "pairs", "--frob"}, specs, {}, true);
    EXPECT_EQ(read.operands, std::vector<std::string>{"pairs"});
    EXPECT_EQ(read.read, 3u);
    // The "--" counts as consumed along with "export", which gives 2.
    EXPECT_EQ(ReadOptions({"--", "export", "x"}, specs, {}, true).read, 2u);
}
