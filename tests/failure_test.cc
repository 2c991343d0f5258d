// How the programs end after a failed file operation or a processor fault: the report on
// standard error, the exit status, and the files left as they must be.
#include "linefile.h"
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <regex>

static void expect_report(const std::string& err, int number) {
    std::regex report("Runtime error " + std::to_string(number) +
                      " at \\$([0-9A-F]{8})\r\n  \\$\\1\r\n  \\$[0-9A-F]{8}\r\n\r\n");
    EXPECT_TRUE(std::regex_match(err, report)) << dump(err);
}

TEST(FailureReport, AMissingListLeavesTheBatchFileAlone) {
    TempDir dir;
    write_file(dir / "renhlp-b.bat", "old batch");
    RunResult first = run_program("batchgen", {"renumm", "1", "3"}, dir.path, Output::terminal);
    EXPECT_EQ(first.status, 2);
    expect_report(first.err, 2);
    expect_console(first, clear_screen, "the report does not go to the console");
    EXPECT_EQ(read_file(dir / "renhlp-b.bat"), "old batch");
    RunResult second = run_program("batchgen", {"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(second.err, first.err) << "the addresses are the same from run to run";
}

// The place is the check that found the failure: two checks of one function give two places.
TEST(FailureReport, ThePlaceIsTheCheckThatFoundTheFailure) {
    TempDir dir;
    RunResult no_list = run_program("batchgen", {"rename"}, dir.path);
    write_file(dir / "liste.txt", "a.mp3\r\n");
    fs::create_directory(dir / "renhlp-b.bat");
    RunResult no_batch_file = run_program("batchgen", {"rename"}, dir.path);
    EXPECT_EQ(no_list.status, 2);
    EXPECT_EQ(no_batch_file.status, 5);
    expect_report(no_batch_file.err, 5);
    auto place = [](const std::string& err) { return err.substr(err.find('$'), 9); };
    EXPECT_NE(place(no_list.err), place(no_batch_file.err))
        << "the opening of liste.txt and of renhlp-b.bat";
}

TEST(FailureReport, AMissingNewNameListLeavesTheBatchFiles) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"move-nn", "1", "3"}, std::vector<std::string>{"rename"}}) {
        TempDir dir;
        write_file(dir / "liste.txt", "a.mp3\r\n");
        write_file(dir / "renhlp-b.bat", "old batch");
        write_file(dir / "renhlp-u.bat", "old undo");
        RunResult r = run_program("batchgen", args, dir.path);
        EXPECT_EQ(r.status, 2) << args[0];
        expect_report(r.err, 2);
        EXPECT_EQ(read_file(dir / "renhlp-b.bat"), "") << args[0];
        EXPECT_EQ(read_file(dir / "renhlp-u.bat"), "old undo") << args[0];
    }
}

