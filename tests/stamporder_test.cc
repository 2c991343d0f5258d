// stampsort's order, in-process: which stamps are numbers, their keys, and the stable sort.
#include "stamporder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Wraps stamp_key so results compare as optionals. The key starts at a nonzero value, so a case
// expecting 0 fails if stamp_key returns true without writing the key. On a false return the
// result is nullopt, whatever stamp_key left in key.
static std::optional<uint32_t> key_of(const std::string& line) {
    uint32_t key = 12345;
    if (!stamp_key(reinterpret_cast<const uint8_t*>(line.data()), line.size(), key))
        return std::nullopt;
    return key;
}

// As the cases require, the key is read from the text before the first "::". It is decimal only,
// with at most ten digits. A leading minus gives the 32-bit two's complement, so "-1" and
// "4294967295" share a key. Values below -2147483648 or above 4294967295 are refused.
TEST(StampOrder, KeysOfStamps) {
    struct Case {
        std::string line;
        std::optional<uint32_t> key;
    } cases[] = {
        {"1486966880::a.mp3", 1486966880u},
        {"0::a.mp3", 0u},
        {"007::a.mp3", 7u},
        {"2162688::1980.mp3", 0x00210000u},
        {"2147483647::", 0x7FFFFFFFu},
        {"-2145320960::2044.mp3", 0x80210000u},
        {"-6307971::2107.mp3", 0xFF9FBF7Du},
        {"-2147483648::a", 0x80000000u},
        {"-1::a", 0xFFFFFFFFu},
        {"4294967295::a", 0xFFFFFFFFu}, // the same 32 bits, written unsigned
        {"-0::a", 0u},
        {"0000000001::a", 1u},
        {"1::a::b.mp3", 1u},
        {"1:::a", 1u},
        // Missing or not a number.
        {"", std::nullopt},
        {"a.mp3", std::nullopt},
        {"123", std::nullopt},
        {"123:", std::nullopt},
        {"123:x::a", std::nullopt},
        {"::a.mp3", std::nullopt},
        {"-::a", std::nullopt},
        {"--1::a", std::nullopt},
        {"+1::a", std::nullopt},
        {" 1::a", std::nullopt},
        {"1 ::a", std::nullopt},
        {"12:34::a", std::nullopt},
        {"0x10::a", std::nullopt},
        {"00000000001::a", std::nullopt}, // eleven digits
        {"4294967296::a", std::nullopt},
        {"99999999999::a", std::nullopt},
        {"-2147483649::a", std::nullopt},
        {"-4294967295::a", std::nullopt},
        {std::string("1\0::a", 5), std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(key_of(c.line), c.key) << c.line;
}

// Records made from keys (nullopt: no stamp), their offsets numbering them in input order.
static std::vector<StampRecord> records_of(const std::vector<std::optional<uint32_t>>& keys) {
    std::vector<StampRecord> records;
    // Offset is the record's input index, so the result lists input positions. A record without a
    // stamp gets key 0, the same as a stamp of 0, so only stamped tells them apart.
    for (auto& k : keys) records.push_back({records.size(), k.value_or(0), k.has_value()});
    return records;
}

// What the order must be: no stamp first, then by key, and stable.
static std::vector<uint64_t> expected_order(std::vector<StampRecord> records) {
    // This is the reference order. Unstamped records come before stamped ones, and stamped ones go
    // by unsigned key. Two unstamped records compare equal, so stable_sort keeps input order for
    // them and for equal keys. E.g. keys {3, none, 1} give offsets {1, 2, 0}.
    std::stable_sort(records.begin(), records.end(), [](auto& a, auto& b) {
        return a.stamped != b.stamped ? !a.stamped : a.stamped && a.key < b.key;
    });
    std::vector<uint64_t> order;
    for (auto& r : records) order.push_back(r.offset);
    return order;
}

static std::vector<uint64_t> sorted_order(std::vector<StampRecord> records) {
    // sort_stamp_records gets a scratch array as long as the input. Reading the order back from
    // records checks that the sorted result ends in the first array, whatever use is made of
    // scratch.
    std::vector<StampRecord> scratch(records.size());
    sort_stamp_records(records.data(), scratch.data(), records.size());
    std::vector<uint64_t> order;
    for (auto& r : records) order.push_back(r.offset);
    return order;
}

TEST(StampOrder, SortsByKeyStablyWithoutStampsFirst) {
    auto none = std::nullopt;
    // The cases are empty and single-record input, keys on both sides of the sign bit that must
    // sort as unsigned, and repeated keys mixed with unstamped records, including a stamp of 0.
    std::vector<std::vector<std::optional<uint32_t>>> cases = {
        {},
        {5u},
        {none},
        {0x80210000u, 0x7FFFFFFFu, 0xFF9FBF7Du, 0x00210000u}, // 2044, 2043, 2107, 1980
        {3u, none, 1u, none, 3u, 0u, none, 1u},
        {0x00010000u, 0x0000FFFFu, 0xFFFF0000u, 0x0001FFFFu, 0x00000001u}, // halves matter
    };
    for (auto& keys : cases) {
        auto records = records_of(keys);
        EXPECT_EQ(sorted_order(records), expected_order(records)) << keys.size() << " records";
    }
}

// 20000 records drawn mostly from seven fixed keys make long runs of equal keys, which tests
// stability far past the small cases. The fixed seed gives every run the same input.
TEST(StampOrder, ManyRecordsWithFewKeysStayStable) {
    std::mt19937 random(7);
    std::vector<uint32_t> few = {0x00210000u, 0x5A4F0000u, 0x5A4F0001u, 0x7FFFFFFFu,
                                 0x80000000u, 0xFF9FBF7Du, 0x12340000u};
    std::vector<std::optional<uint32_t>> keys;
    for (int i = 0; i < 20000; i++) {
        // pick runs from 0 to few.size() + 1. The two values past the end of few mean no stamp and
        // a random full 32-bit key, each about one time in nine.
        int pick = static_cast<int>(random() % (few.size() + 2));
        if (pick == static_cast<int>(few.size())) {
            keys.push_back(std::nullopt);
        } else if (pick == static_cast<int>(few.size()) + 1) {
            keys.push_back(static_cast<uint32_t>(random()));
        } else {
            keys.push_back(few[pick]);
        }
    }
    auto records = records_of(keys);
    EXPECT_EQ(sorted_order(records), expected_order(records));
}
