/*
 * Compares the text of the report command with what the interactive screens send to the printer
 * for the same game, range and choice. A screen is driven by typed keys in a TestApp, then the
 * command runs over the same folder; AsText brings the printed form to that of the command line
 * before the two are compared. Other tests cover three-number games, the refusals with their exit
 * status, and the help.
 */
#include "cli/reports/report_command.h"

#include <gtest/gtest.h>

#include "analysis/breakdown.h"
#include "analysis/consecutive_hits.h"
#include "analysis/hot_range.h"
#include "analysis/master_chart.h"
#include "analysis/number_pairing.h"
#include "analysis/number_shadowing.h"
#include "analysis/quads.h"
#include "analysis/ranking.h"
#include "analysis/skip_trace.h"
#include "analysis/source_analysis.h"
#include "analysis/source_analysis_screen.h"
#include "analysis/triples.h"
#include "cli/cli_fixture.h"

namespace {
// Keys given to TypeAt with this delay are meant for the report itself, after the prompts for the
// range have been answered.
constexpr std::chrono::milliseconds later = std::chrono::hours(1);

// What the printer received, as the command line writes text: LF line ends, no form feeds.
std::string AsText(std::string printed) {
    // The longer form goes first: were the lone form feed removed before it, the line end behind
    // it would stay and show up as an empty line.
    for (std::string_view feed : {"\f\r\n", "\f"})
        for (size_t at; (at = printed.find(feed)) != std::string::npos;) printed.erase(at, feed.size());
    for (size_t at; (at = printed.find("\r\n")) != std::string::npos;) printed.replace(at, 2, "\n");
    return printed;
}

// Puts the game behind the name of the report and "report" in front: {"pairs", "--target", "7"}
// becomes report pairs game.dmg --target 7. The list must hold at least the name, as the game goes
// in at the second place.
std::vector<std::string> Args(std::vector<std::string> args) {
    args.insert(args.begin() + 1, "game.dmg");
    args.insert(args.begin(), "report");
    return args;
}
}  // namespace

// The screens set the standard: no expected text is written here, so a change to a printout has to
// reach both sides. Where the command is given no target, it must print all ten one after the
// other in the order of the keys, 1 to 9 and then 0.
TEST(ReportCommand, TextIsThePrintoutOfTheSameRangeAndChoice) {
    const std::string range = "11{Enter}50{Enter}";
    const std::vector<std::string> first11last50 = {"--first", "11", "--last", "50"};
    // Puts the range between the name of the report and its own options. The list is taken by
    // value, so the caller's stays as it was.
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.begin() + 1, first11last50.begin(), first11last50.end());
        return args;
    };
    const struct {
        // The screen is a plain function, which lets the loop pick out SourceAnalysisReport by
        // comparing pointers; that one asks for its distances before the range and needs other
        // keys.
        void (*screen)(App&, const std::string&);
        std::string keys;  // after the range
        std::vector<std::string> args;
    } cases[] = {
        {MasterChart, "p", with({"master-chart"})},
        {NumberPairingReport, "7p", with({"pairs", "--target", "7"})},
        {TriplesReport, "7p", with({"triples", "--target", "7"})},
        {QuadsReport, "p", with({"quads"})},
        {BreakdownReport, "p", with({"breakdown"})},
        {RankingReport, "p", with({"ranking"})},
        {SkipTraceReport, "bp", with({"skip-trace", "--mode", "b"})},
        {HotRangeReport, "p", with({"hot-range"})},
        {ConsecutiveHitsReport, "p", with({"consecutive-hits"})},
        {NumberShadowingReport, "7p", with({"shadowing", "--target", "7"})},
        // Its own prompt: nearest and farthest distance, first and last record, the mode.
        {SourceAnalysisReport, "", {"source-analysis", "--back", "2-6", "--first", "11", "--last", "50"}},
        // Without the choice, every choice in turn.
        {NumberPairingReport, "1p2p3p4p5p6p7p8p9p0p", with({"pairs"})},
        {TriplesReport, "1p2p3p4p5p6p7p8p9p0p", with({"triples"})},
        {NumberShadowingReport, "1p2p3p4p5p6p7p8p9p0p", with({"shadowing"})},
        {SkipTraceReport, "ap{Esc}bp{Esc}cp{Esc}dp{Esc}sp", with({"skip-trace"})},
        // Prefixes name the report.
        {MasterChart, "p", with({"m"})},
        {HotRangeReport, "p", with({"HOT"})},
    };
    for (const auto& c : cases) {
        TestApp screen(c.screen == SourceAnalysisReport ? "2{Enter}6{Enter}11{Enter}50{Enter}{Enter}" : range);
        // Typed after the count, as a report that drops keys typed ahead would otherwise lose them.
        screen.terminal.TypeAt(later, c.screen == SourceAnalysisReport ? "p" : c.keys);
        UseGame(screen, SixtyDrawings());
        screen.Run(c.screen, "game.dmg");
        // A screen that printed nothing, say because its keys were lost, is caught here and not
        // first as a difference in the text.
        ASSERT_FALSE(screen.printer.output.empty()) << c.args[0];

        // Runs in the same TestApp, so the command reads the very game file the screen has just
        // printed.
        const CliRun run = Cli(screen, Args(c.args));
        EXPECT_EQ(run.status, 0) << c.args[0] << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, AsText(screen.printer.output)) << c.args[0] << " " << c.keys;
    }
}

