// The working folder's names as an exact set, so that a million commands need no lookup each.
#include "foldernames.h"

#include "lookup.h"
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

static bool is_separator(char c) {
    return c == '\\' || c == '/';
}

static bool has_separator(uint64_t word) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    uint64_t back = word ^ ('\\' * ones), slash = word ^ ('/' * ones);
    return (((back - ones) & ~back) | ((slash - ones) & ~slash)) & highs;
}

// The key's hash and the search for a folder separator in one pass over the form, eight bytes
// at a time, as name_key hashes.
CheckedName checked_name(std::string_view name, uint8_t* form) {
    std::string_view local = name;
    if (local.size() > 2 && local[0] == '.' && is_separator(local[1])) local.remove_prefix(2);
    std::string_view f = name_form(local, form);
    const char* p = f.data();
    size_t n = f.size();
    uint64_t h = begin_name_hash(n), word = 0;
    bool separated = false;
    if (n < 8) {
        for (size_t i = 0; i < n; i++) word |= uint64_t{static_cast<uint8_t>(p[i])} << 8 * i;
        h = mix_name_hash(h, word);
        separated = has_separator(word);
    } else {
        size_t at = 0;
        for (; at + 8 <= n; at += 8) {
            std::memcpy(&word, p + at, 8);
            h = mix_name_hash(h, word);
            separated |= has_separator(word);
        }
        if (at < n) {
            std::memcpy(&word, p + n - 8, 8);
            h = mix_name_hash(h, word);
            separated |= has_separator(word);
        }
    }
    // The form keeps every separator of the name: case and trailing dots touch none.
    return {name, {f, finish_name_hash(h)}, !separated};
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
