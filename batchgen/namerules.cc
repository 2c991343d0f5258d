// The rules Windows sets for a file name.
#include "namerules.h"

#include "namebytes.h"

namespace {

struct ByteSet {
    uint8_t holds[256] = {};
};

constexpr ByteSet refused_bytes() {
    ByteSet set;
    for (int c = 0; c < 32; c++) set.holds[c] = 1;
    for (char c : std::string_view("<>:\"/\\|?*")) set.holds[static_cast<uint8_t>(c)] = 1;
    return set;
}

constexpr ByteSet refused = refused_bytes();

// Read from the start, the second byte of each two-byte character passed over.
bool holds_refused_byte(std::string_view name) {
    for (size_t i = 0; i < name.size(); i++) {
        uint8_t c = static_cast<uint8_t>(name[i]);
        if (lead_bytes.lead[c])
            i++;
        else if (refused.holds[c])
            return true;
    }
    return false;
}

} // namespace

uint8_t name_problems(std::string_view name) {
    if (name.empty()) return name_empty;
    uint8_t problems = 0;
    if (name.back() == '.' || name.back() == ' ') problems |= name_ends_in_dot_or_blank;
    if (holds_refused_byte(name)) problems |= name_holds_refused_byte;
    if (name.size() > 255) problems |= name_too_long;
    return problems;
}
