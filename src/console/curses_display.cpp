// The curses terminal's display: cells of code page 437 in the program's colours turned into
// curses characters and pairs, only the changed spans sent, and the message of a window too small.
#include <string>

#include "console/cp437.h"
#include "console/curses_backend.h"

namespace {
constexpr const char* tooSmallMessage = "Quorvane Daily needs a terminal of at least 80 x 24.";

chtype LineSetChar(LineArt art) {
    switch (art) {
        case LineArt::none: return 0;
        case LineArt::horizontal: return ACS_HLINE;
        case LineArt::vertical: return ACS_VLINE;
        case LineArt::topLeft: return ACS_ULCORNER;
        case LineArt::topRight: return ACS_URCORNER;
        case LineArt::bottomLeft: return ACS_LLCORNER;
        case LineArt::bottomRight: return ACS_LRCORNER;
        case LineArt::teeRight: return ACS_LTEE;
        case LineArt::teeLeft: return ACS_RTEE;
        case LineArt::teeDown: return ACS_TTEE;
        case LineArt::teeUp: return ACS_BTEE;
        case LineArt::cross: return ACS_PLUS;
        case LineArt::lightShade: return ACS_BOARD;
        case LineArt::mediumShade: return ACS_CKBOARD;
        case LineArt::fullBlock: return ACS_BLOCK;
        case LineArt::arrowUp: return ACS_UARROW;
        case LineArt::arrowDown: return ACS_DARROW;
        case LineArt::arrowLeft: return ACS_LARROW;
        case LineArt::arrowRight: return ACS_RARROW;
        case LineArt::diamond: return ACS_DIAMOND;
        case LineArt::degree: return ACS_DEGREE;
        case LineArt::plusMinus: return ACS_PLMINUS;
        case LineArt::bullet: return ACS_BULLET;
        case LineArt::lessEqual: return ACS_LEQUAL;
        case LineArt::greaterEqual: return ACS_GEQUAL;
        case LineArt::pi: return ACS_PI;
        case LineArt::sterling: return ACS_STERLING;
    }
    return 0;
}

// The program's colour numbers have blue in bit 0 and red in bit 2; curses has them swapped.
int CursesColor(int color) { return (color & 0b1010) | ((color & 1) << 2) | ((color & 4) >> 2); }
}  // namespace

void CursesTerminal::Backend::StartColors() {
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8)
        colorCount = 16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8)
        colorCount = 8;
    else
        return;
    pairZeroIsDefault = COLOR_PAIRS <= colorCount * 8;
    // Pair 0 is left to the terminal's own colours, which the screen is cleared to on the way
    // out; with one pair short it also stands for 7 on 0.
    if (pairZeroIsDefault)
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    else
        use_default_colors();
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < colorCount; ++fg)
            if (int pair = Pair(fg, bg); pair != 0)
                init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
}

void CursesTerminal::Backend::MakeGlyphs(bool unicode) {
    for (int code = 0; code < 256; ++code) {
        auto byte = static_cast<std::uint8_t>(code);
        glyphAttr[code] = A_NORMAL;
        if (unicode) {
            glyph[code] = static_cast<wchar_t>(Cp437ToUnicode(byte));
            continue;
        }
        // Without Unicode the terminal's own line set draws the frames; where the terminal
        // has none, curses substitutes ASCII itself.
        chtype lineChar = LineSetChar(Cp437LineArt(byte));
        if (lineChar != 0) {
            glyph[code] = static_cast<wchar_t>(lineChar & A_CHARTEXT);
            glyphAttr[code] = lineChar & A_ATTRIBUTES;
        } else {
            glyph[code] = static_cast<wchar_t>(Cp437Ascii(byte));
        }
    }
}

void CursesTerminal::Backend::CellChar(const Cell& cell, cchar_t& out) const {
    attr_t attrs = glyphAttr[cell.code];
    int fg = cell.fg & 15;
    // Backgrounds above 7 show as their colour & 7, as on the PC's text screen.
    int bg = cell.bg & 7;
    if (cell.fg >= 16) attrs |= A_BLINK;
    int pair = 0;
    if (colorCount == 0) {
        if (bg != 0) attrs |= A_REVERSE;
        if (fg & 8) attrs |= A_BOLD;
    } else if (colorCount == 8) {
        pair = Pair(CursesColor(fg & 7), CursesColor(bg));
        if (fg & 8) attrs |= A_BOLD;
    } else {
        pair = Pair(CursesColor(fg), CursesColor(bg));
    }
    wchar_t text[2] = {glyph[cell.code], L'\0'};
    setcchar(&out, text, attrs, static_cast<short>(pair), nullptr);
}

void CursesTerminal::Backend::Draw(const Screen& screen) {
    for (const ScreenSpan& span : diff.Update(screen)) {
        if (span.row > drawnRows) continue;
        int count = span.lastCol - span.firstCol + 1;
        for (int i = 0; i < count; ++i) CellChar(screen.At(span.row, span.firstCol + i), line[i]);
        // Writes without moving the cursor, so the bottom right cell does not scroll.
        mvadd_wchnstr(span.row - 1, span.firstCol - 1, line.data(), count);
    }
}

void CursesTerminal::Backend::ShowTooSmall() {
    attrset(A_NORMAL);
    erase();
    mvaddstr(0, 0, tooSmallMessage);
    std::string size = "This one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".";
    mvaddstr(1, 0, size.c_str());
    mvaddstr(2, 0, "Make it larger, or press Ctrl-C to quit.");
    refresh();
}

void CursesTerminal::Backend::WaitForRoom() {
    while (TooSmall()) {
        ShowTooSmall();
        // Keys are dropped: nothing they would act on can be seen.
        ReadBytes(-1);
        HandleSignals();
    }
    // Keys typed while it was too small are dropped, a held Esc too.
    decoder = KeyDecoder{};
    Redraw();
}

void CursesTerminal::Backend::Redraw() {
    clear();
    diff.Invalidate();
    Draw(diff.Shown());
    refresh();
}

void CursesTerminal::Backend::ClearToTerminalDefaults() {
    // A terminal without a second screen keeps this one. Pair 0 becomes the terminal's own
    // colours (it stood for 7 on 0 where pairs are short), and clear rather than erase, since
    // the cells may look blank to curses already.
    if (colorCount != 0) use_default_colors();
    wbkgdset(stdscr, ' ');
    attrset(A_NORMAL);
    clear();
    refresh();
}

void CursesTerminal::Present(const Screen& screen) {
    backend->HandleSignals();
    if (backend->TooSmall()) backend->WaitForRoom();
    backend->Draw(screen);
    refresh();
}
