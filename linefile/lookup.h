// Looking a name up: whether a file of that name is there, and which one.
#pragma once

#include "platform.h"

#include <cstdint>
#include <string_view>

enum class Lookup : uint8_t {
    found,   // the identity is filled in
    absent,  // no file or folder of that name is there
    unknown, // the system could not tell: a folder that cannot be read, an I/O error
};

Lookup look_up(std::string_view name, FileIdentity& identity);