TEST(FailureReport, AReadOnlyBatchFileIsRefusedAndKept) {
    if (!read_only_is_refused()) GTEST_SKIP() << "read-only files can be written here";
    TempDir dir;
    write_file(dir / "liste.txt", "a.mp3\r\n");
    write_file(dir / "renhlp-b.bat", "old batch");
    write_file(dir / "renhlp-u.bat", "old undo");
    fs::permissions(dir / "renhlp-b.bat", fs::perms::owner_read);
    RunResult r = run_program("batchgen", {"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(r.status, 5);
    expect_report(r.err, 5);
    EXPECT_EQ(read_file(dir / "renhlp-b.bat"), "old batch");
    EXPECT_EQ(read_file(dir / "renhlp-u.bat"), "old undo");
}

// The new undo file takes its place only when the earlier ones have moved on: where one cannot,
// every undo file stays as it was, and the new one waits under renhlp-u.tmp.
TEST(FailureReport, AnUndoFileThatCannotMoveOnLeavesThemAll) {
    TempDir dir;
    write_file(dir / "a.mp3", "");
    write_file(dir / "liste.txt", "a.mp3\r\n");
    write_file(dir / "renhlp-u.bat", "old undo");
    write_file(dir / "renhlp-u2.bat", "older undo");
    fs::create_directories(dir / "renhlp-u3.bat" / "not ours");
    RunResult r = run_program("batchgen", {"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(r.status, 5);
    expect_report(r.err.substr(r.err.find("Runtime error")), 5);
    EXPECT_EQ(read_file(dir / "renhlp-u.bat"), "old undo");
    EXPECT_EQ(read_file(dir / "renhlp-u2.bat"), "older undo");
    EXPECT_TRUE(fs::exists(dir / "renhlp-u3.bat" / "not ours"));
    EXPECT_FALSE(fs::exists(dir / "renhlp-u1.bat"));
    EXPECT_NE(read_file(dir / "renhlp-u.tmp").find("001 - a.mp3"), std::string::npos);
}

TEST(FailureReport, AFileAnotherProgramHoldsIsRefused) {
    TempDir dir;
    write_file(dir / "liste.txt", "a.mp3\r\n");
    write_file(dir / "renhlp-b.bat", "old batch");
    LineFile held;
    bind_name(held, (dir / "renhlp-b.bat").string());
    open_read(held);
    RunResult r = run_program("batchgen", {"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(r.status, 5);
    expect_report(r.err, 5);
    EXPECT_EQ(read_file(dir / "renhlp-b.bat"), "old batch") << "a held file is never emptied";
    close_file(held);

    bind_name(held, (dir / "liste.txt").string());
    open_write(held);
    r = run_program("batchgen", {"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(r.status, 5) << "reading a file being written";
    close_file(held);
    EXPECT_EQ(pending_failure(), 0);
}

TEST(FailureReport, AFullDiskIs101) {
    if (windows_build() || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempDir dir;
    write_file(dir / "liste.txt", "a.mp3\r\n");
    fs::create_symlink("/dev/full", dir / "renhlp-b.bat");
    RunResult r = run_program("batchgen", {"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(r.status, 101);
    // The console text, in standard error too since standard output is a file, comes first.
    size_t report = r.err.find("Runtime error ");
    ASSERT_NE(report, std::string::npos) << dump(r.err);
    EXPECT_EQ(r.err.substr(0, report),
              crlf({" Start der Nummerierung 1", "Stellen: 3", "  Warnung: Quelle fehlt: a.mp3"}));
    expect_report(r.err.substr(report), 101);
}

TEST(FailureReport, ProcessorFaults) {
    struct Case {
        std::string fault;
        int number;
    } cases[] = {{"divide", 200}, {"access", 216}, {"illegal", 217}};
    TempDir dir;
    for (auto& c : cases) {
        RunResult r = run_program("fault_probe", {c.fault}, dir.path);
        EXPECT_EQ(r.status, c.number) << c.fault;
        expect_report(r.err, c.number);
    }
    EXPECT_EQ(run_program("fault_probe", {"none"}, dir.path).status, 0);
}

// A folder that cannot be read to its end must not make every target look free.
TEST(CheckFaults, AnUnreadableFolderHasEveryNameLookedUpOnItsOwn) {
    TempDir dir;
    write_file(dir / "liste.txt", crlf({"07 Song.mp3", "gone.mp3"}));
    write_file(dir / "07 Song.mp3", "");
    write_file(dir / "001 - Song.mp3", "");
    RunResult r;
    if (!run_with_fault("batchgen", {"renumm", "1", "3"}, dir.path,
                        {"-e", "inject=getdents64:error=EIO"}, r))
        GTEST_SKIP() << "skipped: no strace here";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dump(r.err),
              dump(crlf({" Start der Nummerierung 1", "Stellen: 3",
                         "  Warnung: Ordner nicht ganz lesbar, jeder Name wird einzeln geprueft",
                         "  Warnung: Ziel existiert bereits: 001 - Song.mp3",
                         "  Warnung: Quelle fehlt: gone.mp3", "Befehle: 2, Warnungen: 3"})))
        << "every name looked up on its own";
}

// A name whose lookup fails is not taken as free, or as missing, without a word. A name in a
// folder of its own is looked up; one of the working folder is answered from the folder's names.
TEST(CheckFaults, ANameThatCannotBeLookedUpIsWarnedOf) {
    TempDir dir;
    write_file(dir / "liste.txt", crlf({"CD\\07 Song.mp3", "CD\\08 B.mp3"}));
    fs::create_directory(dir / "CD");
    write_file(dir / "CD" / "07 Song.mp3", "");
    write_file(dir / "CD" / "001 - Song.mp3", "");
    write_file(dir / "CD" / "08 B.mp3", "");
    RunResult r;
    // -P picks the calls by the names as the program passes them.
    std::vector<std::string> fault = {"-P", "CD/001 - Song.mp3",          "-P", "CD/08 B.mp3",
                                      "-e", "inject=newfstatat:error=EIO"};
    if (!run_with_fault("batchgen", {"renumm", "1", "3"}, dir.path, fault, r))
        GTEST_SKIP() << "skipped: no strace here";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dump(r.err), dump(crlf({" Start der Nummerierung 1", "Stellen: 3",
                                      "  Warnung: Ziel nicht pruefbar: 001 - Song.mp3",
                                      "  Warnung: Quelle nicht pruefbar: CD\\08 B.mp3",
                                      "Befehle: 2, Warnungen: 2"})));
}
