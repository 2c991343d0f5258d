// stampsort run in fresh folders: the order by time, lines kept whole, its files and its
// 256-byte blocks.
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>

// Runs stampsort in a fresh folder holding only liste.tmp and returns liste-s.txt. It requires
// status 0, no console text and no error text, and that liste.tmp is left unchanged. The two extra
// words must not turn on the newest-first order.
static std::string sorted(const std::string& stamp_list) {
    TempDir dir;
    write_file(dir / "liste.tmp", stamp_list);
    RunResult r = run_program("stampsort", {"ignored", "words"}, dir.path, Output::terminal);
    EXPECT_EQ(r.status, 0);
    expect_console(r, "", "stampsort shows nothing");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(dir / "liste.tmp"), stamp_list) << "the list stays as it was";
    return read_file(dir / "liste-s.txt");
}

// Stamps at the ends of the layout and on both sides of the sign change.
const std::string y1980 = "2162688", y2024 = "1486966880", y2043_end = "2141175677",
                  y2044 = "-2145320960", y2107_end = "-6307971";

// Each case gives liste.tmp and the exact bytes liste-s.txt must hold. Keys are unsigned, so
// negative stamps sort after every positive one: y2044's key 0x80210000 comes after y2043_end, and
// y2107_end's 0xFF9FBF7D comes last. Lone LF, lone CR or no ending each end a line, and bytes
// after byte 26 are dropped.
TEST(Stampsort, OrdersLinesByTime) {
    // long_a is 305 bytes and long_b 1004. long_c with its CR LF is 257 bytes, one past a 256-byte
    // block. Each must come out whole wherever the block edges fall.
    std::string long_a = "300::" + std::string(300, 'a'), long_b = "20::" + std::string(1000, 'b'),
                long_c = "7::" + std::string(252, 'c'), no_stamp(400, 'x');
    struct Case {
        std::string what, list, sorted;
    } cases[] = {
        {"2044 after 2043, the clamp values at the ends",
         crlf({y2107_end + "::2107.mp3", y2044 + "::2044.mp3", y2043_end + "::2043.mp3",
               y1980 + "::1980.mp3", y2024 + "::2024.mp3"}),
         crlf({y1980 + "::1980.mp3", y2024 + "::2024.mp3", y2043_end + "::2043.mp3",
               y2044 + "::2044.mp3", y2107_end + "::2107.mp3"})},
        {"equal stamps keep their order",
         crlf({"5::b", "3::x", "5::a", "3::y", "-1::z", "4294967295::w"}),
         crlf({"3::x", "3::y", "5::b", "5::a", "-1::z", "4294967295::w"})},
        {"lines without a stamp come first, in their order",
         crlf({"5::a", "x.mp3", "", "1::b", "12:34::c", "::d", "+1::e", "-::f", "00000000001::g"}),
         crlf({"x.mp3", "", "12:34::c", "::d", "+1::e", "-::f", "00000000001::g", "1::b", "5::a"})},
        {"colons in names", crlf({"2::a::b", "1:::c"}), crlf({"1:::c", "2::a::b"})},
        {"long lines stay whole", crlf({long_a, no_stamp, long_b, long_c}),
         crlf({no_stamp, long_c, long_b, long_a})},
        {"every line ends with CR LF", "2::b\n1::a\r3::c", crlf({"1::a", "2::b", "3::c"})},
        {"an empty line ends with CR LF", "\n", crlf({""})},
        {"byte 26 ends the list",
         "2::b\r\n\x1a"
         "1::a\r\n",
         crlf({"2::b"})},
        {"an empty list", "", ""},
    };
    for (auto& c : cases) EXPECT_EQ(dump(sorted(c.list)), dump(c.sorted)) << c.what;
}

