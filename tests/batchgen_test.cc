// batchgen run in fresh folders: the set-up lines, every mode's command lines, the checks and
// their warnings, the undo file, the help, and where the console text goes.
#include "platform.h"
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One batchgen run and what it must leave behind. check fills a fresh folder from it, runs
// batchgen with its output on a terminal, and compares the exit status, the whole batch file and
// the console text. Fields left out keep their defaults, so most cases name only args, liste,
// commands and console.
struct Case {
    std::string what;
    std::vector<std::string> args;
    // liste.txt byte for byte as written, so a case can put a byte-order mark before it or leave
    // out the final CR LF.
    std::string liste;
    // No value writes no neu.txt at all. An empty string writes an empty file, which move-nn takes
    // as an empty new name, as in "move-nn with an empty neu.txt".
    std::optional<std::string> neu = std::nullopt;
    // Written besides the listed names, each holding "contents of " and its own name. A name with
    // a backslash lands in a subfolder, as "CD\\New.mp3" does.
    std::vector<std::string> files = {}; // already in the folder, each with its own contents
    // With false, only files is written. Each listed name that is not also in files is then
    // missing from the folder and draws a "Quelle fehlt" warning.
    bool listed_there = true;            // every listed file is in the folder too
    // Empty means a batch file of the header lines alone. For a run stopped by an invalid name,
    // this ends in the unfinished ren line, with no CR LF after it.
    std::string commands = "";           // the batch file after its two header lines
    // Ends with the summary line on runs that reach their end. A stopped run ends with its
    // "Fehler" line instead.
    std::string console = "";            // on the terminal after the clearing
    // 1 where autorenumm stops at a name without leading digits. Every other case in this set ends
    // with 0.
    int status = 0;
};

// Its leading "07" is the number the numbering modes replace: with start 1 and width 3, renumm
// renames it to "001 - Song.mp3".
const std::string song = "07 Song.mp3";

// Runs one case in a TempDir of its own and checks it with EXPECT only. A failing case names
// itself through c.what, and the cases after it still run.
void check(const Case& c) {
    TempDir dir;
    write_file(dir / "liste.txt", c.liste);
    if (c.neu) write_file(dir / "neu.txt", *c.neu);
    // A copy, since c is const and the listed names are appended to the list.
    std::vector<std::string> files = c.files;
    // Each listed name is made a file, and blank lines are skipped since no file can bear an empty
    // name. A name listed twice is simply written twice.
    if (c.listed_there)
        for (auto& name : crlf_lines(c.liste))
            if (!name.empty()) files.push_back(name);
    for (std::string f : files) {
        // The contents differ from file to file. The renhlp-w.tmp case counts on this, for its
        // console shows "contents of renhlp-w.tmp".
        write_file_in(dir, f, "contents of " + f);
    }
    // Output::terminal puts the console text on a terminal. That is why the expected text starts
    // with clear_screen and why standard error must stay empty.
    RunResult r = run_program("batchgen", c.args, dir.path, Output::terminal);
    EXPECT_EQ(r.status, c.status) << c.what;
    // The whole batch file is compared, batch_header included, so a change to the header lines
    // shows in every case.
    EXPECT_EQ(dump(read_file(dir / "renhlp-b.bat")), dump(batch_header + c.commands)) << c.what;
    expect_console(r, clear_screen + c.console, c.what);
    EXPECT_EQ(r.err, "") << c.what;
}

// The two set-up lines for start 1 and width 3. The first begins with a blank; the second does
// not.
const std::string start_1_3 = crlf({" Start der Nummerierung 1", "Stellen: 3"});

// The last console line of every run that reaches its end.
std::string summary(int commands, int warnings) {
    // summary(4, 0) gives "Befehle: 4, Warnungen: 0" followed by CR LF. A caller may pass a bool
    // as the warning count, which becomes 0 or 1.
    return crlf(
        {"Befehle: " + std::to_string(commands) + ", Warnungen: " + std::to_string(warnings)});
}

// For no mode word at all, word is empty and the first line ends in two double quotes.
std::string unknown_mode(const std::string& word) {
    return crlf({"  Warnung: Modus nicht erkannt: \"" + word + "\"",
                 "  Modi: renumm, move, move-nn, rename, autorenumm (Hilfe: batchgen /?)"});
}

// Every warning line starts with two blanks and this word. Error lines start with two blanks and
// "Fehler: " instead.
const std::string warning = "  Warnung: ";

// Windows' ren and move take a path of at most 259 characters, the working folder's included;
// a POSIX system sets no such bound.
std::string path_too_long(const std::string& name) {
    // Empty on POSIX, so an expected console can always add it. The warning count in the summary
    // must then differ by build too, as in summary(1, windows_build() ? 2 : 1).
    return windows_build() ? crlf({warning + "Pfad laenger als 259 Zeichen: " + name}) : "";
}

} // namespace

// Mode words match whole and by letter case. "Renumm" and "list" get no set-up lines, while
// "moveall" prints the two lines of move and "xautorenumm" the three of autorenumm, each before
// the same unknown-mode warning and with no command made.
TEST(BatchgenSetUp, ConsoleLinesAndCounter) {
    // Start 0 numbers from 1. "40000" shows as -25536 (40000 - 65536), and the first number is
    // then -25535. "$10" reads as 16, while "5x" and "abc" read as 0. Width 0 pads nothing, so
    // "renumm" alone makes "1 - Song.mp3". autorenumm prints its second word as width, then its
    // first, and pads to the first: "autorenumm 3 4" makes "007 a.mp3".
    Case cases[] = {
        {.what = "renumm 5 3",
         .args = {"renumm", "5", "3"},
         .liste = crlf({song}),
         .commands = crlf({"ren \"07 Song.mp3\" \"005 - Song.mp3\""}),
         .console = crlf({" Start der Nummerierung 5", "Stellen: 3"}) + summary(1, 0)},
        {.what = "start 0 numbers from 1",
         .args = {"renumm", "0", "3"},
         .liste = crlf({song}),
         .commands = crlf({"ren \"07 Song.mp3\" \"001 - Song.mp3\""}),
         .console = crlf({" Start der Nummerierung 0", "Stellen: 3"}) + summary(1, 0)},
        {.what = "renumm alone",
         .args = {"renumm"},
         .liste = crlf({song}),
         .commands = crlf({"ren \"07 Song.mp3\" \"1 - Song.mp3\""}),
         .console = crlf({" Start der Nummerierung 0", "Stellen: 0"}) + summary(1, 0)},
        {.what = "an invalid start number is 0",
         .args = {"renumm", "5x", "abc"},
         .liste = crlf({song}),
         .commands = crlf({"ren \"07 Song.mp3\" \"1 - Song.mp3\""}),
         .console = crlf({" Start der Nummerierung 0", "Stellen: 0"}) + summary(1, 0)},
        {.what = "40000 wraps",
         .args = {"renumm", "40000", "3"},
         .liste = crlf({song}),
         .commands = crlf({"ren \"07 Song.mp3\" \"-25535 - Song.mp3\""}),
         .console = crlf({" Start der Nummerierung -25536", "Stellen: 3"}) + summary(1, 0)},
        {.what = "hex start",
         .args = {"move", "$10", "2"},
         .liste = crlf({song}),
         .commands = crlf({"move \"07 Song.mp3\" \".\\16 - Song.mp3\""}),
         .console = crlf({" Start der Nummerierung 16", "Stellen: 2"}) + summary(1, 0)},
        {.what = "autorenumm 3",
         .args = {"autorenumm", "3"},
         .liste = crlf({"7 a.mp3"}),
         .commands = crlf({"ren \"7 a.mp3\" \"007 a.mp3\""}),
         .console =
             crlf({" Start der Nummerierung 3", "Stellen: 0", "Stellen: 3"}) + summary(1, 0)},
        {.what = "autorenumm 3 4",
         .args = {"autorenumm", "3", "4"},
         .liste = crlf({"7 a.mp3"}),
         .commands = crlf({"ren \"7 a.mp3\" \"007 a.mp3\""}),
         .console =
             crlf({" Start der Nummerierung 3", "Stellen: 4", "Stellen: 3"}) + summary(1, 0)},
        {.what = "rename shows no set-up",
         .args = {"rename", "5", "3"},
         .liste = crlf({song}),
         .neu = crlf({"New.mp3"}),
         .commands = crlf({"ren \"07 Song.mp3\" \"New.mp3\""}),
         .console = summary(1, 0)},
        {.what = "mode words are case-sensitive",
         .args = {"Renumm", "1", "2"},
         .liste = crlf({song}),
         .console = unknown_mode("Renumm") + summary(0, 1)},
        {.what = "a mode word that only contains move",
         .args = {"moveall", "1", "2"},
         .liste = crlf({song, "x"}),
         .console = crlf({" Start der Nummerierung 1", "Stellen: 2"}) + unknown_mode("moveall") +
                    summary(0, 1)},
        {.what = "a mode word that contains autorenumm",
         .args = {"xautorenumm", "4", "2"},
         .liste = crlf({song}),
         .console = crlf({" Start der Nummerierung 4", "Stellen: 2", "Stellen: 4"}) +
                    unknown_mode("xautorenumm") + summary(0, 1)},
        {.what = "an unknown mode word",
         .args = {"list", "1", "2"},
         .liste = crlf({song}),
         .console = unknown_mode("list") + summary(0, 1)},
        {.what = "no mode word",
         .args = {},
         .liste = crlf({song}),
         .console = unknown_mode("") + summary(0, 1)},
        {.what = "an empty name list",
         .args = {"renumm", "1", "3"},
         .liste = "",
         .console = start_1_3 + summary(0, 0)},
        {.what = "move-nn with an empty neu.txt",
         .args = {"move-nn", "1", "3"},
         .liste = crlf({song, "a.mp"}),
         .neu = "",
         .commands = crlf({"move \"07 Song.mp3\" \".\\001 - \"", "move \"a.mp\" \".\\002\""}),
         .console = start_1_3 +
                    crlf({warning + "Zielname endet mit Punkt oder Leerzeichen: .\\001 - "}) +
                    summary(2, 1)},
    };
    // Each case gets its own folder, so no batch or undo file from one case is seen by the next.
    for (auto& c : cases) check(c);
}

