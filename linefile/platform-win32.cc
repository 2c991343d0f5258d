// The platform services on Windows.
#include "cmdline.h"
#include "console.h"
#include "linefile.h"
#include "platform.h"
#include "report.h"

#include <cwchar>
#include <windows.h>

// A name as CreateFileW wants it: the bytes read in the ANSI code page, a slash separating
// folders as a backslash does.
struct WideName {
    wchar_t text[1024];
};

static WideName wide_name(std::string_view name) {
    char bytes[1024];
    size_t n = name.size() < sizeof bytes - 1 ? name.size() : sizeof bytes - 1;
    for (size_t i = 0; i < n; i++) bytes[i] = name[i] == '/' ? '\\' : name[i];
    WideName w;
    int length = MultiByteToWideChar(GetACP(), 0, bytes, static_cast<int>(n), w.text, 1023);
    w.text[length > 0 ? length : 0] = 0;
    return w;
}

uint32_t platform_code_page() {
    return GetACP();
}

void platform_lead_bytes(bool lead[256]) {
    for (int b = 0; b < 256; b++) lead[b] = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(b));
}

// A name from UTF-16 into the ANSI code page, cut to 255 bytes. It is exact when no character
// was replaced, by a look-alike or by the default character, and it reads back as the same
// UTF-16. Otherwise it is a likeness with "?" for what the code page lacks.
static bool ansi_from_wide(const wchar_t* wide, int size, LineString& name) {
    char bytes[1024]; // a UTF-16 name of up to 260 units takes at most 3 bytes a unit
    UINT code_page = GetACP();
    BOOL used_default = FALSE;
    // The UTF-8 code page has every character, and takes neither flag nor default.
    bool utf8 = code_page == CP_UTF8;
    int n = WideCharToMultiByte(code_page, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide, size, bytes,
                                sizeof bytes, utf8 ? nullptr : "?", utf8 ? nullptr : &used_default);
    if (n <= 0 && size > 0) {
        name = line_string("?");
        return false;
    }
    name = line_string(std::string_view(bytes, n > 0 ? n : 0));
    wchar_t back[sizeof bytes];
    int m = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes, n, back, sizeof bytes);
    bool same = m == size && std::wmemcmp(back, wide, size) == 0;
    return !used_default && same;
}

bool platform_name_from_utf8(LineString& name) {
    wchar_t wide[LineString::capacity];
    const char* bytes = reinterpret_cast<const char*>(name.bytes);
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, name.len, wide,
                                LineString::capacity);
    bool valid = n > 0 || name.len == 0;
    // What is no UTF-8 is shown as U+FFFD, which no code page but UTF-8 has.
    if (!valid) n = MultiByteToWideChar(CP_UTF8, 0, bytes, name.len, wide, LineString::capacity);
    return ansi_from_wide(wide, n > 0 ? n : 0, name) && valid;
}

const SystemKind platform_system = SystemKind::windows;
const uint32_t platform_invalid_parameter = ERROR_INVALID_PARAMETER;
const bool platform_names_ignore_case = true;
const bool platform_names_drop_trailing_dots = true;

static SystemResult last_error() {
    return system_failed(GetLastError());
}

static HANDLE handle_of(FileHandle h) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(h));
}

static FileHandle file_handle(HANDLE h) {
    return FileHandle(reinterpret_cast<intptr_t>(h));
}

// Other programs may read a file we have open, but not write it; the handle is inherited by
// child processes.
static SystemResult open_file(const LineString& name, DWORD access, DWORD disposition,
                              FileHandle& handle) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE h = CreateFileW(wide_name(view(name)).text, access, FILE_SHARE_READ, &inherit,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return last_error();
    handle = file_handle(h);
    return {};
}

SystemResult platform_open_read(const LineString& name, FileHandle& handle, OpenedFile&) {
    return open_file(name, GENERIC_READ, OPEN_EXISTING, handle);
}

