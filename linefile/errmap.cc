// Platform error numbers mapped to failure numbers, one table per platform.
#include "internal.h"

#include <cerrno>

// Windows' error numbers, named as its headers name them: the layer is built for every platform
// and cannot take them from there.
enum : uint32_t {
    win32_write_protect = 19, // the first of the disk's critical errors
    win32_gen_failure = 31,   // the last of them
    win32_sharing_violation = 32,
    win32_disk_full = 112,
    win32_dir_not_empty = 145,
    win32_already_exists = 183,
    win32_filename_exced_range = 206,
};

// The failure numbers are Windows' own error numbers but where DOS numbered otherwise.
uint16_t failure_from_win32(uint32_t error) {
    // DOS numbered the critical errors from 150 on, in the same order.
    if (error >= win32_write_protect && error <= win32_gen_failure)
        return static_cast<uint16_t>(fail_write_protected + (error - win32_write_protect));
    switch (error) {
    case win32_sharing_violation:
    case win32_dir_not_empty:
    case win32_already_exists:
        return fail_access_denied;
    case win32_disk_full:
        return fail_write_out;
    case win32_filename_exced_range:
        return fail_path_not_found;
    }
    return static_cast<uint16_t>(error);
}

uint16_t failure_from_errno(int error) {
    switch (error) {
    case ENOENT:
        return fail_file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return fail_path_not_found;
    case EMFILE:
    case ENFILE:
        return fail_too_many_open_files;
    case ENOSPC:
        return fail_write_out;
    case EROFS:
        return fail_write_protected;
    case EIO:
        return fail_io_error;
    }
    // Access refused, a read-only file, a directory, a sharing conflict (EWOULDBLOCK from the
    // lock), and every other refusal.
    return fail_access_denied;
}

uint16_t failure_from_system(uint32_t error) {
    if (platform_system == SystemKind::windows) return failure_from_win32(error);
    return failure_from_errno(static_cast<int>(error));
}
