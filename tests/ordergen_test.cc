// ordergen run in fresh folders: which files renhlp-o.bat orders, in which order, with how many
// placeholders, and the folders it gives up on.
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

namespace {

// The commands of renhlp-o.bat for these names, in this order, and this many placeholders. Lines
// are built by appending: GCC 12 warns falsely of overlap on chains of "+" at -O3.
std::string ordering(const std::vector<std::string>& names, int placeholders) {
    std::string n = std::to_string(placeholders), lines;
    auto line = [&](std::initializer_list<std::string> parts) {
        for (auto& part : parts) lines += part;
        lines += "\r\n";
    };
    auto doubled = [](const std::string& name) {
        std::string out;
        for (char c : name) out += c == '%' ? std::string("%%") : std::string(1, c);
        return out;
    };
    line({"rem Die MP3-Dateien in den Ordner renhlp-o:"});
    line({"if not exist \"renhlp-o\\\" md \"renhlp-o\""});
    for (auto& name : names) {
        std::string q = doubled(name);
        line({"if exist \"", q, "\" if not exist \"renhlp-o\\", q, "\" move \"", q,
              "\" \"renhlp-o\\", q, "\" >NUL"});
    }
    line({"rem Leere Platzhalter in die freien Eintraege:"});
    line({"for /l %%i in (1,1,", n, ") do if not exist \"RHO%%i.TMP\" type nul >\"RHO%%i.TMP\""});
    line({"rem Zurueck in der Reihenfolge der Namen, jede Datei nach allen anderen:"});
    for (auto& name : names) {
        std::string q = doubled(name);
        line({"if exist \"renhlp-o\\", q, "\" if not exist \"", q, "\" move \"renhlp-o\\", q,
              "\" \"", q, "\" >NUL"});
    }
    line({"rem Platzhalter weg; was keinen Platz fand, jetzt zurueck:"});
    line({"for %%f in (RHO*.TMP) do if \"%%~zf\"==\"0\" del \"%%f\""});
    line({"for %%f in (\"renhlp-o\\*.mp3\") do if not exist \"%%~nxf\" move \"%%f\" \"%%~nxf\" "
          ">NUL"});
    line({"rd \"renhlp-o\""});
    return lines;
}

const std::string nothing =
    "Nichts zu ordnen, nichts auszufuehren: renhlp-o.bat hat keinen Befehl.";

struct Case {
    std::string what;
    std::vector<std::string> files;   // each holding its own name; a backslash parts a folder
    std::vector<std::string> folders; // empty ones
    std::vector<std::string> hidden;
    std::vector<std::string> ordered; // what renhlp-o.bat moves, in this order; none: nothing
    int placeholders;                 // twice the entries of the names: 1 + 1 per 13 bytes
    std::vector<std::string> warnings = {};
};

} // namespace

TEST(Ordergen, OrdersTheMp3FilesByTheBytesOfTheirNames) {
    Case cases[] = {
        // Capitals before small letters, "%" doubled, a folder named like an MP3 file and
        // every other file left alone: 3 + 2 + 2 + 2 entries of the MP3 files, 2 + 2 others.
        {"an album",
         {"Zeta.mp3", "a.mp3", "01 - Intro.mp3", "B 50%.MP3", "b.mp3.txt"},
         {"CD.mp3"},
         {},
         {"01 - Intro.mp3", "B 50%.MP3", "Zeta.mp3", "a.mp3"},
         26},
        // The command processor's "move" does not see a hidden file.
        {"a hidden file",
         {"b.mp3"},
         {},
         {".a.mp3"},
         {"b.mp3"},
         8,
         {"  Warnung: nicht geordnet, versteckt: .a.mp3"}},
        // A run broken off left files in renhlp-o: they come back too, one of them twice there.
        {"files left in the intermediate folder",
         {"c.mp3", "renhlp-o\\a.mp3", "renhlp-o\\c.mp3"},
         {},
         {},
         {"a.mp3", "c.mp3"},
         16},
        // POSIX only: a quote would end the name in the command line.
        {"a name no command can hold",
         {"a\"b.mp3", "c.mp3"},
         {},
         {},
         {"c.mp3"},
         8,
         {"  Warnung: nicht geordnet, Name mit unzulaessigem Zeichen: a\"b.mp3"}},
        {"no MP3 file", {"cover.jpg"}, {}, {}, {}, 0},
        {"a file in the intermediate folder's place",
         {"a.mp3", "renhlp-o"},
         {},
         {},
         {},
         0,
         {"  Warnung: eine Datei hat den Namen des Ordners, den renhlp-o.bat braucht: renhlp-o"}},
    };
    for (auto& c : cases) {
        if (windows_build() && c.what == "a name no command can hold") continue;
        TempDir dir;
        for (auto& name : c.files) write_file_in(dir, name, name);
        for (auto& name : c.folders) fs::create_directory(dir / name);
        for (auto& name : c.hidden) {
            write_file(dir / name, name);
            make_hidden(dir / name);
        }
        RunResult r = run_program("ordergen", {}, dir.path);
        EXPECT_EQ(r.status, 0) << c.what;
        std::string warnings;
        for (auto& w : c.warnings) warnings += w + "\r\n";
        if (c.ordered.empty()) {
            EXPECT_EQ(dump(read_file(dir / "renhlp-o.bat")), dump(batch_header)) << c.what;
            EXPECT_EQ(dump(r.err), dump(warnings + nothing + "\r\n")) << c.what;
            continue;
        }
        std::string commands = ordering(c.ordered, c.placeholders);
        EXPECT_EQ(dump(read_file(dir / "renhlp-o.bat")), dump(batch_header + commands)) << c.what;
        // Into a file, the console text goes to standard error: the counts, the commands for
        // review, and what the batch file does.
        std::string shown = warnings;
        for (std::string part : {std::string("MP3-Dateien: "), std::to_string(c.ordered.size()),
                                 std::string(", Platzhalter: "), std::to_string(c.placeholders),
                                 std::string(", Warnungen: "), std::to_string(c.warnings.size()),
                                 std::string("\r\n\r\n"), commands, std::string("\r\n")})
            shown += part;
        EXPECT_EQ(r.err.find(shown), 0u) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find("(RHO1.TMP bis RHO" + std::to_string(c.placeholders) + ".TMP)"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("\r\n  renhlp-o.bat\r\n"), std::string::npos) << r.err;
    }
}
