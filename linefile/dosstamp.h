// Packing a local time into an MS-DOS date and time stamp, shared by the backends.
#pragma once

#include <cstdint>

// The local time fields a stamp is packed from.
struct LocalTime {
    int year, month, day, hour, minute, second;
};
// Packs a local time into the MS-DOS date (upper 16 bits) and time (lower 16 bits); a time the
// layout cannot hold is clamped to 1980-01-01 00:00:00 or 2107-12-31 23:59:58.
int32_t pack_dos_stamp(const LocalTime& t);
