// Whether a command's target is already taken by another file than the one it renames.
#pragma once

#include <cstdint>
#include <string_view>

// The names of the working folder, hashed once into a fixed set of bits when first asked. A
// zeroed one, or one whose read is cleared, reads the folder (anew) at the next question.
struct FolderNames {
    bool read;
    uint64_t bits[1 << 13]; // 64 KiB, whatever the folder holds
};

// True when a file of the name target exists and is not the file that source names. A
// backslash or a slash separates folders in both names.
bool other_file_exists(FolderNames& names, std::string_view target, std::string_view source);
