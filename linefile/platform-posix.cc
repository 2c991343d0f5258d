// The platform services on POSIX systems.
#include "cmdline.h"
#include "console.h"
#include "linefile.h"
#include "platform.h"
#include "report.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A name as the system wants it: a backslash separates folders as a slash does, and the name
// ends at its first zero byte.
struct Path {
    char text[1024];
};

static Path make_path(std::string_view name) {
    Path p;
    size_t n = name.size() < sizeof p.text - 1 ? name.size() : sizeof p.text - 1;
    for (size_t i = 0; i < n; i++) p.text[i] = name[i] == '\\' ? '/' : name[i];
    p.text[n] = 0;
    return p;
}

const SystemKind platform_system = SystemKind::posix;
const uint32_t platform_invalid_parameter = EINVAL;
const bool platform_names_ignore_case = false;
const bool platform_names_drop_trailing_dots = false;

static int fd_of(FileHandle h) {
    return static_cast<int>(h);
}

static SystemResult refuse(int fd, int error) {
    close(fd);
    return system_failed(error);
}

// Other programs of the system may read a file we have open, but none may write it; a
// conflict is refused access (EWOULDBLOCK). The mode and size go to the layer as they are.
static SystemResult lock_and_tell(int fd, int how, FileHandle& handle, OpenedFile& opened) {
    struct stat st;
    if (fstat(fd, &st) != 0) return refuse(fd, errno);
    if (flock(fd, how | LOCK_NB) != 0) return refuse(fd, errno);
    opened = {static_cast<uint32_t>(st.st_mode), static_cast<uint64_t>(st.st_size)};
    handle = FileHandle(fd);
    return {};
}

SystemResult platform_open_read(const LineString& name, FileHandle& handle, OpenedFile& opened) {
    int fd = open(make_path(view(name)).text, O_RDONLY);
    if (fd < 0) return system_failed(errno);
    return lock_and_tell(fd, LOCK_SH, handle, opened);
}

// An existing file is opened without emptying it, so that it is locked, and looked at, before
// anything is lost.
SystemResult platform_open_write(const LineString& name, FileHandle& handle, OpenedFile& opened) {
    Path path = make_path(view(name));
    int fd;
    while ((fd = open(path.text, O_WRONLY)) < 0) {
        if (errno != ENOENT) return system_failed(errno);
        fd = open(path.text, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) break;
        if (errno != EEXIST) return system_failed(errno);
    }
    return lock_and_tell(fd, LOCK_EX, handle, opened);
}

SystemResult platform_empty(FileHandle handle) {
    if (ftruncate(fd_of(handle), 0) != 0) return system_failed(errno);
    return {};
}

SystemResult platform_rename(const LineString& from, const LineString& to) {
    if (rename(make_path(view(from)).text, make_path(view(to)).text) != 0)
        return system_failed(errno);
    return {};
}

SystemResult platform_delete(const LineString& name) {
    if (unlink(make_path(view(name)).text) != 0) return system_failed(errno);
    return {};
}

SystemResult platform_read(FileHandle handle, uint8_t* buffer, int size, int& got) {
    ssize_t n;
    while ((n = read(fd_of(handle), buffer, size)) < 0 && errno == EINTR) {
    }
    got = n < 0 ? 0 : static_cast<int>(n);
    if (n < 0) return system_failed(errno);
    return {};
}

SystemResult platform_write(FileHandle handle, const uint8_t* bytes, int size) {
    while (size > 0) {
        ssize_t n = write(fd_of(handle), bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return system_failed(errno);
        if (n == 0) return system_failed(ENOSPC);
        bytes += n;
        size -= static_cast<int>(n);
    }
    return {};
}

SystemResult platform_close(FileHandle handle) {
    if (close(fd_of(handle)) != 0) return system_failed(errno);
    return {};
}

FileHandle platform_std_handle(int which) {
    return FileHandle(which);
}

// Names are bytes here: a UTF-8 name stays UTF-8.
uint32_t platform_code_page() {
    return 0;
}

void platform_lead_bytes(bool lead[256]) {
    for (int b = 0; b < 256; b++) lead[b] = false;
}

bool platform_name_from_utf8(LineString&) {
    return true;
}

// What the process was started with, and its program file's full name.
static int arg_count;
static char** args;
static char program_file[4096];

static bool console_is_terminal;
static TerminalFilter terminal_filter;
// Standard error, where console text goes when standard output is no terminal.
static bool error_is_terminal;
static TerminalFilter messages_filter;

void platform_start(int argc, char** argv) {
    arg_count = argc;
    args = argv;
    ssize_t n = readlink("/proc/self/exe", program_file, sizeof program_file - 1);
    if (n <= 0) n = 0;
    program_file[n] = 0;
    console_is_terminal = isatty(1);
    error_is_terminal = isatty(2);
    // A reader that has gone makes a write fail, instead of ending the program unannounced.
    signal(SIGPIPE, SIG_IGN);
}

bool platform_command_word(int n, LineString& word) {
    if (n == 0) {
        word = line_string(program_file[0] || arg_count == 0 ? program_file : args[0]);
        return true;
    }
    if (n >= arg_count) return false;
    word = line_string(args[n]);
    return true;
}

bool platform_has_console() {
    return console_is_terminal;
}

// What the screen shows is not data: a terminal that cannot take it ends nothing.
static void write_terminal(const uint8_t* bytes, int size) {
    platform_write(FileHandle(1), bytes, size);
}

void platform_console_write(const uint8_t* bytes, int size) {
    if (!console_is_terminal) return;
    uint8_t shown[console_write_most + 4];
    write_terminal(shown, filter_for_terminal(terminal_filter, bytes, size, shown));
}

void platform_console_clear() {
    // Home, then erase the visible screen; the scrollback stays.
    if (console_is_terminal) write_terminal(reinterpret_cast<const uint8_t*>("\x1b[H\x1b[2J"), 7);
}

void platform_write_messages(FileHandle handle, const uint8_t* bytes, int size) {
    if (handle != FileHandle(2) || !error_is_terminal) {
        platform_write(handle, bytes, size);
        return;
    }
    uint8_t shown[console_write_most + 4];
    platform_write(handle, shown, filter_for_terminal(messages_filter, bytes, size, shown));
}

static uintptr_t load_base;

uint32_t platform_code_offset(const void* address) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) - load_base);
}

