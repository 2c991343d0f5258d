// The rules that give a POSIX folder's entries what a Windows search reports: their attributes,
// and which of them are reported at all.
#include "internal.h"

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
