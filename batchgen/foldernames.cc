// The folder's names as an exact set with their states, so that a million commands need no
// lookup each.
#include "foldernames.h"

#include "dirsearch.h"
#include "lookup.h"
#include "namebytes.h"

#include <cstring>

// Every entry's name, whatever it is: a folder or a link takes a name as a file does. The
// folder itself and the one above it are no names in it.
void read_folder_names(FolderNames& folder) {
    static uint8_t form[name_form_most(LineString::capacity)];
    DirSearch search;
    start_search(search, line_string("*"), 0, EntryDetails::name_only);
    for (; search.search_result == 0; next_entry(search)) {
        std::string_view name = view(search.name);
        if (name != "." && name != "..")
            add_name(folder.forms, name_key(name_form(name, form)), name_there);
    }
    folder.whole = search.search_result == search_no_more_files;
}

static bool holds_byte(std::string_view text, char c) {
    return !text.empty() && std::memchr(text.data(), c, text.size());
}

// A folder part names one folder however its separators are written: "CD\\a" and "CD/a" are
// "CD\a". Each separator becomes a backslash and each run of them one, but for the run a name
// starts with: two there name another machine. A form holds no character of two code page bytes
// (where names ignore case it is ASCII or UTF-8, platform_fold_case): each separator byte in it
// is a character of its own. f may lie in room already: each byte is written no later than it is
// read.
static std::string_view one_separator_each(std::string_view f, uint8_t* room) {
    size_t n = 0;
    for (; n < f.size() && is_separator(f[n]); n++) room[n] = '\\';
    bool after_separator = false;
    for (size_t i = n; i < f.size(); i++) {
        bool separator = is_separator(f[i]);
        if (!(separator && after_separator)) room[n++] = separator ? '\\' : f[i];
        after_separator = separator;
    }
    return {reinterpret_cast<char*>(room), n};
}

CheckedName checked_name(std::string_view name, uint8_t* form) {
    std::string_view local = name;
    if (local.size() > 2 && local[0] == '.' && is_separator(local[1])) local.remove_prefix(2);
    std::string_view f = name_form(local, form);
    // The form keeps every separator of the name: case and trailing dots touch none.
    bool separated = holds_byte(f, '\\') || holds_byte(f, '/');
    if (separated) f = one_separator_each(f, form);
    return {name, name_key(f), !separated};
}

uint32_t name_state(FolderNames& folder, const CheckedName& name) {
    uint32_t state;
    if (name_value(folder.forms, name.key, state)) return state;
    if (holds_byte(name.name, '\0')) return 0;
    if (folder.whole && name.in_working_folder) return 0;
    FileIdentity id;
    Lookup found = look_up(name.name, id);
    state = found == Lookup::found    ? uint32_t{name_there}
            : found == Lookup::absent ? 0
                                      : uint32_t{name_unknown};
    add_name(folder.forms, name.key, state);
    return state;
}

void set_name_state(FolderNames& folder, const CheckedName& name, uint32_t state) {
    set_name_value(folder.forms, name.key, state);
}