// Width 300 pads "1" only to 255 bytes: 254 zeros and the digit. The target ".\\" plus that plus "
// - a.mp3" is then over 255 bytes. That makes one warning on POSIX and two on Windows, where the
// path is too long as well. move-nn reads only the first line of neu.txt and moves "CD\\x.mp3"
// into the working folder.
TEST(BatchgenCommands, NumberingModes) {
    // The title is what follows the leading digits and any blanks and hyphens after them. "01 - 02
    // - Song.mp3" loses only "01 - ", and "a\\b\\12  -- x.mp3" loses its folder part too, becoming
    // "006 - x.mp3". A dot or underscore stays, as in "005 - . Song.mp3" and "007 - _x.mp3". A
    // negative number is padded before its sign: start -3 gives "0-2", "0-1", "000", "001". After
    // 32767 the counter goes on at -32768, which draws the warning.
    Case cases[] = {
        {.what = "renumm",
         .args = {"renumm", "1", "3"},
         .liste = crlf({song, "CD1\\07 Song.mp3", "07.mp3", "07 A.mp3"}),
         .commands = crlf({"ren \"07 Song.mp3\" \"001 - Song.mp3\"",
                           "ren \"CD1\\07 Song.mp3\" \"002 - Song.mp3\"",
                           "ren \"07.mp3\" \"003.mp3\"", "ren \"07 A.mp3\" \"004 - A.mp3\""}),
         .console = start_1_3 + summary(4, 0)},
        {.what = "title cut",
         .args = {"renumm", "1", "3"},
         .liste = crlf({"01 - 02 - Song.mp3", "--Song.mp3", "1 2 Song.mp3", "123", "07. Song.mp3",
                        "a\\b\\12  -- x.mp3", "7_x.mp3"}),
         .commands = crlf(
             {"ren \"01 - 02 - Song.mp3\" \"001 - 02 - Song.mp3\"",
              "ren \"--Song.mp3\" \"002 - Song.mp3\"", "ren \"1 2 Song.mp3\" \"003 - 2 Song.mp3\"",
              "ren \"123\" \"004\"", "ren \"07. Song.mp3\" \"005 - . Song.mp3\"",
              "ren \"a\\b\\12  -- x.mp3\" \"006 - x.mp3\"", "ren \"7_x.mp3\" \"007 - _x.mp3\""}),
         .console = start_1_3 + summary(7, 0)},
        {.what = "move",
         .args = {"move", "1", "3"},
         .liste = crlf({song, "07.mp3"}),
         .commands =
             crlf({"move \"07 Song.mp3\" \".\\001 - Song.mp3\"", "move \"07.mp3\" \".\\002.mp3\""}),
         .console = start_1_3 + summary(2, 0)},
        {.what = "negative start",
         .args = {"renumm", "-3", "3"},
         .liste = crlf({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"0-2 - a.mp3\"", "ren \"b.mp3\" \"0-1 - b.mp3\"",
                           "ren \"c.mp3\" \"000 - c.mp3\"", "ren \"d.mp3\" \"001 - d.mp3\""}),
         .console = crlf({" Start der Nummerierung -3", "Stellen: 3"}) + summary(4, 0)},
        {.what = "counter wraps",
         .args = {"renumm", "32767", "3"},
         .liste = crlf({"a.mp3", "b.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"32767 - a.mp3\"", "ren \"b.mp3\" \"-32768 - b.mp3\""}),
         .console = crlf({" Start der Nummerierung 32767", "Stellen: 3",
                          warning + "Zu wenige Stellen, nach Namen falsch sortiert: -32768"}) +
                    summary(2, 1)},
        {.what = "width 0 and a number longer than width",
         .args = {"renumm", "1234", "0"},
         .liste = crlf({"a.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"1234 - a.mp3\""}),
         .console = crlf({" Start der Nummerierung 1234", "Stellen: 0"}) + summary(1, 0)},
        {.what = "negative width",
         .args = {"renumm", "1", "-5"},
         .liste = crlf({"a.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"1 - a.mp3\""}),
         .console = crlf({" Start der Nummerierung 1", "Stellen: -5"}) + summary(1, 0)},
        {.what = "padding stops at 255 bytes, and the name is too long",
         .args = {"move", "1", "300"},
         .liste = crlf({"a.mp3"}),
         .commands = crlf({"move \"a.mp3\" \".\\" + std::string(254, '0') + "1 - a.mp3\""}),
         .console = crlf({" Start der Nummerierung 1", "Stellen: 300"}) +
                    crlf({warning + "Zielname laenger als 255 Bytes: .\\" + std::string(254, '0') +
                          "1 - a.mp3"}) +
                    path_too_long(".\\" + std::string(254, '0') + "1 - a.mp3") +
                    summary(1, windows_build() ? 2 : 1)},
        {.what = "move-nn",
         .args = {"move-nn", "1", "3"},
         .liste = crlf({song, "a.mp", "CD\\x.mp3"}),
         .neu = crlf({"Album.mp3", "ignored"}),
         .commands = crlf({"move \"07 Song.mp3\" \".\\001 - Album.mp3\"",
                           "move \"a.mp\" \".\\002Album.mp3\"",
                           "move \"CD\\x.mp3\" \".\\003 - Album.mp3\""}),
         .console = start_1_3 + summary(3, 0)},
        {.what = "move-nn keeps the folder part of its name",
         .args = {"move-nn", "1", "2"},
         .liste = crlf({song}),
         .neu = "X\\Album.mp3",
         .commands = crlf({"move \"07 Song.mp3\" \".\\01 - X\\Album.mp3\""}),
         .console = crlf({" Start der Nummerierung 1", "Stellen: 2"}) + summary(1, 0)},
    };
    // Each case runs through check, which also requires standard error to stay empty.
    for (auto& c : cases) check(c);
}

