// Platform error numbers to failure numbers, one case for each row of each table. The errno
// rows that the fault tests give every program (fault_test.cc: ENOENT, ENOTDIR, EMFILE, EACCES,
// EAGAIN, EISDIR, ENOSPC, EROFS, EIO) are checked there, on every build; the Windows table is
// checked here alone on Linux, with Windows' error numbers as its headers give them.
#include "internal.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(FailureFromWin32, Table) {
    struct Case {
        uint32_t error;
        uint16_t failure;
    } cases[] = {
        {2, fail_file_not_found},   // ERROR_FILE_NOT_FOUND: Windows' own numbers stay
        {123, fail_invalid_name},   // ERROR_INVALID_NAME
        {18, 18},                   // ERROR_NO_MORE_FILES, just before the critical errors
        {19, fail_write_protected}, // ERROR_WRITE_PROTECT, the first of them
        {23, fail_io_error},        // ERROR_CRC
        {31, 162},                  // ERROR_GEN_FAILURE, the last
        {32, fail_access_denied},   // ERROR_SHARING_VIOLATION, just after them
        {145, fail_access_denied},  // ERROR_DIR_NOT_EMPTY
        {183, fail_access_denied},  // ERROR_ALREADY_EXISTS
        {112, fail_write_out},      // ERROR_DISK_FULL
        {206, fail_path_not_found}, // ERROR_FILENAME_EXCED_RANGE
    };
    for (auto& c : cases) EXPECT_EQ(failure_from_win32(c.error), c.failure) << c.error;
}

TEST(FailureFromErrno, TheRowsNoProgramRunMeets) {
    struct Case {
        int error;
        uint16_t failure;
    } cases[] = {
        {ENAMETOOLONG, fail_path_not_found},
        {ELOOP, fail_path_not_found},
        {ENFILE, fail_too_many_open_files},
        {EPERM, fail_access_denied}, // as every refusal the table does not name
    };
    for (auto& c : cases) EXPECT_EQ(failure_from_errno(c.error), c.failure) << c.error;
}
