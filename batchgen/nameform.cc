// The form of a name by the platform's rules of letter case and of trailing dots and blanks.
#include "nameform.h"

#include "platform.h"

#include <cstring>

static size_t upper_case(std::string_view name, uint8_t* form) {
    for (size_t i = 0; i < name.size(); i++) {
        uint8_t c = name[i];
        // A byte beyond ASCII may be a letter, or part of one, of the code page: the platform
        // knows its case.
        if (c >= 0x80) return platform_fold_case(name, form, name_form_most(name.size()));
        form[i] = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
    }
    return name.size();
}

size_t name_form(std::string_view name, uint8_t* form) {
    if (platform_names_drop_trailing_dots) {
        size_t kept = name.find_last_not_of(". ");
        name = name.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
    }
    if (platform_names_ignore_case) return upper_case(name, form);
    std::memcpy(form, name.data(), name.size());
    return name.size();
}