// rename takes only the file part of each new name and keeps the listed file's folder: "CD\\b.mp3"
// with "Y\\Z\\B.mp3" gives ren "CD\\b.mp3" "B.mp3". A listed name past the end of neu.txt gets an
// empty new name and a warning. Lines of neu.txt past the list go unused.
TEST(BatchgenCommands, RenameAndAutorenumm) {
    // The set-up lines of "autorenumm 3": start 3, then the width word, absent here and so 0, then
    // the width it pads to.
    const std::string auto_3 = crlf({" Start der Nummerierung 3", "Stellen: 0", "Stellen: 3"});
    const std::string auto_2 = crlf({" Start der Nummerierung 2", "Stellen: 0", "Stellen: 2"});
    // autorenumm pads only the leading digits: "7 Song.mp3" becomes "007 Song.mp3", "12-Song.mp3"
    // becomes "012-Song.mp3", and "5" becomes "005". "0012" and "1234" already have more than
    // three digits and stay as they are, and only "0012" draws the sorting warning. A name without
    // leading digits ends the run with status 1 and no summary, keeping the commands before it.
    Case cases[] = {
        {.what = "rename",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "CD\\b.mp3", "c.mp3"}),
         .neu = crlf({"X\\New One.mp3", "Y\\Z\\B.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"New One.mp3\"", "ren \"CD\\b.mp3\" \"B.mp3\"",
                           "ren \"c.mp3\" \"\""}),
         .console = crlf({warning + "Zielname leer fuer: c.mp3"}) + summary(3, 1)},
        {.what = "rename with neu.txt longer than the list",
         .args = {"rename"},
         .liste = crlf({"a.mp3"}),
         .neu = crlf({"1.mp3", "2.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"1.mp3\""}),
         .console = summary(1, 0)},
        {.what = "autorenumm",
         .args = {"autorenumm", "3"},
         .liste = crlf({"7 Song.mp3", "12-Song.mp3", "0012 x.mp3", "1234 x.mp3", "5"}),
         .commands =
             crlf({"ren \"7 Song.mp3\" \"007 Song.mp3\"", "ren \"12-Song.mp3\" \"012-Song.mp3\"",
                   "ren \"0012 x.mp3\" \"0012 x.mp3\"", "ren \"1234 x.mp3\" \"1234 x.mp3\"",
                   "ren \"5\" \"005\""}),
         .console = auto_3 +
                    crlf({warning + "Zu wenige Stellen, nach Namen falsch sortiert: 0012"}) +
                    summary(5, 1)},
        {.what = "autorenumm stops at an invalid name and keeps what came before",
         .args = {"autorenumm", "2"},
         .liste = crlf({"1 a.mp3", "2 b.mp3", "3 c.mp3", "Song.mp3", "4 d.mp3"}),
         .commands = crlf({"ren \"1 a.mp3\" \"01 a.mp3\"", "ren \"2 b.mp3\" \"02 b.mp3\"",
                           "ren \"3 c.mp3\" \"03 c.mp3\""}) +
                     "ren \"Song.mp3\" \"",
         .console = auto_2 + crlf({"  Fehler: ungueltiger Dateiname: Song.mp3"}),
         .status = 1},
        {.what = "autorenumm: an empty line is an invalid name",
         .args = {"autorenumm", "2"},
         .liste = crlf({""}),
         .commands = "ren \"\" \"",
         .console = auto_2 + crlf({"  Fehler: ungueltiger Dateiname: "}),
         .status = 1},
        {.what = "autorenumm: a folder part is no digit",
         .args = {"autorenumm", "2"},
         .liste = crlf({"CD\\1 a.mp3"}),
         .commands = "ren \"CD\\1 a.mp3\" \"",
         .console = auto_2 + crlf({"  Fehler: ungueltiger Dateiname: CD\\1 a.mp3"}),
         .status = 1},
    };
    for (auto& c : cases) check(c);
}

// The command processor expands %...% even inside quotes: every percent sign of a name is
// doubled in the batch file, and only there.
TEST(BatchgenCommands, PercentSignsAreDoubled) {
    // The doubling happens in the batch file only: the console shows "50% off.mp3" with one sign.
    // In move mode, "1 %%%" and "1 %%%%" become "001%%%" and "002%%%%" with no " - ". Each sign in
    // the batch file is then doubled, to six and eight.
    Case cases[] = {
        {.what = "renumm",
         .args = {"renumm", "1", "3"},
         .liste = crlf({"50% off.mp3", "1 %a%.mp3"}),
         .commands = crlf({"ren \"50%% off.mp3\" \"001 - %% off.mp3\"",
                           "ren \"1 %%a%%.mp3\" \"002 - %%a%%.mp3\""}),
         .console = start_1_3 + crlf({warning + "Ziffern vom Titel abgeschnitten: 50% off.mp3"}) +
                    summary(2, 1)},
        {.what = "move: the four-byte rule counts the name as read",
         .args = {"move", "1", "3"},
         .liste = crlf({"1 %%%", "1 %%%%"}),
         .commands =
             crlf({"move \"1 %%%%%%\" \".\\001%%%%%%\"", "move \"1 %%%%%%%%\" \".\\002%%%%%%%%\""}),
         .console = start_1_3 + summary(2, 0)},
        {.what = "move-nn",
         .args = {"move-nn", "1", "3"},
         .liste = crlf({"a%.mp3"}),
         .neu = "100% Album.mp3",
         .commands = crlf({"move \"a%%.mp3\" \".\\001 - 100%% Album.mp3\""}),
         .console = start_1_3 + summary(1, 0)},
        {.what = "rename",
         .args = {"rename"},
         .liste = crlf({"%PATH%.mp3"}),
         .neu = "X\\%new%.mp3",
         .commands = crlf({"ren \"%%PATH%%.mp3\" \"%%new%%.mp3\""}),
         .console = summary(1, 0)},
        {.what = "autorenumm",
         .args = {"autorenumm", "3"},
         .liste = crlf({"5%x.mp3", "%bad"}),
         .commands = crlf({"ren \"5%%x.mp3\" \"005%%x.mp3\""}) + "ren \"%%bad\" \"",
         .console = crlf({" Start der Nummerierung 3", "Stellen: 0", "Stellen: 3",
                          "  Fehler: ungueltiger Dateiname: %bad"}),
         .status = 1},
    };
    for (auto& c : cases) check(c);
}

// A target that is already there as another file, which no command moves away: "ren" would fail,
// and "move" would overwrite it, so a "move" runs only where its target is not there. The console
// says so.
TEST(BatchgenChecks, ATargetThatIsTaken) {
    // The text that follows is the target as it is written in the command, with the ".\\" that
    // move mode gives it.
    const std::string taken = warning + "Ziel existiert bereits: ";
    // A taken target keeps its plain ren, which fails on its own, while a move gets an "if not
    // exist" guard on the same target. rename looks in the listed file's folder: "CD\\New.mp3" is
    // taken for "CD\\a.mp3", but "Old.mp3" in the working folder is no clash for "CD\\b.mp3".
    // Whether "001 - SONG.MP3" takes "001 - Song.mp3" follows platform_names_ignore_case.
    Case cases[] = {
        {.what = "renumm",
         .args = {"renumm", "1", "3"},
         .liste = crlf({song, "08 Other.mp3"}),
         .files = {"001 - Song.mp3"},
         .commands = crlf({"ren \"07 Song.mp3\" \"001 - Song.mp3\"",
                           "ren \"08 Other.mp3\" \"002 - Other.mp3\""}),
         .console = start_1_3 + crlf({taken + "001 - Song.mp3"}) + summary(2, 1)},
        {.what = "move",
         .args = {"move", "1", "3"},
         .liste = crlf({song}),
         .files = {"001 - Song.mp3"},
         .commands = crlf({"if not exist \".\\001 - Song.mp3\" move \"07 Song.mp3\" \".\\001 - "
                           "Song.mp3\""}),
         .console = start_1_3 + crlf({taken + ".\\001 - Song.mp3"}) + summary(1, 1)},
        {.what = "rename looks in the listed file's folder",
         .args = {"rename"},
         .liste = crlf({"CD\\a.mp3", "CD\\b.mp3"}),
         .neu = crlf({"New.mp3", "Old.mp3"}),
         .files = {"CD\\New.mp3", "Old.mp3"},
         .commands = crlf({"ren \"CD\\a.mp3\" \"New.mp3\"", "ren \"CD\\b.mp3\" \"Old.mp3\""}),
         .console = crlf({taken + "New.mp3"}) + summary(2, 1)},
        {.what = "autorenumm",
         .args = {"autorenumm", "3"},
         .liste = crlf({"7 x.mp3"}),
         .files = {"007 x.mp3"},
         .commands = crlf({"ren \"7 x.mp3\" \"007 x.mp3\""}),
         .console =
             crlf({" Start der Nummerierung 3", "Stellen: 0", "Stellen: 3", taken + "007 x.mp3"}) +
             summary(1, 1)},
        {.what = "the listed file itself is no clash",
         .args = {"renumm", "1", "3"},
         .liste = crlf({"001 - Song.mp3"}),
         .commands = crlf({"ren \"001 - Song.mp3\" \"001 - Song.mp3\""}),
         .console = start_1_3 + summary(1, 0)},
        {.what = "a percent sign shows once",
         .args = {"move", "1", "3"},
         .liste = crlf({"1 50% x.mp3"}),
         .files = {"001 - 50% x.mp3"},
         .commands = crlf({"if not exist \".\\001 - 50%% x.mp3\" move \"1 50%% x.mp3\" \".\\001 - "
                           "50%% x.mp3\""}),
         .console = start_1_3 + crlf({taken + ".\\001 - 50% x.mp3"}) + summary(1, 1)},
        {.what = "no clash",
         .args = {"renumm", "1", "3"},
         .liste = crlf({song}),
         .files = {"002 - Song.mp3"},
         .commands = crlf({"ren \"07 Song.mp3\" \"001 - Song.mp3\""}),
         .console = start_1_3 + summary(1, 0)},
        {.what = "a name that differs in letter case only is taken where case is ignored",
         .args = {"renumm", "1", "3"},
         .liste = crlf({song}),
         .files = {"001 - SONG.MP3"},
         .commands = crlf({"ren \"07 Song.mp3\" \"001 - Song.mp3\""}),
         .console = start_1_3 + (platform_names_ignore_case
                                     ? crlf({taken + "001 - Song.mp3"}) + summary(1, 1)
                                     : summary(1, 0))},
    };
    for (auto& c : cases) check(c);
}

