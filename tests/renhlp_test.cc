// renhlp, the one command for the whole chain, run as a user runs it: on a folder of MP3 files,
// then its batch file; and a step that fails stops the ones after it.
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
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

// The files of a tree that no run of renhlp makes, by their names from the top, with what they
// hold.
std::map<std::string, std::string> album_files(const fs::path& top) {
    std::map<std::string, std::string> files;
    for (auto& [name, contents] : files_in(top)) {
        std::string base = fs::path(name).filename().string();
        if (!base.starts_with("liste") && !base.starts_with("renhlp-")) files[name] = contents;
    }
    return files;
}

// The folders that the pushd lines of a batch file enter, in their order.
std::vector<std::string> entered_folders(const std::string& batch) {
    std::vector<std::string> folders;
    for (auto& line : crlf_lines(batch))
        if (line.starts_with("pushd \"")) folders.push_back(line.substr(7, line.size() - 8));
    return folders;
}

// The lines that enter subfolder number n, counted from 1, of this folder's batch files.
std::string entering(const std::string& folder, int n) {
    return crlf({"(call )", "pushd \"" + folder + "\"",
                 "if errorlevel 1 goto renhlp_" + std::to_string(n)});
}
std::string leaving(int n) {
    return crlf({"popd", ":renhlp_" + std::to_string(n)});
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
// number; with /s in either order, in every folder.
TEST(Renhlp, NewestFirstNumbersTheNewestFileFirst) {
    struct Case {
        std::vector<std::string> options;
        std::string folder; // of the files
    } cases[] = {
        {{"/r"}, "."},
        {{"-r"}, "."},
        {{"/s", "-r"}, "CD 1"},
        {{"/R", "/S"}, "CD 1"},
    };
    for (auto& c : cases) {
        std::string what = c.options[0] + " " + c.options.back();
        TempDir dir;
        fs::path folder = dir / c.folder;
        fs::create_directories(folder);
        write_file(folder / "Old.mp3", "");
        set_write_time(folder / "Old.mp3", 1710510000);
        write_file(folder / "New.mp3", "");
        set_write_time(folder / "New.mp3", 1710510000 + 600);
        write_file(folder / "Middle.mp3", "");
        set_write_time(folder / "Middle.mp3", 1710510000 + 300);
        std::vector<std::string> words = c.options;
        words.insert(words.end(), {"renumm", "1", "2"});
        RunResult r = run_renhlp(words, dir.path);
        ASSERT_EQ(r.status, 0) << what << "\n" << r.err;
        EXPECT_EQ(dump(read_file(folder / "renhlp-b.bat")),
                  dump(batch_header + crlf({"ren \"New.mp3\" \"01 - New.mp3\"",
                                            "ren \"Middle.mp3\" \"02 - Middle.mp3\"",
                                            "ren \"Old.mp3\" \"03 - Old.mp3\""})))
            << what;
    }
}

// /s: each subfolder that holds MP3 files is numbered on its own, from START, with batch files of
// its own. This folder's renhlp-b.bat, here without MP3 files of its own, calls theirs, each in
// its folder; its renhlp-u.bat holds their undo lines, the last folder's first. A folder without
// MP3 files and a hidden one are left as they are.
TEST(Renhlp, AlbumsInSubfoldersAreRenamedAndTakenBackTogether) {
    TempDir dir;
    const std::vector<std::string> albums = {"CD 1", "CD 2 & Live (Bonus)", "Best Of"};
    for (auto& album : albums) {
        for (int i = 1; i <= 3; i++) {
            std::string name = album + "/Track " + std::to_string(i) + ".mp3";
            write_file_in(dir, name, name);
            set_write_time(dir / name, 1710510000 - 60 * i); // Track 3 is the oldest
        }
    }
    write_file_in(dir, "Scans/cover.jpg", "scan");
    write_file_in(dir, ".hidden/Track 1.mp3", "hidden");
    make_hidden(dir / ".hidden");
    write_file(dir / "cover.jpg", "cover");
    std::map<std::string, std::string> before = album_files(dir.path);

    RunResult r = run_renhlp({"/s", "renumm", "1", "2"}, dir.path);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string album_batch =
        batch_header + crlf({"ren \"Track 3.mp3\" \"01 - Track 3.mp3\"",
                             "ren \"Track 2.mp3\" \"02 - Track 2.mp3\"",
                             "ren \"Track 1.mp3\" \"03 - Track 1.mp3\""});
    for (auto& album : albums) {
        EXPECT_EQ(dump(read_file(dir / album / "renhlp-b.bat")), dump(album_batch)) << album;
        EXPECT_NE(r.err.find("Ordner \"" + album + "\":"), std::string::npos) << r.err;
    }
    EXPECT_EQ(count(r.out, album_batch), albums.size()) << "each album's batch file is shown";
    EXPECT_NE(r.err.find("Zusammen: 3 Ordner, Befehle: 9, Warnungen: 0"), std::string::npos)
        << r.err;
    for (const char* left : {".", "Scans", ".hidden"})
        EXPECT_FALSE(fs::exists(dir / left / "liste.tmp")) << left;

    // The folders come in the order the system lists them.
    std::string batch = read_file(dir / "renhlp-b.bat");
    std::vector<std::string> order = entered_folders(batch);
    ASSERT_EQ(std::set<std::string>(order.begin(), order.end()),
              std::set<std::string>(albums.begin(), albums.end()))
        << batch;
    std::string expected = batch_header, expected_undo = batch_header;
    for (int n = 1; n <= 3; n++) {
        expected += entering(order[n - 1], n) + crlf({"call renhlp-b.bat"}) + leaving(n);
        int last = 4 - n;
        expected_undo += entering(order[last - 1], last) +
                         read_file(dir / order[last - 1] / "renhlp-u.bat") + leaving(last);
    }
    EXPECT_EQ(dump(batch), dump(expected));
    EXPECT_EQ(dump(read_file(dir / "renhlp-u.bat")), dump(expected_undo));
    EXPECT_NE(r.out.find(batch), std::string::npos) << "this folder's batch file is shown";

    RunResult run = run_batch_file(dir.path);
    if (run.status == no_command_processor)
        GTEST_SKIP() << "skipped: no command processor (wine) here to run the batch file";
    std::map<std::string, std::string> renamed = before;
    for (auto& album : albums) {
        for (int i = 1; i <= 3; i++) {
            std::string track = "Track " + std::to_string(i) + ".mp3";
            renamed.erase(album + "/" + track);
            renamed[album + "/0" + std::to_string(4 - i) + " - " + track] = album + "/" + track;
        }
    }
    EXPECT_EQ(album_files(dir.path), renamed) << run.out;
    run = run_batch_file(dir.path, "renhlp-u.bat");
    EXPECT_EQ(album_files(dir.path), before) << run.out;
}

// A subfolder's name stands in this folder's batch files as batchgen writes names: quoted, with
// a percent sign written twice, in the code page that the header declares.
TEST(Renhlp, SubfolderNamesAreWrittenAsTheBatchFilesReadThem) {
    struct Case {
        std::string what;
        fs::path folder;
        std::string written;
        bool run; // Wine's command processor reads a batch file in its OEM code page
    } cases[] = {
        {"blanks, an ampersand, brackets", "Rock & Roll (Live)", "Rock & Roll (Live)", true},
        {"a percent sign", "100% Hits", "100%% Hits", true},
        {"a letter beyond ASCII", windows_build() ? fs::path(L"F\u00fcr Elise") : "F\xfcr Elise",
         "F\xfcr Elise", false},
    };
    std::string skipped;
    for (auto& c : cases) {
        if (c.written.find('%') != std::string::npos && renhlp_under_wine()) {
            skipped += c.what + ": Wine's cmd expands the percent sign of a variable's value. ";
            continue;
        }
        if (c.written.find('\xfc') != std::string::npos && windows_build() &&
            name_code_page() != 1252) {
            skipped += c.what + ": written for code page 1252. ";
            continue;
        }
        TempDir dir;
        fs::create_directory(dir.path / c.folder);
        write_file(dir.path / c.folder / "a.mp3", "a");
        RunResult r = run_renhlp({"/s", "renumm", "1", "2"}, dir.path);
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.err;
        std::string pushd = "pushd \"" + c.written + "\"\r\n";
        EXPECT_NE(read_file(dir / "renhlp-b.bat").find(pushd), std::string::npos) << c.what;
        EXPECT_NE(read_file(dir / "renhlp-u.bat").find(pushd), std::string::npos) << c.what;
        if (!c.run) continue;
        RunResult run = run_batch_file(dir.path);
        if (run.status == no_command_processor)
            GTEST_SKIP() << "skipped: no command processor (wine) here to run the batch file";
        EXPECT_TRUE(fs::exists(dir.path / c.folder / "01 - a.mp3")) << c.what << "\n" << run.out;
        run = run_batch_file(dir.path, "renhlp-u.bat");
        EXPECT_TRUE(fs::exists(dir.path / c.folder / "a.mp3")) << c.what << "\n" << run.out;
    }
    if (!skipped.empty()) GTEST_SKIP() << "skipped: " << skipped;
}

// The undo files of the runs before move on with each run here, whether this folder has commands
// of its own or not: renhlp-u.bat, then renhlp-u1.bat, take two runs back in every folder.
TEST(Renhlp, WithSubfoldersTheRunsBeforeAreTakenBackToo) {
    for (bool own_files : {true, false}) {
        std::string what = own_files ? "with files of its own" : "without files of its own";
        TempDir dir;
        write_file_in(dir, "CD 1/a.mp3", "a");
        write_file_in(dir, "CD 1/b.mp3", "b");
        write_file_in(dir, "CD 2/c.mp3", "c");
        if (own_files) write_file(dir / "x.mp3", "x");
        std::map<std::string, std::string> before = album_files(dir.path);
        for (const char* start : {"1", "5"}) {
            RunResult r = run_renhlp({"/s", "renumm", start, "2"}, dir.path);
            ASSERT_EQ(r.status, 0) << what << "\n" << r.err;
            RunResult run = run_batch_file(dir.path);
            if (run.status == no_command_processor)
                GTEST_SKIP() << "skipped: no command processor (wine) here to run the batch file";
        }
        EXPECT_TRUE(fs::exists(dir / "CD 2" / "05 - c.mp3")) << what;
        run_batch_file(dir.path, "renhlp-u.bat");
        run_batch_file(dir.path, "renhlp-u1.bat");
        EXPECT_EQ(album_files(dir.path), before) << what;
    }
}

// Each album reads its own neu.txt; this folder, without MP3 files of its own, needs none.
TEST(Renhlp, WithSubfoldersEachAlbumHasItsOwnNewNames) {
    TempDir dir;
    for (const char* part : {"1", "2"}) {
        std::string album = std::string("CD ") + part;
        write_file_in(dir, album + "/a.mp3", "");
        write_file_in(dir, album + "/neu.txt", std::string("Teil ") + part + ".mp3\r\n");
    }
    RunResult r = run_renhlp({"-s", "move-nn", "1", "2"}, dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* part : {"1", "2"}) {
        std::string album = std::string("CD ") + part;
        EXPECT_EQ(dump(read_file(dir / album / "renhlp-b.bat")),
                  dump(batch_header +
                       crlf({std::string("move \"a.mp3\" \".\\01 - Teil ") + part + ".mp3\""})))
            << album;
    }
}

// A step that fails in a subfolder stops the run there: its report and the line that says what
// to do come under that folder's heading, and this folder gets no batch file.
TEST(Renhlp, WithSubfoldersAFailureStopsAtItsFolder) {
    TempDir dir;
    write_file_in(dir, "Heil/a.mp3", "");
    write_file_in(dir, "Kaputt/b.mp3", "");
    fs::create_directory(dir / "Kaputt" / "liste-s.txt");
    RunResult r = run_renhlp({"/s", "renumm", "1", "2"}, dir.path);
    EXPECT_EQ(r.status, 5) << r.err;
    size_t heading = r.err.find("Ordner \"Kaputt\":");
    EXPECT_LT(heading, r.err.find("Runtime error 5 at $")) << r.err;
    EXPECT_EQ(last_line(r.err).find("  Hinweis: kein Schreibzugriff auf liste-s.txt"), 0u) << r.err;
    EXPECT_EQ(r.err.find("Dieser Ordner"), std::string::npos) << r.err;
    for (auto& entry : fs::directory_iterator(dir.path))
        EXPECT_FALSE(entry.path().filename().string().starts_with("renhlp-")) << entry.path();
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
        {"ordergen", {"ordnen"}, "renhlp-o.bat", 5, "kein Schreibzugriff auf renhlp-o.bat", {}},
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
    for (std::vector<std::string> args :
         {std::vector<std::string>{}, {"/?"}, {"-h"}, {"--help"}, {"/s", "-r"}}) {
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
        EXPECT_NE(r.out.find("  /r  "), std::string::npos) << what;
        EXPECT_NE(r.out.find("  /s  "), std::string::npos) << what;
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

// Where renhlp itself shows stamplist's warnings on a terminal, a name's control bytes follow the
// programs' rule for console text: the bell is dropped, the escape byte shows as "?". On Windows
// renhlp.cmd hands them to the console through type, which shows no control sequence.
TEST(Renhlp, WarningsItShowsItselfSendATerminalNoControlSequence) {
    if (windows_build()) GTEST_SKIP() << "the POSIX script's rule";
    TempDir dir;
    write_file(dir / "a.mp3", "");
    const std::string name = ".x\x1b[31m\x07.mp3";
    write_file(dir / name, "");
    fs::create_directory(dir / "liste-s.txt"); // stampsort fails, so renhlp shows them
    RunResult r = run_renhlp({"renumm", "1", "3"}, dir.path, Output::errors_on_terminal);
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.err.find("versteckt: .x?[31m.mp3"), std::string::npos) << dump(r.err);
    EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << dump(r.err);
}
