// Short strings, numbers and command-line words: the value layer every program works with.
#pragma once

#include <cstdint>
#include <string_view>

// A byte string of at most 255 bytes, kept with its length. Any byte value is stored as it is;
// a result that would be longer keeps its first 255 bytes. Positions count from 1.
struct LineString {
    static constexpr int capacity = 255;
    uint8_t len = 0;
    uint8_t bytes[capacity];
};

// The first 255 bytes of s.
LineString line_string(std::string_view s);
// The bytes of s, valid as long as s is.
std::string_view view(const LineString& s);

inline int length(const LineString& s) {
    return s.len;
}
// Position of the first occurrence of pattern in text; 0 when not found or pattern is empty.
int find(const LineString& pattern, const LineString& text);

LineString format_decimal(int32_t value);
// Decimal, $ x X 0x (hex), % (binary) or & (octal), with one sign and leading blanks or tabs;
// any text that is not a number gives 0.
int32_t parse_number(const LineString& text);
// The low 16 bits of parse_number, read as signed.
int16_t parse_number16(const LineString& text);

// Word n of the command line, cut to 255 bytes; word 0 is the program file's full name.
// A negative n or one past the last word gives the empty string.
LineString command_word(int n);