TEST(BatchgenChecks, SourcesTwinTargetsAndNames) {
    const std::string refused = warning + "Zielname mit unzulaessigem Zeichen: ";
    const std::string twin = warning + "Ziel doppelt: ";
    // Passed to summary as the warning count, with true counting as one. Targets that differ only
    // in letter case are one name where the platform ignores case.
    bool by_case = platform_names_ignore_case;
    // A source counts as there only when an earlier command that takes effect makes it. "gone.mp3"
    // renamed to "t.mp3" takes no effect, so "t.mp3" is missing in turn, giving two warnings.
    // "CD\\a.mp3" and "CD\\\\b.mp3" lie in one folder and share a target. "X\\" leaves an empty
    // file part, and 255 n's are not over the byte limit, so there are five warnings, or six on
    // Windows. In the move-nn case, the part before the backslash after ".\\" is 204 bytes (200
    // digits and " - X") and the part after it is 60, neither over 255.
    Case cases[] = {
        {.what = "a source that is not there",
         .args = {"renumm", "1", "3"},
         .liste = crlf({"gone.mp3", song}),
         .files = {song},
         .listed_there = false,
         .commands = crlf(
             {"ren \"gone.mp3\" \"001 - gone.mp3\"", "ren \"07 Song.mp3\" \"002 - Song.mp3\""}),
         .console = start_1_3 + crlf({warning + "Quelle fehlt: gone.mp3"}) + summary(2, 1)},
        {.what = "a source that an earlier command makes is there",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "gone.mp3"}),
         .neu = crlf({"gone.mp3", "b.mp3"}),
         .files = {"a.mp3"},
         .listed_there = false,
         .commands = crlf({"ren \"a.mp3\" \"gone.mp3\"", "ren \"gone.mp3\" \"b.mp3\""}),
         .console = summary(2, 0)},
        // A command that takes effect stands between them, so that the targets before are asked.
        {.what = "a source that only a command without effect makes is missing all the same",
         .args = {"rename"},
         .liste = crlf({"gone.mp3", "a.mp3", "t.mp3"}),
         .neu = crlf({"t.mp3", "c.mp3", "b.mp3"}),
         .files = {"a.mp3"},
         .listed_there = false,
         .commands = crlf(
             {"ren \"gone.mp3\" \"t.mp3\"", "ren \"a.mp3\" \"c.mp3\"", "ren \"t.mp3\" \"b.mp3\""}),
         .console = crlf({warning + "Quelle fehlt: gone.mp3", warning + "Quelle fehlt: t.mp3"}) +
                    summary(3, 2)},
        {.what = "a blank line, and a source in a folder that is not there",
         .args = {"move", "1", "3"},
         .liste = crlf({"", "CD\\a.mp3"}),
         .listed_there = false,
         .commands = crlf({"move \"\" \".\\001\"", "move \"CD\\a.mp3\" \".\\002 - a.mp3\""}),
         .console = start_1_3 +
                    crlf({warning + "Quelle fehlt: ", warning + "Quelle fehlt: CD\\a.mp3"}) +
                    summary(2, 2)},
        {.what = "a double quote in a name",
         .args = {"renumm", "1", "3"},
         .liste = crlf({"\"q\".mp3"}),
         .listed_there = false,
         .commands = crlf({"ren \"\"q\".mp3\" \"001 - \"q\".mp3\""}),
         .console = start_1_3 +
                    crlf({warning + "Quelle fehlt: \"q\".mp3", refused + "001 - \"q\".mp3"}) +
                    summary(1, 2)},
        {.what = "two commands with one target",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3", "c.mp3", "CD\\d.mp3"}),
         .neu = crlf({"x.mp3", "y.mp3", "x.mp3", "x.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"x.mp3\"", "ren \"b.mp3\" \"y.mp3\"",
                           "ren \"c.mp3\" \"x.mp3\"", "ren \"CD\\d.mp3\" \"x.mp3\""}),
         .console = crlf({twin + "x.mp3"}) + summary(4, 1)},
        {.what = "twin targets in one folder written two ways",
         .args = {"rename"},
         .liste = crlf({"CD\\a.mp3", "CD\\\\b.mp3"}),
         .neu = crlf({"x.mp3", "x.mp3"}),
         .commands = crlf({"ren \"CD\\a.mp3\" \"x.mp3\"", "ren \"CD\\\\b.mp3\" \"x.mp3\""}),
         .console = crlf({twin + "x.mp3"}) + summary(2, 1)},
        {.what = "twin targets by the file system's rules",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3"}),
         .neu = crlf({"x.mp3", "X.MP3"}),
         .commands = crlf({"ren \"a.mp3\" \"x.mp3\"", "ren \"b.mp3\" \"X.MP3\""}),
         .console = (by_case ? crlf({twin + "X.MP3"}) : "") + summary(2, by_case)},
        {.what = "autorenumm pads two names to one",
         .args = {"autorenumm", "2"},
         .liste = crlf({"1 a.mp3", "01 a.mp3"}),
         .commands = crlf({"ren \"1 a.mp3\" \"01 a.mp3\"", "ren \"01 a.mp3\" \"01 a.mp3\""}),
         .console = crlf({" Start der Nummerierung 2", "Stellen: 0", "Stellen: 2",
                          warning + "Ziel existiert bereits: 01 a.mp3"}) +
                    summary(2, 1)},
        {.what = "names Windows refuses",
         .args = {"rename"},
         .liste = crlf({"1", "2", "3", "4", "5", "6", "7"}),
         .neu = crlf({"a.", "b ", "c?d.mp3", "e:f|g", "X\\", std::string(255, 'n'), "ok.mp3"}),
         .commands = crlf({"ren \"1\" \"a.\"", "ren \"2\" \"b \"", "ren \"3\" \"c?d.mp3\"",
                           "ren \"4\" \"e:f|g\"", "ren \"5\" \"\"",
                           "ren \"6\" \"" + std::string(255, 'n') + "\"", "ren \"7\" \"ok.mp3\""}),
         .console =
             crlf({warning + "Zielname endet mit Punkt oder Leerzeichen: a.",
                   warning + "Zielname endet mit Punkt oder Leerzeichen: b ", refused + "c?d.mp3",
                   refused + "e:f|g", warning + "Zielname leer fuer: 5"}) +
             path_too_long(std::string(255, 'n')) + summary(7, windows_build() ? 6 : 5)},
        {.what = "a name past 255 bytes, and a folder part in a move target",
         .args = {"move-nn", "1", "200"},
         .liste = crlf({song}),
         .neu = "X\\" + std::string(60, 'n'),
         .commands = crlf({"move \"07 Song.mp3\" \".\\" + std::string(199, '0') + "1 - X\\" +
                           std::string(60, 'n') + "\""}),
         .console =
             crlf({" Start der Nummerierung 1", "Stellen: 200"}) +
             path_too_long(".\\" + std::string(199, '0') + "1 - X\\" + std::string(60, 'n')) +
             summary(1, windows_build() ? 1 : 0)},
        {.what = "ren takes no folder part in its new name",
         .args = {"autorenumm", "2"},
         .liste = crlf({"1 CD\\a.mp3"}),
         .listed_there = false,
         .commands = crlf({"ren \"1 CD\\a.mp3\" \"01 CD\\a.mp3\""}),
         .console = crlf({" Start der Nummerierung 2", "Stellen: 0", "Stellen: 2",
                          warning + "Quelle fehlt: 1 CD\\a.mp3", refused + "01 CD\\a.mp3"}) +
                    summary(1, 2)},
    };
    // Each case runs through check, in a folder of its own.
    for (auto& c : cases) check(c);
}

