// The string operations: the search and the 255-byte cut.
#include "linestring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Builds the LineString with line_string, so tests go through the same cut as the code under test.
static LineString ls(const std::string& s) {
    return line_string(s);
}
static std::string str(const LineString& s) {
    return std::string(view(s));
}

// Positions count from 1 and 0 means not found: an empty pattern or one longer than the text gives
// 0, and "::" in "1::a::b" gives 2, the first of its two places.
TEST(Find, GivesFirstPositionOrZero) {
    struct Case {
        const char* pattern;
        const char* text;
        int position;
    } cases[] = {
        {"", "", 0},          {"", "abc", 0},   {"abcd", "abc", 0}, {"abc", "abc", 1},
        {"::", "1::a::b", 2}, {"b", "abcb", 2}, {"x", "abc", 0},    {"renumm", "autorenumm", 5},
        {"cb", "abcb", 3},
    };
    for (auto& c : cases)
        EXPECT_EQ(find(ls(c.pattern), ls(c.text)), c.position) << c.pattern << " in " << c.text;
}

// A LineString followed by guard bytes that no operation may touch.
struct Guarded {
    LineString s;
    uint8_t guard[32];
    Guarded() { std::memset(guard, 0xA5, sizeof guard); }
    bool intact() const {
        for (uint8_t g : guard)
            if (g != 0xA5) return false;
        return true;
    }
};

TEST(LineStringFrom, CutsLongTextAndKeepsEveryByte) {
    // The guard bytes lie right after s, so a cut that wrote past the room of a LineString would
    // change one of them.
    Guarded g;
    g.s = ls(std::string(300, 'z'));
    EXPECT_EQ(length(g.s), 255);
    EXPECT_TRUE(g.intact());
    std::string all;
    // Bytes 0 to 254, a zero byte among them, make exactly 255 bytes, so nothing is cut and each
    // must come back unchanged.
    for (int c = 0; c < 255; c++) all += static_cast<char>(c);
    EXPECT_EQ(str(ls(all)), all);
}
