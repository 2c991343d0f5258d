// renhlp, the one command for the whole chain, run as a user runs it: on a folder of MP3 files,
// then its batch file; and a step that fails stops the ones after it.
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

const std::string hint = "Erst lesen und pruefen";

namespace {

// The last line of what a script wrote, without its line end: CR LF from renhlp.cmd, LF from
// the shell script.
std::string last_line(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    size_t end = text.find_last_of('\n');
    return end == std::string::npos ? text : text.substr(end + 1);
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

std::string program_file(const std::string& name) {
    return windows_build() ? name + ".exe" : name;
}

} // namespace

TEST(Renhlp, NumbersAFolderInOneCommand) {
    TempDir dir;
    struct File {
        const char* name;
        long long utc;
    } files[] = {
        {"03 - Third.mp3", 1710510000 + 600},
        {"Intro.mp3", 1710510000},
        {"Later 2050.mp3", 2540000000}, // its stamp is negative: a numeric sort would put it first
        {"10 Second 50%.MP3", 1710510000 + 300},
    };
    for (auto& f : files) {
        write_file(dir / f.name, f.name);
        set_write_time(dir / f.name, f.utc);
    }
    write_file(dir / "cover.jpg", "");

    RunResult r = run_renhlp({"renumm", "1", "3"}, dir.path);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string batch = batch_header + crlf({"ren \"Intro.mp3\" \"001 - Intro.mp3\"",
                                             "ren \"10 Second 50%%.MP3\" \"002 - Second 50%%.MP3\"",
                                             "ren \"03 - Third.mp3\" \"003 - Third.mp3\"",
                                             "ren \"Later 2050.mp3\" \"004 - Later 2050.mp3\""});
    EXPECT_EQ(dump(read_file(dir / "renhlp-b.bat")), dump(batch));
    EXPECT_NE(r.out.find(batch), std::string::npos) << "the batch file is shown\n" << r.out;
    EXPECT_NE(r.out.find(hint), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("renhlp-u1.bat"), std::string::npos) << "the way back over several runs";
    EXPECT_FALSE(fs::exists(dir / "renhlp-w.tmp")) << "stamplist's warnings leave no file";
    // Output into a file: batchgen's console text goes to standard error.
    EXPECT_EQ(dump(r.err),
              dump(crlf({" Start der Nummerierung 1", "Stellen: 3", "Befehle: 4, Warnungen: 0"})));

    RunResult run = run_batch_file(dir.path);
    if (run.status == no_command_processor)
        GTEST_SKIP() << "skipped: no command processor (wine) here to run the batch file";
    std::set<std::string> names;
    for (auto& entry : fs::directory_iterator(dir.path)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".mp3") || name.ends_with(".MP3")) names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"001 - Intro.mp3", "002 - Second 50%.MP3",
                                            "003 - Third.mp3", "004 - Later 2050.mp3"}))
        << run.out;
}

// /r (or -r), before the mode word, is passed on to stampsort: the newest file gets the first
// number.
TEST(Renhlp, NewestFirstNumbersTheNewestFileFirst) {
    for (const char* option : {"/r", "-r"}) {
        TempDir dir;
        write_file(dir / "Old.mp3", "");
        set_write_time(dir / "Old.mp3", 1710510000);
        write_file(dir / "New.mp3", "");
        set_write_time(dir / "New.mp3", 1710510000 + 600);
        write_file(dir / "Middle.mp3", "");
        set_write_time(dir / "Middle.mp3", 1710510000 + 300);
        RunResult r = run_renhlp({option, "renumm", "1", "2"}, dir.path);
        ASSERT_EQ(r.status, 0) << option << "\n" << r.err;
        EXPECT_EQ(dump(read_file(dir / "renhlp-b.bat")),
                  dump(batch_header + crlf({"ren \"New.mp3\" \"01 - New.mp3\"",
                                            "ren \"Middle.mp3\" \"02 - Middle.mp3\"",
                                            "ren \"Old.mp3\" \"03 - Old.mp3\""})))
            << option;
    }
}

