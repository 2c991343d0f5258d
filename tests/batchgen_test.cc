// batchgen run in fresh folders: the set-up lines, every mode's command lines, the checks and
// their warnings, the undo file, the help, and where the console text goes.
#include "platform.h"
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
    std::string what;
    std::vector<std::string> args;
    std::string liste;
    std::optional<std::string> neu = std::nullopt;
    std::vector<std::string> files = {}; // already in the folder, each with its own contents
    bool listed_there = true;            // every listed file is in the folder too
    std::string commands = "";           // the batch file after its two header lines
    std::string console = "";            // on the terminal after the clearing
    int status = 0;
};

const std::string song = "07 Song.mp3";

void check(const Case& c) {
    TempDir dir;
    write_file(dir / "liste.txt", c.liste);
    if (c.neu) write_file(dir / "neu.txt", *c.neu);
    std::vector<std::string> files = c.files;
    if (c.listed_there)
        for (auto& name : crlf_lines(c.liste))
            if (!name.empty()) files.push_back(name);
    for (std::string f : files) {
        write_file_in(dir, f, "contents of " + f);
    }
    RunResult r = run_program("batchgen", c.args, dir.path, Output::terminal);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(dump(read_file(dir / "renhlp-b.bat")), dump(batch_header + c.commands)) << c.what;
    expect_console(r, clear_screen + c.console, c.what);
    EXPECT_EQ(r.err, "") << c.what;
}

const std::string start_1_3 = crlf({" Start der Nummerierung 1", "Stellen: 3"});

// The last console line of every run that reaches its end.
std::string summary(int commands, int warnings) {
    return crlf(
        {"Befehle: " + std::to_string(commands) + ", Warnungen: " + std::to_string(warnings)});
}

std::string unknown_mode(const std::string& word) {
    return crlf({"  Warnung: Modus nicht erkannt: \"" + word + "\"",
                 "  Modi: renumm, move, move-nn, rename, autorenumm (Hilfe: batchgen /?)"});
}

const std::string warning = "  Warnung: ";

} // namespace

TEST(BatchgenSetUp, ConsoleLinesAndCounter) {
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
    for (auto& c : cases) check(c);
}

TEST(BatchgenCommands, NumberingModes) {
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
         .console = crlf({" Start der Nummerierung 32767", "Stellen: 3"}) + summary(2, 0)},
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
                    summary(1, 1)},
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
    for (auto& c : cases) check(c);
}

TEST(BatchgenCommands, RenameAndAutorenumm) {
    const std::string auto_3 = crlf({" Start der Nummerierung 3", "Stellen: 0", "Stellen: 3"});
    const std::string auto_2 = crlf({" Start der Nummerierung 2", "Stellen: 0", "Stellen: 2"});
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
         .console = auto_3 + summary(5, 0)},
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
    Case cases[] = {
        {.what = "renumm",
         .args = {"renumm", "1", "3"},
         .liste = crlf({"50% off.mp3", "1 %a%.mp3"}),
         .commands = crlf({"ren \"50%% off.mp3\" \"001 - %% off.mp3\"",
                           "ren \"1 %%a%%.mp3\" \"002 - %%a%%.mp3\""}),
         .console = start_1_3 + summary(2, 0)},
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

// A target that is already there as another file: "move" would overwrite it, "ren" would fail.
// The batch file stays the same; the console says so.
TEST(BatchgenChecks, ATargetThatIsTaken) {
    const std::string taken = warning + "Ziel existiert bereits: ";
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
         .commands = crlf({"move \"07 Song.mp3\" \".\\001 - Song.mp3\""}),
         .console = start_1_3 + crlf({taken + ".\\001 - Song.mp3"}) + summary(1, 1)},
        {.what = "move-nn onto an earlier numbering",
         .args = {"move-nn", "1", "3"},
         .liste = crlf({"00 New.mp3", "001 - Album.mp3"}),
         .neu = "Album.mp3",
         .commands = crlf({"move \"00 New.mp3\" \".\\001 - Album.mp3\"",
                           "move \"001 - Album.mp3\" \".\\002 - Album.mp3\""}),
         .console = start_1_3 + crlf({taken + ".\\001 - Album.mp3"}) + summary(2, 1)},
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
         .commands = crlf({"move \"1 50%% x.mp3\" \".\\001 - 50%% x.mp3\""}),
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
    bool by_case = platform_names_ignore_case;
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
                          warning + "Ziel existiert bereits: 01 a.mp3", twin + "01 a.mp3"}) +
                    summary(2, 2)},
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
             summary(7, 5)},
        {.what = "a name past 255 bytes, and a folder part in a move target",
         .args = {"move-nn", "1", "200"},
         .liste = crlf({song}),
         .neu = "X\\" + std::string(60, 'n'),
         .commands = crlf({"move \"07 Song.mp3\" \".\\" + std::string(199, '0') + "1 - X\\" +
                           std::string(60, 'n') + "\""}),
         .console = crlf({" Start der Nummerierung 1", "Stellen: 200"}) + summary(1, 0)},
        {.what = "ren takes no folder part in its new name",
         .args = {"autorenumm", "2"},
         .liste = crlf({"1 CD\\a.mp3"}),
         .listed_there = false,
         .commands = crlf({"ren \"1 CD\\a.mp3\" \"01 CD\\a.mp3\""}),
         .console = crlf({" Start der Nummerierung 2", "Stellen: 0", "Stellen: 2",
                          warning + "Quelle fehlt: 1 CD\\a.mp3", refused + "01 CD\\a.mp3"}) +
                    summary(1, 2)},
    };
    for (auto& c : cases) check(c);
}

