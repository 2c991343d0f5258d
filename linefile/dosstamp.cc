// Packing a file time into the MS-DOS date and time layout.
#include "dosstamp.h"

#include <algorithm>
#include <chrono>

static int32_t pack(int year, int month, int day, int hour, int minute, int second) {
    uint32_t date = (year - 1980) << 9 | month << 5 | day;
    uint32_t time = hour << 11 | minute << 5 | second / 2;
    return static_cast<int32_t>(date << 16 | time);
}

int32_t pack_dos_stamp(const LocalTime& t) {
    // The layout holds the years 1980 to 2107; a time outside sorts as its nearest end.
    if (t.year < 1980) return pack(1980, 1, 1, 0, 0, 0);
    if (t.year > 2107) return pack(2107, 12, 31, 23, 59, 58);
    return pack(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

int32_t dos_stamp_of(int64_t utc_seconds, int32_t utc_offset) {
    using namespace std::chrono;
    // A time well outside the layout's years need only stay outside, whatever the offset: so no
    // sum overflows, and the calendar is only ever worked out for the years around them.
    constexpr int64_t from_1980 = 315532800, from_2108 = 4354819200, two_days = 2 * 86400;
    seconds local{std::clamp(utc_seconds, from_1980 - two_days, from_2108 + two_days) + utc_offset};
    sys_days day = floor<days>(sys_seconds(local));
    year_month_day date{day};
    hh_mm_ss time{local - day.time_since_epoch()};
    return pack_dos_stamp(
        {static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
         static_cast<int>(unsigned(date.day())), static_cast<int>(time.hours().count()),
         static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())});
}

int64_t seconds_of_windows_time(uint64_t ticks) {
    constexpr int64_t from_1601_to_1970 = 11644473600;
    return static_cast<int64_t>(ticks / 10000000) - from_1601_to_1970;
}
