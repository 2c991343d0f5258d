// Line files on real files: the reading rules, the write-out rule, the states and failures.
#include "internal.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test gets a fresh temporary folder; other is a second line file for tests that need two
// files on the same or another name.
struct LineFileTest : testing::Test {
    TempDir dir;
    LineFile file, other;

    std::string path(const std::string& name) { return (dir / name).string(); }

    // Failure number of the last operations, cleared for the next ones.
    uint16_t failure() {
        // Clearing after reading lets each check see only the failures since the last check.
        uint16_t n = pending_failure();
        clear_failure();
        return n;
    }

    // Leaves file open for reading at its end; the next call closes it before writing in.txt
    // again.
    std::vector<std::string> read_all(const std::string& bytes) {
        // Windows refuses to rewrite a file that is still open for reading.
        if (file.state == FileState::reading) close_file(file);
        write_file(dir / "in.txt", bytes);
        bind_name(file, path("in.txt"));
        open_read(file);
        std::vector<std::string> lines;
        LineString line;
        while (!end_of_data(file)) {
            read_line(file, line);
            lines.emplace_back(view(line));
        }
        return lines;
    }
};

TEST_F(LineFileTest, ReadingRules) {
    // Ten bytes and CR LF come before z243, so it ends at byte 255 and the line end after it
    // straddles the 256-byte block edge; CR LF there must still end one line, and LF CR still two.
    std::string a255(255, 'a'), z243(243, 'z');
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"x\r\n", {"x"}},
        {"x\r\n\r\n", {"x", ""}},
        {"\r\r\n\n", {"", "", ""}},
        {std::string(300, 'b') + "\r\nx", {std::string(255, 'b'), "x"}},
        {a255 + "\r\nx", {a255, "x"}},
        {a255 + "x\ny", {a255, "y"}},
        {std::string(600, 'c') + "\ry", {std::string(255, 'c'), "y"}},
        {std::string(10, 'y') + "\r\n" + z243 + "\r\nw", {std::string(10, 'y'), z243, "w"}},
        {std::string(10, 'y') + "\r\n" + z243 + "\n\rw", {std::string(10, 'y'), z243, "", "w"}},
        {"ab\x1a"
         "cd\r\nef",
         {"ab"}},
        {"\x1a"
         "abc\r\n",
         {}},
        {"a\r\n\x1a\r\nb", {"a"}},
        {a255 + "\x1a"
                "more",
         {a255}},
        {std::string("\t\0\xff\x01", 4) + "\r\n", {std::string("\t\0\xff\x01", 4)}},
    };
    // The cases show that a line is cut to 255 bytes with the rest skipped up to its end, that CR,
    // LF and CR LF each end one line while LF CR ends two, that the end after the last line adds
    // no empty one, and that byte 26 ends the data wherever it stands.
    for (auto& c : cases) {
        EXPECT_EQ(read_all(c.bytes), c.lines) << dump(c.bytes);
        EXPECT_EQ(failure(), 0);
    }
}

// A UTF-8 byte-order mark is no part of the first line; the mark is taken from the file's
// first buffer, so a first line that fills a whole line still gets its 255 bytes. A UTF-16 mark
// is told and left where it is: the reader refuses such a file.
TEST_F(LineFileTest, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string mark = "\xef\xbb\xbf";
    struct Case {
        std::string bytes;
        ByteOrderMark mark;
        std::vector<std::string> lines;
    } cases[] = {
        {mark + "a\r\nb", ByteOrderMark::utf8, {"a", "b"}},
        {mark, ByteOrderMark::utf8, {}},
        {mark + mark + "a", ByteOrderMark::utf8, {mark + "a"}},
        {mark + std::string(300, 'x') + "\r\ny", ByteOrderMark::utf8, {std::string(255, 'x'), "y"}},
        {"", ByteOrderMark::none, {}},
        {"a" + mark, ByteOrderMark::none, {"a" + mark}},
        {"\xef\xbb", ByteOrderMark::none, {"\xef\xbb"}},
        {"\xef\xbb\xbe", ByteOrderMark::none, {"\xef\xbb\xbe"}},
        {"\xff\xfe"
         "a",
         ByteOrderMark::utf16,
         {"\xff\xfe"
          "a"}},
        {"\xfe\xff", ByteOrderMark::utf16, {"\xfe\xff"}},
        {"\xff", ByteOrderMark::none, {"\xff"}},
    };
    // skip_byte_order_mark is called right after the open, before the first read_line.
    for (auto& c : cases) {
        write_file(dir / "in.txt", c.bytes);
        bind_name(file, path("in.txt"));
        open_read(file);
        EXPECT_EQ(skip_byte_order_mark(file), c.mark) << dump(c.bytes);
        std::vector<std::string> lines;
        LineString line;
        while (!end_of_data(file)) {
            read_line(file, line);
            lines.emplace_back(view(line));
        }
        close_file(file);
        EXPECT_EQ(lines, c.lines) << dump(c.bytes);
        EXPECT_EQ(failure(), 0);
    }
    write_file(dir / "in.txt", "a\r\n" + mark + "b");
    bind_name(file, path("in.txt"));
    open_read(file);
    LineString first;
    // After one line is read, the mark, though next in the file, is no longer taken.
    read_line(file, first);
    EXPECT_EQ(skip_byte_order_mark(file), ByteOrderMark::none) << "only at the start of the file";
    close_file(file);
}

