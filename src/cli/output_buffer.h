// Output written in large pieces: a long listing formats its lines into one buffer and hands
// the stream a piece at a time, never a line at a time and never the whole output.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

class OutputBuffer {
public:
    explicit OutputBuffer(std::ostream& out) : out(out) { text.reserve(pieceSize + 256); }
    ~OutputBuffer() { Flush(); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    OutputBuffer& operator<<(std::string_view part) {
        text.append(part);
        if (text.size() >= pieceSize) Flush();
        return *this;
    }
    OutputBuffer& operator<<(char ch) {
        text.push_back(ch);
        if (text.size() >= pieceSize) Flush();
        return *this;
    }
    OutputBuffer& Number(std::int64_t value);
    // At least width digits, zeros in front: record numbers as six digits.
    OutputBuffer& ZeroPadded(std::int64_t value, int width);
    // value right-aligned in width columns, as the "####" templates write it: "%" and the whole
    // number when it is too wide.
    OutputBuffer& Right(std::int64_t value, int width);
    void Flush() {
        if (!text.empty()) out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
    }

private:
    static constexpr size_t pieceSize = 1 << 16;
    std::ostream& out;
    std::string text;
};

// The digits of value into end-backwards, returning where they begin.
char* WriteDigits(char* end, std::uint64_t value);
