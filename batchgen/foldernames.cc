// The working folder's names as an exact set, so that a million commands need no lookup each.
#include "foldernames.h"

#include "lookup.h"
#include "nameform.h"
#include "platform.h"

static uint8_t form[name_form_most(1024)];

static std::string_view form_of(std::string_view name) {
    if (name.size() > 1024) name = name.substr(0, 1024);
    return {reinterpret_cast<const char*>(form), name_form(name, form)};
}

// Every entry's name, whatever it is: a folder or a link takes a name as a file does. The
// folder itself and the one above it are no names in it.
void read_folder_names(FolderNames& folder) {
    SearchHandle search = SearchHandle::none;
    FoundEntry entry;
    FindResult r = platform_find_first(line_string("*"), search, entry, EntryDetails::name_only);
    for (; r.outcome == FindOutcome::entry; r = platform_find_next(search, entry)) {
        std::string_view name = view(entry.name);
        if (name != "." && name != "..") add_name(folder.forms, form_of(name));
    }
    if (search != SearchHandle::none) platform_find_close(search);
    folder.whole = r.outcome == FindOutcome::no_more_entries;
}

static bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// The name without a leading ".\", when it lies in the working folder itself.
static bool in_working_folder(std::string_view& name) {
    if (name.size() > 2 && name[0] == '.' && is_separator(name[1])) name.remove_prefix(2);
    for (char c : name)
        if (is_separator(c)) return false;
    return true;
}

Answer source_missing(const FolderNames& folder, std::string_view source) {
    std::string_view name = source;
    if (folder.whole && in_working_folder(name))
        return holds_name(folder.forms, form_of(name)) ? Answer::no : Answer::yes;
    FileIdentity id;
    switch (look_up(source, id)) {
    case Lookup::found:
        return Answer::no;
    case Lookup::absent:
        return Answer::yes;
    default:
        return Answer::unknown;
    }
}

Answer target_taken(const FolderNames& folder, std::string_view target, std::string_view source) {
    std::string_view name = target;
    if (folder.whole && in_working_folder(name) && !holds_name(folder.forms, form_of(name)))
        return Answer::no;
    FileIdentity t, s;
    Lookup found = look_up(target, t);
    if (found != Lookup::found) return found == Lookup::absent ? Answer::no : Answer::unknown;
    // The listed file itself is no clash; a missing one cannot be it.
    Lookup listed = look_up(source, s);
    if (listed == Lookup::unknown) return Answer::unknown;
    return listed == Lookup::absent || t.volume != s.volume || t.index != s.index ? Answer::yes
                                                                                  : Answer::no;
}
