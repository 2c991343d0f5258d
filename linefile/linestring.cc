// The string operations: equal, find, find byte, delete range, concatenate.
#include "linestring.h"

#include <algorithm>
#include <cstring>

LineString line_string(std::string_view s) {
    LineString r;
    // The min is taken before the narrowing cast, so a 300-byte input keeps 255 bytes instead of
    // wrapping to 44.
    r.len = static_cast<uint8_t>(std::min<size_t>(s.size(), LineString::capacity));
    std::memcpy(r.bytes, s.data(), r.len);
    return r;
}

std::string_view view(const LineString& s) {
    return {reinterpret_cast<const char*>(s.bytes), s.len};
}

int find(const LineString& pattern, const LineString& text) {
    if (pattern.len == 0) return 0;
    size_t at = view(text).find(view(pattern));
    // The zero-based index becomes a position from 1, so a match at the start gives 1 and 0 stays
    // free to mean not found.
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
