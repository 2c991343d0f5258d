// The platform services in memory, with faults on request.
#include "memory_platform.h"

#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

// Never destroyed: the programs' own line files may still close their handles while the
// process ends, after the objects of this file would be gone.
std::map<std::string, std::string>& memory_files = *new std::map<std::string, std::string>;
std::string& memory_console = *new std::string;
std::string& memory_error_output = *new std::string;
std::vector<Fault>& memory_faults = *new std::vector<Fault>;
int memory_read_most;
// Indexed by the Service value and raised by fault_for on every call, whether or not the call then
// fails.
int memory_calls[service_count];

// A file's bytes stay where they are while it is open: a map never moves its elements.
struct OpenFile {
    std::string name;
    std::string* bytes = nullptr;
    size_t position = 0;
    // A closed slot stays in open_files so the handles of the other open files keep their numbers;
    // open_handle reuses it.
    bool in_use = false;
};
// Slot i holds handle i + 3.
static std::vector<OpenFile>& open_files = *new std::vector<OpenFile>;
// How many calls each fault has counted so far.
static std::vector<int>& fault_seen = *new std::vector<int>;

const char* service_name(Service service) {
    // The names follow the order of Service, since the enum's value is the index.
    const char* names[service_count] = {"open_read",     "open_write", "empty",      "read",
                                        "write",         "close",      "find_first", "find_next",
                                        "entry_details", "identify",   "rename"};
    return names[static_cast<int>(service)];
}

void reset_memory_platform() {
    memory_files.clear();
    memory_console.clear();
    memory_error_output.clear();
    memory_faults.clear();
    memory_read_most = 0;
    std::fill(std::begin(memory_calls), std::end(memory_calls), 0);
    open_files.clear();
    // Each fault counts its calls from 1 again after a reset.
    fault_seen.clear();
}

int memory_open_handles() {
    return static_cast<int>(std::count_if(open_files.begin(), open_files.end(),
                                          [](const OpenFile& f) { return f.in_use; }));
}

// Counts a call of the service and gives the error it is to fail with, 0 when none.
static int fault_for(Service service, const std::string& name, int* written = nullptr) {
    memory_calls[static_cast<int>(service)]++;
    // Grows the counters to match faults added since the last call; a new counter starts at 0.
    fault_seen.resize(memory_faults.size());
    for (size_t i = 0; i < memory_faults.size(); i++) {
        const Fault& f = memory_faults[i];
        if (f.service != service || (!f.name.empty() && f.name != name)) continue;
        // Each matching fault counts its own calls and fires on exactly one: with call 2, only the
        // second matching call fails, and later ones pass. A firing fault returns at once, so
        // faults listed after it do not count that call.
        if (++fault_seen[i] != f.call) continue;
        // Only platform_write passes written, so the other services ignore it.
        if (written) *written = f.written;
        return f.error;
    }
    return 0;
}

const SystemKind platform_system = SystemKind::posix;
const uint32_t platform_invalid_parameter = EINVAL;
const bool platform_names_ignore_case = false;
const bool platform_names_drop_trailing_dots = false;

// Names are bytes, as on POSIX.
uint32_t platform_code_page() {
    return 0;
}
void platform_lead_bytes(bool lead[256]) {
    // No byte begins a multibyte character, so each byte of a name is a character of its own.
    for (int b = 0; b < 256; b++) lead[b] = false;
}
bool platform_name_from_utf8(LineString&) {
    return true;
}
size_t platform_fold_case(std::string_view name, uint8_t* form, size_t capacity) {
    // Names keep their case, so the form is the name's bytes, cut to capacity.
    size_t n = std::min(name.size(), capacity);
    std::memcpy(form, name.data(), n);
    return n;
}

// Every file is a regular one that its owner may write, and others read.
constexpr uint32_t file_mode = 0100644;

// Handles 0 to 2 are the standard ones; the files opened by name follow.
static OpenFile* file_of(FileHandle handle) {
    intptr_t h = static_cast<intptr_t>(handle);
    // Standard handles and numbers beyond the slots have no file, so reads of them give nothing
    // and writes reach no file.
    if (h < 3 || h - 3 >= static_cast<intptr_t>(open_files.size())) return nullptr;
    OpenFile& f = open_files[h - 3];
    // A closed handle likewise reaches no file.
    return f.in_use ? &f : nullptr;
}

