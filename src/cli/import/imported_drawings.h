// The drawings of a download as the importer holds them between the reading and the writing: a
// million of them in 8 MB. Each is one word of its date, numbers, line and a code for its column
// and draw time; a download with more than 256 of those or 16 million lines takes 12 bytes a
// drawing instead. Dates are kept as read until the file's order of day and month is known.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/import/drawing_dates.h"
#include "cli/import/drawing_numbers.h"

class ImportedDrawings {
public:
    // What a date read as written still waits for.
    enum class DateDoubt : std::uint8_t {
        none,            // one reading
        swapped,         // a slash date that reads both ways (05/06/2026): day first, it swaps
        onlyDayFirst,    // 13/05/2026
        onlyMonthFirst,  // 05/13/2026
    };

    void reserve(size_t count);
    size_t size() const { return wide ? wideItems.size() : narrow.size(); }
    bool empty() const { return size() == 0; }

    // date must be a calendar date in the reading its digits allow (month first when both do).
    void Add(const WrittenDate& date, const DrawTime& draw, std::int16_t column, const DrawnNumbers& numbers, int line);

    // The drawing at i; its date is the first reading until FoldDate.
    ImportedDrawing operator[](size_t i) const;
    ImportedDrawing front() const { return (*this)[0]; }
    ImportedDrawing back() const { return (*this)[size() - 1]; }
    // The parts alone, cheaper than the whole drawing.
    std::uint32_t DateKey(size_t i) const;  // orders as the dates do, once folded
    DrawTime Draw(size_t i) const;
    int Line(size_t i) const;
    DrawnNumbers Numbers(size_t i) const;
    int NumbersCount(size_t i) const;  // 3 or 4
    // The same for the same numbers, below numbersKeys.
    std::uint32_t NumbersKey(size_t i) const { return At(i).numbers; }
    static constexpr std::uint32_t numbersKeys = 11000;

    // Drawing i's date in the file's order of day and month: false, the date as it was, when
    // that order refuses it.
    bool FoldDate(size_t i, bool dayFirst);

    // Keeps drawing i where keep(i); the others go, the order stays.
    template <typename Keep>
    void KeepIf(Keep keep);
    void Reverse();
    // By date, column and time of day; drawings alike in those keep their order.
    bool Sorted() const;
    void Sort();

    // The 13-byte records of drawings [from, to), after bytes.
    void AppendRecords(std::string& bytes, size_t from, size_t to) const;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ImportedDrawing;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ImportedDrawing;
        Iterator(const ImportedDrawings* all, size_t at) : all(all), at(at) {}
        ImportedDrawing operator*() const { return (*all)[at]; }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at == other.at; }

    private:
        const ImportedDrawings* all;
        size_t at;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    // The parts of one drawing as stored.
    struct Parts {
        std::uint32_t date = 0;  // DateKey << 2 | DateDoubt
        std::uint32_t numbers = 0;
        std::uint32_t slot = 0;  // into slots
        std::uint32_t line = 0;
    };
    struct Wide {
        std::uint32_t dateNumbers;  // date << 14 | numbers
        std::uint32_t slot;
        std::uint32_t line;
    };
    struct Slot {
        std::int16_t column;
        DrawTime draw;
    };
    static constexpr int lineBits = 24, slotBits = 8, numberBits = 14;

    static std::uint64_t Narrow(const Parts& parts) {
        return std::uint64_t{parts.date} << 46 | std::uint64_t{parts.slot} << 38 | std::uint64_t{parts.numbers} << 24 |
               parts.line;
    }
    static Parts PartsOf(std::uint64_t word) {
        return {static_cast<std::uint32_t>(word >> 46), static_cast<std::uint32_t>(word >> 24) & 0x3FFF,
                static_cast<std::uint32_t>(word >> 38) & 0xFF, static_cast<std::uint32_t>(word) & 0xFFFFFF};
    }
    static Wide WideOf(const Parts& parts) {
        return {parts.date << numberBits | parts.numbers, parts.slot, parts.line};
    }
    static Parts PartsOf(const Wide& item) {
        return {item.dateNumbers >> numberBits, item.dateNumbers & 0x3FFF, item.slot, item.line};
    }
    Parts At(size_t i) const { return wide ? PartsOf(wideItems[i]) : PartsOf(narrow[i]); }
    void Set(size_t i, const Parts& parts) {
        if (wide)
            wideItems[i] = WideOf(parts);
        else
            narrow[i] = Narrow(parts);
    }
    void Push(const Parts& parts);
    std::uint32_t SlotOf(std::int16_t column, const DrawTime& draw);
    // The order of slots within a day: column, then the time of day.
    std::uint32_t SlotOrder(std::uint32_t slot) const;

    bool wide = false;
    std::vector<std::uint64_t> narrow;
    std::vector<Wide> wideItems;
    std::vector<Slot> slots;
    // Slot codes by column and draw time, while the columns are few; the rest are searched.
    std::vector<std::uint32_t> slotTable;
    std::unordered_map<std::uint32_t, std::uint32_t> slotMap;
    size_t reserved = 0;
    bool reversed = false;
};

template <typename Keep>
void ImportedDrawings::KeepIf(Keep keep) {
    size_t kept = 0;
    for (size_t i = 0; i < size(); ++i)
        if (keep(i)) {
            if (wide)
                wideItems[kept++] = wideItems[i];
            else
                narrow[kept++] = narrow[i];
        }
    if (wide)
        wideItems.resize(kept);
    else
        narrow.resize(kept);
}
