// renhlp-o.bat run by a real command processor: on a FAT file system, where the order of the
// directory entries is what the batch file is for, and broken off after every line in turn.
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Folder = std::map<std::string, std::string>; // name, with its folder part: contents

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at + 2));
    return lines;
}

bool is_mp3(const std::string& name) {
    return name.size() > 4 && (name.ends_with(".mp3") || name.ends_with(".MP3"));
}

// The folder without the batch file; an MP3 file in the intermediate folder under its name
// alone, as where it belongs.
Folder album_of(const fs::path& dir) {
    Folder album;
    for (auto& [name, contents] : files_in(dir)) {
        if (name == "renhlp-o.bat") continue;
        bool kept = name.starts_with("renhlp-o/") && is_mp3(name);
        album[kept ? name.substr(9) : name] = contents;
    }
    return album;
}

// mkfs.vfat lies in /usr/sbin, which not every PATH holds.
int shell(const std::string& command) {
    return std::system(("(PATH=$PATH:/usr/sbin:/sbin; " + command + ") >/dev/null 2>&1").c_str());
}

// A FAT image mounted through FUSE for the life of the object.
struct FatMount {
    fs::path image, point;
    bool mounted = false;
    FatMount(const fs::path& dir) : image(dir / "fat.img"), point(dir / "mnt") {
        fs::create_directory(point);
        mounted = shell("mkfs.vfat -C '" + image.string() + "' 8192") == 0 &&
                  shell("fusefat -o rw+ '" + image.string() + "' '" + point.string() + "'") == 0;
    }
    // fusefat may still be writing the image when fusermount is back: its end is waited for,
    // a few seconds at most.
    void unmount() {
        if (mounted)
            shell("fusermount -u '" + point.string() +
                  "'; for i in $(seq 50); do pgrep -f '^fusefat .*" + image.string() +
                  "' || break; sleep 0.1; done");
        mounted = false;
    }
    ~FatMount() { unmount(); }
    // The names of a folder of the image, in the order of its directory entries.
    std::vector<std::string> entries(const std::string& folder) {
        fs::path list = image.parent_path() / "entries.txt";
        std::string command = "MTOOLS_SKIP_CHECK=1 mdir -b -i '" + image.string() + "' ::/" +
                              folder + " >'" + list.string() + "' 2>/dev/null";
        // A listing that fails lists nothing, which the test then finds wrong.
        std::string listing = std::system(command.c_str()) == 0 ? read_file(list) : "";
        std::vector<std::string> names;
        std::string prefix = "::/" + folder + "/";
        for (size_t at = 0, end; (end = listing.find('\n', at)) != std::string::npos; at = end + 1)
            if (listing.compare(at, prefix.size(), prefix) == 0)
                names.push_back(listing.substr(at + prefix.size(), end - at - prefix.size()));
        return names;
    }
};

const std::vector<std::string> album_in_order = {
    "01 - A first title of forty chars here.mp3",
    "02 - A second title, a much longer one, of some eighty characters in all, so.mp3",
    "03 - A third title, a much longer one, of some eighty characters in all too.mp3",
    "04 - A fourth title of forty chars too.mp3",
    "05 - A fifth title, a much longer one, of some eighty characters in all, too.mp3",
    "Zeta.mp3"};

// A folder as one that held many files once: 22 kept files, each followed by the free entries of
// ten deleted ones, more than the placeholders counted from the names can fill; then the album,
// whose files go into free entries too. fusefat gives every name a long-name entry, so a run
// left free is 20 entries, and the album's names take 5, 8, 8, 5, 8 and 2. Moved back in the
// order of their names into such runs, one of them lands before a name it should follow, however
// much of the first run is taken. The folder is kept small: fusefat takes longer for every name
// the more entries the folder has. (fusefat reuses the cluster of a removed folder while a file
// still has it: the fixture removes files only.)
void write_album(const fs::path& album) {
    fs::create_directory(album);
    auto write = [&](const std::string& name) { write_file(album / name, name); };
    char name[16];
    for (int i = 0; i < 22; i++) {
        std::snprintf(name, sizeof name, "K%03d", i);
        write(name);
        for (char c : std::string("ABCDEFGHIJ")) {
            std::snprintf(name, sizeof name, "D%03d%c.TXT", i, c);
            write(name);
        }
    }
    for (int i = 0; i < 22; i++)
        for (char c : std::string("ABCDEFGHIJ")) {
            std::snprintf(name, sizeof name, "D%03d%c.TXT", i, c);
            fs::remove(album / name);
        }
    write("Zeta.mp3");
    write("cover.jpg");
    for (size_t i = 0; i + 1 < album_in_order.size(); i++) write(album_in_order[i]);
    write("notes.txt");
}