// The undo file: the header, then the reverse commands, last first, each guarded; a command
// whose source was missing gets only a remark.
TEST(BatchgenUndo, ReverseCommandsInReverseOrder) {
    // A Case of its own that checks renhlp-u.bat alone. Its fields are given in order, so every
    // case keeps status 0.
    struct Case {
        std::string what;
        std::vector<std::string> args;
        std::string liste;
        std::optional<std::string> neu;
        std::string undo; // after the two header lines
        int status = 0;
    } cases[] = {
        {"renumm renames back in the listed file's folder",
         {"renumm", "1", "3"},
         crlf({song, "CD\\08 B.mp3"}),
         std::nullopt,
         crlf({"if exist \"CD\\002 - B.mp3\" if not exist \"CD\\08 B.mp3\" ren \"CD\\002 - B.mp3\" "
               "\"08 B.mp3\"",
               "if exist \"001 - Song.mp3\" if not exist \"07 Song.mp3\" ren \"001 - Song.mp3\" "
               "\"07 Song.mp3\""})},
        {"move moves back to where the file came from",
         {"move", "1", "3"},
         crlf({song, "CD\\08 B.mp3"}),
         std::nullopt,
         crlf({"if exist \".\\002 - B.mp3\" if not exist \"CD\\08 B.mp3\" move \".\\002 - B.mp3\" "
               "\"CD\\08 B.mp3\"",
               "if exist \".\\001 - Song.mp3\" if not exist \"07 Song.mp3\" move \".\\001 - "
               "Song.mp3\" \"07 Song.mp3\""})},
        {"move-nn",
         {"move-nn", "1", "2"},
         crlf({"a%.mp3"}),
         "100% X.mp3",
         crlf({"if exist \".\\01 - 100%% X.mp3\" if not exist \"a%%.mp3\" move \".\\01 - 100%% "
               "X.mp3\" \"a%%.mp3\""})},
        {"rename",
         {"rename"},
         crlf({"a.mp3", "b.mp3"}),
         crlf({"X\\n.mp3", "m.mp3"}),
         crlf({"if exist \"m.mp3\" if not exist \"b.mp3\" ren \"m.mp3\" \"b.mp3\"",
               "if exist \"n.mp3\" if not exist \"a.mp3\" ren \"n.mp3\" \"a.mp3\""})},
        {"a swap: the lines the batch file runs, temporary name and all, last first",
         {"rename"},
         crlf({"a.mp3", "b.mp3"}),
         crlf({"b.mp3", "a.mp3"}),
         crlf(
             {"if exist \"b.mp3\" if not exist \"renhlp-tmp.mp3\" ren \"b.mp3\" \"renhlp-tmp.mp3\"",
              "if exist \"a.mp3\" if not exist \"b.mp3\" ren \"a.mp3\" \"b.mp3\"",
              "if exist \"renhlp-tmp.mp3\" if not exist \"a.mp3\" ren \"renhlp-tmp.mp3\" "
              "\"a.mp3\""})},
        {"a chain, written from its end, is taken back from its start",
         {"move", "1", "2"},
         crlf({"a.mp3", "01 - a.mp3"}),
         std::nullopt,
         crlf({"if exist \".\\01 - a.mp3\" if not exist \"a.mp3\" move \".\\01 - a.mp3\" \"a.mp3\"",
               "if exist \".\\02 - a.mp3\" if not exist \"01 - a.mp3\" move \".\\02 - a.mp3\" "
               "\"01 - a.mp3\""})},
        {"a source that an earlier command makes is no remark: the undo file takes both back",
         {"rename"},
         crlf({"a.mp3", "gone.mp3"}),
         crlf({"gone.mp3", "b.mp3"}),
         crlf({"if exist \"b.mp3\" if not exist \"gone.mp3\" ren \"b.mp3\" \"gone.mp3\"",
               "if exist \"gone.mp3\" if not exist \"a.mp3\" ren \"gone.mp3\" \"a.mp3\""})},
        {"an empty new name is only a remark: its guard would ask for the folder",
         {"rename"},
         crlf({"CD\\a.mp3"}),
         "",
         crlf({"rem if exist \"CD\\\" if not exist \"CD\\a.mp3\" ren \"CD\\\" \"a.mp3\""})},
        {"a missing source is only a remark",
         {"renumm", "1", "2"},
         crlf({"gone.mp3"}),
         std::nullopt,
         crlf({"rem if exist \"01 - gone.mp3\" if not exist \"gone.mp3\" ren \"01 - gone.mp3\" "
               "\"gone.mp3\""})},
    };
    // Each undo line is guarded by the new name being there and the old one not. The lines come in
    // reverse order and use ren or move as the batch file did. A move goes back to the listed name
    // as written, while a ren names the file part only: "CD\\08 B.mp3" renamed to "002 - B.mp3"
    // undoes as ren "CD\\002 - B.mp3" "08 B.mp3".
    for (auto& c : cases) {
        TempDir dir;
        write_file(dir / "liste.txt", c.liste);
        if (c.neu) write_file(dir / "neu.txt", *c.neu);
        // Each listed file except "gone.mp3" is made, holding its own name. "gone.mp3" is thus
        // missing unless a command makes it, and its undo line then becomes a rem.
        for (auto& name : crlf_lines(c.liste))
            if (name != "gone.mp3") write_file_in(dir, name, name);
        // Without Output::terminal the console text goes to standard error, which these cases do
        // not check.
        RunResult r = run_program("batchgen", c.args, dir.path);
        EXPECT_EQ(r.status, c.status) << c.what;
        // Compared whole, header included, so the order and the guards are checked together.
        EXPECT_EQ(dump(read_file(dir / "renhlp-u.bat")), dump(batch_header + c.undo)) << c.what;
    }
}

// The batch file runs its commands in an order in which none overwrites a file or fails for a
// name the batch itself frees; what cannot be helped is guarded and warned of.
TEST(BatchgenOrder, NoCommandOverwritesAFileOrFailsForANameTheBatchFrees) {
    // The set-up lines for start 1 and width 2.
    const std::string start_1_2 = crlf({" Start der Nummerierung 1", "Stellen: 2"});
    // In "move-nn again", the target "01 - W.mp3" is held by the next listed file, so the chain is
    // written from its end, "02" to "03" first. A swap or cycle has no end, so one file goes to
    // "renhlp-tmp.mp3" first, or to "renhlp-tmp2.mp3" where that name is taken already. ren keeps
    // the temporary name in the listed file's folder. move puts it into the working folder and
    // moves it back from there without ".\\".
    Case cases[] = {
        {.what = "move-nn again after a file was added: the chain runs from its end",
         .args = {"move-nn", "1", "2"},
         .liste = crlf({"New.mp3", "01 - W.mp3", "02 - W.mp3"}),
         .neu = "W.mp3",
         .commands =
             crlf({"move \"02 - W.mp3\" \".\\03 - W.mp3\"", "move \"01 - W.mp3\" \".\\02 - W.mp3\"",
                   "move \"New.mp3\" \".\\01 - W.mp3\""}),
         .console = start_1_2 + summary(3, 0)},
        {.what = "a chain of ren",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3"}),
         .neu = crlf({"b.mp3", "c.mp3"}),
         .commands = crlf({"ren \"b.mp3\" \"c.mp3\"", "ren \"a.mp3\" \"b.mp3\""}),
         .console = summary(2, 0)},
        {.what = "a swap goes through a temporary name, without a word",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3"}),
         .neu = crlf({"b.mp3", "a.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"renhlp-tmp.mp3\"", "ren \"b.mp3\" \"a.mp3\"",
                           "ren \"renhlp-tmp.mp3\" \"b.mp3\""}),
         .console = summary(3, 0)},
        {.what = "a cycle of three, and a temporary name a file has already",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3", "c.mp3"}),
         .neu = crlf({"b.mp3", "c.mp3", "a.mp3"}),
         .files = {"renhlp-tmp.mp3"},
         .commands = crlf({"ren \"a.mp3\" \"renhlp-tmp2.mp3\"", "ren \"c.mp3\" \"a.mp3\"",
                           "ren \"b.mp3\" \"c.mp3\"", "ren \"renhlp-tmp2.mp3\" \"b.mp3\""}),
         .console = summary(4, 0)},
        {.what = "ren keeps the temporary name in the listed file's folder",
         .args = {"rename"},
         .liste = crlf({"CD\\a.mp3", "CD\\b.mp3"}),
         .neu = crlf({"b.mp3", "a.mp3"}),
         .commands = crlf({"ren \"CD\\a.mp3\" \"renhlp-tmp.mp3\"", "ren \"CD\\b.mp3\" \"a.mp3\"",
                           "ren \"CD\\renhlp-tmp.mp3\" \"b.mp3\""}),
         .console = summary(3, 0)},
        {.what = "move puts the temporary name into the working folder",
         .args = {"move-nn", "1", "2"},
         .liste = crlf({"02 - X.mp3", "01 - X.mp3"}),
         .neu = "X.mp3",
         .commands = crlf({"move \"02 - X.mp3\" \".\\renhlp-tmp.mp3\"",
                           "move \"01 - X.mp3\" \".\\02 - X.mp3\"",
                           "move \"renhlp-tmp.mp3\" \".\\01 - X.mp3\""}),
         .console = start_1_2 + summary(3, 0)},
        {.what = "a file no command moves away: the move onto it is guarded",
         .args = {"move-nn", "1", "2"},
         .liste = crlf({"a.mp3", "b.mp3"}),
         .neu = "X.mp3",
         .files = {"01 - X.mp3"},
         .commands = crlf({"if not exist \".\\01 - X.mp3\" move \"a.mp3\" \".\\01 - X.mp3\"",
                           "move \"b.mp3\" \".\\02 - X.mp3\""}),
         .console =
             start_1_2 + crlf({warning + "Ziel existiert bereits: .\\01 - X.mp3"}) + summary(2, 1)},
        {.what = "a name listed twice finds its file gone the second time",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "a.mp3"}),
         .neu = crlf({"x.mp3", "y.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"x.mp3\"", "ren \"a.mp3\" \"y.mp3\""}),
         .console = crlf({warning + "Quelle fehlt: a.mp3"}) + summary(2, 1)},
        {.what = "a name made and moved away is free again",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "t.mp3", "c.mp3"}),
         .neu = crlf({"t.mp3", "b.mp3", "t.mp3"}),
         .files = {"a.mp3", "c.mp3"},
         .listed_there = false,
         .commands = crlf(
             {"ren \"a.mp3\" \"t.mp3\"", "ren \"t.mp3\" \"b.mp3\"", "ren \"c.mp3\" \"t.mp3\""}),
         .console = summary(3, 0)},
    };
    // Each case runs through check, so each console must also end with its summary.
    for (auto& c : cases) check(c);
}