// Status 2 is for a command line that is wrong whatever the game holds, status 1 for a file or a
// choice this game cannot serve. The two --back cases show the difference: 6-2 runs backwards and
// gives 2, while 2-59 is well formed but reaches too far for 60 records and gives 1. A short name
// must fit one report only: "s" fits three and is refused with their names.
TEST(ReportCommand, ChoicesTheScreenRefusesAreRefused) {
    TestApp app;
    UseGame(app, SixtyDrawings());
    std::vector<Record> three = SixtyDrawings();
    // Taking the number out of position D throughout is what makes this a three-number game.
    for (Record& record : three) record.posD = noNumberMark;
    app.WriteRecords("three.dmg", three);
    app.WriteRecords("empty.dmg", {});
    const struct {
        std::vector<std::string> args;
        int status;
        std::string_view err;
    } cases[] = {
        {{"report", "frob", "game.dmg"}, 2, "quorvane: no report \"frob\"; the reports: master-chart, pairs,"},
        {{"report", "s", "game.dmg"}, 2, "quorvane: report \"s\" may be skip-trace, shadowing, source-analysis\n"},
        {{"report", "pairs"}, 2, "report needs GAME.dmg after the name of the report"},
        {{"report", "pairs", "game.dmg", "x.dmg"}, 2, "report takes NAME and GAME.dmg only"},
        {{"report", "master-chart", "game.dmg", "--target", "3"},
         2,
         "--target is for pairs, triples, shadowing, not master-chart"},
        {{"report", "pairs", "game.dmg", "--target", "10"}, 2, "--target takes a whole number from 0 to 9"},
        {{"report", "skip-trace", "game.dmg", "--mode", "e"}, 2, "--mode takes a, b, c, d or s"},
        {{"report", "quads", "game.dmg", "--format", "svg"},
         2,
         "--format svg is for master-chart, pairs, triples, ranking, skip-trace, hot-range and patterns"},
        {{"report", "pairs", "game.dmg", "--format", "xml"}, 2, "--format takes text, plain, csv, json or svg"},
        {{"report", "pairs", "game.dmg", "--target"}, 2, "--target needs a value"},
        {{"report", "pairs", "game.dmg", "--target", "1", "--target=2"}, 2, "--target is given twice"},
        {{"report", "pairs", "game.csv"}, 1, "quorvane: game.csv: the name of a game file ends in .dmg\n"},
        {{"report", "pairs", "none.dmg"}, 1, "quorvane: none.dmg: File Not Found\n"},
        {{"report", "pairs", "empty.dmg"}, 1, "quorvane: empty.dmg: the file holds no records\n"},
        {{"report", "quads", "three.dmg"}, 1, "quorvane: three.dmg: no quads possible in a three-number game\n"},
        {{"report", "skip-trace", "three.dmg", "--mode", "d"}, 1, "three.dmg: a three-number game has no position D"},
        {{"report", "source-analysis", "game.dmg", "--back", "2-59"},
         1,
         "game.dmg: --back reaches past the file: with 60 records the farthest is 58"},
        {{"report", "source-analysis", "game.dmg", "--back", "6-2"}, 2, "--back takes a whole number from 6 to"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli(app, c.args);
        EXPECT_EQ(run.status, c.status) << c.args[1] << " " << run.err;
        // The expected text may be just a part of the message; long lists of names are cut short
        // in the cases.
        EXPECT_TRUE(Contains(run.err, c.err)) << run.err;
        EXPECT_EQ(run.out, "") << c.args[1];
    }
    EXPECT_FALSE(app.Exists("none.dmg"));  // reading never creates a file
}

// Neither side is given a range: the screen's two prompts are left with Enter, the command has no
// range options, and both must come to the same records.
TEST(ReportCommand, ThreeNumberGamesSkipPositionDWhereTheScreenDoes) {
    TestApp screen("{Enter}{Enter}");
    // Mode d is left out of the keys between c and s, so the command has to pass over it as well
    // when it runs through the modes.
    screen.terminal.TypeAt(later, "ap{Esc}bp{Esc}cp{Esc}sp");
    std::vector<Record> three = SixtyDrawings();
    for (Record& record : three) record.posD = noNumberMark;
    UseGame(screen, three);
    screen.Run(SkipTraceReport, "game.dmg");
    const CliRun run = Cli(screen, {"report", "skip-trace", "game.dmg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, AsText(screen.printer.output));
    // Equal texts alone would not show that position D is missing from both.
    EXPECT_FALSE(Contains(run.out, "POSITION D"));
}

// No game is set up, as help has to answer without one. The checks ask only that the names and
// options appear, not where or in what wording, so the text may be rearranged freely. A new report
// must be added to the list by hand.
TEST(ReportCommand, HelpNamesEveryReportAndCommand) {
    TestApp app;
    const CliRun reports = Cli(app, {"report", "--help"});
    EXPECT_EQ(reports.status, 0);
    for (const char* name : {"master-chart", "pairs", "triples", "quads", "breakdown", "ranking", "skip-trace",
                             "hot-range", "consecutive-hits", "shadowing", "source-analysis", "--target N", "--mode M",
                             "--back N-M", "--recent N", "--since DATE"})
        EXPECT_TRUE(Contains(reports.out, name)) << name;
    const CliRun help = Cli(app, {"--help"});
    for (const char* part : {"quorvane report NAME GAME.dmg", "quorvane check BETS.dmb GAME.dmg",
                             "quorvane simulate BETS.dmb --draws N", "--wins-only"})
        EXPECT_TRUE(Contains(help.out, part)) << part;
    // The commands explain their own options, with -h as well as with --help.
    EXPECT_TRUE(Contains(Cli(app, {"check", "-h"}).out, "--summary    the summary alone"));
    EXPECT_TRUE(Contains(Cli(app, {"simulate", "--help"}).out, "--seed S"));
}