static const std::string& name_of(FileHandle handle) {
    static const std::string* standard =
        new std::string[4]{"<standard input>", "<standard output>", "<standard error>", ""};
    intptr_t h = static_cast<intptr_t>(handle);
    if (h >= 0 && h < 3) return standard[h];
    OpenFile* f = file_of(handle);
    // An unknown handle has the empty name, which a named fault never matches, though an unnamed
    // fault still does.
    return f ? f->name : standard[3];
}

static FileHandle open_handle(const std::string& name) {
    size_t i = 0;
    while (i < open_files.size() && open_files[i].in_use) i++;
    if (i == open_files.size()) open_files.emplace_back();
    // Indexing memory_files creates an empty file under a new name, which is how open_write makes
    // one; open_read has checked the name first.
    open_files[i] = {name, &memory_files[name], 0, true};
    return FileHandle(i + 3);
}

SystemResult platform_open_read(const LineString& name, FileHandle& handle, OpenedFile& opened) {
    std::string file(view(name));
    if (int error = fault_for(Service::open_read, file)) return system_failed(error);
    // The call is counted before the missing file is reported.
    if (!memory_files.count(file)) return system_failed(ENOENT);
    handle = open_handle(file);
    opened = {file_mode, memory_files[file].size()};
    return {};
}

// As on POSIX, the file is emptied only when the layer asks.
SystemResult platform_open_write(const LineString& name, FileHandle& handle, OpenedFile& opened) {
    std::string file(view(name));
    if (int error = fault_for(Service::open_write, file)) return system_failed(error);
    handle = open_handle(file);
    // A file that exists keeps its bytes and reports their count; a new one reports 0.
    opened = {file_mode, memory_files[file].size()};
    return {};
}

SystemResult platform_empty(FileHandle handle) {
    if (int error = fault_for(Service::empty, name_of(handle))) return system_failed(error);
    // On a standard handle the call is counted and nothing is emptied.
    if (OpenFile* f = file_of(handle)) f->bytes->clear();
    return {};
}

SystemResult platform_rename(const LineString& from, const LineString& to) {
    std::string file(view(from));
    if (int error = fault_for(Service::rename, file)) return system_failed(error);
    auto at = memory_files.find(file);
    if (at == memory_files.end()) return system_failed(ENOENT);
    // The bytes are moved out before the erase, so a rename to the same name keeps the file, and a
    // file already under the new name is replaced.
    std::string bytes = std::move(at->second);
    memory_files.erase(at);
    memory_files[std::string(view(to))] = std::move(bytes);
    return {};
}

SystemResult platform_delete(const LineString& name) {
    // Deleting is not a Service, so it counts no call and fails only on a missing name.
    if (memory_files.erase(std::string(view(name))) == 0) return system_failed(ENOENT);
    return {};
}

SystemResult platform_read(FileHandle handle, uint8_t* buffer, int size, int& got) {
    // Zero first, so a failed read reports no bytes.
    got = 0;
    if (int error = fault_for(Service::read, name_of(handle))) return system_failed(error);
    OpenFile* f = file_of(handle);
    // A handle without a file reads as an empty one, with success.
    if (!f) return {};
    // With memory_read_most 3, a read of 10 bytes hands over 3.
    if (memory_read_most > 0) size = std::min(size, memory_read_most);
    const std::string& bytes = *f->bytes;
    // The inner min keeps a position past the end, left after another handle emptied the file,
    // from going below zero. With 10 bytes, position 8 and size 4, n is 2.
    size_t n = std::min<size_t>(size, bytes.size() - std::min(f->position, bytes.size()));
    std::memcpy(buffer, bytes.data() + f->position, n);
    f->position += n;
    got = static_cast<int>(n);
    return {};
}

SystemResult platform_write(FileHandle handle, const uint8_t* bytes, int size) {
    const std::string& name = name_of(handle);
    int written = 0;
    int error = fault_for(Service::write, name, &written);
    // A failing write hands over written bytes, kept between 0 and size: written 5 of 3 gives 3, a
    // negative one gives 0.
    if (error) size = std::clamp(written, 0, size);
    std::string* target = nullptr;
    if (name == "<standard error>") target = &memory_error_output;
    if (name == "<standard output>") target = &memory_console;
    if (OpenFile* f = file_of(handle)) target = f->bytes;
    // Writes always append to the end, whatever the read position; bytes for standard input or an
    // unknown handle are dropped.
    if (target) target->append(reinterpret_cast<const char*>(bytes), size);
    // The bytes handed over stay written even though the call reports the error.
    return error ? system_failed(error) : SystemResult{};
}

