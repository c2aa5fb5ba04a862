#include <gtest/gtest.h>

#include "ui/frames.h"

TEST(Frames, ALongFileNameIsCutWithAMark) {
    const struct {
        const char* name;
        int width;
        const char* shown;
    } cases[] = {
        {"games.dmg", 12, "GAMES.DMG"},          {"games.dmg", 9, "GAMES.DMG"}, {"games.dmg", 8, "GAMES.D\xAF"},
        {"a-much-longer-name.dmg", 3, "A-\xAF"}, {"x.dmg", 1, "\xAF"},          {"x.dmg", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FitFileName(c.name, c.width), c.shown) << c.name << " in " << c.width;
}
