// Copies of names and lines, which are short: a few moves of eight or sixteen bytes each, made
// inline, where a call to the C library's memcpy for every name costs more than the copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Copies count bytes from from to to, which do not overlap. No byte outside either is read or
// written: the last move of a copy reaches back over bytes its moves before wrote already.
inline void copy_bytes(void* to, const void* from, size_t count) {
    auto* t = static_cast<uint8_t*>(to);
    auto* f = static_cast<const uint8_t*>(from);
    if (count > 64) {
        std::memcpy(t, f, count);
    } else if (count >= 16) {
        for (size_t at = 0; at + 16 < count; at += 16) std::memcpy(t + at, f + at, 16);
        std::memcpy(t + count - 16, f + count - 16, 16);
    } else if (count >= 8) {
        uint64_t first, last;
        std::memcpy(&first, f, 8);
        std::memcpy(&last, f + count - 8, 8);
        std::memcpy(t, &first, 8);
        std::memcpy(t + count - 8, &last, 8);
    } else if (count >= 4) {
        uint32_t first, last;
        std::memcpy(&first, f, 4);
        std::memcpy(&last, f + count - 4, 4);
        std::memcpy(t, &first, 4);
        std::memcpy(t + count - 4, &last, 4);
    } else if (count > 0) {
        t[0] = f[0];
        t[count / 2] = f[count / 2];
        t[count - 1] = f[count - 1];
    }
}
