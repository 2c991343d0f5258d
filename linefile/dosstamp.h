// MS-DOS date and time stamps of file times, shared by both platforms.
#pragma once

#include <cstdint>

// The local time fields a stamp is packed from.
struct LocalTime {
    int year, month, day, hour, minute, second;
};
// Packs a local time into the MS-DOS date (upper 16 bits) and time (lower 16 bits); a time the
// layout cannot hold is clamped to 1980-01-01 00:00:00 or 2107-12-31 23:59:58.
int32_t pack_dos_stamp(const LocalTime& t);
// The stamp of a time in seconds since 1970-01-01 00:00 UTC, in the local time that is
// utc_offset seconds ahead of UTC. Any time has one.
int32_t dos_stamp_of(int64_t utc_seconds, int32_t utc_offset);
// A Windows file time, in 100-nanosecond ticks since 1601-01-01 00:00 UTC, in whole seconds
// since 1970-01-01 00:00 UTC.
int64_t seconds_of_windows_time(uint64_t ticks);
