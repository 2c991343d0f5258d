// The form of a name by the platform's rules of letter case and of trailing dots and blanks.
#include "nameform.h"

#include "platform.h"

static std::string_view upper_case(std::string_view name, uint8_t* room) {
    for (size_t i = 0; i < name.size(); i++) {
        uint8_t c = name[i];
        // A byte beyond ASCII may be a letter, or part of one, of the code page: the platform
        // knows its case.
        if (c >= 0x80) {
            size_t n = platform_fold_case(name, room, name_form_most(name.size()));
            return {reinterpret_cast<char*>(room), n};
        }
        room[i] = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
    }
    return {reinterpret_cast<char*>(room), name.size()};
}

std::string_view name_form(std::string_view name, uint8_t* room) {
    if (platform_names_drop_trailing_dots) {
        size_t kept = name.size();
        while (kept > 0 && (name[kept - 1] == '.' || name[kept - 1] == ' ')) kept--;
        name = name.substr(0, kept);
    }
    return platform_names_ignore_case ? upper_case(name, room) : name;
}