// No run makes an earlier way back impossible: a run without a command, or one that fails, leaves
// the undo files as they were; every run that writes one keeps the three before it, newest first.
TEST(BatchgenUndo, NoRunLosesTheWayBack) {
    // One folder for the whole test, since what is checked is how undo files carry over from run
    // to run.
    TempDir dir;
    write_file(dir / "a.mp3", "a");
    write_file(dir / "liste.txt", crlf({"a.mp3"}));
    // undo_of(5) is the undo file of "renumm 5 2": the header and a guarded ren from "05 - a.mp3"
    // back to "a.mp3".
    auto undo_of = [](int number) {
        // Built by appending: GCC 12 warns falsely of overlap on "0" + std::to_string(i) at -O3.
        std::string n = number < 10 ? "0" : "";
        n += std::to_string(number);
        n += " - a.mp3";
        return batch_header +
               crlf({"if exist \"" + n + "\" if not exist \"a.mp3\" ren \"" + n + "\" \"a.mp3\""});
    };
    // The first run leaves the undo file that every run in the list below must keep.
    ASSERT_EQ(run_program("batchgen", {"renumm", "1", "2"}, dir.path).status, 0);
    ASSERT_EQ(read_file(dir / "renhlp-u.bat"), undo_of(1));

    // Runs that each end without writing an undo file: no command, a missing neu.txt with status
    // 2, or a refusal with status 1.
    struct Run {
        std::string what;
        std::vector<std::string> args;
        std::string liste, neu;
        int status;
    } runs[] = {
        {"an unknown mode word", {"renum", "1", "2"}, crlf({"a.mp3"}), "", 0},
        {"an empty list", {"renumm", "5", "2"}, "", "", 0},
        {"a missing neu.txt", {"rename"}, crlf({"a.mp3"}), "", 2},
        {"a neu.txt in UTF-16", {"move-nn", "1", "2"}, crlf({"a.mp3"}), "\xff\xfeX\0", 1},
        {"autorenumm stopped by a name without digits",
         {"autorenumm", "2"},
         crlf({"a.mp3"}),
         "",
         1},
    };
    for (auto& r : runs) {
        write_file(dir / "liste.txt", r.liste);
        // Removed first so that no run sees an earlier run's neu.txt. An empty neu field means no
        // file at all.
        fs::remove(dir / "neu.txt");
        if (!r.neu.empty()) write_file(dir / "neu.txt", r.neu);
        EXPECT_EQ(run_program("batchgen", r.args, dir.path).status, r.status) << r.what;
        // The undo file from the first run is neither replaced nor shifted to renhlp-u1.bat.
        EXPECT_EQ(read_file(dir / "renhlp-u.bat"), undo_of(1)) << r.what;
        EXPECT_FALSE(fs::exists(dir / "renhlp-u1.bat")) << r.what;
    }

    // Restores the one-line list after runs that changed it.
    write_file(dir / "liste.txt", crlf({"a.mp3"}));
    // Four more runs, with starts 2 to 5. Each writes a new renhlp-u.bat and shifts the older
    // files down.
    for (int start = 2; start <= 5; start++)
        ASSERT_EQ(run_program("batchgen", {"renumm", std::to_string(start), "2"}, dir.path).status,
                  0);
    // The newest is in renhlp-u.bat, then u1 to u3 go back to start 2. The file from start 1, the
    // fifth, is gone and no u4 exists, so four undo files are kept at most.
    EXPECT_EQ(read_file(dir / "renhlp-u.bat"), undo_of(5));
    EXPECT_EQ(read_file(dir / "renhlp-u1.bat"), undo_of(4));
    EXPECT_EQ(read_file(dir / "renhlp-u2.bat"), undo_of(3));
    EXPECT_EQ(read_file(dir / "renhlp-u3.bat"), undo_of(2));
    EXPECT_FALSE(fs::exists(dir / "renhlp-u4.bat"));
    // No temporary file is left behind by the shifting.
    EXPECT_FALSE(fs::exists(dir / "renhlp-u.tmp"));
}

// Warnings of what the batch file would do right but not as meant.
TEST(BatchgenWarnings, NumbersThatSortOutOfOrderAndTitlesThatLoseDigits) {
    std::string ten, renamed;
    // Ten names, "a.mp3" to "j.mp3". c - 'a' + 1 numbers them 1 for 'a' up to 10 for 'j', with
    // width 0 and so no padding.
    for (char c = 'a'; c <= 'j'; c++) {
        std::string name(1, c);
        ten += crlf({name + ".mp3"});
        renamed += crlf({"ren \"" + name + ".mp3\" \"" + std::to_string(c - 'a' + 1) + " - " +
                         name + ".mp3\""});
    }
    // With width 0, "10" sorts by name before "2", so one warning names 10. All warnings of cut
    // digits come before all warnings of missing sources, each group in list order. The text of an
    // existing renhlp-w.tmp is shown before the set-up lines and counts as one warning.
    Case cases[] = {
        {.what = "ten files without a digit count",
         .args = {"renumm", "1"},
         .liste = ten,
         .commands = renamed,
         .console = crlf({" Start der Nummerierung 1", "Stellen: 0",
                          warning + "Zu wenige Stellen, nach Namen falsch sortiert: 10"}) +
                    summary(10, 1)},
        {.what = "digits that no blank, hyphen, dot or underscore parts from the title",
         .args = {"renumm", "1", "3"},
         .liste = crlf({"2raumwohnung.mp3", "CD\\50% Off.mp3", "07-x.mp3", "08_y.mp3"}),
         .listed_there = false,
         .commands =
             crlf({"ren \"2raumwohnung.mp3\" \"001 - raumwohnung.mp3\"",
                   "ren \"CD\\50%% Off.mp3\" \"002 - %% Off.mp3\"",
                   "ren \"07-x.mp3\" \"003 - x.mp3\"", "ren \"08_y.mp3\" \"004 - _y.mp3\""}),
         .console = start_1_3 +
                    crlf({warning + "Ziffern vom Titel abgeschnitten: 2raumwohnung.mp3",
                          warning + "Ziffern vom Titel abgeschnitten: CD\\50% Off.mp3",
                          warning + "Quelle fehlt: 2raumwohnung.mp3",
                          warning + "Quelle fehlt: CD\\50% Off.mp3",
                          warning + "Quelle fehlt: 07-x.mp3", warning + "Quelle fehlt: 08_y.mp3"}) +
                    summary(4, 6)},
        {.what = "stamplist's warnings, which renhlp keeps in renhlp-w.tmp, shown and counted",
         .args = {"renumm", "1", "3"},
         .liste = crlf({song}),
         .files = {"renhlp-w.tmp"},
         .commands = crlf({"ren \"07 Song.mp3\" \"001 - Song.mp3\""}),
         .console = crlf({"contents of renhlp-w.tmp"}) + start_1_3 + summary(1, 1)},
    };
    for (auto& c : cases) check(c);

    // A folder of that name is none of them.
    TempDir dir;
    // A folder with that name shows nothing and adds no warning.
    fs::create_directory(dir / "renhlp-w.tmp");
    write_file(dir / "liste.txt", "");
    RunResult r = run_program("batchgen", {"renumm", "1", "3"}, dir.path);
    EXPECT_EQ(r.status, 0);
    // Output is not on a terminal, so the console text is on standard error, with no clearing
    // before it.
    EXPECT_EQ(dump(r.err), dump(start_1_3 + summary(0, 0)));
}

// On Windows the command processor's ren and move refuse a path of more than 259 characters,
// the working folder's with the name; such a command is warned of and cannot take effect. A
// POSIX system sets no such bound.
TEST(BatchgenWarnings, PathsTooLongForRenAndMove) {
    TempDir top;
    fs::path deep = top.path;
    while (deep.string().size() < 200) deep /= std::string(40, 'd');
    fs::create_directories(deep);
    // 74 bytes, so "7 " plus the name, at 76, or "001 - " plus it, at 80, takes the full path past
    // 259. "8 x.mp3" and "002 - x.mp3" stay at 252 at most.
    const std::string name = std::string(70, 'n') + ".mp3";
    write_file(deep / "liste.txt", crlf({"7 " + name, "8 x.mp3"}));
    write_file(deep / ("7 " + name), "");
    write_file(deep / "8 x.mp3", "");
    RunResult r = run_program("batchgen", {"renumm", "1", "3"}, deep);
    EXPECT_EQ(r.status, 0);
    // On Windows, both the source and the target of the first command are warned of.
    std::string too_long = windows_build()
                               ? crlf({warning + "Pfad laenger als 259 Zeichen: 7 " + name,
                                       warning + "Pfad laenger als 259 Zeichen: 001 - " + name})
                               : "";
    EXPECT_EQ(dump(r.err), dump(start_1_3 + too_long + summary(2, windows_build() ? 2 : 0)));
    std::string undo = read_file(deep / "renhlp-u.bat");
    // The undo line of a command that cannot take effect becomes a rem, on Windows only.
    EXPECT_EQ(undo.find("rem if exist \"001 - ") != std::string::npos, windows_build()) << undo;
}

