/*
 * Feeds a table of date texts to ReadDate and compares each result with the expected date, or with
 * nullopt where the text must be refused.
 */
#include "cli/import/drawing_dates.h"

#include <gtest/gtest.h>

// A date given on the command line is read as a download's dates are.
TEST(DrawingDates, ParsesADateTheWayTheImporterReadsIt) {
    using namespace std::chrono;
    // Two-digit years turn at 70: 70 gives 1970, 69 gives 2069. A first field above 12 is a day,
    // so 19/12 is read day first, while 13/13 fits neither order.
    const struct {
        std::string_view text;
        std::optional<year_month_day> date;
    } cases[] = {
        {"12/19/2026", 2026y / 12 / 19}, {"1/2/26", 2026y / 1 / 2},         {"05/06/70", 1970y / 5 / 6},
        {"05/06/69", 2069y / 5 / 6},     {"19/12/2026", 2026y / 12 / 19},   {"2026-12-19", 2026y / 12 / 19},
        {"19.12.2026", 2026y / 12 / 19}, {" 12/19/2026 ", 2026y / 12 / 19}, {"02/30/2026", std::nullopt},
        {"13/13/2026", std::nullopt},    {"12/19/1969", 1969y / 12 / 19},   {"12/19/2026 7:50", std::nullopt},
        {"12/19/202", std::nullopt},     {"12-19/2026", std::nullopt},      {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadDate(c.text), c.date) << c.text;
}
