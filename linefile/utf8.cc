// Well-formed UTF-8, checked byte by byte.
#include "utf8.h"

// Called only for leads 0xC2 to 0xF4, which valid_utf8 checks first: below 0xE0 two bytes, below
// 0xF0 three, else four.
int utf8_sequence_length(uint8_t lead) {
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Narrows the second byte so that no overlong form, surrogate or value past U+10FFFF passes; E0
// 80, for example, is refused.
bool utf8_fits_lead(uint8_t lead, uint8_t second) {
    if ((second & 0xC0) != 0x80) return false;
    if (lead == 0xE0) return second >= 0xA0;
    if (lead == 0xED) return second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90;
    if (lead == 0xF4) return second <= 0x8F;
    return true;
}

bool valid_utf8(std::string_view bytes, bool cut_at_end) {
    size_t at = 0;
    while (at < bytes.size()) {
        uint8_t lead = static_cast<uint8_t>(bytes[at]);
        if (lead < 0x80) {
            at++;
            continue;
        }
        if (lead < 0xC2 || lead > 0xF4) return false;
        size_t length = utf8_sequence_length(lead);
        for (size_t k = 1; k < length; k++) {
            // A sequence the end cuts short passes only when the caller says the text was cut.
            if (at + k == bytes.size()) return cut_at_end;
            uint8_t c = static_cast<uint8_t>(bytes[at + k]);
            if (k == 1 ? !utf8_fits_lead(lead, c) : (c & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

bool holds_byte_above_127(std::string_view bytes) {
    uint8_t any = 0;
    for (char c : bytes) any |= static_cast<uint8_t>(c);
    return any > 127;
}
