// The rules Windows sets for a file name.
#include "namerules.h"

#include "namebytes.h"

uint8_t name_problems(std::string_view name) {
    if (name.empty()) return name_empty;
    uint8_t problems = 0;
    if (name.back() == '.' || name.back() == ' ') problems |= name_ends_in_dot_or_blank;
    if (holds_refused_byte(name)) problems |= name_holds_refused_byte;
    if (name.size() > 255) problems |= name_too_long;
    return problems;
}
