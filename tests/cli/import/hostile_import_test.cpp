// Damaged downloads, made from a seed: each import is refused with a message, or writes exactly
// the drawings the reader finds in the text, never part of them.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "cli/command_line.h"
#include "cli/escaped.h"
#include "cli/import/import_history.h"
#include "support/test_app.h"

namespace {
// Makes the text and the options of one case after another from a single generator. Every random
// choice takes the next number from it, so one Pick more or less shifts all later cases and may
// change how many are written or refused.
class Hostile {
public:
    explicit Hostile(unsigned seed) : random(seed) {}

    // Shape 0 gets a random header, 1 a draw name beside the numbers, 2 two columns of numbers,
    // and 3 no header at all. Row is given the same shape, so under headers 1 and 2 its fields fit
    // the names unless an extra column or damage is added.
    std::string File() {
        std::string text;
        if (Chance(10)) text += "\xEF\xBB\xBF";
        const int shape = Pick(4);
        if (shape == 0) text += Header();
        if (shape == 1) text += "Date,Draw,Numbers";
        if (shape == 2) text += "Date,Draw 1,Draw 2";
        if (shape != 3) text += LineEnd();
        const int rows = 1 + Pick(12);
        for (int r = 0; r < rows; ++r) text += Row(shape) + LineEnd();
        return text;
    }

    // Half of the picks, 4 to 7, give no options. The others give either --dry-run alone or names
    // and values in pairs, the form the test relies on when it copies them into ImportOptions.
    std::vector<std::string> Options() {
        switch (Pick(8)) {
            case 0: return {"--dry-run"};
            case 1: return {"--column", Chance(2) ? "Draw 2" : "Numbers"};
            case 2: return {"--column", "Draw 1", "--column", "Draw 2"};
            case 3: return {"--draw", Chance(2) ? "midday" : "evening"};
            default: return {};
        }
    }

private:
    // A plain remainder gives 0 to n - 1, so n must be above zero.
    int Pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }
    std::string Digits(int n) {
        std::string digits;
        for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + Pick(10));
        return digits;
    }

    // Names are picked with repeats, and a name with a quote in it or an empty one can be among
    // them. Pick(14) must match the length of the table; a larger number would read past its end.
    std::string Header() {
        static const char* const names[] = {
            "Date",   "Draw Date", "Winning Numbers", "Pick 3",   "Time", "Ball 1", "Ball 2",
            "Ball 3", "Sum",       "Draw #",          "Midday #", "x\"y", "",       "Date Drawn"};
        std::string header;
        const int count = 1 + Pick(5);
        for (int i = 0; i < count; ++i) header += (i ? "," : "") + std::string(names[Pick(14)]);
        return header;
    }

    // Picked afresh for each line, so one file can mix CR, CRLF and LF.
    std::string LineEnd() {
        switch (Pick(6)) {
            case 0: return "\r";
            case 1: return "\r\n";
            default: return "\n";
        }
    }

    // 7 of the 90 picks change the field, so many files stay readable. Cut short, 123 becomes 1,
    // since 3 / 2 is 1, and a date of ten characters keeps its first five.
    std::string Damage(std::string field) {
        switch (Pick(90)) {
            case 0: return "\"" + field;                         // an unclosed quote
            case 1: return "\"" + field + "\"";                  // quoted
            case 2: return field + std::string(1, '\0');         // a NUL
            case 3: return field + "\xff\xfe";                   // never UTF-8
            case 4: return std::string(3000 + Pick(3000), '7');  // a long line
            case 5: return "";                                   // an empty cell
            case 6: return field.substr(0, field.size() / 2);    // cut short
            default: return field;
        }
    }

    std::string Row(int shape) {
        // Days enough to read, few enough that rows of one day meet and may conflict.
        const int day = 1 + Pick(20);
        std::string date = "08/" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "/2025";
        if (Chance(60)) date = "13/45/2025";
        const char* draws[] = {"Midday", "Evening", "Night", "Noon"};
        std::string row = Damage(date);
        if (shape == 1 || (shape == 3 && Chance(2))) row += "," + Damage(draws[Pick(4)]);
        // One time in 30 a drawing has four digits, which can put three- and four-number drawings
        // into one file.
        row += "," + Damage(Digits(Chance(30) ? 4 : 3));
        if (shape == 2 || Chance(4)) row += "," + Damage(Digits(3));
        if (Chance(30)) row += ";" + Digits(2);
        return row;
    }

    std::mt19937 random;
};
}  // namespace

TEST(HostileImport, EachDamagedFileIsRefusedOrReadExactly) {
    TestApp app;
    Hostile hostile(27);
    int written = 0, refused = 0;
    for (int n = 0; n < 400; ++n) {
        const std::string text = hostile.File();
        std::vector<std::string> options = hostile.Options();
        // Each case needs a new name: a game file left by an earlier case would already hold
        // records, and import without --append refuses that.
        const std::string game = "h" + std::to_string(n) + ".dmg";
        app.WriteFile("h.csv", text);
        std::vector<std::string> args = {"import", "h.csv", game};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out, err;
        const int status = RunCommandLine(args, app.folder.path, out, err);

        // The reference: the same text read whole, with the same choices.
        ImportOptions chosen;
        const bool dryRun = options.size() == 1 && options[0] == "--dry-run";
        // Walks pairs of name and value. A lone --dry-run has size 1, so i + 1 < 1 fails at once
        // and nothing is copied.
        for (size_t i = 0; i + 1 < options.size(); i += 2)
            (options[i] == "--column" ? chosen.columns : chosen.draws).push_back(options[i + 1]);
        const ParsedHistory reference = ParseHistory(text, chosen);
        // --skip-bad is not among the options, so a single bad line or conflict must refuse the
        // whole file, as must a text without drawings.
        const bool readable = reference.refusal.empty() && reference.badLineCount == 0 && reference.conflicts.empty() &&
                              !reference.drawings.empty();
        const std::string which = "case " + std::to_string(n) + ": " + Escaped(text.substr(0, 200));
        ASSERT_EQ(status, readable ? 0 : 1) << which << "\n" << err.str();
        if (status == 0) {
            ++written;
            EXPECT_EQ(err.str(), "") << which;
            // A dry run succeeds and counts as written, yet must leave no game file.
            if (dryRun) {
                EXPECT_FALSE(app.Exists(game)) << which;
                continue;
            }
            std::vector<Record> expected;
            for (const ImportedDrawing& drawing : reference.drawings) expected.push_back(GameRecordOf(drawing));
            EXPECT_EQ(app.ReadRecords(game), expected) << which;
        } else {
            ++refused;
            EXPECT_NE(err.str(), "") << which;
            EXPECT_EQ(out.str(), "") << which;
            EXPECT_FALSE(app.Exists(game)) << which;  // nothing of it written
        }
    }
    // Both outcomes are met often, or the generator tests little.
    EXPECT_GT(written, 20);
    EXPECT_GT(refused, 30);
    // No work file stays behind.
    for (const std::string& name : FileNamesIn(app.folder.path)) EXPECT_FALSE(name.starts_with(".quorvane-")) << name;
}