// Past the end, whether the bytes ran out or byte 26 came with more bytes after it, each read
// gives an empty line, end_of_data stays true and no failure is set.
TEST_F(LineFileTest, ReadingPastTheEndGivesEmptyLines) {
    for (std::string bytes : {"last", "ab\x1a"
                                      "cd\r\nef"}) {
        read_all(bytes);
        LineString line = line_string("junk");
        for (int i = 0; i < 3; i++) {
            read_line(file, line);
            EXPECT_EQ(length(line), 0);
            EXPECT_TRUE(end_of_data(file));
        }
        EXPECT_EQ(failure(), 0);
    }
}

// Worked through: the 255 x and the y fill the 256-byte buffer, and only z, which does not fit,
// sends those 256 bytes out. The line end puts CR LF after z, making 3 bytes; 600 w more make 603,
// of which two full blocks of 256 go out, so the file holds 768 and the last 91 wait for the
// close.
TEST_F(LineFileTest, WriteOutRule) {
    bind_name(file, path("out.txt"));
    open_write(file);
    write_text(file, std::string(255, 'x'));
    write_text(file, "y");
    EXPECT_EQ(read_file(dir / "out.txt").size(), 0u) << "a full buffer waits for one more byte";
    write_text(file, "z");
    EXPECT_EQ(read_file(dir / "out.txt").size(), 256u);
    write_line_end(file);
    EXPECT_EQ(read_file(dir / "out.txt").size(), 256u) << "a line end sends nothing";
    write_text(file, std::string(600, 'w'));
    EXPECT_EQ(read_file(dir / "out.txt").size(), 768u);
    close_file(file);
    EXPECT_EQ(failure(), 0);
    EXPECT_EQ(read_file(dir / "out.txt"), std::string(255, 'x') + "yz\r\n" + std::string(600, 'w'));
}

// The 13 bytes: "ab", "-5", "-25536" for the 16-bit number, the zero byte as it is, nothing for
// the empty text, then CR LF.
TEST_F(LineFileTest, WritesAppendExactlyTheirBytes) {
    bind_name(file, path("out.txt"));
    open_write(file);
    write_text(file, line_string("ab"));
    write_number(file, -5);
    write_number(file, static_cast<int16_t>(-25536));
    write_text(file, std::string_view("\0", 1));
    write_text(file, "");
    write_line_end(file);
    finish_write(file);
    close_file(file);
    EXPECT_EQ(failure(), 0);
    EXPECT_EQ(read_file(dir / "out.txt"), std::string("ab-5-25536\0\r\n", 13));
}

// A second open_read on a file already reading starts again at the first line, and open_write on
// that same reading file empties it at once.
TEST_F(LineFileTest, OpeningForWritingEmptiesAndReopeningStartsAgain) {
    write_file(dir / "f.txt", "old\r\ncontent\r\n");
    LineString line;
    bind_name(file, path("f.txt"));
    open_read(file);
    read_line(file, line);
    open_read(file);
    read_line(file, line);
    EXPECT_EQ(view(line), "old");
    open_write(file);
    EXPECT_EQ(read_file(dir / "f.txt"), "");
    close_file(file);
    EXPECT_EQ(failure(), 0);
}

