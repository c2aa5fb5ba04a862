/*
 * Holds the usage lines as constants and puts the longer help texts together on demand, a new
 * string for each call. What depends on the report list (how many there are, which take an option,
 * which have a picture and its limit) is read from Reports() and its helpers at that moment, so a
 * new report shows up without an edit here. The RANGE and PLAY paragraphs are written once as
 * constants and pasted into several texts. Paragraphs whose length depends on the list go through
 * Wrapped; the others are broken by hand.
 */
#include "cli/reports/command_help.h"

#include <iterator>

#include "analysis/skip_trace.h"
#include "cli/reports/report_input.h"
#include "cli/reports/report_pictures.h"

// Each usage ends in a line feed, and a second line starts with 16 blanks, the width of "usage:
// quorvane ", so its options line up under the command's name. ReportHelp and DashboardHelp paste
// theirs; CheckHelp and SimulateHelp spell out their own lines, so an option changed here has to
// be changed there too.
const std::string_view reportUsage = "report NAME GAME.dmg [RANGE] [CHOICE] [--format FORMAT]\n";
const std::string_view checkUsage =
    "check BETS.dmb GAME.dmg [RANGE] [--wins-only | --summary] [PLAY]\n"
    "                [--draw NAME]... [--format FORMAT]\n";
const std::string_view simulateUsage =
    "simulate BETS.dmb --draws N [--seed S] [--wins-only | --summary]\n"
    "                [PLAY] [--format FORMAT]\n";
const std::string_view dashboardUsage =
    "dashboard GAME.dmg -o FILE.html [RANGE] [--target N]\n"
    "                [--number N]\n";

std::string CheckSummary() {
    return "check lists, for every ticket of BETS.dmb, each drawing of the range it won:\n"
           "straight (every number in its position) or box (the same numbers in any\n"
           "order), with the drawing's record, date and draw name where known; then the\n"
           "history check's summary. With --play, what each win paid and what the play\n"
           "spent, won and netted.\n"
           "  --wins-only  only the tickets with a win\n"
           "  --summary    the summary alone\n";
}

// The PLAY paragraph at the end speaks for check as well: CheckSummary names --play but leaves its
// options to this text. The limit of 999999 drawings is plain text, repeated in SimulateHelp.
std::string SimulateSummary() {
    return "simulate checks the tickets of BETS.dmb against N random drawings and writes\n"
           "their wins by kind, the summary and the seed it used.\n"
           "  --draws N    1 to 999999 drawings\n"
           "  --seed S     the same seed gives the same drawings and the same numbers\n"
           "  --wins-only  a row for each win instead of the wins by kind\n"
           "\n"
           "PLAY, for check and simulate: --play straight|box|combo [--stake N]\n"
           "[--prizes FILE] gives what each win paid and what the play spent, won and\n"
           "netted; quorvane check --help says how each play pays.\n";
}

