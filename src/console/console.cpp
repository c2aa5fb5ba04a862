/*
 * Keeps an in-memory screen of cells that writes, clears and scrolls change, and hands it to the
 * terminal only when Present runs. WaitKey, Tone and Pause present first, so the user sees current
 * output during the wait; ReadKey and Refresh do so only once the refresh interval has passed. A
 * key that cuts a pause short is queued and read before the terminal is asked again. Printer
 * output bypasses the screen and keeps its own column count.
 */
#include "console/console.h"

#include "console/failure.h"

namespace {
constexpr int scrollBottom = 24;
constexpr std::chrono::milliseconds refreshInterval{33};
}  // namespace

Console::Console(Terminal& terminal, Printer& printer) : terminal(terminal), printer(printer) {}

Cell Console::Blank() const { return Cell{' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)}; }

void Console::ClearScreen() {
    for (int r = 1; r <= screenRows; ++r)
        for (int c = 1; c <= screenCols; ++c) screen.At(r, c) = Blank();
    row = col = 1;
    wrapPending = false;
}

void Console::MoveTo(int newRow, int newCol) {
    if (newRow < 1 || newRow > screenRows || newCol < 1 || newCol > screenCols)
        throw Failure{failures::illegalFunctionCall};
    row = newRow;
    col = newCol;
    wrapPending = false;
}

void Console::SetColor(int newFg, int newBg) {
    if (newFg != keep) {
        if (newFg < 0 || newFg > 31) throw Failure{failures::illegalFunctionCall};
        fg = newFg;
    }
    if (newBg != keep) {
        if (newBg < 0 || newBg > 15) throw Failure{failures::illegalFunctionCall};
        bg = newBg;
    }
}

void Console::SetBorder(int color) {
    if (color < 0 || color > 15) throw Failure{failures::illegalFunctionCall};
    screen.border = color;
}

void Console::ScrollUp() {
    for (int r = 1; r < scrollBottom; ++r)
        for (int c = 1; c <= screenCols; ++c) screen.At(r, c) = screen.At(r + 1, c);
    for (int c = 1; c <= screenCols; ++c) screen.At(scrollBottom, c) = Blank();
}

// Row 24 scrolls rows 1 to 24 and stays put; on row 25 only the column goes back to 1, so that row
// never scrolls.
void Console::LineEnd() {
    col = 1;
    wrapPending = false;
    if (row == scrollBottom)
        ScrollUp();
    else if (row < screenRows)
        ++row;
}

// Filling column 80 only marks a wrap: 80 characters from column 1 leave the row unscrolled, and
// the 81st starts the next one. Control codes are stored as cells, so a line feed here breaks no
// line.
void Console::Write(std::string_view text) {
    for (char ch : text) {
        if (wrapPending) LineEnd();
        if (row > drawnRows) ++lastRowWrites;
        Cell& cell = screen.At(row, col);
        cell = Blank();
        cell.code = static_cast<std::uint8_t>(ch);
        if (col == screenCols)
            wrapPending = true;
        else
            ++col;
    }
}

void Console::WriteLine(std::string_view text) {
    Write(text);
    LineEnd();  // also completes a wrap left pending by a full row, so it adds one row only
}

// Reports where the next character would land, counting a pending wrap; rows 24 and 25 keep their
// number.
int Console::Row() const {
    if (!wrapPending) return row;
    return row == scrollBottom || row == screenRows ? row : row + 1;
}

int Console::Col() const { return wrapPending ? 1 : col; }

std::string Console::ReadKey() {
    if (!pendingKeys.empty()) {
        std::string key = std::move(pendingKeys.front());
        pendingKeys.pop_front();
        return key;
    }
    Refresh();
    return terminal.PollKey();
}

std::string Console::WaitKey() {
    if (!pendingKeys.empty()) return ReadKey();
    Present();
    for (;;) {
        std::string key = terminal.WaitKey(-1);
        if (!key.empty()) return key;
    }
}

void Console::Tone(int hertz, double ticks, bool signal) {
    Present();
    terminal.Tone(hertz, ticks, signal);
}

void Console::Pause(int seconds) {
    Present();
    // A key already queued ends the pause at once.
    if (!pendingKeys.empty()) return;
    auto deadline = terminal.Now() + std::chrono::seconds(seconds);
    for (;;) {
        auto left = deadline - terminal.Now();
        if (left <= std::chrono::milliseconds::zero()) return;
        std::string key = terminal.WaitKey(static_cast<int>(left.count()));
        if (!key.empty()) {
            pendingKeys.push_back(std::move(key));
            return;
        }
    }
}

void Console::Refresh() {
    if (terminal.Now() - lastPresent >= refreshInterval) Present();
}

void Console::Present() {
    terminal.Present(screen);
    lastPresent = terminal.Now();
}

void Console::PrinterWrite(std::string_view text) {
    printer.Send(text);
    // Other control codes reach the printer without moving the column. The cast keeps codes above
    // 127 from counting as negative where char is signed.
    for (char ch : text) {
        if (ch == '\r' || ch == '\n')
            printerColumn = 1;
        else if (static_cast<unsigned char>(ch) >= 32)
            ++printerColumn;
    }
}

void Console::PrinterWriteLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    PrinterWrite(line);
}

void Console::PrinterSkip(int count) {
    if (count < 0) throw Failure{failures::illegalFunctionCall};
    PrinterWrite(std::string(static_cast<size_t>(count), ' '));
}

void Console::PrinterTab(int targetCol) {
    if (targetCol < 1) throw Failure{failures::illegalFunctionCall};
    // Already past the target, a new line starts first: from column 10 to 5, that is a line end
    // and 4 spaces.
    if (printerColumn > targetCol) PrinterWriteLine();
    PrinterSkip(targetCol - printerColumn);
}
