// Packing local times into MS-DOS stamps, and clamping those the layout cannot hold.
#include "internal.h"

#include <gtest/gtest.h>

// Each local time is packed with the year minus 1980 from bit 25, then month at 21, day at 16,
// hour at 11, minute at 5, and seconds halved in the low bits. For example, 2024-03-15 13:45:30
// gives 44<<25 | 3<<21 | 15<<16 | 13<<11 | 45<<5 | 15. Years before 1980 and after 2107 clamp to
// the first and last stamps, and a year field of 64 sets bit 31.
TEST(PackDosStamp, LayoutAndClamping) {
    struct Case {
        LocalTime t;
        int32_t stamp;
    } cases[] = {
        {{1980, 1, 1, 0, 0, 0}, 0x00210000},
        {{1980, 1, 1, 0, 0, 1}, 0x00210000}, // two-second resolution
        {{2024, 3, 15, 13, 45, 30},
         (44 << 25) | (3 << 21) | (15 << 16) | (13 << 11) | (45 << 5) | 15},
        {{2043, 12, 31, 23, 59, 59}, 0x7F9FBF7D},
        {{2044, 1, 1, 0, 0, 0}, static_cast<int32_t>(0x80210000u)}, // year field 64: negative
        {{2107, 12, 31, 23, 59, 59}, static_cast<int32_t>(0xFF9FBF7Du)},
        {{2108, 1, 1, 0, 0, 0}, static_cast<int32_t>(0xFF9FBF7Du)},
        {{1979, 12, 31, 23, 59, 59}, 0x00210000},
        {{1900, 6, 1, 12, 0, 0}, 0x00210000},
    };
    for (auto& c : cases) EXPECT_EQ(pack_dos_stamp(c.t), c.stamp) << c.t.year << "-" << c.t.month;
}

// The year is shifted as uint32_t, so fields of 64 and up reach the sign bit without signed
// overflow. second / 2 drops an odd second.
static constexpr int32_t stamp(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<int32_t>(static_cast<uint32_t>(year - 1980) << 25 | month << 21 | day << 16 |
                                hour << 11 | minute << 5 | second / 2);
}

// The offset is added to the UTC seconds before the date is split: 1710510330 plus 7200 gives
// 15:45:30. The INT64_MIN and INT64_MAX rows check that extreme inputs clamp rather than wrap.
TEST(DosStampOf, LocalTimeByTheOffset) {
    const int32_t first = 0x00210000, last = static_cast<int32_t>(0xFF9FBF7Du);
    struct Case {
        int64_t utc;
        int32_t offset;
        int32_t stamp;
    } cases[] = {
        {1710510330, 7200, stamp(2024, 3, 15, 15, 45, 30)}, // 2024-03-15 13:45:30 UTC
        {1710510331, 7200, stamp(2024, 3, 15, 15, 45, 30)},
        {1709208000, 0, stamp(2024, 2, 29, 12, 0, 0)},
        {1735687800, 3600, stamp(2025, 1, 1, 0, 30, 0)},    // 2024-12-31 23:30 UTC
        {1709253000, -3600, stamp(2024, 2, 29, 23, 30, 0)}, // 2024-03-01 00:30 UTC
        {951825600, 0, stamp(2000, 2, 29, 12, 0, 0)},
        {2335219200, 0, stamp(2044, 1, 1, 0, 0, 0)}, // negative: the year field reaches 64
        {315532802 - 3600, 3600, stamp(1980, 1, 1, 0, 0, 2)},
        {315532799, 0, first},
        {4354819196, 0, stamp(2107, 12, 31, 23, 59, 56)},
        {4354819200, 0, last},
        {-315619200, 0, first}, // 1960
        {INT64_MIN, 3600, first},
        {INT64_MAX, -3600, last},
    };
    for (auto& c : cases) EXPECT_EQ(dos_stamp_of(c.utc, c.offset), c.stamp) << c.utc;
}

// Ticks are 100 ns units counted from 1601, and the seconds are rounded down. So 19999999 ticks
// past 1970, just under 2 s, gives 1.
TEST(DosStampOf, WindowsFileTimesInSeconds) {
    const uint64_t from_1601_to_1970 = 116444736000000000;
    struct Case {
        uint64_t ticks;
        int64_t seconds;
    } cases[] = {
        {from_1601_to_1970, 0},
        {from_1601_to_1970 + 19999999, 1},
        {0, -11644473600},
        {UINT64_MAX, 1833029933770},
    };
    for (auto& c : cases) EXPECT_EQ(seconds_of_windows_time(c.ticks), c.seconds) << c.ticks;
}