// Notepad saves "Unicode" as UTF-16, a zero byte in every other place: such a list is refused
// before anything is written, and no zero byte reaches a batch file.
TEST(BatchgenText, ListsInUtf16AreRefused) {
    struct Case {
        // The file that is refused, its byte-order mark, and what renhlp-b.bat must read
        // afterwards.
        std::string file, mark, batch_after;
        std::vector<std::string> args;
    } cases[] = {
        {"liste.txt", "\xff\xfe", "old batch", {"renumm", "1", "3"}},
        {"liste.txt", "\xfe\xff", "old batch", {"renumm", "1", "3"}},
        {"neu.txt", "\xff\xfe", "", {"rename"}},
        {"neu.txt", "\xfe\xff", "", {"move-nn", "1", "3"}},
    };
    for (auto& c : cases) {
        TempDir dir;
        write_file(dir / "a.mp3", "");
        write_file(dir / "liste.txt", crlf({"a.mp3"}));
        write_file(dir / "renhlp-b.bat", "old batch");
        write_file(dir / "renhlp-u.bat", "old undo");
        // "a.mp" and CR LF, 6 characters in 12 bytes, with each zero byte after its character for
        // the FF FE mark and before it for FE FF. The length argument keeps the zeros in the
        // string.
        std::string utf16 = c.mark[0] == '\xff' ? std::string("a\0.\0m\0p\0\r\0\n\0", 12)
                                                : std::string("\0a\0.\0m\0p\0\r\0\n", 12);
        write_file(dir / c.file, c.mark + utf16);
        RunResult r = run_program("batchgen", c.args, dir.path);
        // Status 1, the same as other runs that refuse their input.
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_NE(r.err.find("  Fehler: " + c.file +
                             " ist als UTF-16 (\"Unicode\") gespeichert: bitte als ANSI oder UTF-8 "
                             "speichern\r\n"),
                  std::string::npos)
            << dump(r.err);
        // A refused liste.txt leaves the old batch file. A refused neu.txt is expected to leave it
        // reading as empty. In all four cases the undo file stays as it was.
        EXPECT_EQ(read_file(dir / "renhlp-b.bat"), c.batch_after) << c.file;
        EXPECT_EQ(read_file(dir / "renhlp-u.bat"), "old undo") << c.file;
    }
}

// Help: a usage on standard output, and nothing touched: no clearing, no file written.
TEST(BatchgenHelp, AUsageThatTouchesNothing) {
    // The same checks for each of the three ways of asking.
    for (std::string asking : {"/?", "-h", "--help"}) {
        TempDir dir;
        write_file(dir / "liste.txt", crlf({song}));
        write_file(dir / "renhlp-b.bat", "old batch");
        // The words after the asking word change nothing.
        RunResult into_file = run_program("batchgen", {asking, "1", "3"}, dir.path);
        EXPECT_EQ(into_file.status, 0) << asking;
        EXPECT_EQ(into_file.err, "") << asking;
        for (std::string part :
             {"Aufruf: batchgen MODUS [START] [STELLEN]\r\n", "  renumm ", "  move ", "  move-nn ",
              "  rename ", "  autorenumm ", "liste.txt", "neu.txt", "renhlp-b.bat", "renhlp-u.bat",
              "Beispiel: batchgen renumm 1 3\r\n"})
            EXPECT_NE(into_file.out.find(part), std::string::npos) << asking << ": " << part;
        // None of these bytes appears, the escape byte among them.
        EXPECT_EQ(into_file.out.find_first_of("\x1b\xe4\xf6\xfc\xdf"), std::string::npos)
            << "plain ASCII text";

        // On a terminal the help is the same text, with no clear_screen before it.
        RunResult on_terminal = run_program("batchgen", {asking}, dir.path, Output::terminal);
        EXPECT_EQ(on_terminal.status, 0);
        expect_console(on_terminal, into_file.out, "the same text, and no clearing");
        EXPECT_EQ(read_file(dir / "renhlp-b.bat"), "old batch");
        // Neither run touched the batch file or wrote an undo file.
        EXPECT_FALSE(fs::exists(dir / "renhlp-u.bat"));
    }
}

// Console text never vanishes: with standard output in a file it goes to standard error,
// in the order it would show, and standard output stays empty.
TEST(BatchgenConsole, MessagesGoToStandardErrorWhenOutputIsAFile) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
        int status;
    } cases[] = {
        {{"renumm", "1", "3"},
         start_1_3 + crlf({warning + "Ziel existiert bereits: 001 - Song.mp3"}) + summary(1, 1),
         0},
        {{"nix"}, unknown_mode("nix") + summary(0, 1), 0},
        {{"autorenumm", "2"},
         crlf({" Start der Nummerierung 2", "Stellen: 0", "Stellen: 2",
               "  Fehler: ungueltiger Dateiname: Song.mp3"}),
         1},
    };
    for (auto& c : cases) {
        TempDir dir;
        // autorenumm lists "Song.mp3", which has no digits, to reach the stopped run. The others
        // list song.
        std::string listed = c.args[0] == "autorenumm" ? "Song.mp3" : song;
        write_file(dir / "liste.txt", crlf({listed}));
        write_file(dir / listed, "");
        // Takes renumm's first target, which gives the warning in the first case.
        write_file(dir / "001 - Song.mp3", "");
        // Output::file sends standard output into a file, so standard output must stay empty and
        // the console text must arrive on standard error.
        RunResult r = run_program("batchgen", c.args, dir.path, Output::file);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_EQ(dump(r.err), dump(c.err)) << c.args[0];
    }
}

// No name can send a terminal a control sequence, also when the console text goes to standard
// error: the escape byte shows as "?" and the bell is dropped. The batch file keeps the name.
// Wine's console keeps an escape byte that reaches it, so a leak shows here on both builds; a
// real Windows console would show it as a sign that reads back as "?". A letter beyond ASCII
// shows as the letter, as on the console proper: on Windows the names are in the ANSI code
// page, which the console's own need not be.
TEST(BatchgenConsole, StandardErrorOnATerminalShowsNamesSafelyAndAsTheyAre) {
    TempDir dir;
    // Holds an escape byte, "[31m" and a bell.
    const std::string name = "a\x1b[31mb\x07.mp3";
    const std::string letter = windows_build() ? "\xfc" : "\xc3\xbc"; // u umlaut
    const std::string fuenf = "F" + letter + "nf.mp3";
    // On Windows the letter is checked only where names use code page 1252. Elsewhere the list
    // names "b.mp3" instead and the letter goes unchecked.
    bool letter_shown = !windows_build() || name_code_page() == 1252;
    write_file(dir / "liste.txt", crlf({name, letter_shown ? fuenf : "b.mp3"}));
    RunResult r =
        run_program("batchgen", {"renumm", "1", "3"}, dir.path, Output::errors_on_terminal);
    if (windows_build() && !r.on_screen) GTEST_SKIP() << "no console to read back";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    // The escape became "?", the bell is gone, and "[31m" stays as plain text.
    EXPECT_NE(r.err.find("Quelle fehlt: a?[31mb.mp3"), std::string::npos) << dump(r.err);
    EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << dump(r.err);
    // The batch file keeps the name's bytes unchanged between its quotes.
    EXPECT_NE(read_file(dir / "renhlp-b.bat").find("\"" + name + "\""), std::string::npos);
    if (letter_shown) {
        EXPECT_NE(r.err.find("Quelle fehlt: " + fuenf), std::string::npos) << dump(r.err);
    }
}