SystemResult platform_rename(const LineString& from, const LineString& to) {
    if (!MoveFileExW(wide_name(view(from)).text, wide_name(view(to)).text,
                     MOVEFILE_REPLACE_EXISTING))
        return system_failed(GetLastError());
    return {};
}

SystemResult platform_delete(const LineString& name) {
    if (!DeleteFileW(wide_name(view(name)).text)) return system_failed(GetLastError());
    return {};
}

// The system empties the file, and refuses a read-only one.
SystemResult platform_open_write(const LineString& name, FileHandle& handle, OpenedFile&) {
    return open_file(name, GENERIC_WRITE, CREATE_ALWAYS, handle);
}

SystemResult platform_empty(FileHandle handle) {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle_of(handle), start, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(handle_of(handle)))
        return last_error();
    return {};
}

SystemResult platform_read(FileHandle handle, uint8_t* buffer, int size, int& got) {
    DWORD n = 0;
    got = 0;
    if (ReadFile(handle_of(handle), buffer, size, &n, nullptr)) {
        got = static_cast<int>(n);
        return {};
    }
    // A pipe whose writer has gone has simply ended.
    if (GetLastError() == ERROR_BROKEN_PIPE) return {};
    return last_error();
}

SystemResult platform_write(FileHandle handle, const uint8_t* bytes, int size) {
    while (size > 0) {
        DWORD n = 0;
        if (!WriteFile(handle_of(handle), bytes, size, &n, nullptr)) return last_error();
        if (n == 0) return system_failed(ERROR_DISK_FULL);
        bytes += n;
        size -= static_cast<int>(n);
    }
    return {};
}

SystemResult platform_close(FileHandle handle) {
    if (!CloseHandle(handle_of(handle))) return last_error();
    return {};
}

// The standard handles as the process found them, recorded at start.
static FileHandle std_handles[3];

FileHandle platform_std_handle(int which) {
    return std_handles[which];
}

// The console as it was at start: its visible window and its colours.
static bool has_console;
static HANDLE console;
static SMALL_RECT window;
static WORD colours;
// Standard error, where console text goes when standard output is no console: a character
// device, such as a console (also one opened for writing only, as "2>CON" does).
static bool error_is_device;
static TerminalFilter messages_filter;
// The lead bytes of the ANSI code page, for the filter; UTF-8 it reads as it is.
static bool ansi_lead_bytes[256];

// The program file's full name.
static char program_file[MAX_PATH * 4];