// Stamps are picked by i * 7 % 11 % 7, so equal stamps recur far apart across many blocks. E.g. i
// = 2 gives 14 % 11 % 7 = 3, the stamp "0". The expected text is the input stable-sorted by each
// stamp's rank.
TEST(Stampsort, EqualStampsStayInOrderOverManyLines) {
    const std::string stamps[] = {y2044, y2024, "0", y1980, y2107_end, "abc", y2043_end};
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; i++)
        lines.push_back(stamps[i * 7 % 11 % 7] + "::" + std::to_string(i) + ".mp3");
    std::string list;
    for (auto& l : lines) list += l + "\r\n";
    // The rank of each stamp in time; "abc" is no number and goes first.
    std::map<std::string, int> rank = {{"abc", 0},     {"0", 1},   {y1980, 2},    {y2024, 3},
                                       {y2043_end, 4}, {y2044, 5}, {y2107_end, 6}};
    std::stable_sort(lines.begin(), lines.end(), [&](auto& a, auto& b) {
        // The stamp is the text before the first "::". Every stamp used is a key of rank, so
        // operator[] adds no entries.
        return rank[a.substr(0, a.find("::"))] < rank[b.substr(0, b.find("::"))];
    });
    std::string expected;
    for (auto& l : lines) expected += l + "\r\n";
    std::string got = sorted(list);
    // mismatch returns the first differing position in got. If got is a prefix of expected, that
    // position is got's size.
    EXPECT_EQ(got, expected)
        << "first difference at byte "
        << std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first -
               got.begin();
}

static void expect_report(const std::string& err, int number) {
    // rfind from position 0 only matches at the start, so err must begin with the report for that
    // number.
    EXPECT_EQ(err.rfind("Runtime error " + std::to_string(number) + " at $", 0), 0u) << dump(err);
}

// A missing liste.tmp must end with status 2, and a folder named liste-s.txt with status 5. Either
// way standard error must begin with the matching report.
TEST(Stampsort, FailuresLeaveTheFilesAsTheyWere) {
    struct Case {
        std::string what;
        bool with_list, folder_in_the_way; // a folder named liste-s.txt
        int status;
    } cases[] = {
        {"a missing liste.tmp makes nothing", false, false, 2},
        {"a folder named liste-s.txt", true, true, 5},
    };
    for (auto& c : cases) {
        TempDir dir;
        if (c.with_list) write_file(dir / "liste.tmp", "2::b\r\n1::a\r\n");
        if (c.folder_in_the_way) fs::create_directory(dir / "liste-s.txt");
        RunResult r = run_program("stampsort", {}, dir.path);
        EXPECT_EQ(r.status, c.status) << c.what;
        expect_report(r.err, c.status);
        // When the folder is in the way, liste-s.txt exists as that folder. So only the other case
        // can check that no output file appears.
        if (!c.folder_in_the_way) {
            EXPECT_FALSE(fs::exists(dir / "liste-s.txt")) << c.what;
        }
    }
}

TEST(Stampsort, AReadOnlySortedListIsRefusedAndKept) {
    // When the test runs, stampsort must end with status 5, and liste-s.txt must still hold "old":
    // the refused open must not have emptied it.
    if (!read_only_is_refused()) GTEST_SKIP() << "read-only files can be written here";
    TempDir dir;
    write_file(dir / "liste.tmp", "2::b\r\n1::a\r\n");
    write_file(dir / "liste-s.txt", "old");
    fs::permissions(dir / "liste-s.txt", fs::perms::owner_read);
    RunResult r = run_program("stampsort", {}, dir.path);
    EXPECT_EQ(r.status, 5);
    expect_report(r.err, 5);
    EXPECT_EQ(read_file(dir / "liste-s.txt"), "old");
}

// The system calls on each file, as strace shows them: the sizes asked for and handed over.
struct Calls {
    // asked holds each read's or write's byte count and done its return value, one entry per call
    // in trace order.
    std::vector<long> asked, done;
};

