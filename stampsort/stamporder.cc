// Stamp keys and the stable sort of a stamp list by them.
#include "stamporder.h"

#include <cstring>

bool stamp_key(const uint8_t* line, size_t length, uint32_t& key) {
    size_t at = 0;
    bool negative = at < length && line[at] == '-';
    if (negative) at++;
    uint64_t value = 0;
    size_t first_digit = at;
    // Eleven digits at most are read: one more than a stamp has is enough to refuse it.
    size_t last = length - at < 11 ? length : at + 11;
    for (uint8_t digit; at < last && (digit = static_cast<uint8_t>(line[at] - '0')) <= 9; at++)
        value = value * 10 + digit;
    size_t digits = at - first_digit;
    // The digits must run straight into "::": whatever else stands before the first "::" makes
    // the stamp no number, and so does a line without one.
    if (digits < 1 || digits > 10 || length - at < 2 || line[at] != ':' || line[at + 1] != ':')
        return false;
    if (value > (negative ? 2147483648u : 4294967295u)) return false;
    key = static_cast<uint32_t>(negative ? 0 - value : value);
    return true;
}

// A least-significant-digit radix sort over the key's two 16-bit halves. Each pass moves the
// records into buckets by one half, keeping their order within a bucket, so the second pass
// leaves them ordered by the whole key and stable. Lines without a stamp take an extra bucket
// in front in both passes, so they end up first, in their own order.
enum : size_t { buckets = 1 + 65536 };

static size_t bucket(const StampRecord& r, int shift) {
    return r.stamped ? 1 + (r.key >> shift & 0xFFFF) : 0;
}

// Starts of the buckets, from how many records each one gets.
static void starts_from_counts(size_t* counts) {
    size_t start = 0;
    for (size_t b = 0; b < buckets; b++) {
        size_t n = counts[b];
        counts[b] = start;
        start += n;
    }
}

static void distribute(const StampRecord* from, StampRecord* to, size_t count, size_t* starts,
                       int shift) {
    for (size_t i = 0; i < count; i++) to[starts[bucket(from[i], shift)]++] = from[i];
}

void sort_stamp_records(StampRecord* records, StampRecord* scratch, size_t count) {
    // Kept off the stack: together a megabyte, whatever the list holds.
    static size_t low[buckets], high[buckets];
    std::memset(low, 0, sizeof low);
    std::memset(high, 0, sizeof high);
    for (size_t i = 0; i < count; i++) {
        low[bucket(records[i], 0)]++;
        high[bucket(records[i], 16)]++;
    }
    starts_from_counts(low);
    starts_from_counts(high);
    distribute(records, scratch, count, low, 0);
    distribute(scratch, records, count, high, 16);
}
