// The working folder's names as an exact set, so that a million commands need no lookup each.
#include "foldernames.h"

#include "lookup.h"
#include "namebytes.h"
#include "platform.h"

#include <cstring>

// Every entry's name, whatever it is: a folder or a link takes a name as a file does. The
// folder itself and the one above it are no names in it.
void read_folder_names(FolderNames& folder) {
    static uint8_t form[name_form_most(LineString::capacity)];
    SearchHandle search = SearchHandle::none;
    FoundEntry entry;
    FindResult r = platform_find_first(line_string("*"), search, entry, EntryDetails::name_only);
    for (; r.outcome == FindOutcome::entry; r = platform_find_next(search, entry)) {
        std::string_view name = view(entry.name);
        if (name != "." && name != "..") add_name(folder.forms, name_form(name, form));
    }
    if (search != SearchHandle::none) platform_find_close(search);
    folder.whole = r.outcome == FindOutcome::no_more_entries;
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

Answer source_missing(const FolderNames& folder, const CheckedName& source) {
    if (folder.whole && source.in_working_folder)
        return holds_name(folder.forms, source.key) ? Answer::no : Answer::yes;
    FileIdentity id;
    switch (look_up(source.name, id)) {
    case Lookup::found:
        return Answer::no;
    case Lookup::absent:
        return Answer::yes;
    default:
        return Answer::unknown;
    }
}

Answer target_taken(const FolderNames& folder, const CheckedName& target, std::string_view source) {
    if (folder.whole && target.in_working_folder && !holds_name(folder.forms, target.key))
        return Answer::no;
    FileIdentity t, s;
    Lookup found = look_up(target.name, t);
    if (found != Lookup::found) return found == Lookup::absent ? Answer::no : Answer::unknown;
    // The listed file itself is no clash; a missing one cannot be it.
    Lookup listed = look_up(source, s);
    if (listed == Lookup::unknown) return Answer::unknown;
    return listed == Lookup::absent || t.volume != s.volume || t.index != s.index ? Answer::yes
                                                                                  : Answer::no;
}