// Failure numbers by kind: 102 opening with no name bound, 103 using a file that is not open, 104
// a reading operation on a file being written, 105 a writing operation on a file being read.
TEST_F(LineFileTest, StateFailures) {
    LineString line = line_string("x");
    struct Case {
        const char* what;
        FileState state;
        void (*operation)(LineFile&, LineString&);
        uint16_t failure;
    } cases[] = {
        {"open unbound", FileState::unbound, [](LineFile& f, LineString&) { open_read(f); }, 102},
        {"open unbound", FileState::unbound, [](LineFile& f, LineString&) { open_write(f); }, 102},
        {"read closed", FileState::closed, [](LineFile& f, LineString& l) { read_line(f, l); },
         103},
        {"read unbound", FileState::unbound, [](LineFile& f, LineString& l) { read_line(f, l); },
         103},
        {"end closed", FileState::closed, [](LineFile& f, LineString&) { end_of_data(f); }, 103},
        {"write closed", FileState::closed, [](LineFile& f, LineString&) { write_text(f, "a"); },
         103},
        {"line end closed", FileState::closed, [](LineFile& f, LineString&) { write_line_end(f); },
         103},
        {"close closed", FileState::closed, [](LineFile& f, LineString&) { close_file(f); }, 103},
        {"close unbound", FileState::unbound, [](LineFile& f, LineString&) { close_file(f); }, 103},
        {"read writing", FileState::writing, [](LineFile& f, LineString& l) { read_line(f, l); },
         104},
        {"end writing", FileState::writing, [](LineFile& f, LineString&) { end_of_data(f); }, 104},
        {"write reading", FileState::reading, [](LineFile& f, LineString&) { write_text(f, "a"); },
         105},
        {"number reading", FileState::reading, [](LineFile& f, LineString&) { write_number(f, 1); },
         105},
        {"line end reading", FileState::reading,
         [](LineFile& f, LineString&) { write_line_end(f); }, 105},
        {"mark closed", FileState::closed,
         [](LineFile& f, LineString&) { skip_byte_order_mark(f); }, 103},
        {"mark writing", FileState::writing,
         [](LineFile& f, LineString&) { skip_byte_order_mark(f); }, 104},
    };
    write_file(dir / "f.txt", "data\r\n");
    for (auto& c : cases) {
        LineFile f;
        // The file is brought into the case's state, and the setup must itself leave no failure.
        if (c.state != FileState::unbound) bind_name(f, path("f.txt"));
        if (c.state == FileState::reading) open_read(f);
        if (c.state == FileState::writing) open_write(f);
        ASSERT_EQ(failure(), 0) << c.what;
        line = line_string("x");
        c.operation(f, line);
        EXPECT_EQ(failure(), c.failure) << c.what;
        // A read that fails still empties the line it was given.
        if (std::string(c.what).starts_with("read")) {
            EXPECT_EQ(length(line), 0) << c.what;
        }
        if (f.state == FileState::reading || f.state == FileState::writing) close_file(f);
        // The open_write cases empty f.txt, so it is written again for the next case.
        write_file(dir / "f.txt", "data\r\n");
    }
    // The fixture's file was never bound, so this is an end_of_data on an unbound file.
    EXPECT_TRUE(end_of_data(file)) << "end of data on a failure answers true";
    EXPECT_EQ(failure(), 103);
}

// A pending failure makes reads, closes and opens do nothing and keeps its own number; nothing is
// consumed, so once it is cleared the next read still gets the first line.
TEST_F(LineFileTest, APendingFailureStopsEveryOperation) {
    write_file(dir / "f.txt", "data\r\n");
    bind_name(file, path("f.txt"));
    open_read(file);
    set_failure(7);
    LineString line = line_string("x");
    read_line(file, line);
    EXPECT_EQ(length(line), 0);
    EXPECT_TRUE(end_of_data(file));
    close_file(file);
    EXPECT_EQ(file.state, FileState::reading);
    bind_name(other, path("g.txt"));
    open_write(other);
    EXPECT_EQ(other.state, FileState::closed);
    EXPECT_FALSE(fs::exists(dir / "g.txt"));
    EXPECT_EQ(failure(), 7);
    read_line(file, line);
    EXPECT_EQ(view(line), "data");
    close_file(file);
}

