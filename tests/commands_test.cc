// batchgen's rules called directly: titles, padded numbers, new names, command lines with their
// targets, the kept commands, and the undo lines of command lines.
#include "commands.h"
#include "kept.h"
#include "namebytes.h"
#include "namerules.h"
#include "platform.h"
#include "testkit.h"
#include "undo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A program's blocks go with the program; a test's go with the test.
struct TestKept : KeptCommands {
    ~TestKept() { release_kept_commands(*this); }
};

} // namespace

TEST(BatchgenRules, Titles) {
    struct Case {
        std::string name, title;
    } cases[] = {
        {"07 Song.mp3", "Song.mp3"},
        {"CD1\\07 Song.mp3", "Song.mp3"},
        {"a\\b\\12  -- x.mp3", "x.mp3"},
        {"01 - 02 - Song.mp3", "02 - Song.mp3"},
        {"--Song.mp3", "Song.mp3"},
        {"1 2 Song.mp3", "2 Song.mp3"},
        {"07. Song.mp3", ". Song.mp3"},
        {"7_x.mp3", "_x.mp3"},
        {"123", ""},
        {"", ""},
        {"CD\\", ""},
        {"1 - - x", "- x"}, // one run of hyphens only
        {"x 07.mp3", "x 07.mp3"},
    };
    for (auto& c : cases) EXPECT_EQ(title_of(c.name), c.title) << c.name;
}

TEST(BatchgenRules, PaddedNumbers) {
    struct Case {
        std::string text;
        int width;
        std::string padded;
    } cases[] = {
        {"1", 3, "001"}, {"-2", 3, "0-2"}, {"1234", 2, "1234"},
        {"5", 0, "5"},   {"5", -5, "5"},   {"12", 2, "12"},
        {"", 2, "00"},   {"7", 1, "7"},    {"1", 300, std::string(254, '0') + "1"},
    };
    for (auto& c : cases)
        EXPECT_EQ(view(padded(c.text, c.width)), c.padded) << c.text << " at " << c.width;
    EXPECT_EQ(next_number(32767), -32768);
    EXPECT_EQ(next_number(-1), 0);
}

// Counted up in place, the text is the padded number all the way round the 16 bits: through
// the carries, the runs of nines that grow the text, zero and the wrap to -32768.
TEST(BatchgenRules, NumbersCountedUp) {
    for (int width : {0, 1, 3, 5, 6, 300}) {
        Numbering n;
        set_number(n, 32760, width);
        for (int step = 0; step < 65536 + 20; step++) {
            count_up(n);
            LineString expected = padded(view(format_decimal(n.value)), width);
            ASSERT_EQ(view(n.text), view(expected)) << "at " << n.value << ", width " << width;
        }
    }
}

TEST(BatchgenRules, CommandsAndTheirTargets) {
    struct Case {
        bool moves;
        std::string listed, new_name;
        std::string line, target, shown;
    } cases[] = {
        {false, "07 Song.mp3", "001 - Song.mp3", "ren \"07 Song.mp3\" \"001 - Song.mp3\"",
         "001 - Song.mp3", "001 - Song.mp3"},
        {false, "CD\\07 Song.mp3", "001 - Song.mp3", "ren \"CD\\07 Song.mp3\" \"001 - Song.mp3\"",
         "CD\\001 - Song.mp3", "001 - Song.mp3"},
        {true, "CD\\07 Song.mp3", ".\\001 - Song.mp3",
         "move \"CD\\07 Song.mp3\" \".\\001 - Song.mp3\"", ".\\001 - Song.mp3",
         ".\\001 - Song.mp3"},
        {false, "50% a%.mp3", "1 %%.mp3", "ren \"50%% a%%.mp3\" \"1 %%%%.mp3\"", "1 %%.mp3",
         "1 %%.mp3"},
        {false, "", "", "ren \"\" \"\"", "", ""},
    };
    Command c;
    for (auto& k : cases) {
        make_command(c, k.moves, k.listed, k.new_name);
        EXPECT_EQ(line_of(c), k.line);
        EXPECT_EQ(target_of(c), k.target) << k.line;
        EXPECT_EQ(shown_target(c), k.shown) << k.line;
        EXPECT_EQ(std::string(c.line, c.head_length), k.line.substr(0, k.line.rfind(" \"") + 2));
    }
    NewName n = numbered_name(true, "0-2", "Album.mp3", false);
    EXPECT_EQ(std::string_view(n.bytes, n.size), ".\\0-2Album.mp3");
    n = numbered_name(false, "012", "-Song.mp3", false);
    EXPECT_EQ(std::string_view(n.bytes, n.size), "012-Song.mp3");
}

