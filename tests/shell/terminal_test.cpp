// The built program on a real terminal: tmux at 80 x 24, the size most windows open at, on a
// socket of its own (in a temporary folder, so the user's tmux is never touched), driven with
// send-keys and read back with capture-pane.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "console/cp437.h"
#include "support/run_command.h"
#include "support/test_app.h"

namespace {
// Drives the program named by QUORVANE_BIN through its menus and compares the screen with expected
// text and colours. TmuxProgram starts it and sends keys; each look at it runs capture-pane
// through Shell, and ShownScreen parses the output into cells that Text and At read. Keys returns
// before the program has reacted, so the tests poll with WaitFor until a change shows and only
// then look at details. The last test needs no tmux: it redirects the standard streams and checks
// the refusal to run.
constexpr auto stepTimeout = std::chrono::seconds(10);

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(std::string_view text) {
    std::string quoted = "'";
    for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// Runs a command and returns its output with the error stream merged in, so tmux's own complaints
// end up in the failure messages. The status is a wait status, not a plain exit code; the last
// test takes it apart with WIFEXITED and WEXITSTATUS.
std::string Shell(const std::string& command, int* status = nullptr) {
    CommandOutput run = RunCommand(command + " 2>&1");
    if (status != nullptr && run.status != -1) *status = run.status;
    return run.out;
}

// ANSI colour numbers as the terminal shows them (1 is red, 4 is blue); -1 is the default.
struct ShownCell {
    std::uint8_t code = ' ';  // mapped back to code page 437
    int fg = -1;
    int bg = -1;
};

// A grid of cells built once from a capture. Each decoded character becomes one cell, so a column
// number is simply the cell's position in its row, counted from 1.
class ShownScreen {
public:
    // Parses capture-pane -p -e -N: text with the SGR sequences that colour it.
    explicit ShownScreen(std::string_view captured);

    // Returns code page 437 bytes, which is why the tests compare frames with strings such as
    // "\xC9". The result is exactly length characters long, since At supplies a space for a cell
    // that is not there.
    std::string Text(int row, int col, int length) const {
        std::string text;
        for (int c = col; c < col + length; ++c) text += static_cast<char>(At(row, c).code);
        return text;
    }
    // Rows and columns count from 1: At(11, 33) reads rows[10][32]. Outside the captured text it
    // gives a space in default colours, so a check may look at a short or half-drawn screen
    // without reading out of bounds.
    ShownCell At(int row, int col) const {
        if (row < 1 || row > static_cast<int>(rows.size())) return {};
        const auto& line = rows[row - 1];
        return col >= 1 && col <= static_cast<int>(line.size()) ? line[col - 1] : ShownCell{};
    }
    // The screen as UTF-8 text, for failure messages.
    std::string Dump() const {
        std::string dump;
        for (const auto& line : rows) {
            for (const ShownCell& cell : line) AppendUtf8(dump, Cp437ToUnicode(cell.code));
            dump += "\n";
        }
        return dump;
    }

private:
    void Apply(const std::vector<int>& params);
    std::vector<std::vector<ShownCell>> rows;
    // The colours in force while parsing, copied into each new cell. They carry over from one row
    // to the next, because a newline does not reset them.
    int fg = -1;
    int bg = -1;
};

// One pass over the bytes: a newline opens a row, a colour sequence changes the current colours,
// other control bytes are skipped, and the rest is decoded as UTF-8. A final newline leaves one
// empty row at the end, which At reads as blanks.
ShownScreen::ShownScreen(std::string_view captured) {
    rows.emplace_back();
    size_t i = 0;
    while (i < captured.size()) {
        // Unsigned, because where char is signed the UTF-8 bytes from 128 up would be negative and
        // fall into the branch for control bytes below 32.
        auto byte = static_cast<unsigned char>(captured[i]);
        if (byte == '\n') {
            rows.emplace_back();
            ++i;
        } else if (byte == 0x1b && i + 1 < captured.size() && captured[i + 1] == '[') {
            // Starts with a single 0 so that ESC [ m, without a number, is a reset. A semicolon
            // adds the next 0 and digits build it up: 38;5;12 becomes {38, 5, 12}.
            std::vector<int> params{0};
            i += 2;
            while (i < captured.size() &&
                   (std::isdigit(static_cast<unsigned char>(captured[i])) || captured[i] == ';')) {
                if (captured[i] == ';')
                    params.push_back(0);
                else
                    params.back() = params.back() * 10 + (captured[i] - '0');
                ++i;
            }
            // A sequence with another final byte has no effect on the colours; the step below
            // passes over that byte either way.
            if (i < captured.size() && captured[i] == 'm') Apply(params);
            ++i;
        } else if (byte == 0x1b) {
            i += 3;  // a character set choice, ESC ( x
        } else if (byte < 32) {
            ++i;  // shift in and out of the line set
        } else {
            // The loop moves on by the decoded length, so that must be at least 1 even for a
            // broken sequence.
            Utf8Char ch = DecodeUtf8(captured.substr(i));
            i += ch.length;
            char32_t cp = ch.codePoint;
            // ASCII keeps its value and other characters go back to their code page 437 byte: the
            // corner U+2554 becomes 0xC9. A broken sequence or a character without such a byte
            // gives -1, stored as a question mark.
            int code = ch.kind != Utf8Char::whole ? -1 : cp < 128 ? static_cast<int>(cp) : UnicodeToCp437(cp);
            rows.back().push_back({static_cast<std::uint8_t>(code < 0 ? '?' : code), fg, bg});
        }
    }
}

// Works through the numbers from left to right, so later ones win: {0, 34, 47} resets both
// colours, then sets fg to 4 and bg to 7. Bright colours land on 8 to 15. Other attributes, such
// as bold or reverse, are ignored.
void ShownScreen::Apply(const std::vector<int>& params) {
    for (size_t k = 0; k < params.size(); ++k) {
        int p = params[k];
        if (p == 0)
            fg = bg = -1;
        else if (p >= 30 && p <= 37)
            fg = p - 30;
        else if (p >= 90 && p <= 97)
            fg = p - 90 + 8;
        else if (p == 39)
            fg = -1;
        else if (p >= 40 && p <= 47)
            bg = p - 40;
        else if (p >= 100 && p <= 107)
            bg = p - 100 + 8;
        else if (p == 49)
            bg = -1;
        else if ((p == 38 || p == 48) && k + 2 < params.size() && params[k + 1] == 5) {
            (p == 38 ? fg : bg) = params[k + 2];
            // Steps over the 5 and the colour index, which would otherwise be read as codes of
            // their own: in 48;5;31 the 31 would turn the foreground red.
            k += 2;
        }
    }
}

// One program in a detached tmux server of its own; the server goes with the object.
class TmuxProgram {
public:
    // environment: more NAME=value words for the program, such as its SHELL.
    explicit TmuxProgram(const std::string& binary, const std::string& term = "tmux-256color",
                         const std::function<void(const TempFolder&)>& prepare = {},
                         const std::string& environment = "") {
        // Before tmux starts, so the files are in place when the program first looks at its
        // folder.
        if (prepare) prepare(folder);
        socket = (side.path / "tmux.sock").string();
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before tmux reads them. With its status line on, tmux would take one of the 24 rows from
        // the program.
        std::ofstream(side.path / "tmux.conf") << "set -g status off\nset -g default-terminal tmux-256color\n";
        // A command line for the shell inside tmux. It is quoted once more as a whole below, so $?
        // is expanded there, after the program ends, and not by the shell that calls tmux. The
        // program starts in another folder, so a relative path in binary would be looked up from
        // that folder.
        std::string program = "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=" + term + " " + environment + " " + Quote(binary) +
                              "; echo EXIT=$? > " + Quote((side.path / "status").string());
        int status = 0;
        std::string output =
            Tmux("-f " + Quote((side.path / "tmux.conf").string()) + " new-session -d -s q -x 80 -y 24 -c " +
                     Quote(folder.path.string()) + " " + Quote(program),
                 &status);
        // ASSERT_TRUE cannot be used in a constructor, so the outcome is kept here and each test
        // checks it before going on.
        started = status == 0;
        if (!started) ADD_FAILURE() << "tmux did not start: " << output;
    }
    // The body runs before the members are destroyed, so the socket is still there to reach the
    // server, and the two folders go only after that.
    ~TmuxProgram() { Tmux("kill-server"); }

    // The arguments reach a shell as they are, so callers must quote whatever the shell would
    // split or expand.
    std::string Tmux(const std::string& arguments, int* status = nullptr) const {
        // UTF-8 on the tmux side whatever the caller's locale, so capture-pane keeps the frames.
        return Shell("LC_ALL=C.UTF-8 tmux -u -S " + Quote(socket) + " " + arguments, status);
    }
    // Takes shell words: one that tmux knows as a key name is pressed, another is typed character
    // by character. Text with spaces or a > therefore needs its own quotes, as in "'pwd -P > file'
    // Enter".
    void Keys(const std::string& names) const { Tmux("send-keys -t q " + names); }
    void Resize(int cols, int rows) const {
        Tmux("resize-window -t q -x " + std::to_string(cols) + " -y " + std::to_string(rows));
    }
    // -N keeps trailing spaces, without which the background colour of blank cells at the end of a
    // row would be lost.
    ShownScreen Capture() const { return ShownScreen(Tmux("capture-pane -p -e -N -t q")); }

    // Polls the screen until the check holds; false (with the screen in the failure) after the step timeout.
    bool WaitFor(const char* what, const std::function<bool(const ShownScreen&)>& check) const {
        auto deadline = std::chrono::steady_clock::now() + stepTimeout;
        std::string last;
        while (std::chrono::steady_clock::now() < deadline) {
            ShownScreen screen = Capture();
            // The check sees one capture, and a later Capture takes a new one, so it should hold
            // only for a screen that is fully drawn.
            if (check(screen)) return true;
            last = screen.Dump();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Records the failure without ending the test; callers wrap the call in ASSERT_TRUE to
        // stop there.
        ADD_FAILURE() << "timed out waiting for " << what << "; the screen:\n" << last;
        return false;
    }
    // The exit line the shell writes once the program has ended.
    std::string WaitForExit() const {
        auto deadline = std::chrono::steady_clock::now() + stepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(side.path / "status");
            std::string line;
            // The shell creates the file before echo writes to it, so an empty file means not yet
            // and is read again on the next round.
            if (std::getline(in, line) && !line.empty()) return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "still running";
    }

    TempFolder folder;  // the program's working folder, fresh and empty
    bool started = false;

private:
    TempFolder side;  // tmux's socket, settings and the exit status, out of the program's sight
    std::string socket;
};

// Why the program cannot be run here, or "" when it can.
std::string SkipReason() {
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') return "QUORVANE_BIN is not set";
    int status = 0;
    Shell("tmux -V", &status);
    return status == 0 ? "" : "tmux is not installed";
}

bool TitleCardShown(const ShownScreen& s) {
    return s.Text(10, 30, 1) == "\xC9" && s.Text(11, 33, 1) == "A" && s.Text(11, 48, 1) == "D";
}

// Looks at the first and the last item, rows 4 and 9, so a list still being drawn does not pass.
bool GamesOpen(const ShownScreen& s) { return s.Text(4, 6, 7) == "[1] ADD" && s.Text(9, 6, 10) == "[6] SELECT"; }

// Waits for the QUIT pull-down; Enter on it must end the program with exit status 0.
void QuitFromThePullDown(TmuxProgram& program) {
    // A failed ASSERT leaves only this function; the caller goes on with whatever follows the
    // call.
    ASSERT_TRUE(program.WaitFor("the QUIT pull-down",
                                [](const ShownScreen& s) { return s.Text(4, 57, 12) == "EXIT PROGRAM"; }));
    program.Keys("Enter");
    EXPECT_EQ(program.WaitForExit(), "EXIT=0");
}
}  // namespace

TEST(Terminal, MenuBarPullDownsAndQuit) {
    // GTEST_SKIP returns from the test, so the getenv below is known not to be null.
    if (std::string reason = SkipReason(); !reason.empty()) GTEST_SKIP() << reason;
    TmuxProgram program(std::getenv("QUORVANE_BIN"));
    ASSERT_TRUE(program.started);

    ASSERT_TRUE(program.WaitFor("the title card", TitleCardShown));
    {
        ShownScreen title = program.Capture();
        // Colours go through the bit swap: the program's 1 is blue, its 4 red.
        EXPECT_EQ(title.At(1, 1).bg, 4) << "the title screen is blue";
        EXPECT_EQ(title.At(11, 33).fg, 1) << "A is red";
        // Swapping the outer two of three bits turns 1 into 4 and back, but 7 has all three set
        // and stays 7.
        EXPECT_EQ(title.At(11, 33).bg, 7) << "on light grey";
    }
    // A key typed during the title is the menu bar's first key.
    program.Keys("g");
    ASSERT_TRUE(program.WaitFor("the GAMES pull-down", GamesOpen));
    {
        ShownScreen games = program.Capture();
        EXPECT_EQ(games.Text(2, 3, 76), "  GAMES    BETS    WHEELS    UTILITIES    ANALYSIS   QUIT             HELP  ");
        // The four corners put the frame on rows 3 to 10 and columns 4 to 20, which leaves rows 4
        // to 9 for the six items.
        EXPECT_EQ(games.Text(3, 4, 1), "\xC9");
        EXPECT_EQ(games.Text(3, 20, 1), "\xBB");
        EXPECT_EQ(games.Text(10, 4, 1), "\xC8");
        EXPECT_EQ(games.Text(10, 20, 1), "\xBC");
        EXPECT_EQ(games.Text(5, 4, 1), "\xBA");
        EXPECT_EQ(games.At(4, 6).fg, 7) << "item 1 is highlighted";
        EXPECT_EQ(games.At(4, 6).bg, 0);
        // Column 6 holds the bracket, column 7 the digit and column 8 the closing bracket, so only
        // the digit is red and its neighbour is black on grey.
        EXPECT_EQ(games.At(5, 7).fg, 1) << "the key of item 2 is red";
        EXPECT_EQ(games.At(5, 8).fg, 0);
        EXPECT_EQ(games.At(5, 8).bg, 7);
    }

    // GAMES is the first entry of the bar and HELP the last, so Left wraps round. The check also
    // wants the old list gone, not merely the new one drawn.
    program.Keys("Left");
    ASSERT_TRUE(program.WaitFor("HELP after Left from GAMES", [](const ShownScreen& s) {
        return s.Text(4, 63, 9) == "[1] GAMES" && s.Text(4, 6, 7) != "[1] ADD";
    }));
    program.Keys("Right");
    ASSERT_TRUE(program.WaitFor("GAMES after Right from HELP",
                                [](const ShownScreen& s) { return GamesOpen(s) && s.Text(4, 63, 9) != "[1] GAMES"; }));

    program.Keys("Escape");
    ASSERT_TRUE(program.WaitFor("the bar after Esc", [](const ShownScreen& s) {
        // Row 3 held the top of the frame, so the description can appear there only once the
        // pull-down is closed.
        return s.Text(4, 6, 7) == std::string(7, ' ') && s.Text(3, 3, 38) == " SELECT AND MANIPULATE GAME DATABASES.";
    }));
    // In code page 437 the control codes here are arrows, and \x11\xC4\xD9 draws the bent arrow of
    // the Enter key.
    EXPECT_EQ(program.Capture().Text(24, 18, 44), "\x1B \x1A MOVE BAR           HIT \x19, \x11\xC4\xD9, OR LETTER")
        << "the status line is the bottom row";

    // From the bar itself, Esc opens the QUIT pull-down that the helper waits for.
    program.Keys("Escape");
    QuitFromThePullDown(program);
}

TEST(Terminal, WaitsForRoomAndRedraws) {
    if (std::string reason = SkipReason(); !reason.empty()) GTEST_SKIP() << reason;
    TmuxProgram program(std::getenv("QUORVANE_BIN"));
    ASSERT_TRUE(program.started);

    ASSERT_TRUE(program.WaitFor("the title card", TitleCardShown));
    program.Keys("g");
    ASSERT_TRUE(program.WaitFor("the GAMES pull-down", GamesOpen));

    // One row short of the minimum, with the width left as it was.
    program.Resize(80, 23);
    ASSERT_TRUE(program.WaitFor("the size message", [](const ShownScreen& s) {
        return s.Text(1, 1, 52) == "Quorvane Daily needs a terminal of at least 80 x 24." &&
               s.Text(2, 1, 20) == "This one is 80 x 23." &&
               s.Text(3, 1, 40) == "Make it larger, or press Ctrl-C to quit.";
    }));
    program.Keys("Escape");  // dropped: nothing it would act on can be seen
    program.Resize(80, 24);
    // Had the Esc been acted on, the pull-down would be closed now; seeing it open shows that the
    // key was dropped.
    ASSERT_TRUE(program.WaitFor("the GAMES pull-down again", [](const ShownScreen& s) {
        return GamesOpen(s) && s.Text(3, 4, 1) == "\xC9" && s.Text(2, 5, 5) == "GAMES";
    }));

    program.Keys("Escape");
    ASSERT_TRUE(program.WaitFor("the bar", [](const ShownScreen& s) { return s.Text(4, 6, 7) != "[1] ADD"; }));
    program.Keys("Escape");
    QuitFromThePullDown(program);
}

TEST(Terminal, DosShellRunsInTheWorkingFolderAndTheScreenComesBack) {
    if (std::string reason = SkipReason(); !reason.empty()) GTEST_SKIP() << reason;
    // A fixed shell makes the prompt predictable: "$ ", or "# " for root.
    TmuxProgram program(std::getenv("QUORVANE_BIN"), "tmux-256color", {}, "SHELL=/bin/sh");
    ASSERT_TRUE(program.started);

    ASSERT_TRUE(program.WaitFor("the title card", TitleCardShown));
    program.Keys("u");
    ASSERT_TRUE(program.WaitFor("the UTILITIES pull-down",
                                [](const ShownScreen& s) { return s.Text(5, 33, 13) == "[2] DOS SHELL"; }));
    program.Keys("2");
    ASSERT_TRUE(program.WaitFor("the reminder and the shell's prompt below it", [](const ShownScreen& s) {
        // On row 24 the prompt would be looked for on row 25, which reads as blanks and so does
        // not match.
        for (int row = 1; row < 25; ++row)
            if (s.Text(row, 1, 31) == "TYPE EXIT TO RETURN TO QUORVANE")
                return s.Text(row + 1, 1, 2) == "$ " || s.Text(row + 1, 1, 2) == "# ";
        return false;
    }));
    // Ctrl-C and Ctrl-\ belong to the shell now; the program must live through them.
    program.Keys("C-c");
    program.Keys("C-\\\\");
    program.Keys("'pwd -P > shell-was-here.txt' Enter");
    program.Keys("'exit' Enter");
    // Checks places from the top row down to row 12, so leftovers of the shell's text there keep
    // it waiting.
    ASSERT_TRUE(program.WaitFor("the whole screen with UTILITIES open again", [](const ShownScreen& s) {
        return s.Text(1, 3, 14) == "Quorvane Daily" &&
               s.Text(2, 3, 76) == "  GAMES    BETS    WHEELS    UTILITIES    ANALYSIS   QUIT             HELP  " &&
               s.Text(4, 33, 13) == "[1] DIRECTORY" && s.Text(5, 33, 13) == "[2] DOS SHELL" &&
               s.Text(3, 31, 1) == "\xC9" && s.Text(12, 3, 30) == std::string(30, ' ');
    }));
    {
        ShownScreen back = program.Capture();
        EXPECT_EQ(back.At(12, 40).bg, 4) << "the blue work area is whole again";
        std::ifstream in(program.folder.path / "shell-was-here.txt");
        std::string where;
        std::getline(in, where);
        // pwd -P prints the path with symbolic links resolved, so the expected one must be
        // canonical too.
        EXPECT_EQ(where, std::filesystem::canonical(program.folder.path).string());
    }

    // The first Esc closes UTILITIES, the second opens QUIT from the bar.
    program.Keys("Escape");
    program.Keys("Escape");
    QuitFromThePullDown(program);
}

TEST(Terminal, KeysOfAnotherTerminalTypeAreOneKeyEach) {
    // tmux sends its own sequences (Home as ESC [ 1 ~) whatever TERM says; under xterm-256color
    // they once came apart into Esc and characters that opened CREATE or ERASE.
    if (std::string reason = SkipReason(); !reason.empty()) GTEST_SKIP() << reason;
    std::string bytes;
    // Sixty records fill three pages of 20, so the pages below start at 000001, 000021 and 000041.
    // The changing digit makes neighbouring records differ.
    for (int r = 1; r <= 60; ++r) {
        RecordBytes encoded = EncodeRecord(Drawing("01/02/95", static_cast<char>('0' + r % 10), '1', '2', '3'));
        bytes.append(encoded.begin(), encoded.end());
    }
    TmuxProgram program(std::getenv("QUORVANE_BIN"), "xterm-256color", [&](const TempFolder& folder) {
        std::ofstream(folder.path / "game.dmg", std::ios::binary) << bytes;
    });
    ASSERT_TRUE(program.started);
    ASSERT_TRUE(program.WaitFor("the title card", TitleCardShown));
    program.Keys("g");
    ASSERT_TRUE(program.WaitFor("the GAMES pull-down", GamesOpen));
    // In the pull-down they name no item; Alt+letter is no Esc and no letter.
    for (const char* key : {"Home", "End", "PPage", "NPage", "M-q", "C-s", "C-q"}) program.Keys(key);
    program.Keys("Down");
    ASSERT_TRUE(program.WaitFor("item 2 highlighted", [](const ShownScreen& s) {
        // Down lands on item 2 only if none of the keys before it moved the highlight or closed
        // the list.
        return GamesOpen(s) && s.At(5, 6).bg == 0 && s.At(4, 6).bg == 7;
    }));

    program.Keys("Enter");
    ASSERT_TRUE(program.WaitFor("the picker", [](const ShownScreen& s) { return s.Text(3, 4, 12) == "    game.dmg"; }));
    program.Keys("Enter");
    // Builds a check for one number. The pointer is captured by value and the callers pass
    // literals, so it stays valid; comparing it with a std::string compares the text.
    auto firstRecordShown = [](const char* number) {
        return [number](const ShownScreen& s) {
            return s.Text(1, 59, 18) == "VIEW/EDIT DATABASE" && s.Text(3, 4, 6) == number;
        };
    };
    ASSERT_TRUE(program.WaitFor("the browser", firstRecordShown("000001")));
    // Ctrl-S first: with flow control on it would stop the screen.
    program.Keys("C-s");
    program.Keys("End");
    // Each step expects another number than the step before (41, 21, 1, 21), so a screen not yet
    // redrawn cannot satisfy the wait.
    ASSERT_TRUE(program.WaitFor("the last page after End", firstRecordShown("000041")));
    // Alt+letter must do nothing here: taken as Esc and a letter, it would leave the browser and
    // the next wait would fail.
    program.Keys("M-d");
    program.Keys("PPage");
    ASSERT_TRUE(program.WaitFor("the page before after PgUp", firstRecordShown("000021")));
    program.Keys("Home");
    ASSERT_TRUE(program.WaitFor("the first page after Home", firstRecordShown("000001")));
    program.Keys("NPage");
    ASSERT_TRUE(program.WaitFor("the next page after PgDn", firstRecordShown("000021")));

    program.Keys("Escape");
    ASSERT_TRUE(program.WaitFor("the GAMES pull-down again", GamesOpen));
    program.Keys("Escape");
    ASSERT_TRUE(program.WaitFor("the bar", [](const ShownScreen& s) { return s.Text(4, 6, 7) != "[1] ADD"; }));
    program.Keys("Escape");
    QuitFromThePullDown(program);

    // The program has ended by now, so anything it writes on its way out is covered as well.
    EXPECT_EQ(FileNamesIn(program.folder.path), std::set<std::string>{"game.dmg"}) << "no file created or erased";
    std::ifstream in(program.folder.path / "game.dmg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST(Terminal, WithoutATerminalSaysSoAndWritesNothingToStandardOutput) {
    // Checks the variable itself instead of calling SkipReason, since this test can run where tmux
    // is not installed.
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    TempFolder side;
    const std::string out = (side.path / "out").string();
    const std::string err = (side.path / "err").string();
    int status = 0;
    // The parentheses keep the cd in a subshell and let the 2>&1 that Shell appends apply to the
    // group, while the program's own streams still go to the two files.
    Shell("(cd " + Quote(side.path.string()) + " && " + Quote(binary) + " </dev/null >" + Quote(out) + " 2>" +
              Quote(err) + ")",
          &status);
    // WIFEXITED comes first because a program killed by a signal has no exit code to compare.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(out), "");
    EXPECT_EQ(read(err), "quorvane: standard input is not a terminal\n");
}
