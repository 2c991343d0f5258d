// Which is missing where POSIX says only that something is: a file, or a folder on the way.
#include "internal.h"

#include <cerrno>

// A slash or a backslash parts the folder from the file's name; a name without one is in the
// working folder, which is there.
uint32_t posix_error_of_missing(std::string_view name, uint32_t error) {
    if (error != ENOENT) return error;
    size_t separator = name.find_last_of("/\\");
    if (separator == std::string_view::npos) return error;
    FileIdentity folder;
    bool there = platform_identify(name.substr(0, separator == 0 ? 1 : separator), folder).ok;
    return there ? error : ENOTDIR;
}

uint32_t posix_error_of_missing_folder(uint32_t error) {
    return error == ENOENT ? ENOTDIR : error;
}
