// What the layer's own files share and its tests look at; programs use the chief headers only.
#pragma once

#include "cmdline.h"
#include "dosstamp.h"
#include "linefile.h"
#include "platform.h"
#include "report.h"

#include <cstdint>
#include <string_view>

// Sets the pending failure number unless one is already pending: the first failure is the one
// that is reported.
void set_failure(uint16_t number);
// Sets the failure number that a system error stands for; false when the service failed.
bool system_succeeded(SystemResult result);

// Opening and closing keep the chain of open files that an early end writes out.
void chain_open(LineFile& f);
void unchain(LineFile& f);
void write_out_all_open();
bool is_std_handle(FileHandle handle);

bool fill(LineFile& f);
// The reading steps that read_line and read_whole_line share, so that both end lines alike.
// The two that every line takes are inline.
inline bool readable(LineFile& f) {
    if (pending_failure()) return false;
    if (f.state == FileState::reading) return true;
    set_failure(f.state == FileState::writing ? fail_not_for_reading : fail_not_open);
    return false;
}
// True when a byte is at position, filling the buffer when it is used up.
inline bool byte_at_hand(LineFile& f) {
    return f.position < f.end || fill(f);
}
int text_bytes_at_hand(const LineFile& f, int limit);
void skip_line_end(LineFile& f);
void write_out(LineFile& f);
void append_bytes(LineFile& f, const uint8_t* bytes, int count);

// POSIX file modes, which every such system numbers alike.
enum : uint32_t {
    mode_type = 0170000,
    mode_folder = 0040000,
    mode_regular = 0100000,
    mode_any_write = 0222,
};
bool mode_is_folder(uint32_t mode);
bool mode_is_regular(uint32_t mode);
// The rules that give a POSIX folder's entries what a Windows search reports (posixmode.cc):
// the attributes of an entry of this mode and name, and whether an entry of this mode, whose
// details failed with this error number (0 when they did not), is reported at all.
uint32_t attributes_of_mode(uint32_t mode, std::string_view name);
bool entry_of_mode(uint32_t mode, uint32_t details_error);
// Whether a file of this mode, just opened, is refused as Windows refuses it.
bool open_refused_by_mode(uint32_t mode, bool for_writing);

// POSIX says ENOENT alike for a missing file and for a missing folder on the way to it, where
// Windows tells the two apart, and the failure numbers follow Windows (missing.cc). The error of
// a failed POSIX open of the name, with ENOTDIR where a folder on the way is missing; and the
// error of a POSIX search that could not open its folder, which then is missing.
uint32_t posix_error_of_missing(std::string_view name, uint32_t error);
uint32_t posix_error_of_missing_folder(uint32_t error);

// System error numbers to failure numbers: one table per numbering, and the one this
// platform's errors follow.
uint16_t failure_from_win32(uint32_t error);
uint16_t failure_from_errno(int error);
uint16_t failure_from_system(uint32_t error);
