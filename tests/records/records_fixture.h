// Small helpers for the record screen tests: numbered records.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "console/number_format.h"
#include "records/record.h"
#include "support/test_app.h"

// count drawings whose digits follow from their number, so each record is told apart:
// record r holds date "MM/DD/YY" from r and positions r % 10, r / 10 % 10, r / 100 % 10, 4.
inline std::vector<Record> Numbered(int count) {
    std::vector<Record> records;
    for (int r = 1; r <= count; ++r) {
        std::string date = "01/" + std::string(r % 28 + 1 < 10 ? "0" : "") + std::to_string(r % 28 + 1) + "/99";
        records.push_back(Drawing(date, static_cast<char>('0' + r % 10), static_cast<char>('0' + r / 10 % 10),
                                  static_cast<char>('0' + r / 100 % 10), '4'));
    }
    return records;
}