// A close that fails has released the handle all the same.
SystemResult platform_close(FileHandle handle) {
    int error = fault_for(Service::close, name_of(handle));
    if (OpenFile* f = file_of(handle)) f->in_use = false;
    return error ? system_failed(error) : SystemResult{};
}

FileHandle platform_std_handle(int which) {
    return FileHandle(which);
}

static std::vector<std::string>& words = *new std::vector<std::string>;

void platform_start(int argc, char** argv) {
    // Word 0 is argv[0], the program's name.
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
void platform_console_clear() {
    // A clearing is kept as a marker in the text, so the order of writes and clearings can be
    // seen.
    memory_console += memory_clear;
}
void platform_write_messages(FileHandle handle, const uint8_t* bytes, int size) {
    // Messages go through platform_write, so write faults reach them too; the result is dropped.
    platform_write(handle, bytes, size);
}

void platform_install_fault_handler() {}
uint32_t platform_code_offset(const void*) {
    return 0;
}
void platform_exit(int status) {
    // run_in_memory catches ProgramEnd and gives its status as the exit status.
    throw ProgramEnd{status};
}

// The files in name order; a pattern "*.x" matches names ending in ".x", in any letter case,
// and "*" matches every name. One search at a time.
static std::string& search_pattern = *new std::string;
// Index in name order of the next file to look at, so a search resumes where find_next left it.
static size_t search_next;
static EntryDetails search_details;

static bool matches(const std::string& name) {
    // The first character is dropped as the star: "*.mp3" leaves ".mp3" to match the end of a
    // name, and "*" leaves nothing, which every name matches.
    std::string tail = search_pattern.substr(1);
    if (name.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); i++)
        if (std::tolower(static_cast<uint8_t>(name[name.size() - tail.size() + i])) !=
            std::tolower(static_cast<uint8_t>(tail[i])))
            return false;
    return true;
}

// 2000-01-01 00:00 UTC, in seconds since 1970.
constexpr int64_t year_2000 = 946684800;

// The next matching file; one whose details fail has the error number and its type alone.
static FindResult next_file(FoundEntry& entry) {
    auto at = memory_files.begin();
    // The cap keeps the advance inside the map when files were removed during the search.
    for (std::advance(at, std::min(search_next, memory_files.size())); at != memory_files.end();
         ++at) {
        // Counted before the match check, so names that fail the pattern are skipped next time
        // too.
        search_next++;
        if (!matches(at->first)) continue;
        entry = FoundEntry{};
        entry.name = line_string(at->first);
        entry.mode = file_mode & 0170000;
        // A name-only entry has the type bits alone, and no entry_details call is counted.
        if (search_details == EntryDetails::name_only) return {};
        if (int error = fault_for(Service::entry_details, at->first)) {
            entry.details_error = static_cast<uint32_t>(error);
            return {};
        }
        entry.mode = file_mode;
        // A file of 3 bytes was last written at 946684980.
        entry.write_time = year_2000 + 60 * static_cast<int64_t>(at->second.size());
        return {};
    }
    return {FindOutcome::no_more_entries, 0};
}

FindResult platform_find_first(const LineString& pattern, SearchHandle& handle, FoundEntry& entry,
                               EntryDetails details) {
    search_pattern = std::string(view(pattern));
    search_next = 0;
    // The search state is set before the fault check, so even a failing find_first ends the search
    // before it.
    search_details = details;
    if (int error = fault_for(Service::find_first, search_pattern))
        return {FindOutcome::failed, static_cast<uint32_t>(error)};
    handle = SearchHandle(0);
    return next_file(entry);
}

FindResult platform_find_next(SearchHandle, FoundEntry& entry) {
    // The handle is ignored: the single search state is used, and the fault is named by its
    // pattern.
    if (int error = fault_for(Service::find_next, search_pattern))
        return {FindOutcome::failed, static_cast<uint32_t>(error)};
    return next_file(entry);
}

void platform_find_close(SearchHandle) {}

// The files' times are UTC times.
int32_t platform_utc_offset() {
    return 0;
}

SystemResult platform_identify(std::string_view name, FileIdentity& identity) {
    std::string file(name);
    if (int error = fault_for(Service::identify, file)) return system_failed(error);
    auto at = memory_files.find(file);
    if (at == memory_files.end()) return system_failed(ENOENT);
    // The number is the file's place in name order, so it shifts when a name before it comes or
    // goes; with files "a" and "b", "b" is 1 and 1.
    identity = {1, static_cast<uint64_t>(std::distance(memory_files.begin(), at))};
    return {};
}

const size_t platform_path_most = 0;

size_t platform_working_folder_length() {
    return 0;
}