// The program that failed reports it; renhlp adds one line, by the step and the number, that
// names the file and says what to do.
TEST(Renhlp, AFailingStepStopsTheRestAndSaysWhatToDo) {
    struct Case {
        std::string what;
        std::vector<std::string> args;
        std::string folder; // a folder of this name makes the step that writes it fail
        int status;
        std::string hint; // in the last line; none after batchgen's own error line
        std::vector<std::string> not_made;
    } cases[] = {
        {"stamplist",
         {"renumm", "1", "3"},
         "liste.tmp",
         5,
         "kein Schreibzugriff auf liste.tmp",
         {"liste-s.txt", "liste.txt", "renhlp-b.bat"}},
        {"stampsort",
         {"renumm", "1", "3"},
         "liste-s.txt",
         5,
         "kein Schreibzugriff auf liste-s.txt",
         {"liste.txt", "renhlp-b.bat"}},
        {"stampcut",
         {"renumm", "1", "3"},
         "liste.txt",
         5,
         "kein Schreibzugriff auf liste.txt",
         {"renhlp-b.bat"}},
        {"batchgen",
         {"renumm", "1", "3"},
         "renhlp-b.bat",
         5,
         "kein Schreibzugriff auf renhlp-b.bat oder renhlp-u.bat bis renhlp-u3.bat",
         {"renhlp-u.bat"}},
        {"rename without neu.txt", {"rename"}, "", 2, "neu.txt fehlt", {}},
        {"move-nn without neu.txt", {"move-nn", "1", "3"}, "", 2, "neu.txt fehlt", {}},
        {"autorenumm, a name without digits", {"autorenumm", "3"}, "", 1, "", {}},
    };
    for (auto& c : cases) {
        TempDir dir;
        write_file(dir / "a.mp3", "");
        if (!c.folder.empty()) fs::create_directory(dir / c.folder);
        RunResult r = run_renhlp(c.args, dir.path);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out;
        EXPECT_EQ(r.out.find(hint), std::string::npos) << c.what << ": no batch file shown";
        for (auto& name : c.not_made)
            EXPECT_FALSE(fs::exists(dir / name)) << c.what << ": " << name;
        EXPECT_FALSE(fs::exists(dir / "renhlp-w.tmp")) << c.what;
        if (c.hint.empty()) {
            EXPECT_EQ(last_line(r.err), "  Fehler: ungueltiger Dateiname: a.mp3") << c.what;
            EXPECT_EQ(r.err.find("Hinweis"), std::string::npos) << c.what << "\n" << r.err;
            continue;
        }
        // One report: the program that failed was the last one to run.
        EXPECT_EQ(r.err.find("Runtime error " + std::to_string(c.status) + " at $"), 0u)
            << c.what << "\n"
            << dump(r.err);
        EXPECT_EQ(r.err.find("Runtime error", 1), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_EQ(last_line(r.err).find("  Hinweis: " + c.hint), 0u) << c.what << "\n" << r.err;
        EXPECT_EQ(count(r.err, "Hinweis"), 1u) << c.what << "\n" << r.err;
    }
}

// As root, Wine lets a read-only file be written; Windows and the POSIX build refuse it.
TEST(Renhlp, AWriteProtectedFileIsNamed) {
    if (!read_only_is_refused())
        GTEST_SKIP() << "read-only files can be written here (Wine run as root)";
    TempDir dir;
    write_file(dir / "a.mp3", "");
    write_file(dir / "renhlp-b.bat", "old batch");
    fs::permissions(dir / "renhlp-b.bat", fs::perms::owner_read);
    RunResult r = run_renhlp({"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_EQ(last_line(r.err),
              "  Hinweis: kein Schreibzugriff auf renhlp-b.bat oder renhlp-u.bat bis "
              "renhlp-u3.bat: Schreibschutz aufheben oder das Programm schliessen, das sie "
              "offen hat.");
}

// No test here can fill a disk under a step or bring about any other number; a stand-in for
// batchgen fails with the number asked for, beside the real programs before it.
TEST(Renhlp, AFullDiskAndAnyOtherNumberAreSaidToo) {
    TempDir bin;
    for (const char* name : {"stamplist", "stampsort", "stampcut"})
        fs::copy_file(binary_dir() / program_file(name), bin / program_file(name));
    fs::copy_file(binary_dir() / program_file("fault_probe"), bin / program_file("batchgen"));
    const char* script = windows_build() ? "renhlp.cmd" : "renhlp";
    fs::copy_file(binary_dir() / script, bin / script);
    struct Case {
        std::vector<std::string> args; // for fault_probe
        int status;
        std::string hint;
    } cases[] = {
        {{"exit", "101"}, 101, "Datentraeger voll beim Schreiben von renhlp-b.bat"},
        {{"divide"}, 200, "batchgen ist mit Fehler 200 abgebrochen"},
    };
    for (auto& c : cases) {
        TempDir dir;
        write_file(dir / "a.mp3", "");
        RunResult r = run_renhlp(c.args, dir.path, Output::file, bin.path);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(last_line(r.err).find("  Hinweis: " + c.hint), 0u) << c.args[0] << "\n" << r.err;
    }
}

// batchgen shows stamplist's warnings after it clears the console and counts them; where the
// chain stops before it, renhlp shows them. Either way once, and their file is gone.
TEST(Renhlp, StamplistsWarningsAreShownOnce) {
    struct Case {
        std::string what;
        std::vector<std::string> args;
        std::string folder; // a folder of this name makes the step that writes it fail
        int status;
    } cases[] = {
        {"a whole run", {"renumm", "1", "3"}, "", 0},
        {"batchgen fails", {"rename"}, "", 2},
        {"stampsort fails", {"renumm", "1", "3"}, "liste-s.txt", 5},
    };
    const std::string warning = "  Warnung: nicht gelistet, versteckt: .hidden.mp3";
    for (auto& c : cases) {
        TempDir dir;
        write_file(dir / "a.mp3", "");
        write_file(dir / ".hidden.mp3", "");
        make_hidden(dir / ".hidden.mp3");
        if (!c.folder.empty()) fs::create_directory(dir / c.folder);
        RunResult r = run_renhlp(c.args, dir.path);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
        EXPECT_EQ(count(r.err, warning), 1u) << c.what << "\n" << r.err;
        EXPECT_FALSE(fs::exists(dir / "renhlp-w.tmp")) << c.what;
        if (c.status != 0) continue;
        size_t count_line = r.err.find("Befehle: 1, Warnungen: 1\r\n");
        EXPECT_NE(count_line, std::string::npos) << c.what << "\n" << dump(r.err);
        EXPECT_LT(r.err.find(warning), count_line) << c.what << "\n" << dump(r.err);
    }
}

// Nothing to rename: the batch file holds its header lines only, and the last lines say so
// instead of asking to run it.
TEST(Renhlp, NothingToRunIsSaid) {
    struct Case {
        std::string what;
        std::vector<std::string> args;
        std::vector<std::string> files;
        std::string neu;
    } cases[] = {
        {"an unknown mode word", {"renum", "1", "3"}, {"a.mp3"}, ""},
        {"no MP3 file", {"renumm", "1", "3"}, {"a.txt"}, ""},
        {"no usable name", {"move-nn", "1", "3"}, {"a.mp3"}, "\xEF\xBB\xBF\xFF.mp3\r\n"},
    };
    for (auto& c : cases) {
        TempDir dir;
        for (auto& name : c.files) write_file(dir / name, "");
        if (!c.neu.empty()) write_file(dir / "neu.txt", c.neu);
        RunResult r = run_renhlp(c.args, dir.path);
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(dump(read_file(dir / "renhlp-b.bat")), dump(batch_header)) << c.what;
        EXPECT_NE(r.out.find("nichts auszufuehren"), std::string::npos) << c.what << "\n" << r.out;
        EXPECT_EQ(r.out.find(hint), std::string::npos) << c.what << "\n" << r.out;
        EXPECT_EQ(r.out.find("@echo off"), std::string::npos) << c.what << ": nothing to read";
    }
}

// stamplist's warnings go to a file of their own. Where that cannot be made, nothing runs, not
// even on the list of an earlier run; a folder of that name stays as it is, its file too.
TEST(Renhlp, NoFileForTheWarningsStopsTheChain) {
    TempDir dir;
    write_file(dir / "a.mp3", "");
    write_file(dir / "liste.tmp", "123::old.mp3\r\n");
    fs::create_directory(dir / "renhlp-w.tmp");
    write_file(dir / "renhlp-w.tmp" / "kept.txt", "kept");
    RunResult r = run_renhlp({"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(last_line(r.err).find("  Hinweis: renhlp-w.tmp laesst sich nicht anlegen"), 0u)
        << r.err;
    EXPECT_EQ(read_file(dir / "liste.tmp"), "123::old.mp3\r\n");
    EXPECT_FALSE(fs::exists(dir / "liste-s.txt"));
    EXPECT_FALSE(fs::exists(dir / "renhlp-b.bat"));
    EXPECT_EQ(r.out.find(hint), std::string::npos) << "no batch file shown";
    EXPECT_EQ(read_file(dir / "renhlp-w.tmp" / "kept.txt"), "kept");
}

TEST(Renhlp, WithoutAModeWordItShowsTheHelpAndTouchesNothing) {
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"/?"}, {"-h"}, {"--help"}}) {
        std::string what = args.empty() ? "no words" : args[0];
        TempDir dir;
        write_file(dir / "a.mp3", "");
        RunResult r = run_renhlp(args, dir.path);
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_NE(r.out.find("Aufruf: renhlp MODUS [START] [STELLEN]"), std::string::npos)
            << what << "\n"
            << r.out;
        EXPECT_NE(r.out.find("Aufruf: batchgen MODUS"), std::string::npos) << what;
        EXPECT_NE(r.out.find("renhlp ordnen schreibt renhlp-o.bat"), std::string::npos) << what;
        EXPECT_EQ(r.err, "") << what;
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(dir.path))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"a.mp3"}) << what;
    }
}

TEST(Renhlp, FindsTheProgramsThroughALink) {
    if (windows_build())
        GTEST_SKIP() << "renhlp.cmd finds its folder through the command processor";
    TempDir dir;
    write_file(dir / "a.mp3", "");
    fs::create_directory(dir / "links");
    fs::create_symlink(binary_dir() / "renhlp", dir / "links" / "first");
    fs::create_symlink("first", dir / "links" / "renhlp");
    std::string command = "cd '" + dir.path.string() + "' && links/renhlp renumm 1 2 >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(dump(read_file(dir / "renhlp-b.bat")),
              dump(batch_header + crlf({"ren \"a.mp3\" \"01 - a.mp3\""})));
}
