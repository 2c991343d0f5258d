// When two names stand for one file: the form of a name that the file system compares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The most bytes the form of a name of size bytes can take.
constexpr size_t name_form_most(size_t size) {
    return 3 * size;
}

// Two names stand for one file when their forms are equal. Where the file system ignores
// letter case the form is upper case (ASCII here, every other byte by the platform's own
// table); where it drops the dots and blanks at the end of a name, the form has none. Else
// the form is the name. It is the name itself, or a part of it, where that is the form; else
// it is written into room, which holds name_form_most(name.size()) bytes.
std::string_view name_form(std::string_view name, uint8_t* room);