static uint16_t fault_number(int signal, int code) {
    if (signal == SIGFPE && (code == FPE_INTDIV || code == FPE_FLTDIV))
        return fail_division_by_zero;
    if (signal == SIGSEGV || signal == SIGBUS) return fail_access_violation;
    return fail_processor_fault;
}

static void on_fault(int signal, siginfo_t* info, void* context) {
    const void* place = info->si_addr;
#if defined(__x86_64__)
    place = reinterpret_cast<const void*>(
        static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
#endif
    uint16_t number = fault_number(signal, info->si_code);
    char report[96];
    int size = format_failure_report(report, number, platform_code_offset(place), report_caller);
    if (write(2, report, size) < 0) {
    }
    _exit(number);
}

void platform_install_fault_handler() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&platform_install_fault_handler), &info))
        load_base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    // Its own stack, so that even a stack overflow gets its report. The handler needs little;
    // 16 KiB leaves room for what the kernel puts on it with the largest register sets.
    static char fault_stack[16 * 1024];
    stack_t stack{};
    stack.ss_sp = fault_stack;
    stack.ss_size = sizeof fault_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}

void platform_exit(int status) {
    _exit(status);
}

// A search: the open folder, the name pattern and what it reports of each entry. A program
// runs a search or two at a time; the handle is a place in a small table.
struct PosixSearch {
    DIR* folder;
    Path pattern;
    EntryDetails details;
};
static PosixSearch searches[4];

static FindResult next_match(PosixSearch& s, FoundEntry& entry) {
    for (;;) {
        errno = 0; // readdir tells its end from its failure only by errno
        dirent* d = readdir(s.folder);
        if (!d) break;
        if (fnmatch(s.pattern.text, d->d_name, FNM_CASEFOLD) != 0) continue;
        entry = FoundEntry{};
        entry.name = line_string(d->d_name);
        entry.mode = DTTOIF(d->d_type);
        if (s.details == EntryDetails::name_only) return {};
        struct stat st;
        if (fstatat(dirfd(s.folder), d->d_name, &st, 0) != 0) {
            entry.details_error = errno;
            return {};
        }
        entry.mode = st.st_mode;
        entry.write_time = st.st_mtim.tv_sec;
        return {};
    }
    if (errno != 0) return {FindOutcome::failed, static_cast<uint32_t>(errno)};
    return {FindOutcome::no_more_entries, 0};
}

FindResult platform_find_first(const LineString& pattern, SearchHandle& handle, FoundEntry& entry,
                               EntryDetails details) {
    int slot = 0;
    while (slot < 4 && searches[slot].folder) slot++;
    if (slot == 4) return {FindOutcome::failed, EMFILE};
    Path path = make_path(view(pattern));
    char* slash = strrchr(path.text, '/');
    const char* folder = ".";
    if (slash) {
        *slash = 0;
        folder = slash == path.text ? "/" : path.text;
    }
    DIR* d = opendir(folder);
    if (!d) return {FindOutcome::failed, static_cast<uint32_t>(errno)};
    searches[slot] = {d, make_path(slash ? slash + 1 : path.text), details};
    handle = SearchHandle(slot);
    return next_match(searches[slot], entry);
}

FindResult platform_find_next(SearchHandle handle, FoundEntry& entry) {
    return next_match(searches[static_cast<int>(handle)], entry);
}

void platform_find_close(SearchHandle handle) {
    PosixSearch& s = searches[static_cast<int>(handle)];
    closedir(s.folder);
    s.folder = nullptr;
}

int32_t platform_utc_offset() {
    time_t now = time(nullptr);
    struct tm local;
    if (!localtime_r(&now, &local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
}

size_t platform_fold_case(std::string_view name, uint8_t* form, size_t capacity) {
    size_t n = name.size() < capacity ? name.size() : capacity;
    memcpy(form, name.data(), n);
    return n;
}

SystemResult platform_identify(std::string_view name, FileIdentity& identity) {
    struct stat st;
    if (stat(make_path(name).text, &st) != 0) return system_failed(errno);
    identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return {};
}

// POSIX sets the command processor no bound: the batch files run under Wine's, which has its own.
const size_t platform_path_most = 0;

size_t platform_working_folder_length() {
    return 0;
}
