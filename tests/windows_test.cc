// What only the Windows build has: raw command lines, names in the ANSI code page, and the
// hidden and system attributes.
#include "linefile.h"
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <windows.h>

TEST(Windows, RawCommandLinesAreSplitByTheProgram) {
    TempDir dir;
    // A program path with blanks, quoted, is one word.
    fs::create_directory(dir / "dir with blanks");
    fs::copy_file(binary_dir() / "batchgen.exe", dir / "dir with blanks" / "batchgen.exe");
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "\"" + string.
    std::string program = "\"";
    program += (dir / "dir with blanks" / "batchgen.exe").string();
    program += "\"";
    struct Case {
        std::string words;
        std::string command;
    } cases[] = {
        {"renumm 5 3", "ren \"07 Song.mp3\" \"005 - Song.mp3\""},
        {"\"mo\"\"ve\" 5 3", "move \"07 Song.mp3\" \".\\005 - Song.mp3\""},
        {"re\"\"numm \"2\" 3", "ren \"07 Song.mp3\" \"002 - Song.mp3\""},
        {"renumm \"\" 3", "ren \"07 Song.mp3\" \"001 - Song.mp3\""},
        {"renumm \"5 3", "ren \"07 Song.mp3\" \"1 - Song.mp3\""},
        {"\trenumm\t5\t3\t", "ren \"07 Song.mp3\" \"005 - Song.mp3\""},
    };
    for (auto& c : cases) {
        write_file(dir / "liste.txt", "07 Song.mp3\r\n");
        RunResult r =
            run_raw(dir / "dir with blanks" / "batchgen.exe", program + " " + c.words, dir.path);
        EXPECT_EQ(r.status, 0) << c.words;
        EXPECT_EQ(dump(read_file(dir / "renhlp-b.bat")), dump(batch_header + crlf({c.command})))
            << c.words;
    }
}

TEST(Windows, NameBytesAreReadInTheAnsiCodePage) {
    TempDir dir;
    const std::string name = "\xe4 \xdf.txt";
    wchar_t wide[32];
    int n = MultiByteToWideChar(GetACP(), 0, name.data(), static_cast<int>(name.size()), wide, 32);
    ASSERT_GT(n, 0);
    write_file(dir.path / std::wstring(wide, n), "found\r\n");
    LineFile f;
    bind_name(f, (dir.path.string() + "\\") + name);
    open_read(f);
    LineString line;
    read_line(f, line);
    close_file(f);
    EXPECT_EQ(pending_failure(), 0);
    EXPECT_EQ(view(line), "found");
}

