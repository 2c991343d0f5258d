// UTF-8 in text files: well-formed sequences, the guess of a file's form from its first line
// beyond ASCII, and lines that cannot stand as names. The same on both builds.
#include "textform.h"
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

static TextForm form_after(const std::vector<std::string>& lines,
                           TextForm form = TextForm::undecided) {
    for (auto& l : lines) guess_text_form(form, line_string(l));
    return form;
}

TEST(TextForm, TheFirstLineBeyondAsciiDecides) {
    const std::string utf8 = "F\xc3\xbc"
                             "nf.mp3",
                      ansi = "F\xfcnf.mp3";
    struct Case {
        std::string what;
        std::vector<std::string> lines;
        TextForm form;
    } cases[] = {
        {"nothing read", {}, TextForm::undecided},
        {"ASCII only", {"a.mp3", "", "b.mp3"}, TextForm::undecided},
        {"UTF-8", {"a.mp3", utf8}, TextForm::utf8},
        {"code page", {"a.mp3", ansi}, TextForm::code_page},
        {"a later line changes nothing", {utf8, ansi}, TextForm::utf8},
        {"nor the other way", {ansi, utf8}, TextForm::code_page},
        {"a line cut at 255 bytes inside a character",
         {std::string(253, 'a') + "\xe6\x97"},
         TextForm::utf8},
        {"a shorter line that ends inside a character",
         {std::string(252, 'a') + "\xe6\x97"},
         TextForm::code_page},
    };
    for (auto& c : cases) EXPECT_EQ(form_after(c.lines), c.form) << c.what;
    EXPECT_EQ(form_after({ansi}, TextForm::utf8), TextForm::utf8) << "a mark decided it";
}

TEST(TextForm, OnlyAUtf8FileHasLinesThatAreNoNames) {
    struct Case {
        std::string what;
        TextForm form;
        std::string line;
        NameCheck check;
    } cases[] = {
        {"ASCII in an undecided file", TextForm::undecided, "a.mp3", NameCheck::usable},
        {"code page bytes in a code page file", TextForm::code_page, "F\xfcnf.mp3",
         NameCheck::usable},
        {"ASCII in a UTF-8 file", TextForm::utf8, "a.mp3", NameCheck::usable},
        {"code page bytes in a UTF-8 file", TextForm::utf8, "F\xfcnf.mp3", NameCheck::not_utf8},
        {"a UTF-8 line cut inside a character", TextForm::utf8, std::string(253, 'a') + "\xe6\x97",
         NameCheck::not_utf8},
    };
    for (auto& c : cases) {
        TextForm form = c.form;
        LineString line = line_string(c.line);
        EXPECT_EQ(name_from_line(form, line), c.check) << c.what;
        if (c.check == NameCheck::usable) {
            EXPECT_EQ(view(line), c.line) << c.what;
        }
    }
}

// Names from a UTF-8 file: on Windows converted exactly into the ANSI code page (code page 1252
// here, as in Wine's default prefix), on POSIX kept as the bytes they are.
TEST(TextForm, Utf8NamesInTheCodePageNamesAreWrittenIn) {
    if (windows_build() && name_code_page() != 1252)
        GTEST_SKIP() << "the Windows cases are written for code page 1252";
    struct Case {
        std::string utf8;
        NameCheck windows_check;
        std::string windows_name; // on POSIX every case is usable and stays as it is
    } cases[] = {
        {"F\xc3\xbc"
         "nfte Stra\xc3\x9f"
         "e.mp3",
         NameCheck::usable,
         "F\xfcnfte Stra\xdf"
         "e.mp3"},
        {"\xc3\x89l\xc3\xa8ve \xc5\x93uvre \xc3\xb1 \xc3\xa5.mp3", NameCheck::usable,
         "\xc9l\xe8ve \x9cuvre \xf1 \xe5.mp3"},
        {"\xe2\x82\xac 5.mp3", NameCheck::usable, "\x80 5.mp3"},
        {"Dvo\xc5\x99\xc3\xa1k.mp3", NameCheck::no_exact_form, "Dvo?\xe1k.mp3"},
        {"\xce\xa9mega.mp3", NameCheck::no_exact_form, "?mega.mp3"},
        {"\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0.mp3", NameCheck::no_exact_form,
         "??????.mp3"},
        {"\xe6\x97\xa5\xe6\x9c\xac.mp3", NameCheck::no_exact_form, "??.mp3"},
        // Look-alikes of a wildcard must not become one.
        {"What\xef\xbc\x9f.mp3", NameCheck::no_exact_form, "What?.mp3"},
        {"\xef\xbc\x8a.mp3", NameCheck::no_exact_form, "?.mp3"},
    };
    for (auto& c : cases) {
        TextForm form = TextForm::utf8;
        LineString line = line_string(c.utf8);
        NameCheck check = name_from_line(form, line);
        if (windows_build()) {
            EXPECT_EQ(check, c.windows_check) << dump(c.utf8);
            EXPECT_EQ(dump(std::string(view(line))), dump(c.windows_name));
        } else {
            EXPECT_EQ(check, NameCheck::usable) << dump(c.utf8);
            EXPECT_EQ(view(line), c.utf8);
        }
    }
}