// The undo file: the header, then the reverse commands, last first, each guarded; a command
// whose source was missing gets only a remark.
TEST(BatchgenUndo, ReverseCommandsInReverseOrder) {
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
        {"autorenumm: the commands before an invalid name",
         {"autorenumm", "2"},
         crlf({"1 a.mp3", "2 b.mp3", "Song.mp3"}),
         std::nullopt,
         crlf({"if exist \"02 b.mp3\" if not exist \"2 b.mp3\" ren \"02 b.mp3\" \"2 b.mp3\"",
               "if exist \"01 a.mp3\" if not exist \"1 a.mp3\" ren \"01 a.mp3\" \"1 a.mp3\""}),
         1},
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
        {"an unknown mode word", {"list"}, crlf({song}), std::nullopt, ""},
    };
    for (auto& c : cases) {
        TempDir dir;
        write_file(dir / "liste.txt", c.liste);
        if (c.neu) write_file(dir / "neu.txt", *c.neu);
        for (auto& name : crlf_lines(c.liste))
            if (name != "gone.mp3") write_file_in(dir, name, name);
        RunResult r = run_program("batchgen", c.args, dir.path);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(dump(read_file(dir / "renhlp-u.bat")), dump(batch_header + c.undo)) << c.what;
    }
}

// Help: a usage on standard output, and nothing touched: no clearing, no file written.
TEST(BatchgenHelp, AUsageThatTouchesNothing) {
    for (std::string asking : {"/?", "-h", "--help"}) {
        TempDir dir;
        write_file(dir / "liste.txt", crlf({song}));
        write_file(dir / "renhlp-b.bat", "old batch");
        RunResult into_file = run_program("batchgen", {asking, "1", "3"}, dir.path);
        EXPECT_EQ(into_file.status, 0) << asking;
        EXPECT_EQ(into_file.err, "") << asking;
        for (std::string part :
             {"Aufruf: batchgen MODUS [START] [STELLEN]\r\n", "  renumm ", "  move ", "  move-nn ",
              "  rename ", "  autorenumm ", "liste.txt", "neu.txt", "renhlp-b.bat", "renhlp-u.bat",
              "Beispiel: batchgen renumm 1 3\r\n"})
            EXPECT_NE(into_file.out.find(part), std::string::npos) << asking << ": " << part;
        EXPECT_EQ(into_file.out.find_first_of("\x1b\xe4\xf6\xfc\xdf"), std::string::npos)
            << "plain ASCII text";

        RunResult on_terminal = run_program("batchgen", {asking}, dir.path, Output::terminal);
        EXPECT_EQ(on_terminal.status, 0);
        expect_console(on_terminal, into_file.out, "the same text, and no clearing");
        EXPECT_EQ(read_file(dir / "renhlp-b.bat"), "old batch");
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
        std::string listed = c.args[0] == "autorenumm" ? "Song.mp3" : song;
        write_file(dir / "liste.txt", crlf({listed}));
        write_file(dir / listed, "");
        write_file(dir / "001 - Song.mp3", "");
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
    const std::string name = "a\x1b[31mb\x07.mp3";
    const std::string letter = windows_build() ? "\xfc" : "\xc3\xbc"; // u umlaut
    const std::string fuenf = "F" + letter + "nf.mp3";
    bool letter_shown = !windows_build() || name_code_page() == 1252;
    write_file(dir / "liste.txt", crlf({name, letter_shown ? fuenf : "b.mp3"}));
    RunResult r =
        run_program("batchgen", {"renumm", "1", "3"}, dir.path, Output::errors_on_terminal);
    if (windows_build() && !r.on_screen) GTEST_SKIP() << "no console to read back";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Quelle fehlt: a?[31mb.mp3"), std::string::npos) << dump(r.err);
    EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << dump(r.err);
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
    const std::string mark = "\xef\xbb\xbf";
    const std::string fuenf = "F\xc3\xbc"
                              "nfte.mp3"; // UTF-8
    const std::string fuenf_written = windows_build() ? "F\xfcnfte.mp3" : fuenf;
    const std::string fuenf_1252 = "F\xfcnfte.mp3";
    const std::string not_utf8 = "  Warnung: liste.txt: kein Befehl, kein gueltiges UTF-8: ";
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
    const std::string neu_utf8 = crlf({"F\xc3\xbc"
                                       "nfte.mp3",
                                       "\xe6\x97\xa5\xe6\x9c\xac.mp3",
                                       "Sm\xc3\xb8rrebr\xc3\xb8"
                                       "d.mp3"});
    const std::string renamed =
        crlf({"ren \"a.mp3\" \"F\xfcnfte.mp3\"", "ren \"c.mp3\" \"Sm\xf8rrebr\xf8"
                                                 "d.mp3\""});
    const std::string japanese =
        crlf({"  Warnung: neu.txt: kein Befehl, Name nicht in Codepage 1252: ??.mp3"});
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
