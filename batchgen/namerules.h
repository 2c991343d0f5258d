// The names Windows refuses: what a command's new name must not be.
#pragma once

#include <cstdint>
#include <string_view>

enum : uint8_t {
    name_empty = 1,
    name_ends_in_dot_or_blank = 2,
    name_holds_refused_byte = 4, // < > : " / \ | ? * or a control byte, as a character
    name_too_long = 8,           // more than 255 bytes
};

// What is wrong with a file name (without a folder part): a set of the bits above, 0 for none.
uint8_t name_problems(std::string_view name);
