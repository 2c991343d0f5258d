// The working folder's names, hashed once, and the check of a command's target against them.
#include "foldernames.h"

#include "platform.h"

#include <cstdint>

// A million names that are not there would cost a million lookups. The names of the working
// folder, hashed once into a fixed set of bits, answer most of them without one; a name whose
// bits are set is looked up for real.

// Where the file system ignores letter case, names are hashed without it. Every byte beyond
// ASCII hashes alike, so that two names the system takes for one always share their bits.
static uint8_t hashed_byte(uint8_t c) {
    if (!platform_names_ignore_case) return c;
    if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
    return c >= 0x80 ? 0x80 : c;
}

static uint32_t name_hash(std::string_view name, uint32_t seed) {
    uint32_t h = seed;
    for (uint8_t c : name) h = (h ^ hashed_byte(c)) * 16777619u;
    return h % (sizeof FolderNames::bits * 8);
}

static bool may_be_in_folder(FolderNames& names, std::string_view name, bool add) {
    uint32_t bits[2] = {name_hash(name, 2166136261u), name_hash(name, 84696351u)};
    bool all_set = true;
    for (uint32_t b : bits) {
        if (add) names.bits[b / 64] |= uint64_t{1} << b % 64;
        all_set = all_set && (names.bits[b / 64] >> b % 64 & 1);
    }
    return all_set;
}

static void read_folder_names(FolderNames& names) {
    names.read = true;
    for (uint64_t& bits : names.bits) bits = 0;
    SearchHandle search = SearchHandle::none;
    FoundEntry entry;
    FindResult r = platform_find_first(line_string("*"), search, entry);
    for (; r.outcome == FindOutcome::entry; r = platform_find_next(search, entry))
        may_be_in_folder(names, view(entry.name), true);
    if (search != SearchHandle::none) platform_find_close(search);
    // A folder that could not be read whole tells nothing: every name is looked up.
    if (r.outcome == FindOutcome::failed)
        for (uint64_t& bits : names.bits) bits = ~uint64_t{0};
}

static bool is_separator(char c) {
    return c == '\\' || c == '/';
}

bool other_file_exists(FolderNames& names, std::string_view target, std::string_view source) {
    std::string_view name = target;
    if (name.size() > 2 && name[0] == '.' && is_separator(name[1])) name.remove_prefix(2);
    bool in_working_folder = true;
    for (char c : name) in_working_folder = in_working_folder && !is_separator(c);
    if (in_working_folder) {
        if (!names.read) read_folder_names(names);
        if (!may_be_in_folder(names, name, false)) return false;
    }
    FileIdentity t, s;
    if (!platform_identify(target, t).ok) return false;
    return !platform_identify(source, s).ok || t.volume != s.volume || t.index != s.index;
}
