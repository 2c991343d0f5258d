// What the layer makes of a POSIX file mode, which holds no attributes: the attributes a
// Windows search would report of an entry, which entries it would report at all, and which
// files Windows would refuse to open.
#include "internal.h"

#include <cerrno>

bool mode_is_folder(uint32_t mode) {
    return (mode & mode_type) == mode_folder;
}

bool mode_is_regular(uint32_t mode) {
    return (mode & mode_type) == mode_regular;
}

// A name that begins with a dot is hidden, as POSIX tools hide it; an entry that nobody may
// write is read-only.
uint32_t attributes_of_mode(uint32_t mode, std::string_view name) {
    uint32_t attributes = mode_is_folder(mode) ? attr_directory : attr_archive;
    if (!name.empty() && name[0] == '.') attributes |= attr_hidden;
    if ((mode & mode_any_write) == 0) attributes |= attr_read_only;
    return attributes;
}

// A pipe, a socket or a device is no file, nor is a link to nowhere or an entry gone since the
// folder was read; any other refusal of the details is a file that cannot be listed.
bool entry_of_mode(uint32_t mode, uint32_t details_error) {
    if (details_error != 0) return details_error != ENOENT && details_error != ELOOP;
    return mode_is_regular(mode) || mode_is_folder(mode);
}

// POSIX opens a folder for reading, and lets a privileged user write any file; Windows refuses
// both. A file that nobody may write stands for a read-only one.
bool open_refused_by_mode(uint32_t mode, bool for_writing) {
    if (for_writing) return mode_is_regular(mode) && (mode & mode_any_write) == 0;
    return mode_is_folder(mode);
}
