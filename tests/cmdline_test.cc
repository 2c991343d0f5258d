// The command-line split and the word list.
#include "internal.h"
#include "platform.h"
#include "testkit.h"

#include <gtest/gtest.h>

// Every word of a line, as the split gives them one by one.
static std::vector<std::string> split(const char* line) {
    std::vector<std::string> words;
    LineString word;
    // next_command_word gives the position to go on from, or npos once no word is left; each word
    // is copied out before the next call overwrites it.
    for (size_t at = 0; (at = next_command_word(line, at, word)) != std::string_view::npos;)
        words.emplace_back(view(word));
    return words;
}

// Quotes only switch whether blanks part words, so they may open and close inside a word; an
// unclosed quote runs to the end of the line, control bytes part words as blanks do, and a blank
// line has no words at all.
TEST(SplitCommandLine, QuotesSeparatorsAndPairs) {
    struct Case {
        const char* line;
        std::vector<std::string> words; // the program's own name first
    } cases[] = {
        {"prog renumm 5 3", {"prog", "renumm", "5", "3"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\" b\"c", {"prog", "a bc"}},
        {"prog a\"\"b", {"prog", "ab"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog \"a b", {"prog", "a b"}},
        {"prog", {"prog"}},
        {"\"my prog\" move", {"my prog", "move"}},
        {"  prog\t\tx\x01y \x1f z  ", {"prog", "x", "y", "z"}},
        {"prog \"\"\"\"", {"prog", ""}},
        {"prog \"a\"\"b\"", {"prog", "ab"}},
        {"prog \"\t\"", {"prog", "\t"}},
        {"", {}},
        {"   ", {}},
        {"prog \xe4\xf6 \"x\"y\"z\"", {"prog", "\xe4\xf6", "xyz"}},
    };
    for (auto& c : cases) EXPECT_EQ(split(c.line), c.words) << "[" << c.line << "]";
}

TEST(SplitCommandLine, ALongWordIsCutAndTheNextOneFoundWhole) {
    // The 300 w's are cut to 255 and the rest are skipped, so the quoted run starts the next word,
    // which is itself cut to 255 before "x".
    std::string line = "prog " + std::string(300, 'w') + " \"" + std::string(260, 'q') + "\" x";
    EXPECT_EQ(split(line.c_str()), (std::vector<std::string>{"prog", std::string(255, 'w'),
                                                             std::string(255, 'q'), "x"}));
}

TEST(SplitCommandLine, WordNumbers) {
    LineString word;
    // Word 0 is the program's name, so word 2 is the quoted pair and word 3 is past the end.
    EXPECT_TRUE(split_command_word("prog a \"b c\"", 2, word));
    EXPECT_EQ(view(word), "b c");
    EXPECT_FALSE(split_command_word("prog a \"b c\"", 3, word));
    EXPECT_FALSE(split_command_word("", 0, word));
}

TEST(CommandWord, MissingWordsAreEmptyAndWordZeroIsTheRunningProgram) {
    char name[] = "linefile_tests";
    char* argv[] = {name, nullptr};
    platform_start(1, argv);
    // Word 0 is the full path of the running binary, not the bare name passed in argv.
    fs::path expected = binary_dir() / (windows_build() ? "linefile_tests.exe" : "linefile_tests");
    EXPECT_EQ(fs::path(std::string(view(command_word(0)))), expected);
    EXPECT_EQ(view(command_word(-1)), "");
    EXPECT_EQ(view(command_word(1000)), "");
}