// liste.txt and neu.txt may be in UTF-8, as current editors save them, with or without a
// byte-order mark, or in the code page names are written in. A mark is no part of the first
// line; names from a UTF-8 file are converted (on Windows into the ANSI code page, 1252 in
// these cases; on POSIX they stay as they are); a line that cannot be a name gets a warning and
// no command.
TEST(BatchgenText, Utf8AndByteOrderMarks) {
    if (windows_build() && name_code_page() != 1252)
        GTEST_SKIP() << "the Windows names are written for code page 1252";
    // The UTF-8 byte-order mark.
    const std::string mark = "\xef\xbb\xbf";
    const std::string fuenf = "F\xc3\xbc"
                              "nfte.mp3"; // UTF-8
    // The form the batch file must hold: converted on Windows, unchanged on POSIX.
    const std::string fuenf_written = windows_build() ? "F\xfcnfte.mp3" : fuenf;
    // The same name in code page 1252, which is not valid UTF-8.
    const std::string fuenf_1252 = "F\xfcnfte.mp3";
    const std::string not_utf8 = "  Warnung: liste.txt: kein Befehl, kein gueltiges UTF-8: ";
    // In a file with a mark, a line that is no UTF-8 gets a warning, no command and no number, so
    // "08 b.mp3" gets 001. In a file without a mark, the same holds once a UTF-8 line has come, so
    // "c.mp3" still gets 003. In rename, a listed name without a command still uses up its new
    // name, so "b.mp3" gets "Y.mp3". A move-nn neu.txt that is no UTF-8 makes no commands, and its
    // warning shows before the set-up lines.
    Case cases[] = {
        {.what = "a mark before liste.txt",
         .args = {"renumm", "1", "3"},
         .liste = mark + crlf({song}),
         .files = {song},
         .listed_there = false,
         .commands = crlf({"ren \"07 Song.mp3\" \"001 - Song.mp3\""}),
         .console = start_1_3 + summary(1, 0)},
        {.what = "a mark before neu.txt in rename mode",
         .args = {"rename"},
         .liste = crlf({"a.mp3"}),
         .neu = mark + crlf({"New.mp3"}),
         .commands = crlf({"ren \"a.mp3\" \"New.mp3\""}),
         .console = summary(1, 0)},
        {.what = "a mark before neu.txt in move-nn mode",
         .args = {"move-nn", "1", "3"},
         .liste = crlf({song}),
         .neu = mark + "Album.mp3",
         .commands = crlf({"move \"07 Song.mp3\" \".\\001 - Album.mp3\""}),
         .console = start_1_3 + summary(1, 0)},
        {.what = "a UTF-8 neu.txt without a mark",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3"}),
         .neu = crlf({"New.mp3", fuenf}),
         .commands = crlf({"ren \"a.mp3\" \"New.mp3\"", "ren \"b.mp3\" \"" + fuenf_written + "\""}),
         .console = summary(2, 0)},
        {.what = "a UTF-8 neu.txt with a mark",
         .args = {"rename"},
         .liste = crlf({"a.mp3"}),
         .neu = mark + crlf({fuenf}),
         .commands = crlf({"ren \"a.mp3\" \"" + fuenf_written + "\""}),
         .console = summary(1, 0)},
        {.what = "a UTF-8 liste.txt",
         .args = {"renumm", "1", "3"},
         .liste = mark + crlf({"07 " + fuenf}),
         .files = {"07 " + fuenf_written},
         .listed_there = false,
         .commands = crlf({"ren \"07 " + fuenf_written + "\" \"001 - " + fuenf_written + "\""}),
         .console = start_1_3 + summary(1, 0)},
        {.what = "a neu.txt in the code page stays as it is",
         .args = {"rename"},
         .liste = crlf({"a.mp3"}),
         .neu = crlf({fuenf_1252}),
         .commands = crlf({"ren \"a.mp3\" \"" + fuenf_1252 + "\""}),
         .console = summary(1, 0)},
        {.what = "a line that is no UTF-8 in a file with a mark: no number is used up",
         .args = {"renumm", "1", "3"},
         .liste = mark + crlf({"07 " + fuenf_1252, "08 b.mp3"}),
         .commands = crlf({"ren \"08 b.mp3\" \"001 - b.mp3\""}),
         .console = start_1_3 + crlf({not_utf8 + "07 F?nfte.mp3"}) + summary(1, 1)},
        {.what = "a line that is no UTF-8 after the line that made the file UTF-8",
         .args = {"move", "1", "3"},
         .liste = crlf({"a.mp3", fuenf, "x\xe9.mp3", "c.mp3"}),
         .files = {"a.mp3", fuenf_written, "c.mp3"},
         .listed_there = false,
         .commands = crlf({"move \"a.mp3\" \".\\001 - a.mp3\"",
                           "move \"" + fuenf_written + "\" \".\\002 - " + fuenf_written + "\"",
                           "move \"c.mp3\" \".\\003 - c.mp3\""}),
         .console = start_1_3 + crlf({not_utf8 + "x?.mp3"}) + summary(3, 1)},
        {.what = "autorenumm goes on after a line that is no UTF-8",
         .args = {"autorenumm", "3"},
         .liste = mark + crlf({"1 \xff.mp3", "2 b.mp3"}),
         .commands = crlf({"ren \"2 b.mp3\" \"002 b.mp3\""}),
         .console =
             crlf({" Start der Nummerierung 3", "Stellen: 0", "Stellen: 3", not_utf8 + "1 ?.mp3"}) +
             summary(1, 1)},
        {.what = "rename: the new name of a listed name without a command is used up",
         .args = {"rename"},
         .liste = mark + crlf({"\xff.mp3", "b.mp3"}),
         .neu = crlf({"X.mp3", "Y.mp3"}),
         .commands = crlf({"ren \"b.mp3\" \"Y.mp3\""}),
         .console = crlf({not_utf8 + "?.mp3"}) + summary(1, 1)},
        {.what = "rename: a new name that is no UTF-8",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3"}),
         .neu = mark + crlf({"\xff.mp3", "Y.mp3"}),
         .commands = crlf({"ren \"b.mp3\" \"Y.mp3\""}),
         .console = crlf({"  Warnung: neu.txt: kein Befehl, kein gueltiges UTF-8: ?.mp3"}) +
                    summary(1, 1)},
        {.what = "move-nn: a name that is no UTF-8 moves nothing",
         .args = {"move-nn", "1", "3"},
         .liste = crlf({"a.mp3", "b.mp3"}),
         .neu = mark + "\xff.mp3",
         .console = crlf({"  Warnung: neu.txt: keine Befehle, kein gueltiges UTF-8: ?.mp3"}) +
                    start_1_3 + summary(0, 1)},
    };
    for (auto& c : cases) check(c);
}

// Windows only: a UTF-8 name that the ANSI code page cannot write exactly gets a warning that
// shows it as well as the console can, and no command; on POSIX names stay as they are.
TEST(BatchgenText, NamesWithoutAnExactFormGetNoCommand) {
    if (!windows_build()) GTEST_SKIP() << "POSIX has no code page to convert names into";
    if (name_code_page() != 1252) GTEST_SKIP() << "the names are written for code page 1252";
    const std::string mark = "\xef\xbb\xbf";
    // Three names, of which only the second cannot be written in code page 1252.
    const std::string neu_utf8 = crlf({"F\xc3\xbc"
                                       "nfte.mp3",
                                       "\xe6\x97\xa5\xe6\x9c\xac.mp3",
                                       "Sm\xc3\xb8rrebr\xc3\xb8"
                                       "d.mp3"});
    // The split literal keeps "d" out of the hex escape before it, which would otherwise read it
    // as one more hex digit.
    const std::string renamed =
        crlf({"ren \"a.mp3\" \"F\xfcnfte.mp3\"", "ren \"c.mp3\" \"Sm\xf8rrebr\xf8"
                                                 "d.mp3\""});
    // The name that cannot be written shows that part as question marks.
    const std::string japanese =
        crlf({"  Warnung: neu.txt: kein Befehl, Name nicht in Codepage 1252: ??.mp3"});
    // The second new name gets no command, so "b.mp3" gets none, while "c.mp3" takes the third
    // name, with or without a mark. In liste.txt a name that cannot be written uses up no number,
    // so the second file gets 001. A move-nn name that cannot be written makes no command at all.
    Case cases[] = {
        {.what = "rename from a UTF-8 neu.txt without a mark",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3", "c.mp3"}),
         .neu = neu_utf8,
         .commands = renamed,
         .console = japanese + summary(2, 1)},
        {.what = "rename from a UTF-8 neu.txt with a mark",
         .args = {"rename"},
         .liste = crlf({"a.mp3", "b.mp3", "c.mp3"}),
         .neu = mark + neu_utf8,
         .commands = renamed,
         .console = japanese + summary(2, 1)},
        {.what = "a UTF-8 liste.txt: no number is used up",
         .args = {"renumm", "1", "3"},
         .liste = mark + crlf({"07 \xce\xa9mega.mp3", "08 \xc3\x85land.mp3"}),
         .files = {"08 \xc5land.mp3"},
         .listed_there = false,
         .commands = crlf({"ren \"08 \xc5land.mp3\" \"001 - \xc5land.mp3\""}),
         .console = start_1_3 +
                    crlf({"  Warnung: liste.txt: kein Befehl, Name nicht in "
                          "Codepage 1252: 07 ?mega.mp3"}) +
                    summary(1, 1)},
        {.what = "move-nn to a name the code page cannot write moves nothing",
         .args = {"move-nn", "1", "3"},
         .liste = crlf({"a.mp3"}),
         .neu = "\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0.mp3",
         .console = crlf({"  Warnung: neu.txt: keine Befehle, Name nicht in Codepage 1252: "
                          "??????.mp3"}) +
                    start_1_3 + summary(0, 1)},
    };
    for (auto& c : cases) check(c);
}
