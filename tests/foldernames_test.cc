// The clash check of batchgen's targets: the working folder's names hashed once, then looked up.
#include "foldernames.h"
#include "platform.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <memory>

TEST(OtherFileExists, TargetsAgainstTheWorkingFolder) {
    TempDir dir;
    for (auto name : {"07 Song.mp3", "001 - Song.mp3", "CD\\1.mp3"}) write_file_in(dir, name, name);
    fs::path before = fs::current_path();
    fs::current_path(dir.path);
    auto names = std::make_unique<FolderNames>();
    struct Case {
        const char* target;
        const char* source;
        bool taken;
    } cases[] = {
        {"001 - Song.mp3", "07 Song.mp3", true},
        {".\\001 - Song.mp3", "07 Song.mp3", true},
        {"./001 - Song.mp3", "07 Song.mp3", true},
        {"002 - Song.mp3", "07 Song.mp3", false},
        {"07 Song.mp3", "07 Song.mp3", false}, // the listed file itself
        {"07 Song.mp3", ".\\07 Song.mp3", false},
        {"CD\\1.mp3", "07 Song.mp3", true}, // in a subfolder: looked up for real
        {"CD\\2.mp3", "07 Song.mp3", false},
        {"001 - SONG.MP3", "07 Song.mp3", platform_names_ignore_case},
    };
    for (auto& c : cases)
        EXPECT_EQ(other_file_exists(*names, c.target, c.source), c.taken)
            << c.target << " for " << c.source;
    fs::current_path(before);
}
