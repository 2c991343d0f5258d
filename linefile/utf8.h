// UTF-8 as the layer meets it in text files: whether bytes are well-formed UTF-8, whether they
// hold anything beyond ASCII, and the byte-order mark. Plain code over bytes.
#pragma once

#include <cstdint>
#include <string_view>

// The UTF-8 byte-order mark, EF BB BF.
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// How many bytes a sequence has that begins with lead, a byte from C2 to F4.
int utf8_sequence_length(uint8_t lead);
// Whether second may follow lead: a continuation byte, narrowed by the lead so that there are
// no overlong forms, no surrogates and nothing above U+10FFFF.
bool utf8_fits_lead(uint8_t lead, uint8_t second);

// Whether bytes are well-formed UTF-8. With cut_at_end, a last sequence that is whole as far
// as it goes counts too: the text was cut there.
bool valid_utf8(std::string_view bytes, bool cut_at_end = false);
bool holds_byte_above_127(std::string_view bytes);
