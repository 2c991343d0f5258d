// UTF-8 in text files: well-formed sequences and bytes beyond ASCII. The same on both builds.
#include "utf8.h"

#include "testkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Utf8, WellFormedSequences) {
    struct Case {
        std::string bytes;
        bool valid;
        bool valid_when_cut; // the same bytes, taken as cut off at their end
    } cases[] = {
        {"", true, true},
        {"plain ASCII.mp3", true, true},
        {"F\xc3\xbc"
         "nf \xc3\x9f.mp3",
         true, true},
        {"\xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb5", true, true},
        {"\xef\xbb\xbf"
         "a",
         true, true}, // a mark inside a line is a character like any other
        {"\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xef\xbf\xbf \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf", true,
         true},                             // the first and last of each length
        {"F\xfcnf \xdf.mp3", false, false}, // code page 1252 letters
        {"\xe4\xf6\xfc", false, false},
        {"\x80", false, false},             // a lone continuation byte
        {"\xc3(", false, false},            // a sequence cut short inside the text
        {"\xc0\xaf", false, false},         // overlong
        {"\xc1\xbf", false, false},         // overlong
        {"\xe0\x9f\xbf", false, false},     // overlong
        {"\xf0\x8f\xbf\xbf", false, false}, // overlong
        {"\xed\xa0\x80", false, false},     // a surrogate
        {"\xf4\x90\x80\x80", false, false}, // above U+10FFFF
        {"\xf5\x80\x80\x80", false, false},
        {"\xff", false, false},
        {"ab\xc3", false, true},         // cut after the lead
        {"ab\xe6\x97", false, true},     // cut inside a three-byte character
        {"ab\xf0\x9f\x8e", false, true}, // cut inside a four-byte character
        {"ab\xe0\x80", false, false},    // not whole as far as it goes
        {"ab\xe6\x97(", false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(valid_utf8(c.bytes), c.valid) << dump(c.bytes);
        EXPECT_EQ(valid_utf8(c.bytes, true), c.valid_when_cut) << dump(c.bytes);
    }
}

TEST(Utf8, BytesAboveAscii) {
    EXPECT_FALSE(holds_byte_above_127(""));
    EXPECT_FALSE(holds_byte_above_127(std::string("\0\x7f ~", 4)));
    EXPECT_TRUE(holds_byte_above_127("abc\x80"));
    EXPECT_TRUE(holds_byte_above_127("\xff"));
}