void platform_start(int, char**) {
    const DWORD which[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (int i = 0; i < 3; i++) std_handles[i] = file_handle(GetStdHandle(which[i]));
    DWORD n = GetModuleFileNameA(nullptr, program_file, sizeof program_file - 1);
    program_file[n < sizeof program_file ? n : 0] = 0;
    console = handle_of(platform_std_handle(1));
    CONSOLE_SCREEN_BUFFER_INFO info;
    has_console = GetConsoleScreenBufferInfo(console, &info);
    window = info.srWindow;
    colours = info.wAttributes;
    error_is_device = GetFileType(handle_of(platform_std_handle(2))) == FILE_TYPE_CHAR;
    platform_lead_bytes(ansi_lead_bytes);
    if (GetACP() != CP_UTF8) messages_filter.lead_bytes = ansi_lead_bytes;
}

// The command line is split anew for each word; the program's name as it was invoked gives
// way to its full file name.
bool platform_command_word(int n, LineString& word) {
    if (n == 0) {
        word = line_string(program_file);
        return true;
    }
    return split_command_word(GetCommandLineA(), n, word);
}

bool platform_has_console() {
    return has_console;
}

static void scroll_window_up() {
    SMALL_RECT below_top = window;
    below_top.Top++;
    CHAR_INFO blank;
    blank.Char.AsciiChar = ' ';
    blank.Attributes = colours;
    ScrollConsoleScreenBufferA(console, &below_top, &window, {window.Left, window.Top}, &blank);
}

// The bytes go into the cells as they are, read in the ANSI code page like the names.
void platform_console_write(const uint8_t* bytes, int size) {
    if (!has_console) return;
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(console, &info);
    ConsoleWindow w{window.Left,
                    window.Top,
                    window.Right,
                    window.Bottom,
                    info.dwCursorPosition.X,
                    info.dwCursorPosition.Y};
    if (w.x < w.left || w.x > w.right) w.x = w.left;
    if (w.y < w.top || w.y > w.bottom) w.y = w.bottom;
    UINT code_page = GetConsoleOutputCP();
    SetConsoleOutputCP(GetACP());
    WORD cell_colours[console_write_most];
    for (WORD& c : cell_colours) c = colours;
    while (size > 0) {
        ConsoleAction a;
        int used = console_step(w, bytes, size, a);
        DWORD done;
        COORD at{static_cast<SHORT>(a.x), static_cast<SHORT>(a.y)};
        if (a.count > 0) {
            WriteConsoleOutputCharacterA(console, reinterpret_cast<const char*>(a.bytes), a.count,
                                         at, &done);
            WriteConsoleOutputAttribute(console, cell_colours, a.count, at, &done);
        }
        if (a.scroll) scroll_window_up();
        bytes += used;
        size -= used;
    }
    SetConsoleCursorPosition(console, {static_cast<SHORT>(w.x), static_cast<SHORT>(w.y)});
    SetConsoleOutputCP(code_page);
}

// A console written to as a file shows bytes in its own code page and acts on control sequences
// where a program turned that on. So the text goes to it through the terminal filter, read in the
// ANSI code page like the names, and as UTF-16. A character device that is no console (NUL, a
// port) gets the filtered bytes. The filter holds the start of a character that a buffer's end
// parts until the rest of it comes; the text ends with a line end, so nothing is left waiting
// when the program ends. (Wine's console, read back, gives the two halves as they were written,
// so a test cannot see a parted character there.)
void platform_write_messages(FileHandle handle, const uint8_t* bytes, int size) {
    if (handle != platform_std_handle(2) || !error_is_device) {
        platform_write(handle, bytes, size);
        return;
    }
    uint8_t shown[console_write_most + 3];
    int n = filter_for_terminal(messages_filter, bytes, size, shown);
    if (n == 0) return;
    wchar_t wide[console_write_most + 3];
    int w = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(shown), n, wide,
                                console_write_most + 3);
    DWORD done;
    if (w > 0 && WriteConsoleW(handle_of(handle), wide, w, &done, nullptr)) return;
    platform_write(handle, shown, n);
}

void platform_console_clear() {
    if (!has_console) return;
    DWORD done;
    DWORD width = window.Right - window.Left + 1;
    for (SHORT y = window.Top; y <= window.Bottom; y++) {
        FillConsoleOutputCharacterA(console, ' ', width, {window.Left, y}, &done);
        FillConsoleOutputAttribute(console, colours, width, {window.Left, y}, &done);
    }
    SetConsoleCursorPosition(console, {window.Left, window.Top});
}

uint32_t platform_code_offset(const void* address) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) -
                                 reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr)));
}

static uint16_t fault_number(DWORD code) {
    switch (code) {
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        return fail_division_by_zero;
    case EXCEPTION_ACCESS_VIOLATION:
        return fail_access_violation;
    }
    return fail_processor_fault;
}

static LONG WINAPI on_fault(EXCEPTION_POINTERS* e) {
    uint16_t number = fault_number(e->ExceptionRecord->ExceptionCode);
    char report[96];
    int size = format_failure_report(
        report, number, platform_code_offset(e->ExceptionRecord->ExceptionAddress), report_caller);
    DWORD done;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), report, size, &done, nullptr);
    ExitProcess(number);
}

void platform_install_fault_handler() {
    // No message boxes: a fault ends the program with its report like any failure.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(on_fault);
}

void platform_exit(int status) {
    ExitProcess(status);
}