// Each left out file gets its warning, which says which attributes keep it out.
TEST(Windows, HiddenAndSystemFilesAreNamedButNotListed) {
    TempDir dir;
    struct File {
        const char* name;
        DWORD attributes;
    } files[] = {
        {"plain.mp3", FILE_ATTRIBUTE_NORMAL},
        {"archive.mp3", FILE_ATTRIBUTE_ARCHIVE},
        {"readonly.mp3", FILE_ATTRIBUTE_READONLY},
        {"hidden.mp3", FILE_ATTRIBUTE_HIDDEN},
        {"system.mp3", FILE_ATTRIBUTE_SYSTEM},
        {"both.mp3", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    };
    for (auto& f : files) {
        write_file(dir / f.name, f.name);
        ASSERT_TRUE(SetFileAttributesW((dir / f.name).wstring().c_str(), f.attributes)) << f.name;
    }
    fs::create_directory(dir / "folder.mp3");
    RunResult r = run_program("stamplist", {}, dir.path);
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> names;
    for (auto& line : crlf_lines(read_file(dir / "liste.tmp"))) names.push_back(name_of(line));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"archive.mp3", "plain.mp3", "readonly.mp3"}));
    // Output into a file: the console text goes to standard error.
    std::vector<std::string> warnings = crlf_lines(r.err);
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "  Warnung: nicht gelistet, Systemdatei: system.mp3",
                            "  Warnung: nicht gelistet, versteckt: hidden.mp3",
                            "  Warnung: nicht gelistet, versteckte Systemdatei: both.mp3",
                        }))
        << dump(r.err);
    for (auto& f : files)
        SetFileAttributesW((dir / f.name).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Names in many scripts, made with the UTF-16 services: every name the ANSI code page (1252 in
// Wine's default prefix) writes exactly is listed in its bytes; every other one is left out with
// a warning that shows it with "?" for what the code page lacks, never as a look-alike, and no
// listed name holds a wildcard.
TEST(Windows, StamplistListsNamesExactlyInTheAnsiCodePage) {
    if (GetACP() != 1252) GTEST_SKIP() << "the names are written for code page 1252";
    TempDir dir;
    struct Name {
        const wchar_t* name;
        std::string listed; // in code page 1252; empty when left out
        std::string shown;  // in the warning
    } names[] = {
        {L"F\u00fcnfte Stra\u00dfe.mp3",
         "F\xfcnfte Stra\xdf"
         "e.mp3",
         ""},
        {L"\u00c9l\u00e8ve \u0153uvre.mp3", "\xc9l\xe8ve \x9cuvre.mp3", ""},
        {L"\u00a1Ol\u00e9! A\u00f1o.mp3", "\xa1Ol\xe9! A\xf1o.mp3", ""},
        {L"Sm\u00f8rrebr\u00f8d \u00c5land.mp3",
         "Sm\xf8rrebr\xf8"
         "d \xc5land.mp3",
         ""},
        {L"Krak\u00f3w.mp3", "Krak\xf3w.mp3", ""},
        {L"\u20ac 5.mp3", "\x80 5.mp3", ""},
        {L"Dvo\u0159\u00e1k.mp3", "", "Dvo?\xe1k.mp3"},
        {L"\u0141\u00f3d\u017a.mp3", "",
         "?\xf3"
         "d?.mp3"},
        {L"\u03a9mega.mp3", "", "?mega.mp3"},
        {L"\u041c\u043e\u0441\u043a\u0432\u0430.mp3", "", "??????.mp3"},
        {L"\u65e5\u672c.mp3", "", "??.mp3"},
        {L"What\uff1f.mp3", "", "What?.mp3"}, // a look-alike of a wildcard
        {L"\uff0a.mp3", "", "?.mp3"},
    };
    for (auto& n : names) {
        write_file(dir.path / n.name, "");
        set_write_time(dir.path / n.name, 1710510330);
    }
    RunResult r = run_program("stamplist", {}, dir.path, Output::terminal);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");

    std::string list = read_file(dir / "liste.tmp");
    std::vector<std::string> lines = crlf_lines(list);
    ASSERT_FALSE(lines.empty());
    // Every file has the same time, so every line the same stamp.
    std::string stamp = lines[0].substr(0, lines[0].find("::"));
    std::vector<std::string> expected;
    for (auto& n : names)
        if (!n.listed.empty()) expected.push_back(stamp + "::" + n.listed);
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(list.size(), [&] {
        size_t size = 0;
        for (auto& l : expected) size += l.size() + 2;
        return size;
    }()) << "nothing but the lines, each with CR LF";
    for (auto& l : lines) EXPECT_EQ(name_of(l).find_first_of("?*"), std::string::npos) << l;

    if (!r.on_screen) GTEST_SKIP() << "no console to read the warnings back from";
    std::vector<std::string> shown = crlf_lines(r.out), warnings;
    for (auto& n : names)
        if (n.listed.empty())
            warnings.push_back("  Warnung: nicht gelistet, Name nicht in Codepage 1252: " +
                               n.shown);
    std::sort(shown.begin(), shown.end());
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(shown, warnings);
}

// renhlp.cmd shows the batch file in the code page that the batch file declares, so that a name
// with an umlaut shows as it is written and not as the console's own code page reads its
// bytes; then the console has its own code page back. stamplist's warning of a file it could
// not list is shown by batchgen, after it has cleared the console, and counted; renhlp does not
// show it again, and its file is gone.
TEST(Windows, RenhlpShowsTheBatchFileInItsCodePageAndTheFilesLeftOut) {
    if (name_code_page() != 1252) GTEST_SKIP() << "the names are written for code page 1252";
    TempDir dir;
    write_file(dir.path / L"F\u00fcr Elise.mp3", "");
    write_file(dir.path / L"Dvo\u0159\u00e1k.mp3", "");
    // A code page that shows byte FC as another letter, as a German console does; chcp sets
    // both of the console's code pages.
    UINT own_in = GetConsoleCP(), own_out = GetConsoleOutputCP();
    SetConsoleCP(850);
    SetConsoleOutputCP(850);
    RunResult r = run_renhlp({"renumm", "1", "2"}, dir.path, Output::terminal);
    UINT after = GetConsoleOutputCP();
    if (own_in != 0) SetConsoleCP(own_in);
    if (own_out != 0) SetConsoleOutputCP(own_out);
    if (!r.on_screen) GTEST_SKIP() << "no console to read back";
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("ren \"F\xfcr Elise.mp3\" \"01 - F\xfcr Elise.mp3\""), std::string::npos)
        << dump(r.out);
    EXPECT_EQ(after, 850u);
    size_t count_line = r.out.find("Befehle: 1, Warnungen: 1\r\n");
    EXPECT_NE(count_line, std::string::npos) << dump(r.out);
    EXPECT_LT(
        r.out.find("  Warnung: nicht gelistet, Name nicht in Codepage 1252: Dvo?\xe1k.mp3\r\n"),
        count_line)
        << dump(r.out);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(fs::exists(dir / "renhlp-w.tmp"));
}

// With /s, renhlp.cmd writes a subfolder's name into this folder's batch files itself: in the
// code page that their header declares, as batchgen writes names, not in the console's own.
TEST(Windows, RenhlpWritesASubfoldersNameInTheDeclaredCodePage) {
    if (name_code_page() != 1252) GTEST_SKIP() << "the name is written for code page 1252";
    TempDir dir;
    fs::create_directory(dir.path / L"F\u00fcr Elise");
    write_file(dir.path / L"F\u00fcr Elise" / "a.mp3", "");
    UINT own_in = GetConsoleCP(), own_out = GetConsoleOutputCP();
    SetConsoleCP(850);
    SetConsoleOutputCP(850);
    RunResult r = run_renhlp({"/s", "renumm", "1", "2"}, dir.path, Output::terminal);
    UINT after = GetConsoleOutputCP();
    if (own_in != 0) SetConsoleCP(own_in);
    if (own_out != 0) SetConsoleOutputCP(own_out);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* file : {"renhlp-b.bat", "renhlp-u.bat"})
        EXPECT_NE(read_file(dir / file).find("pushd \"F\xfcr Elise\"\r\n"), std::string::npos)
            << file << "\n"
            << dump(read_file(dir / file));
    if (r.on_screen) {
        EXPECT_EQ(after, 850u);
    }
}