TEST(Stampsort, ReadsAndWritesIn256ByteBlocks) {
    if (!strace_runs())
        GTEST_SKIP() << "skipped: counting the calls needs strace on the Linux build";
    TempDir dir;
    std::string list;
    for (int i = 0; i < 300; i++)
        list += std::to_string(i * 7919 % 1000) + "::" + std::string(i % 290, 'n') + "\r\n";
    write_file(dir / "liste.tmp", list);
    std::string command = "cd '" + dir.path.string() +
                          "' && strace -o calls.txt -e trace=openat,read,write '" +
                          (binary_dir() / "stampsort").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // The name each descriptor was opened for, as the calls go by.
    std::map<long, std::string> names;
    std::map<std::string, Calls> calls;
    std::ifstream log(dir / "calls.txt");
    std::regex opened(R"re(^openat\(AT_FDCWD, "([^"]*)".*\) = (\d+)$)re");
    std::regex moved(R"(^(read|write)\((\d+), .*, (\d+)\) += (-?\d+)$)");
    std::smatch m;
    for (std::string line; std::getline(log, line);) {
        // Descriptors are mapped to names as opens appear, so reads and writes are filed by file
        // name. A reused descriptor goes under its newest name, and descriptors never opened in
        // the trace are skipped.
        if (std::regex_match(line, m, opened)) names[std::stol(m[2])] = m[1];
        if (std::regex_match(line, m, moved) && names.count(std::stol(m[2]))) {
            Calls& c = calls[names[std::stol(m[2])]];
            c.asked.push_back(std::stol(m[3]));
            c.done.push_back(std::stol(m[4]));
        }
    }
    size_t size = list.size();
    Calls& reads = calls["liste.tmp"];
    // There is one read of 256 per block and one more that finds the end. E.g. a 700-byte list
    // gives (700 + 255) / 256 = 3 blocks, so 4 reads.
    EXPECT_EQ(reads.asked.size(), (size + 255) / 256 + 1) << "one read per block, one at the end";
    EXPECT_TRUE(
        std::all_of(reads.asked.begin(), reads.asked.end(), [](long n) { return n == 256; }));
    Calls& writes = calls["liste-s.txt"];
    // ASSERT rather than EXPECT, since back() and end() - 1 below need at least one write.
    ASSERT_EQ(writes.asked.size(), (size + 255) / 256);
    EXPECT_TRUE(
        std::all_of(writes.asked.begin(), writes.asked.end() - 1, [](long n) { return n == 256; }));
    // Only the last write asks for the remainder. (size - 1) % 256 + 1 is 256 when size is a
    // multiple of 256. E.g. 512 gives 256 and 700 gives 188.
    EXPECT_EQ(writes.asked.back(), static_cast<long>((size - 1) % 256 + 1));
    // Every write must hand over all it asked for, with no short writes.
    EXPECT_EQ(writes.done, writes.asked);
}

// Newest first, asked for with /r or -r: equal stamps and lines without one keep their order,
// and the lines without one still come first.
TEST(Stampsort, NewestFirst) {
    // The expected order puts the unstamped lines first in input order, then descending unsigned
    // keys. Equal keys keep input order (5::b before 5::a, 3::x before 3::y), so this is not the
    // reverse of the ascending output, which would swap them.
    const std::string list = crlf(
        {"5::b", "no stamp", y2044 + "::2044", "3::x", "5::a", "", y2043_end + "::2043", "3::y"});
    const std::string newest = crlf(
        {"no stamp", "", y2044 + "::2044", y2043_end + "::2043", "5::b", "5::a", "3::x", "3::y"});
    // Both spellings of the option must give the same order.
    for (std::string asking : {"/r", "-r"}) {
        TempDir dir;
        write_file(dir / "liste.tmp", list);
        RunResult r = run_program("stampsort", {asking}, dir.path);
        EXPECT_EQ(r.status, 0) << asking;
        EXPECT_EQ(dump(read_file(dir / "liste-s.txt")), dump(newest)) << asking;
    }
}
