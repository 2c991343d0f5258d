// The platform services, in memory.
#include "memory_platform.h"

#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

// Each file the programs see, by exact name; reads and writes go straight to the string here, so
// written bytes show at once and stay after the close until reset_memory_platform.
std::map<std::string, std::string> memory_files;
std::string memory_console;

// One slot per open: the file's name and a read position; in_use false marks the slot free for the
// next open.
struct OpenFile {
    std::string name;
    size_t position = 0;
    bool in_use = false;
};
// Slot i answers to handle i + 3; no slot answers to a handle below 3.
static std::vector<OpenFile> open_files;

void reset_memory_platform() {
    memory_files.clear();
    memory_console.clear();
    open_files.clear();
}

const ErrorNumbering platform_error_numbering = ErrorNumbering::posix;
const uint32_t platform_invalid_parameter = EINVAL;
const bool platform_names_ignore_case = false;
const bool platform_names_drop_trailing_dots = false;

// Reuses the first free slot, else appends one: with slots 0 and 1 taken and none free, the push
// makes the size 3 and returns handle 5, which is slot 2's handle.
static FileHandle open_handle(const LineString& name) {
    for (size_t i = 0; i < open_files.size(); i++)
        if (!open_files[i].in_use) {
            open_files[i] = {std::string(view(name)), 0, true};
            return FileHandle(i + 3);
        }
    open_files.push_back({std::string(view(name)), 0, true});
    return FileHandle(open_files.size() + 2);
}

// A handle below 3 gives null, so reads from it give no bytes and writes to it vanish.
static OpenFile* file_of(FileHandle handle) {
    intptr_t h = static_cast<intptr_t>(handle);
    return h >= 3 ? &open_files[h - 3] : nullptr;
}

// Only a missing name fails, with ENOENT; several handles may read one file, each at its own
// position.
SystemResult platform_open_read(const LineString& name, FileHandle& handle) {
    if (!memory_files.count(std::string(view(name)))) return system_failed(ENOENT);
    handle = open_handle(name);
    return {};
}

// Never fails: the name is created or emptied before it gets a handle.
SystemResult platform_open_write(const LineString& name, FileHandle& handle) {
    memory_files[std::string(view(name))].clear();
    handle = open_handle(name);
    return {};
}

SystemResult platform_read(FileHandle handle, uint8_t* buffer, int size, int& got) {
    got = 0;
    OpenFile* f = file_of(handle);
    if (!f) return {};
    const std::string& bytes = memory_files[f->name];
    // The inner min keeps a position past the end from wrapping: with 10 bytes, position 8 and
    // size 256, n is 2, and the next call gives got 0.
    size_t n = std::min<size_t>(size, bytes.size() - std::min(f->position, bytes.size()));
    std::memcpy(buffer, bytes.data() + f->position, n);
    f->position += n;
    got = static_cast<int>(n);
    return {};
}

SystemResult platform_write(FileHandle handle, const uint8_t* bytes, int size) {
    if (OpenFile* f = file_of(handle))
        memory_files[f->name].append(reinterpret_cast<const char*>(bytes), size);
    return {};
}

SystemResult platform_close(FileHandle handle) {
    if (OpenFile* f = file_of(handle)) f->in_use = false;
    return {};
}

FileHandle platform_std_handle(int which) {
    return FileHandle(which);
}

uint32_t platform_code_page() {
    return 1250;
}
bool platform_name_from_utf8(LineString&) {
    return true;
}

static std::vector<std::string> words;

void platform_start(int argc, char** argv) {
    words.assign(argv, argv + argc);
}
bool platform_command_word(int n, LineString& word) {
    if (n >= static_cast<int>(words.size())) return false;
    word = line_string(words[n]);
    return true;
}

bool platform_has_console() {
    return true;
}
void platform_console_write(const uint8_t* bytes, int size) {
    memory_console.append(reinterpret_cast<const char*>(bytes), size);
}
void platform_console_clear() {}

void platform_install_fault_handler() {}
uint32_t platform_code_offset(const void*) {
    return 0;
}
// Throws instead of ending the process, so a caller that catches ProgramEnd gets the status and
// the process lives on for the next run.
void platform_exit(int status) {
    throw ProgramEnd{status};
}

// The files in name order; a pattern "*.x" matches names ending in ".x", in any letter case,
// and "*" matches every name. One search at a time.
static std::string search_pattern;
// Index, in name order, of the next name to look at; it counts every name looked at, matching or
// not.
static size_t search_next;

// Compares everything after the pattern's first character with the end of the name, ignoring case:
// "*.TXT" matches "in.txt", and "*" leaves an empty tail that matches every name.
static bool matches(const std::string& name) {
    std::string tail = search_pattern.substr(1);
    if (name.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); i++)
        if (std::tolower(static_cast<uint8_t>(name[name.size() - tail.size() + i])) !=
            std::tolower(static_cast<uint8_t>(tail[i])))
            return false;
    return true;
}

// Walks from the first name to search_next on each call; the min keeps the advance inside the map
// when it holds fewer names than search_next.
FindResult platform_find_next(SearchHandle, FoundEntry& entry) {
    auto at = memory_files.begin();
    for (std::advance(at, std::min(search_next, memory_files.size())); at != memory_files.end();
         ++at) {
        search_next++;
        if (!matches(at->first)) continue;
        entry = FoundEntry{attr_archive, 0, line_string(at->first), EntryProblem::none};
        return {};
    }
    return {FindOutcome::no_more_entries, 0};
}

FindResult platform_find_first(const LineString& pattern, SearchHandle& handle, FoundEntry& entry,
                               EntryDetails) {
    search_pattern = std::string(view(pattern));
    search_next = 0;
    handle = SearchHandle(0);
    return platform_find_next(handle, entry);
}
void platform_find_close(SearchHandle) {}

// Names are compared as given, so the folded form is the name itself, cut to capacity.
size_t platform_fold_case(std::string_view name, uint8_t* form, size_t capacity) {
    size_t n = std::min(name.size(), capacity);
    std::memcpy(form, name.data(), n);
    return n;
}

// The identity's second part is the name's place in name order, so it changes when a name that
// sorts before it is added.
SystemResult platform_identify(std::string_view name, FileIdentity& identity) {
    auto at = memory_files.find(std::string(name));
    if (at == memory_files.end()) return system_failed(ENOENT);
    identity = {1, static_cast<uint64_t>(std::distance(memory_files.begin(), at))};
    return {};
}