// A failed open leaves the file closed: 2 for a missing file, 3 for a missing folder on the path,
// a file used as a folder included, and 5 for a folder opened as a file.
TEST_F(LineFileTest, OpeningFailures) {
    fs::create_directory(dir / "folder");
    write_file(dir / "file.txt", "");
    struct Case {
        std::string name;
        bool for_writing;
        uint16_t failure;
    } cases[] = {
        {"missing.txt", false, 2},    {"nodir/x.txt", false, 3}, {"nodir/x.txt", true, 3},
        {"file.txt/x.txt", false, 3}, {"folder", false, 5},      {"folder", true, 5},
    };
    for (auto& c : cases) {
        bind_name(file, path(c.name));
        c.for_writing ? open_write(file) : open_read(file);
        EXPECT_EQ(failure(), c.failure) << c.name;
        EXPECT_EQ(file.state, FileState::closed) << c.name;
    }
}

// Renaming and deleting closed files; a missing file is a failure except for the rename that
// asks whether it is there. A delete goes on while a failure is pending, and leaves it.
TEST_F(LineFileTest, RenamingAndDeletingFiles) {
    write_file(dir / "a.txt", "a");
    rename_file_if_there(line_string(path("a.txt")), line_string(path("b.txt")));
    rename_file_if_there(line_string(path("gone.txt")), line_string(path("c.txt")));
    EXPECT_EQ(failure(), 0);
    EXPECT_EQ(read_file(dir / "b.txt"), "a");
    EXPECT_FALSE(fs::exists(dir / "c.txt"));
    rename_file(line_string(path("gone.txt")), line_string(path("c.txt")));
    EXPECT_EQ(failure(), 2);
    fs::create_directory(dir / "folder");
    // Only a missing source is forgiven by the if-there rename; a target in the way still fails.
    rename_file_if_there(line_string(path("b.txt")), line_string(path("folder")));
    EXPECT_NE(failure(), 0) << "a folder is in the way";

    delete_file(line_string(path("gone.txt")));
    EXPECT_EQ(failure(), 2);
    // The rename's failure 2 is pending when the delete runs.
    rename_file(line_string(path("gone.txt")), line_string(path("c.txt")));
    delete_file(line_string(path("b.txt")));
    EXPECT_EQ(failure(), 2) << "the failure before the delete";
    EXPECT_FALSE(fs::exists(dir / "b.txt"));
}

