// What batchgen checks its commands with: the exact set of names, the rules of file names and
// the working folder's names, against a real folder.
#include "foldernames.h"
#include "namerules.h"
#include "nameset.h"
#include "platform.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>

// A program's blocks go with the program; a test's go with the test.
struct TestNameSet : NameSet {
    ~TestNameSet() { release_name_set(*this); }
};
struct TestFolderNames : FolderNames {
    ~TestFolderNames() { release_name_set(forms); }
};

TEST(NameSet, HoldsExactlyWhatWasAdded) {
    TestNameSet set;
    EXPECT_FALSE(holds_name(set, "a"));
    EXPECT_TRUE(add_name(set, name_key("a"), 7));
    EXPECT_FALSE(add_name(set, name_key("a"), 9)) << "a name is added once";
    uint32_t value = 0;
    EXPECT_TRUE(name_value(set, name_key("a"), value));
    EXPECT_EQ(value, 7u) << "the value it was added with";
    set_name_value(set, name_key("a"), 8);
    set_name_value(set, name_key("b"), 3);
    EXPECT_TRUE(name_value(set, name_key("a"), value) && value == 8u);
    EXPECT_TRUE(name_value(set, name_key("b"), value) && value == 3u);
    EXPECT_FALSE(name_value(set, name_key("c"), value));
    for (std::string other : std::vector<std::string>{"A", "a ", "", std::string("a\0", 2), "c"})
        EXPECT_FALSE(holds_name(set, other)) << dump(other);
    EXPECT_TRUE(add_name(set, ""));
    EXPECT_TRUE(holds_name(set, ""));
    EXPECT_EQ(set.count, 3u);
}

// Many names make the chains grow several times; every name is still found, once.
TEST(NameSet, StaysExactAsItGrows) {
    TestNameSet set;
    const int n = 50000;
    for (int i = 0; i < n; i++) ASSERT_TRUE(add_name(set, "name " + std::to_string(i)));
    for (int i = 0; i < n; i += 7) EXPECT_FALSE(add_name(set, "name " + std::to_string(i)));
    EXPECT_FALSE(holds_name(set, "name " + std::to_string(n)));
    EXPECT_EQ(set.count, static_cast<uint32_t>(n));
    EXPECT_EQ(pending_failure(), 0);
}

TEST(NameRules, WhatWindowsRefuses) {
    struct Case {
        std::string name;
        uint8_t problems;
    } cases[] = {
        {"001 - Song.mp3", 0},
        {".mp3", 0},
        {"a b", 0},
        {"", name_empty},
        {"a.", name_ends_in_dot_or_blank},
        {"a ", name_ends_in_dot_or_blank},
        {".", name_ends_in_dot_or_blank},
        {"a?.", name_ends_in_dot_or_blank | name_holds_refused_byte},
        {std::string(255, 'x'), 0},
        {std::string(256, 'x'), name_too_long},
        {std::string(256, '*'), name_too_long | name_holds_refused_byte},
        {"\xe4\xff.mp3", 0},
        {"a\x7f", 0},
    };
    for (auto& c : cases) EXPECT_EQ(name_problems(c.name), c.problems) << dump(c.name);
    for (char c : std::string("<>:\"/\\|?*") + std::string("\0\x01\t\x1f", 4))
        EXPECT_EQ(name_problems(std::string("a") + c + "b"), name_holds_refused_byte)
            << dump(std::string(1, c));
}

// A folder part is one folder however its separators are written, so that two commands that
// name one file in two ways are found out; two separators at the start name another machine.
TEST(CheckedNames, OneFormHoweverTheSeparatorsAreWritten) {
    struct Pair {
        const char *a, *b;
        bool same;
    } pairs[] = {
        {"CD\\a.mp3", "CD\\\\a.mp3", true},      {"CD\\a.mp3", "CD/a.mp3", true},
        {"CD\\x\\a.mp3", "CD/x//\\a.mp3", true}, {"CD\\a.mp3", ".\\CD\\a.mp3", true},
        {"\\\\srv\\a.mp3", "//srv/a.mp3", true}, {"\\\\srv\\a.mp3", "\\srv\\a.mp3", false},
        {"CD\\a.mp3", "CDa.mp3", false},
    };
    uint8_t form_a[name_form_most(64)], form_b[name_form_most(64)];
    for (auto& p : pairs) {
        CheckedName a = checked_name(p.a, form_a), b = checked_name(p.b, form_b);
        EXPECT_EQ(a.key.bytes == b.key.bytes, p.same) << p.a << " and " << p.b;
        EXPECT_EQ(a.key.hash == b.key.hash, p.same) << p.a << " and " << p.b;
        EXPECT_FALSE(a.in_working_folder) << p.a;
    }
}

// Run in a folder of its own, the working folder of the checks.
struct FolderChecks : testing::Test {
    TempDir dir;
    fs::path before = fs::current_path();
    void SetUp() override {
        for (auto name : {"07 Song.mp3", "001 - Song.mp3", "CD\\1.mp3", "CD\\2.mp3"})
            write_file_in(dir, name, name);
        fs::current_path(dir.path);
    }
    void TearDown() override { fs::current_path(before); }
};

// What stands under a name is the same whether the folder's names were read or every name is
// looked up; a name holding a zero byte names no file, though the system would look up what
// stands before it.
TEST_F(FolderChecks, WhatStandsUnderAName) {
    TestFolderNames read, unread;
    read_folder_names(read);
    ASSERT_TRUE(read.whole);
    ASSERT_FALSE(unread.whole);
    uint32_t by_case = platform_names_ignore_case ? uint32_t{name_there} : 0;
    struct Case {
        std::string name;
        uint32_t state;
    } cases[] = {
        {"07 Song.mp3", name_there},
        {"08 Song.mp3", 0},
        {"", 0},
        {"CD\\1.mp3", name_there},
        {"CD/2.mp3", name_there},
        {"CD\\3.mp3", 0},
        {"XY\\1.mp3", 0},
        {".\\07 Song.mp3", name_there},
        {"./001 - Song.mp3", name_there},
        {"CD", name_there}, // a folder takes a name too
        {"07 SONG.MP3", by_case},
        {std::string("07 Song.mp3\0x", 13), 0},
        {std::string("..\0", 3), 0},
        {std::string("CD\\1.mp3\0", 9), 0},
    };
    uint8_t form[name_form_most(1024)];
    for (auto& c : cases) {
        CheckedName name = checked_name(c.name, form);
        EXPECT_EQ(name_state(read, name), c.state) << dump(c.name);
        EXPECT_EQ(name_state(unread, name), c.state) << dump(c.name) << ", looked up";
    }
    // What a command leaves under a name is what is asked afterwards, where it was looked up too.
    for (FolderNames* folder :
         {static_cast<FolderNames*>(&read), static_cast<FolderNames*>(&unread)}) {
        for (const char* name : {"07 Song.mp3", "CD\\1.mp3", "new.mp3", "CD\\new.mp3"}) {
            CheckedName checked = checked_name(name, form);
            set_name_state(*folder, checked, name_there | name_made);
            EXPECT_EQ(name_state(*folder, checked), name_there | name_made) << name;
            set_name_state(*folder, checked, 0);
            EXPECT_EQ(name_state(*folder, checked), 0u) << name;
        }
    }
    EXPECT_EQ(pending_failure(), 0);
}