static int64_t ticks_of(const FILETIME& t) {
    return static_cast<int64_t>(static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime);
}

// The search is made in UTF-16, so that a name the ANSI code page cannot write is told apart
// instead of reported as a look-alike, which would name another file, or with "?", which a
// command would take for a wildcard.
static void take_entry(const WIN32_FIND_DATAW& data, FoundEntry& entry) {
    entry = FoundEntry{};
    entry.attributes = data.dwFileAttributes;
    entry.write_time = ticks_of(data.ftLastWriteTime);
    entry.name_exact =
        ansi_from_wide(data.cFileName, static_cast<int>(std::wcslen(data.cFileName)), entry.name);
}

static HANDLE search_of(SearchHandle h) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(h));
}

// "Nothing matched" ends a search like "no more files".
static FindResult search_ended() {
    DWORD error = GetLastError();
    if (error == ERROR_NO_MORE_FILES || error == ERROR_FILE_NOT_FOUND)
        return {FindOutcome::no_more_entries, 0};
    return {FindOutcome::failed, error};
}

// The find record brings every entry's details along, so a search for names alone is the same.
FindResult platform_find_first(const LineString& pattern, SearchHandle& handle, FoundEntry& entry,
                               EntryDetails) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(wide_name(view(pattern)).text, &data);
    if (find == INVALID_HANDLE_VALUE) return search_ended();
    handle = SearchHandle(reinterpret_cast<intptr_t>(find));
    take_entry(data, entry);
    return {};
}

FindResult platform_find_next(SearchHandle handle, FoundEntry& entry) {
    WIN32_FIND_DATAW data;
    if (!FindNextFileW(search_of(handle), &data)) return search_ended();
    take_entry(data, entry);
    return {};
}

void platform_find_close(SearchHandle handle) {
    FindClose(search_of(handle));
}

// The bias that FileTimeToLocalFileTime applies now, to every time alike.
int32_t platform_utc_offset() {
    FILETIME utc, local;
    GetSystemTimeAsFileTime(&utc);
    if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
    return static_cast<int32_t>((ticks_of(local) - ticks_of(utc)) / 10000000);
}

// The name read in the ANSI code page, upper-cased by the system's own table, which is what
// its ordinal comparisons that ignore case go by, and written as UTF-8. A name the code page
// cannot read keeps its bytes.
size_t platform_fold_case(std::string_view name, uint8_t* form, size_t capacity) {
    wchar_t wide[1024], upper[1024];
    int n = name.empty()
                ? 0
                : MultiByteToWideChar(GetACP(), 0, name.data(),
                                      static_cast<int>(name.size() < 1024 ? name.size() : 1024),
                                      wide, 1024);
    int m = n > 0 ? LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide, n, upper, 1024,
                                  nullptr, nullptr, 0)
                  : 0;
    int k = m > 0 ? WideCharToMultiByte(CP_UTF8, 0, upper, m, reinterpret_cast<char*>(form),
                                        static_cast<int>(capacity), nullptr, nullptr)
                  : 0;
    if (k > 0 || name.empty()) return static_cast<size_t>(k);
    size_t kept = name.size() < capacity ? name.size() : capacity;
    memcpy(form, name.data(), kept);
    return kept;
}

SystemResult platform_identify(std::string_view name, FileIdentity& identity) {
    HANDLE h =
        CreateFileW(wide_name(name).text, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return last_error();
    BY_HANDLE_FILE_INFORMATION info;
    SystemResult result;
    if (GetFileInformationByHandle(h, &info)) {
        identity = {info.dwVolumeSerialNumber,
                    static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
    } else {
        result = last_error();
    }
    CloseHandle(h);
    return result;
}

const size_t platform_path_most = MAX_PATH - 1;

// The length asked with no room is the room needed, its terminating zero included.
size_t platform_working_folder_length() {
    DWORD room = GetCurrentDirectoryW(0, nullptr);
    return room > 0 ? room - 1 : 0;
}