TEST_F(LineFileTest, AReadOnlyFileIsRefusedForWritingAndKept) {
    // read_only_is_refused answers false where a read-only file can be written anyway, and then
    // the test has nothing to show.
    if (!read_only_is_refused()) GTEST_SKIP() << "read-only files can be written here";
    write_file(dir / "ro.txt", "keep");
    fs::permissions(dir / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
    bind_name(file, path("ro.txt"));
    // The refusal comes before any emptying, so the contents stay.
    open_write(file);
    EXPECT_EQ(failure(), 5);
    EXPECT_EQ(file.state, FileState::closed);
    EXPECT_EQ(read_file(dir / "ro.txt"), "keep");
}

// Any number of readers may share a file; a writer shares it with no one, and a refused open_write
// leaves the file's bytes alone.
TEST_F(LineFileTest, OthersMayReadButNotWrite) {
    write_file(dir / "f.txt", "shared\r\n");
    bind_name(file, path("f.txt"));
    bind_name(other, path("f.txt"));

    open_read(file);
    open_read(other);
    EXPECT_EQ(failure(), 0) << "two readers";
    // other drops its own read first, so only file's read is in the way of the open_write.
    close_file(other);
    open_write(other);
    EXPECT_EQ(failure(), 5) << "writing a file being read";
    EXPECT_EQ(read_file(dir / "f.txt"), "shared\r\n") << "a held file is never emptied";
    close_file(file);

    open_write(file);
    open_read(other);
    EXPECT_EQ(failure(), 5) << "reading a file being written";
    open_write(other);
    EXPECT_EQ(failure(), 5) << "two writers";
    close_file(file);
    // Neither refusal left other open, so only file's close runs here, and it adds no failure.
    EXPECT_EQ(failure(), 0);
}

// A backslash separates folders on every platform, also where the system itself uses only the
// slash.
TEST_F(LineFileTest, ABackslashSeparatesFoldersLikeASlash) {
    fs::create_directory(dir / "sub");
    write_file(dir / "sub" / "f.txt", "via backslash\r\n");
    bind_name(file, dir.path.string() + "\\sub\\f.txt");
    open_read(file);
    LineString line;
    read_line(file, line);
    EXPECT_EQ(view(line), "via backslash");
    close_file(file);
    EXPECT_EQ(failure(), 0);
}

// /dev/full opens but takes no bytes; "lost" sits in the buffer until the close writes it out,
// which fails with 101 and still leaves the file closed and its position at 0.
TEST_F(LineFileTest, AFullDeviceFailsTheWriteOut) {
    if (windows_build() || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    bind_name(file, "/dev/full");
    open_write(file);
    EXPECT_EQ(failure(), 0);
    write_text(file, "lost");
    close_file(file);
    EXPECT_EQ(failure(), 101);
    EXPECT_EQ(file.state, FileState::closed);
    EXPECT_EQ(file.position, 0);
}

// Binding a new name to a file being written drops it without writing out its buffer, so a later
// close fails with 103 and write_out_all_open no longer reaches it.
TEST_F(LineFileTest, BindingAnOpenFileDropsIt) {
    bind_name(file, path("a.txt"));
    open_write(file);
    write_text(file, "never written");
    bind_name(file, path("b.txt"));
    EXPECT_EQ(file.state, FileState::closed);
    close_file(file);
    EXPECT_EQ(failure(), 103);
    write_out_all_open();
    EXPECT_EQ(read_file(dir / "a.txt"), "") << "a dropped file is no longer written out";
}

// read_whole_line keeps read_line's line ends and byte 26, but cuts nothing.
TEST_F(LineFileTest, WholeLinesKeepEveryByte) {
    // Lines of 300 and 1000 bytes come back whole, and a last line without an end still counts.
    std::string a255(255, 'a'), b300(300, 'b'), c1000(1000, 'c');
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"x\r\n\r\n", {"x", ""}},
        {b300 + "\r\nx", {b300, "x"}},
        {c1000 + "\ry\n" + c1000, {c1000, "y", c1000}},
        {a255 + "\r\nx",
         {a255, "x"}}, // the CR ends the first 256-byte block, its LF starts the next
        {a255 + "\r\r\nx", {a255, "", "x"}},
        {a255 + "\n\rx", {a255, "", "x"}},
        {b300 + "\x1a" + "more\r\n", {b300}},
        {"ab\r\n\x1a" + c1000, {"ab"}},
        {std::string("\t\0\xff:", 4) + "\r\n", {std::string("\t\0\xff:", 4)}},
    };
    for (auto& c : cases) {
        write_file(dir / "in.txt", c.bytes);
        bind_name(file, path("in.txt"));
        open_read(file);
        Block block;
        std::vector<std::string> lines;
        while (!end_of_data(file)) {
            // All lines are appended to the one block, so each line is the part added after the
            // length taken before the call; its line end is not stored.
            size_t start = block.length;
            read_whole_line(file, block);
            lines.emplace_back(reinterpret_cast<char*>(block.bytes) + start, block.length - start);
        }
        EXPECT_EQ(lines, c.lines) << dump(c.bytes);
        size_t length = block.length;
        read_whole_line(file, block);
        EXPECT_EQ(block.length, length) << "past the end nothing is appended";
        close_file(file);
        EXPECT_EQ(failure(), 0);
        // Each case's block is released after its last read.
        release_block(block);
    }
}

// read_whole_line fails on a closed or writing file as read_line does, with 103 and 104, and
// appends nothing.
TEST_F(LineFileTest, WholeLinesFailLikeLines) {
    write_file(dir / "f.txt", "data\r\nmore\r\n");
    Block block;
    bind_name(file, path("f.txt"));
    read_whole_line(file, block);
    EXPECT_EQ(failure(), 103) << "closed";
    open_write(file);
    read_whole_line(file, block);
    EXPECT_EQ(failure(), 104) << "writing";
    EXPECT_EQ(block.length, 0u);
    close_file(file);

    write_file(dir / "f.txt", "data\r\nmore\r\n");
    open_read(file);
    // A block that cannot grow by a single byte more: its length is at the end of the address
    // space. The reader stops at the refusal, with the system's "not enough memory".
    Block full{nullptr, SIZE_MAX, SIZE_MAX};
    read_whole_line(file, full);
    EXPECT_EQ(failure(), 8);
    // The refused growth leaves the block's length as it was.
    EXPECT_EQ(full.length, SIZE_MAX);
    set_failure(7);
    read_whole_line(file, block);
    EXPECT_EQ(block.length, 0u) << "a pending failure reads nothing";
    EXPECT_EQ(failure(), 7);
    release_block(block);
}
