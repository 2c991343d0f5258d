// Reading lines: CR, LF and CR LF end a line, byte 26 ends the data, a line holds 255 bytes.
#include "internal.h"
#include "utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

enum : uint8_t { cr = 13, lf = 10, end_of_data_byte = 26 };

// A failed read counts as the end of the file, with its failure pending.
bool fill(LineFile& f) {
    int got = 0;
    if (!system_succeeded(platform_read(f.handle, f.buffer, LineFile::buffer_size, got))) got = 0;
    f.end = static_cast<uint16_t>(got);
    f.position = 0;
    return f.end != 0;
}

// Consumes the rest of a line and its line end; a 26 is never consumed.
void skip_line_end(LineFile& f) {
    // Most lines end in a CR LF that is in the buffer whole.
    if (f.end - f.position >= 2 && f.buffer[f.position] == cr && f.buffer[f.position + 1] == lf) {
        f.position = static_cast<uint16_t>(f.position + 2);
        return;
    }
    if (!byte_at_hand(f) || f.buffer[f.position] == end_of_data_byte) return;
    for (;;) {
        uint8_t c = f.buffer[f.position++];
        if (c == lf) return;
        if (!byte_at_hand(f) || f.buffer[f.position] == end_of_data_byte) return;
        if (c == cr) {
            if (f.buffer[f.position] == lf) f.position++;
            return;
        }
    }
}

static bool ends_text(uint8_t c) {
    return c == cr || c == lf || c == end_of_data_byte;
}

// How many of the next limit bytes at position come before a CR, LF or 26. Eight bytes at a
// time are tested for a byte below 27, which the three bytes that end a text all are; the first
// such byte of a word is found exactly, and the search goes on past it when it ends nothing.
int text_bytes_at_hand(const LineFile& f, int limit) {
    // The first byte of the buffer is the lowest of the word.
    static_assert(std::endian::native == std::endian::little);
    const uint8_t* p = f.buffer + f.position;
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    int k = 0;
    while (k + 8 <= limit) {
        uint64_t word;
        std::memcpy(&word, p + k, 8);
        uint64_t below_27 = (word - 27 * ones) & ~word & highs;
        if (below_27 == 0) {
            k += 8;
            continue;
        }
        k += std::countr_zero(below_27) / 8;
        if (ends_text(p[k])) return k;
        k++;
    }
    while (k < limit && !ends_text(p[k])) k++;
    return k;
}

void read_line(LineFile& f, LineString& line) {
    line.len = 0;
    if (!readable(f)) return;
    while (byte_at_hand(f)) {
        int available = f.end - f.position;
        int k = text_bytes_at_hand(f, std::min(available, LineString::capacity - line.len));
        std::memcpy(line.bytes + line.len, f.buffer + f.position, k);
        line.len = static_cast<uint8_t>(line.len + k);
        f.position = static_cast<uint16_t>(f.position + k);
        if (k < available || line.len == LineString::capacity) break;
    }
    if (!pending_failure()) skip_line_end(f);
}

bool end_of_data(LineFile& f) {
    if (!readable(f)) return true;
    return !byte_at_hand(f) || f.buffer[f.position] == end_of_data_byte;
}

// Only a file nothing has been read from yet can be at its start. The mark is looked for in the
// file's first fill, which the first line would make anyway.
ByteOrderMark skip_byte_order_mark(LineFile& f) {
    if (!readable(f) || f.end != 0 || !fill(f)) return ByteOrderMark::none;
    std::string_view start(reinterpret_cast<const char*>(f.buffer), f.end);
    std::string_view two = start.substr(0, 2);
    if (two == "\xFF\xFE" || two == "\xFE\xFF") return ByteOrderMark::utf16;
    if (start.substr(0, utf8_byte_order_mark.size()) != utf8_byte_order_mark)
        return ByteOrderMark::none;
    f.position = static_cast<uint16_t>(utf8_byte_order_mark.size());
    return ByteOrderMark::utf8;
}