// Each command's guarded reverse; a command that cannot take effect gets only a remark.
TEST(BatchgenRules, UndoLines) {
    struct Case {
        bool moves;
        std::string listed, new_name;
        bool no_effect;
        std::string undo;
    } cases[] = {
        {false, "07 Song.mp3", "001 - Song.mp3", false,
         "if exist \"001 - Song.mp3\" if not exist \"07 Song.mp3\" ren \"001 - Song.mp3\" \"07 "
         "Song.mp3\""},
        {false, "CD\\07 A.mp3", "1 %x%.mp3", false,
         "if exist \"CD\\1 %%x%%.mp3\" if not exist \"CD\\07 A.mp3\" ren \"CD\\1 %%x%%.mp3\" \"07 "
         "A.mp3\""},
        {true, "CD\\08 B.mp3", ".\\002 - B.mp3", false,
         "if exist \".\\002 - B.mp3\" if not exist \"CD\\08 B.mp3\" move \".\\002 - B.mp3\" "
         "\"CD\\08 B.mp3\""},
        {false, "gone.mp3", "01 - gone.mp3", true,
         "rem if exist \"01 - gone.mp3\" if not exist \"gone.mp3\" ren \"01 - gone.mp3\" "
         "\"gone.mp3\""},
        {false, "CD\\a.mp3", "", true,
         "rem if exist \"CD\\\" if not exist \"CD\\a.mp3\" ren \"CD\\\" \"a.mp3\""},
        {false, "50% Off.mp3", "50% Off.mp3", false,
         "if exist \"50%% Off.mp3\" if not exist \"50%% Off.mp3\" ren \"50%% Off.mp3\" \"50%% "
         "Off.mp3\""},
    };
    char line[undo_line_most];
    for (auto& k : cases)
        EXPECT_EQ(std::string(line, undo_line(line, k.moves, k.listed, k.new_name, k.no_effect)),
                  k.undo)
            << k.listed;
}

// The kept commands come back as they were given, by their number, however many there are.
TEST(BatchgenRules, KeptCommands) {
    TestKept kept;
    for (int i = 0; i < 3000; i++) {
        // Built by appending: GCC 12 warns falsely of overlap on "n" + std::to_string(i) at -O3.
        std::string name = "n";
        name += std::to_string(i);
        keep_command(kept, i % 2, name, i % 3 ? name + "%.mp3" : "");
    }
    keep_command(kept, false, std::string(255, 'L'), std::string(NewName::most, 'N'));
    ASSERT_EQ(pending_failure(), 0);
    ASSERT_EQ(kept.count, 3001u);
    for (uint32_t i : {0u, 1u, 2u, 1234u, 2999u}) {
        KeptCommand k = kept_command(kept, i);
        std::string name = "n";
        name += std::to_string(i);
        EXPECT_EQ(k.listed, name);
        EXPECT_EQ(k.new_name, i % 3 ? name + "%.mp3" : "");
        EXPECT_EQ(k.moves, i % 2 == 1);
    }
    KeptCommand longest = kept_command(kept, 3000);
    EXPECT_EQ(longest.listed, std::string(255, 'L'));
    EXPECT_EQ(longest.new_name, std::string(NewName::most, 'N'));
}

// In a code page of two-byte characters the second byte of a character can be 0x5C, a
// backslash, or 0x7C, a bar: in code page 932 "\u8868" is 95 5C and "\u30dd" 83 7C. Such a byte
// parts no folder and is no refused byte, so the title, the target, the undo line and the
// checks keep the character whole; a backslash or a bar of its own still counts.
TEST(BatchgenRules, SecondBytesOfTwoByteCharacters) {
    // The lead bytes of code page 932, for this test only.
    struct CodePage932 {
        LeadBytes before = lead_bytes;
        CodePage932() {
            for (int b = 0x81; b <= 0x9f; b++) lead_bytes.lead[b] = true;
            for (int b = 0xe0; b <= 0xfc; b++) lead_bytes.lead[b] = true;
            lead_bytes.any = true;
        }
        ~CodePage932() { lead_bytes = before; }
    } code_page_932;
    const std::string hyo = "\x95\x5c", po = "\x83\x7c";

    EXPECT_EQ(title_of(hyo + ".mp3"), hyo + ".mp3");
    EXPECT_EQ(title_of("07 " + hyo + ".mp3"), hyo + ".mp3");
    EXPECT_EQ(title_of("CD\\" + hyo + "\\07 " + po + ".mp3"), po + ".mp3");
    EXPECT_EQ(without_folder(hyo), hyo);

    Command c;
    make_command(c, false, hyo + "\\07 " + hyo + ".mp3", "001 - " + hyo + ".mp3");
    EXPECT_EQ(std::string(target_of(c)), hyo + "\\001 - " + hyo + ".mp3");
    EXPECT_EQ(name_given(c), "001 - " + hyo + ".mp3");
    char line[undo_line_most];
    EXPECT_EQ(std::string(line, undo_line(line, false, hyo + "\\07 " + hyo + ".mp3",
                                          "001 - " + hyo + ".mp3", false)),
              "if exist \"" + hyo + "\\001 - " + hyo + ".mp3\" if not exist \"" + hyo + "\\07 " +
                  hyo + ".mp3\" ren \"" + hyo + "\\001 - " + hyo + ".mp3\" \"07 " + hyo + ".mp3\"");

    make_command(c, true, "a.mp3", ".\\" + po + ".mp3");
    EXPECT_EQ(name_given(c), po + ".mp3");
    EXPECT_EQ(name_problems(po + hyo + ".mp3"), 0);
    EXPECT_EQ(name_problems(po + "|.mp3"), name_holds_refused_byte);
    EXPECT_EQ(name_problems(hyo + "\\.mp3"), name_holds_refused_byte);
    // A lead byte without its second byte, at the end, takes nothing beyond the name.
    EXPECT_EQ(without_folder("a\\\x95"), "\x95");
    EXPECT_EQ(name_problems("a\x95"), 0);
}