namespace {
// The text in lines of at most 78 columns, broken at blanks: the first behind lead, the others
// behind indent.
std::string Wrapped(std::string_view lead, std::string_view indent, std::string_view text) {
    // The width counts lead and indent too, so the words after a nine-column indent have 69
    // columns left.
    constexpr size_t width = 78;
    std::string out, line(lead);
    bool empty = true;
    while (!text.empty()) {
        // Without another blank, find gives npos: substr then takes the whole rest as the last
        // word and remove_prefix empties text, which ends the loop.
        const size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
        // The 1 is the blank before the word: a line of 70 columns still takes a word of 7 letters
        // (78) but not one of 8 (79). With empty set, a word too long for any line is put down as
        // it is, instead of leaving a line with nothing but the indent before it.
        if (!empty && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = indent;
            empty = true;
        }
        // The first word of a line gets no blank, because lead and indent bring their own spacing.
        line += std::string(empty ? "" : " ") + std::string(word);
        empty = false;
    }
    // The loop only hands over full lines, so the last one is added here; an empty text gives lead
    // and a line feed.
    return out + line + "\n";
}

// "eleven", as the help counts the reports.
std::string CountWord(size_t count) {
    // The count is the index, so the words have to stay in order from 0: 11 gives "eleven", 20
    // "twenty", and 21, past the end, is written in digits.
    constexpr std::string_view words[] = {"no",       "one",      "two",      "three",   "four",    "five",
                                          "six",      "seven",    "eight",    "nine",    "ten",     "eleven",
                                          "twelve",   "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                                          "eighteen", "nineteen", "twenty"};
    return count < std::size(words) ? std::string(words[count]) : std::to_string(count);
}

// Ends in a single line feed; a text that wants an empty line after it adds a second one, as
// ReportNotes does.
constexpr std::string_view rangeHelp =
    "RANGE, for report, search, check and dashboard: the whole file unless one\n"
    "option sets the start and one the end.\n"
    "  --first N     start at record N          --last N      end at record N\n"
    "  --recent N    the last N drawings, up to the end the range has (all there\n"
    "                are, with a note on standard error, when N reaches past them)\n"
    "  --since DATE  from the first drawing dated DATE or later\n"
    "  --until DATE  to the last drawing dated DATE or earlier\n"
    "  --draw NAME   only the drawings of this draw (repeatable): midday, evening,\n"
    "                night ..., for a file whose import kept draw names; a report\n"
    "                counts them as a file of their own would hold them\n"
    "  DATE as import reads dates: MM/DD/YYYY, M/D/YYYY, MM/DD/YY, YYYY-MM-DD or\n"
    "  DD.MM.YYYY (13/05/2026 is day first: no month 13), or today, yesterday or\n"
    "  -Nd (N days back), in local time. A range that selects nothing or runs past\n"
    "  the file is refused.\n";
}  // namespace

std::string RangeHelp() { return std::string(rangeHelp); }

// The count and the names of the reports with pictures change the length of this sentence, so it
// is broken by Wrapped, with neither lead nor indent, and not by hand.
std::string ReportSummary() {
    return Wrapped("", "",
                   "report writes one of the " + CountWord(Reports().size()) +
                       " reports over a range of GAME.dmg: the lines its print key prints (as plain text without "
                       "what only fills its pages), or its numbers as CSV or JSON, or for " +
                       PictureReports() + " a picture in SVG. quorvane report --help lists the reports.");
}

// The line feed after the RANGE paragraph leaves an empty line at the end, which sets these notes
// off from whatever is printed next.
std::string ReportNotes() {
    return "FORMAT: text (the default), plain (the text without what fills its pages),\n"
           "csv (one header row), json (one document) or svg (a picture).\n"
           "\n" +
           std::string(rangeHelp) + "\n";
}

// Put together in the order usage, names, RANGE, CHOICE, FORMAT, exit status. The values given
// under CHOICE are plain text that restates report_command.cpp: the order 1 to 9, then 0 is
// allTargets there, and the 1-10 for --back is the default in SetChoices.
std::string ReportHelp() {
    std::string text = "usage: quorvane " + std::string(reportUsage) +
                       "\n"
                       "Writes a report over a range of the game file to standard output. NAME is\n"
                       "one of these, or the start of one that fits no other (m, pai, sk):\n";
    for (const ReportInfo& info : Reports()) {
        std::string line = "  " + std::string(info.name);
        // Brings the name to a column of 20: two blanks and a name of 5 letters get 13 more
        // blanks. resize also cuts, so a name over 18 letters would lose its end, and one of
        // exactly 18 would touch its description.
        line.resize(20, ' ');
        text += line + std::string(info.about) + "\n";
    }
    text += "\n";
    text += rangeHelp;
    text +=
        "\n"
        "CHOICE, for a report whose printout covers one choice; without it the report\n"
        "covers every choice in turn:\n"
        "  --target N    " +
        ReportsTaking(ReportChoice::target) +
        ": the target number 0 to 9\n"
        "                (every target: 1 to 9, then 0)\n"
        "  --mode M      " +
        ReportsTaking(ReportChoice::mode) +
        ": a, b, c, d, or s for the summary\n"
        "                (every mode; no d in a three-number game)\n"
        "  --back N-M    " +
        ReportsTaking(ReportChoice::back) +
        ": sources N to M drawings back (--back 3 for\n"
        "                one distance; 1-10 when not given)\n"
        "\n"
        "FORMAT:\n"
        "  text   the lines the report's print key prints, without the form feeds\n"
        "  plain  those lines without the empty ones that only fill a page, one empty\n"
        "         line between pages: for mail and pipes\n"
        "  csv    the report's numbers, one header row of column names\n"
        "  json   the report's numbers, one document with a \"rows\" array\n";
    // Gathers one entry for each report that has a picture, parted by semicolons. The limit is
    // named only where mostDrawings is above 0; a report with 0 there is listed without one.
    std::string pictures;
    for (const ReportInfo& info : Reports()) {
        const ReportPicture& picture = info.picture;
        if (!picture.write) continue;
        pictures += (pictures.empty() ? "" : "; ") + std::string(info.name) + ": " + std::string(picture.about);
        if (picture.mostDrawings > 0) pictures += " of at most " + std::to_string(picture.mostDrawings) + " drawings";
    }
    // Lead and indent are both nine columns wide, so the following lines stand under the first
    // word, like those of the formats above, which are broken by hand.
    text += Wrapped("  svg    ", "         ", pictures);
    text +=
        "\n"
        "Exit status: 0 done, 1 failed, 2 wrong usage.\n";
    return text;
}

namespace {
// Shared by the --help of check and simulate. The prizes are literal text, so a changed prize has
// to be changed here as well, and with it the combo example: 1 2 3 in exact order pays 500 / 2 +
// 80 / 2 = 290, another order 80 / 2 = 40. As a check on the box figures, the prize times its ways
// is the same within a game: 3 x 160 and 6 x 80 are 480, while 4 x 1200, 6 x 800, 12 x 400 and 24
// x 200 are 4800.
constexpr std::string_view playHelp =
    "PLAY: what the wins paid, each ticket played on each drawing checked:\n"
    "  --play straight  pays the straight prize for the exact order only\n"
    "  --play box       pays the ticket's box prize for any order, the exact one\n"
    "                   included (a ticket of one order, 1 1 1, pays its straight)\n"
    "  --play combo     half the stake straight and half box: the exact order pays\n"
    "                   half the straight prize and half the box prize, another\n"
    "                   order half the box prize (pick-3 1 2 3: 290 and 40)\n"
    "  --stake N        the stake of each play, 0.01 to 10000 (1 unless given); the\n"
    "                   prizes are for a stake of 1 and scale with it\n"
    "  --prizes FILE    a CSV of a kind and its prize a line (pick-3 box 6-way,80),\n"
    "                   with or without a header, replacing the table: a kind it\n"
    "                   leaves out pays nothing\n"
    "The prizes for a stake of 1 unless --prizes says otherwise:\n"
    "  pick-3 straight 500, box 3-way 160, box 6-way 80\n"
    "  pick-4 straight 5000, box 4-way 1200, 6-way 800, 12-way 400, 24-way 200\n"
    "Each win's row shows what it paid; then the wins by kind with what they paid,\n"
    "and one line: the play spent (tickets x drawings x stake), won and the net.\n"
    "In CSV and JSON a paid column, and play, stake, spent, won and net fields.\n";
}  // namespace

// The first literal is made a string because + cannot join two literals; the constants are views
// and are converted for the same reason. The three orders named for the box of 1 1 2 are 1 1 2, 1
// 2 1 and 2 1 1.
std::string CheckHelp() {
    return std::string(
               "usage: quorvane check BETS.dmb GAME.dmg [RANGE] [--wins-only | --summary]\n"
               "                [PLAY] [--format text|csv|json]\n"
               "\n"
               "For every ticket of BETS.dmb, each drawing of the range of GAME.dmg it won:\n"
               "straight (every number in its position) or box (the same numbers in any\n"
               "order, the box of 1 1 2 being its three orders), with the drawing's record,\n"
               "date and draw name where the import kept one; a three-number ticket plays\n"
               "positions A to C of a four-number drawing, and a four-number ticket wins\n"
               "nothing against a three-number one. With a PLAY only the wins it pays are\n"
               "listed (a straight play: the exact orders). Then the history check's\n"
               "summary: the pairs of a ticket and a drawing by the positions they share\n"
               "(Match 0 to Match 4) and Total, those with one or more.\n"
               "  --wins-only  only the tickets with a win\n"
               "  --summary    the summary alone\n"
               "\n") +
           std::string(playHelp) + "\n" + std::string(rangeHelp) + "\nExit status: 0 done, 1 failed, 2 wrong usage.\n";
}

// The limit on the hit map is read from skipTraceReport, the same report RunDashboard gives to
// CheckPictureRange, so the number is not kept a second time here. DashboardHelp pastes this
// paragraph too, so it has to read well in both places.
std::string DashboardSummary() {
    return std::string(
               "dashboard writes one HTML page over a range of GAME.dmg: the master chart, the\n"
               "skip-trace hit map, the hot range, the pairs of a target, the patterns and a\n"
               "number's timeline, each picture with its table; the page needs no network and\n") +
           "no script. The hit map takes at most " + std::to_string(skipTraceReport.picture.mostDrawings) +
           " drawings.\n"
           "  -o FILE.html  write the page to FILE.html, replacing an existing one\n"
           "  --target N    the target of the pairs heat map, 0 to 9\n"
           "  --number N    the number of the timeline, 0 to 9\n"
           "  Without them, the number with the most hits over all positions.\n";
}

// Usage, the paragraph of quorvane --help unchanged, then RANGE: an option described in
// DashboardSummary needs no second description here.
std::string DashboardHelp() {
    return "usage: quorvane " + std::string(dashboardUsage) + "\n" + DashboardSummary() + "\n" +
           std::string(rangeHelp) + "\nExit status: 0 done, 1 failed, 2 wrong usage.\n";
}

// There is no RANGE paragraph, since the drawings are made at random and not read from a game
// file. The largest seed, eighteen nines, fits a 64-bit integer.
std::string SimulateHelp() {
    return "usage: quorvane simulate BETS.dmb --draws N [--seed S] [--wins-only | --summary]\n"
           "                [PLAY] [--format text|csv|json]\n"
           "\n"
           "Checks every ticket of BETS.dmb against N random drawings (1 to 999999), each\n"
           "number of each position equally likely, and writes the wins as check counts\n"
           "them, by kind (pick-3 straight, pick-3 box 6-way, ...), then the summary:\n"
           "the pairs of a ticket and a drawing by the positions they share (Match 0 to\n"
           "Match 4) and Total, those with one or more. The seed is written with it;\n"
           "--seed S (0 to 999999999999999999) makes the same drawings and numbers again.\n"
           "  --wins-only  a row for each win (ticket, win, drawing and its numbers)\n"
           "               before the wins by kind\n"
           "  --summary    the summary alone\n"
           "\n" +
           std::string(playHelp) +
           "\n"
           "Exit status: 0 done, 1 failed, 2 wrong usage.\n";
}
