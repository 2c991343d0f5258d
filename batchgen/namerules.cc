// The rules Windows sets for a file name.
#include "namerules.h"

static bool refused(uint8_t c) {
    return c < 32 ||
           std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

uint8_t name_problems(std::string_view name) {
    if (name.empty()) return name_empty;
    uint8_t problems = 0;
    if (name.back() == '.' || name.back() == ' ') problems |= name_ends_in_dot_or_blank;
    for (uint8_t c : name)
        if (refused(c)) problems |= name_holds_refused_byte;
    if (name.size() > 255) problems |= name_too_long;
    return problems;
}
