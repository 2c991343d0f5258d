// The batch files run by a real command processor: afterwards every file bears its new name
// and still holds its own contents, and no other file has appeared; the undo file then gives
// every file its old name back. Wine's command processor reads a batch file in its OEM code page
// whatever chcp says, so the names here stay ASCII; what a name beyond ASCII becomes is checked
// in the batch file's bytes instead.
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using Folder = std::map<std::string, std::string>; // name, with its folder part: contents

struct Case {
    std::string what;
    std::vector<std::string> args;
    std::vector<std::string> files; // listed in this order, each holding its own name
    std::optional<std::string> neu;
    Folder after;
    Folder others = {};                 // in the folder too, not listed
    std::vector<std::string> gone = {}; // listed, but not in the folder
};

Folder folder_of(const TempDir& dir) {
    Folder f = files_in(dir.path);
    // The lists and the batch files; any other file, such as one the header line could make by
    // sending output to a file instead of the null device, shows as a stray.
    for (const char* name : {"liste.txt", "neu.txt", "renhlp-b.bat", "renhlp-u.bat"}) f.erase(name);
    return f;
}

} // namespace

TEST(BatchRun, EveryModeRenamesWithoutLossAndTheUndoFileRenamesBack) {
    // Built by appending: GCC 12 warns falsely of overlap on "0" + std::to_string(i) at -O3.
    auto song = [](int number) {
        std::string name = number < 10 ? "0" : "";
        name += std::to_string(number);
        name += " - Wolken.mp3";
        return name;
    };
    std::vector<std::string> album = {"Neuer Song.mp3"};
    Folder renumbered = {{song(1), "Neuer Song.mp3"}};
    for (int i = 1; i <= 9; i++) {
        album.push_back(song(i));
        renumbered[song(i + 1)] = album.back();
    }
    Case cases[] = {
        {"renumm",
         {"renumm", "1", "2"},
         {"07 Song.mp3", "Intro - Live.mp3", "50% off.mp3", "CD\\08 B.mp3"},
         std::nullopt,
         {{"01 - Song.mp3", "07 Song.mp3"},
          {"02 - Intro - Live.mp3", "Intro - Live.mp3"},
          {"03 - % off.mp3", "50% off.mp3"},
          {"CD/04 - B.mp3", "CD\\08 B.mp3"}}},
        {"move",
         {"move", "8", "3"},
         {"3 - Three.mp3", "%PATH%.mp3", "CD\\08 B.mp3"},
         std::nullopt,
         {{"008 - Three.mp3", "3 - Three.mp3"},
          {"009 - %PATH%.mp3", "%PATH%.mp3"},
          {"010 - B.mp3", "CD\\08 B.mp3"}}},
        {"move-nn",
         {"move-nn", "1", "2"},
         {"a b.mp3", "c.mp3"},
         "Album %1 - Live.mp3",
         {{"01 - Album %1 - Live.mp3", "a b.mp3"}, {"02 - Album %1 - Live.mp3", "c.mp3"}}},
        {"rename",
         {"rename"},
         {"a.mp3", "b.mp3", "CD\\c.mp3"},
         "X\\New One.mp3\r\n100% Pure - Mix.mp3\r\nd.mp3\r\n",
         {{"New One.mp3", "a.mp3"}, {"100% Pure - Mix.mp3", "b.mp3"}, {"CD/d.mp3", "CD\\c.mp3"}}},
        // The third name is made by the first command: the undo file takes all three back.
        {"rename: two names swapped through a third",
         {"rename"},
         {"a.mp3", "b.mp3", "t.mp3"},
         "t.mp3\r\na.mp3\r\nb.mp3\r\n",
         {{"b.mp3", "a.mp3"}, {"a.mp3", "b.mp3"}},
         {},
         {"t.mp3"}},
        {"autorenumm",
         {"autorenumm", "3"},
         {"7 Song.mp3", "12-Other %x%.mp3"},
         std::nullopt,
         {{"007 Song.mp3", "7 Song.mp3"}, {"012-Other %x%.mp3", "12-Other %x%.mp3"}}},
        // Numbered once, and an older song added: every song is kept, in the order of time.
        {"move-nn again after a song was added",
         {"move-nn", "1", "2"},
         album,
         "Wolken.mp3",
         renumbered},
        {"rename: a swap",
         {"rename"},
         {"a.mp3", "b.mp3"},
         "b.mp3\r\na.mp3\r\n",
         {{"a.mp3", "b.mp3"}, {"b.mp3", "a.mp3"}}},
        {"rename: a cycle of three",
         {"rename"},
         {"a.mp3", "b.mp3", "c.mp3"},
         "b.mp3\r\nc.mp3\r\na.mp3\r\n",
         {{"b.mp3", "a.mp3"}, {"c.mp3", "b.mp3"}, {"a.mp3", "c.mp3"}}},
        {"rename: a chain of ren",
         {"rename"},
         {"a.mp3", "b.mp3", "CD\\a.mp3", "CD\\b.mp3"},
         "b.mp3\r\nc.mp3\r\nb.mp3\r\na.mp3\r\n",
         {{"b.mp3", "a.mp3"},
          {"c.mp3", "b.mp3"},
          {"CD/b.mp3", "CD\\a.mp3"},
          {"CD/a.mp3", "CD\\b.mp3"}}},
        // A file that no command moves away keeps its name and its contents.
        {"move-nn onto a stranger's file",
         {"move-nn", "1", "2"},
         {"a.mp3", "b.mp3"},
         "X.mp3",
         {{"a.mp3", "a.mp3"}, {"01 - X.mp3", "a stranger"}, {"02 - X.mp3", "b.mp3"}},
         {{"01 - X.mp3", "a stranger"}}},
        {"autorenumm up to an invalid name",
         {"autorenumm", "3"},
         {"7 Song.mp3", "Song.mp3", "8 x.mp3"},
         std::nullopt,
         {{"007 Song.mp3", "7 Song.mp3"}, {"Song.mp3", "Song.mp3"}, {"8 x.mp3", "8 x.mp3"}}},
        // "ren" refuses a target that is there, and a missing source renames nothing: the
        // undo file leaves both alone, the file under that target too.
        {"some commands fail",
         {"renumm", "1", "3"},
         {"07 Song.mp3", "08 Other.mp3", "gone.mp3"},
         std::nullopt,
         {{"001 - Song.mp3", "07 Song.mp3"},
          {"08 Other.mp3", "08 Other.mp3"},
          {"002 - Other.mp3", "another file"},
          {"003 - gone.mp3", "not gone.mp3"}},
         {{"002 - Other.mp3", "another file"}, {"003 - gone.mp3", "not gone.mp3"}},
         {"gone.mp3"}},
    };
    for (auto& c : cases) {
        TempDir dir;
        std::string list;
        for (auto& f : c.files) {
            bool gone = std::find(c.gone.begin(), c.gone.end(), f) != c.gone.end();
            if (!gone) write_file_in(dir, f, f);
            list += f + "\r\n";
        }
        for (auto& [name, contents] : c.others) write_file_in(dir, name, contents);
        write_file(dir / "liste.txt", list);
        if (c.neu) write_file(dir / "neu.txt", *c.neu);
        Folder before = folder_of(dir);
        RunResult generated = run_program("batchgen", c.args, dir.path);
        ASSERT_LE(generated.status, 1) << c.what;
        RunResult r = run_batch_file(dir.path);
        if (r.status == no_command_processor)
            GTEST_SKIP() << "skipped: no command processor (wine) here";
        // The folder is the proof: Wine's "move" leaves error level 1 even when it moved.
        EXPECT_EQ(folder_of(dir), c.after) << c.what << "\n"
                                           << read_file(dir / "renhlp-b.bat") << r.out;
        // A run stopped by an invalid name writes no undo file; the one before stays.
        if (generated.status == 1) {
            EXPECT_FALSE(fs::exists(dir / "renhlp-u.bat")) << c.what;
            continue;
        }
        r = run_batch_file(dir.path, "renhlp-u.bat");
        EXPECT_EQ(folder_of(dir), before) << c.what << ", undone\n"
                                          << read_file(dir / "renhlp-u.bat") << r.out;
    }
}
