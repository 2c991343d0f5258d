// The rules by which the layer makes a POSIX system look like Windows: what a search reports of
// a folder's entries, which files an open refuses, and which of two things is missing.
#include "internal.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(PosixModes, TheAttributesOfAnEntry) {
    struct Case {
        uint32_t mode;
        std::string_view name;
        uint32_t attributes;
    } cases[] = {
        {0100644, "a.mp3", attr_archive},
        {0100200, "a.mp3", attr_archive},
        {0100002, "a.mp3", attr_archive},
        {0100444, "a.mp3", attr_archive | attr_read_only},
        {0040755, "CD", attr_directory},
        {0100644, ".a.mp3", attr_archive | attr_hidden},
        {0040555, ".cache", attr_directory | attr_hidden | attr_read_only},
        {0100644, "a.mp3.", attr_archive},
    };
    for (auto& c : cases)
        EXPECT_EQ(attributes_of_mode(c.mode, c.name), c.attributes) << std::oct << c.mode << c.name;
}

TEST(PosixModes, OnlyFilesAndFoldersAreEntries) {
    struct Case {
        uint32_t mode;
        uint32_t details_error;
        bool entry;
    } cases[] = {
        {0100644, 0, true},       {0040755, 0, true},   {0010644, 0, false}, // a pipe
        {0140755, 0, false},                                                 // a socket
        {0020666, 0, false},                                                 // a device
        {0120777, 0, false},                            // a link, were it not followed
        {0120000, ENOENT, false},                       // a link to nowhere, or an entry gone since
        {0120000, ELOOP, false},  {0100000, EIO, true}, // a file that cannot be listed
        {0100000, EACCES, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(entry_of_mode(c.mode, c.details_error), c.entry)
            << std::oct << c.mode << " " << std::dec << c.details_error;
}

TEST(PosixModes, AnOpenRefusesAFolderAndAReadOnlyFile) {
    struct Case {
        uint32_t mode;
        bool for_writing;
        bool refused;
    } cases[] = {
        {0100644, true, false},  {0100444, true, true},  {0100000, true, true},
        {0100444, false, false}, {0040755, false, true}, {0020444, true, false}, // a device
        {0010444, true, false},                                                  // a pipe
    };
    for (auto& c : cases)
        EXPECT_EQ(open_refused_by_mode(c.mode, c.for_writing), c.refused)
            << std::oct << c.mode << (c.for_writing ? " for writing" : " for reading");
}

// Whichever the platform, the folder is looked up through it; a Windows open needs no such rule.
TEST(PosixMissing, AMissingFolderOnTheWayIsToldFromAMissingFile) {
    TempDir dir;
    fs::create_directory(dir / "sub");
    std::string at = dir.path.string();
    struct Case {
        std::string name;
        uint32_t error, told;
    } cases[] = {
        {"missing.txt", ENOENT, ENOENT}, // in the working folder, which is there
        {at + "/missing.txt", ENOENT, ENOENT},  {at + "/sub/missing.txt", ENOENT, ENOENT},
        {at + "/nodir/x.txt", ENOENT, ENOTDIR}, {at + "\\nodir\\x.txt", ENOENT, ENOTDIR},
        {at + "/nodir/x.txt", EACCES, EACCES},  {"/missing.txt", ENOENT, ENOENT},
    };
    for (auto& c : cases)
        EXPECT_EQ(posix_error_of_missing(c.name, c.error), c.told)
            << dump(c.name) << " " << c.error;
    EXPECT_EQ(posix_error_of_missing_folder(ENOENT), uint32_t{ENOTDIR});
    EXPECT_EQ(posix_error_of_missing_folder(EACCES), uint32_t{EACCES});
}