std::vector<std::string> mp3_files(const std::vector<std::string>& names) {
    std::vector<std::string> mp3;
    for (auto& name : names)
        if (is_mp3(name)) mp3.push_back(name);
    return mp3;
}

} // namespace

// The same album twice: in one folder as renhlp orders it; in the other a file has the name of
// ordergen's first probe, so the free entries are not counted, and the placeholders counted from
// the names are too few for them. The batch file is written by the POSIX build, whose listing of
// the mounted folder is in the order of its entries. Wine lists every folder by name, so the
// Windows build counts no free entries under it: its probing of a FAT stick needs a real Windows.
TEST(Ordnen, OnAFatFileSystemTheMp3FilesGetEntriesInTheOrderOfTheirNames) {
    if (windows_build()) GTEST_SKIP() << "skipped: the FAT image is mounted on the Linux side";
    if (!fs::exists("/dev/fuse") ||
        shell("command -v mkfs.vfat && command -v fusefat && command -v fusermount && "
              "command -v mdir") != 0)
        GTEST_SKIP() << "skipped: no FUSE or no mkfs.vfat, fusefat, mdir here (Debian packages "
                        "dosfstools, fusefat, mtools)";
    TempDir dir;
    FatMount fat(dir.path);
    ASSERT_TRUE(fat.mounted) << "mkfs.vfat or fusefat failed";
    fs::path album = fat.point / "Album", uncounted = fat.point / "Uncounted";
    write_album(album);
    write_album(uncounted);
    write_file(uncounted / "RHP99999.TMP", "not a probe");
    Folder before = album_of(album);

    RunResult r = run_renhlp({"ordnen"}, album);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(run_renhlp({"ordnen"}, uncounted).status, 0);
    RunResult run = run_batch_file(album, "renhlp-o.bat");
    if (run.status == no_command_processor)
        GTEST_SKIP() << "skipped: no command processor (wine) here";
    run_batch_file(uncounted, "renhlp-o.bat");
    EXPECT_EQ(album_of(album), before) << run.out;
    EXPECT_FALSE(fs::exists(album / "renhlp-o"));
    fat.unmount();

    EXPECT_EQ(mp3_files(fat.entries("Album")), album_in_order) << r.out;
    std::vector<std::string> uncounted_mp3 = mp3_files(fat.entries("Uncounted"));
    ASSERT_EQ(uncounted_mp3.size(), album_in_order.size()) << "the entries of Uncounted";
    EXPECT_NE(uncounted_mp3, album_in_order) << "the placeholders from the names would do too";
}

// After a break at any line, the files are in the album folder or in renhlp-o, and the whole
// batch file, run again, finishes the job: every file as it was, nothing of the batch file's left.
TEST(Ordnen, ARunBrokenOffAfterAnyLineFinishesWhenRunAgain) {
    TempDir dir;
    for (const char* name : {"02 - Two.mp3", "01 - A long first title.mp3", "c 100%.mp3"})
        write_file(dir / name, name);
    write_file(dir / "cover.jpg", "a picture");
    write_file_in(dir, "CD\\a.mp3", "in a folder of its own");
    RunResult r = run_renhlp({"ordnen"}, dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string batch = read_file(dir / "renhlp-o.bat");
    const Folder before = album_of(dir.path);
    std::vector<std::string> lines = lines_of(batch);
    ASSERT_GT(lines.size(), 10u) << batch;
    for (size_t end = 3; end < lines.size(); end++) {
        std::string part;
        for (size_t i = 0; i < end; i++) part += lines[i];
        write_file(dir / "renhlp-o.bat", part);
        RunResult broken = run_batch_file(dir.path, "renhlp-o.bat");
        if (broken.status == no_command_processor)
            GTEST_SKIP() << "skipped: no command processor (wine) here";
        Folder now = album_of(dir.path);
        for (auto& [name, contents] : before)
            EXPECT_EQ(now[name], contents) << "broken off after " << lines[end - 1];

        write_file(dir / "renhlp-o.bat", batch);
        RunResult again = run_batch_file(dir.path, "renhlp-o.bat");
        EXPECT_EQ(files_in(dir.path).size(), before.size() + 1)
            << "run again after " << lines[end - 1] << again.out;
        EXPECT_EQ(album_of(dir.path), before) << "run again after " << lines[end - 1];
        EXPECT_FALSE(fs::exists(dir / "renhlp-o")) << "run again after " << lines[end - 1];
    }
}
