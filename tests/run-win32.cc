// Running a built program on Windows: in a folder, with its output into a file or the console.
#include "testkit.h"

#include <windows.h>

#include <cstdio>
#include <gtest/gtest.h>

fs::path binary_dir() {
    wchar_t path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    return fs::path(std::wstring(path, n)).parent_path();
}

// Words with blanks, and empty words, are quoted; the programs split them back the same way.
static std::wstring command_line(const fs::path& program, const std::vector<std::string>& args) {
    std::wstring line = L"\"" + program.wstring() + L"\"";
    for (auto& a : args) {
        std::wstring w(a.begin(), a.end());
        bool quote = a.empty() || a.find_first_of(" \t") != std::string::npos;
        line += quote ? L" \"" + w + L"\"" : L" " + w;
    }
    return line;
}

static HANDLE inheritable(const fs::path& file, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(file.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The console of the test process, when it has one that can be read back.
static HANDLE test_console() {
    static HANDLE console = [] {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE h =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO info;
        return h != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(h, &info)
                   ? h
                   : INVALID_HANDLE_VALUE;
    }();
    return console;
}

// Blanks the console window and homes its cursor, so that what a program shows can be read.
static void blank_console(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(console, &info);
    SMALL_RECT w = info.srWindow;
    DWORD done;
    for (SHORT y = w.Top; y <= w.Bottom; y++)
        FillConsoleOutputCharacterA(console, ' ', w.Right - w.Left + 1, {w.Left, y}, &done);
    SetConsoleCursorPosition(console, {w.Left, w.Top});
}

// The console window's rows without trailing blanks, each ended with CR LF, empty rows at the
// end left out. The cells are read as UTF-16 and given back in the ANSI code page, in which the
// programs write, whatever the console's own code page is.
static std::string read_console(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(console, &info);
    SMALL_RECT w = info.srWindow;
    std::string shown, pending;
    for (SHORT y = w.Top; y <= w.Bottom; y++) {
        std::wstring cells(w.Right - w.Left + 1, L' ');
        DWORD done = 0;
        ReadConsoleOutputCharacterW(console, cells.data(), static_cast<DWORD>(cells.size()),
                                    {w.Left, y}, &done);
        std::string row(cells.size() * 2, ' ');
        int n = WideCharToMultiByte(CP_ACP, 0, cells.data(), static_cast<int>(done), row.data(),
                                    static_cast<int>(row.size()), nullptr, nullptr);
        row.resize(n > 0 ? n : 0);
        row.erase(row.find_last_not_of(' ') + 1);
        pending += row + "\r\n";
        if (!row.empty()) shown += pending, pending.clear();
    }
    return shown;
}

// Starts a program with the given handles as its standard ones and waits for its end; -1
// when it could not be started. Wine's process start once failed in CI for a program that was
// there and ran in every other case, so a failed start is tried again a few times; when it keeps
// failing, the system's error is shown beside the test's failure.
static int start_and_wait(const wchar_t* program, std::wstring line, const fs::path& dir, HANDLE in,
                          HANDLE out, HANDLE err) {
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in;
    start.hStdOutput = out;
    start.hStdError = err;
    PROCESS_INFORMATION process{};
    for (int attempt = 1;; attempt++) {
        if (CreateProcessW(program, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           dir.wstring().c_str(), &start, &process))
            break;
        DWORD error = GetLastError();
        bool lasting = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                       error == ERROR_BAD_EXE_FORMAT || error == ERROR_DIRECTORY;
        if (lasting || attempt == 4) {
            // Only now: a console test reads back the console this would go to.
            std::fprintf(stderr, "starting a program failed %d times: system error %lu\n", attempt,
                         static_cast<unsigned long>(error));
            return -1;
        }
        Sleep(250 * attempt);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(status);
}

static fs::path temp_file(const char* kind) {
    return fs::temp_directory_path() /
           ("renhlp-" + std::string(kind) + "-" + std::to_string(GetCurrentProcessId()));
}

// Runs a command line, program being its program or null for the first word, with the output
// that output says.
static RunResult run_line(const wchar_t* program, std::wstring line, const fs::path& dir,
                          Output output) {
    fs::path out_file = temp_file("out"), err_file = temp_file("err");
    HANDLE console = output != Output::file ? test_console() : INVALID_HANDLE_VALUE;
    bool out_on_console = output == Output::terminal && console != INVALID_HANDLE_VALUE;
    bool err_on_console = output == Output::errors_on_terminal && console != INVALID_HANDLE_VALUE;
    HANDLE out = out_on_console ? console : inheritable(out_file, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = err_on_console ? console : inheritable(err_file, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE in = inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    if (console != INVALID_HANDLE_VALUE) blank_console(console);
    RunResult r;
    r.status = start_and_wait(program, line, dir, in, out, err);
    r.on_screen = out_on_console || err_on_console;
    if (out_on_console) {
        r.out = read_console(console);
    } else {
        CloseHandle(out);
        r.out = read_file(out_file);
    }
    if (err_on_console) {
        r.err = read_console(console);
    } else {
        CloseHandle(err);
        r.err = read_file(err_file);
    }
    CloseHandle(in);
    fs::remove(out_file);
    fs::remove(err_file);
    return r;
}

RunResult run_program(const std::string& name, const std::vector<std::string>& args,
                      const fs::path& dir, Output output) {
    fs::path program = binary_dir() / (name + ".exe");
    return run_line(program.wstring().c_str(), command_line(program, args), dir, output);
}

RunResult run_raw(const fs::path& program, const std::string& raw_line, const fs::path& dir) {
    wchar_t line[1024];
    int n = MultiByteToWideChar(CP_ACP, 0, raw_line.data(), static_cast<int>(raw_line.size()), line,
                                1023);
    fs::path err_file = temp_file("raw");
    HANDLE err = inheritable(err_file, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE in = inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    RunResult r;
    r.status = start_and_wait(program.wstring().c_str(), std::wstring(line, n), dir, in, err, err);
    CloseHandle(err);
    CloseHandle(in);
    r.err = read_file(err_file);
    fs::remove(err_file);
    return r;
}

bool strace_runs() {
    return false;
}

bool run_with_fault(const std::string&, const std::vector<std::string>&, const fs::path&,
                    const std::vector<std::string>&, RunResult&) {
    return false;
}

bool windows_build() {
    return true;
}
int name_code_page() {
    return static_cast<int>(GetACP());
}
bool set_time_zone(const char*) {
    return false;
}

long utc_offset_now() {
    FILETIME utc, local;
    GetSystemTimeAsFileTime(&utc);
    FileTimeToLocalFileTime(&utc, &local);
    auto ticks = [](const FILETIME& f) {
        return static_cast<long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime;
    };
    return static_cast<long>((ticks(local) - ticks(utc)) / 10000000);
}

void make_hidden(const fs::path& file) {
    DWORD attributes = GetFileAttributesW(file.wstring().c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES &&
                SetFileAttributesW(file.wstring().c_str(), attributes | FILE_ATTRIBUTE_HIDDEN))
        << file;
}

bool make_fifo(const fs::path&) {
    return false;
}

bool read_only_is_refused() {
    static bool refused = [] {
        fs::path probe =
            fs::temp_directory_path() / ("renhlp-ro-" + std::to_string(GetCurrentProcessId()));
        write_file(probe, "");
        SetFileAttributesW(probe.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
        HANDLE h = CreateFileW(probe.wstring().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        SetFileAttributesW(probe.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove(probe);
        return h == INVALID_HANDLE_VALUE;
    }();
    return refused;
}

RunResult run_batch_file(const fs::path& dir, const std::string& name) {
    fs::path log = temp_file("cmd");
    HANDLE out = inheritable(log, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE in = inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    RunResult r;
    std::wstring line = L"cmd.exe /c " + std::wstring(name.begin(), name.end());
    r.status = start_and_wait(nullptr, line, dir, in, out, out);
    if (r.status == -1) r.status = no_command_processor;
    CloseHandle(out);
    CloseHandle(in);
    r.out = read_file(log);
    fs::remove(log);
    return r;
}

// cmd.exe takes the quotes off the line after /c, so the whole line is quoted once more.
RunResult run_renhlp(const std::vector<std::string>& args, const fs::path& dir, Output output,
                     const fs::path& bin) {
    std::wstring line = L"cmd.exe /c \"" + command_line(bin / "renhlp.cmd", args) + L"\"";
    RunResult r = run_line(nullptr, line, dir, output);
    if (r.status == -1) r.status = no_command_processor;
    return r;
}

// Wine's ntdll tells its version; Windows' has no such function.
bool renhlp_under_wine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
