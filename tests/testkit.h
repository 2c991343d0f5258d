// What the tests share: fresh folders, whole files, readable dumps, and running the programs.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A fresh empty folder, removed with everything in it at the end of the test.
struct TempDir {
    fs::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path operator/(const std::string& name) const { return path / name; }
};

void write_file(const fs::path& file, const std::string& bytes);
std::string read_file(const fs::path& file);
// Every file in the folder and in the folders in it, by its name from there (folders parted by
// slashes), with what it holds.
std::map<std::string, std::string> files_in(const fs::path& dir);
// Writes a file whose name may hold folders, separated by backslashes, which are made first.
void write_file_in(const TempDir& dir, std::string name, const std::string& bytes);

// A folder's files by name, with what they hold: twenty songs named as a folder numbered once
// before, a target already taken, and the lists that go with them, long enough that every list
// is read, and every output written out, in several blocks. The last listed name has no
// leading digits, so autorenumm ends early there.
std::map<std::string, std::string> sample_folder();

// Bytes as C-style escapes, so that a mismatch shows CR, LF and other control bytes.
std::string dump(const std::string& bytes);

// Where standard output goes: a file, or a terminal (a console window on Windows); or it goes
// to a file while standard error is the terminal.
enum class Output { file, terminal, errors_on_terminal };

struct RunResult {
    int status = -1;
    std::string out; // what reached standard output (a file, or a terminal in raw mode)
    std::string err; // what reached standard error (a file, or the terminal)
    // The terminal, out or err, is read back from a console window, one row per line;
    // expect_console takes it to be out.
    bool on_screen = false;
};

// Runs one of the built programs, which lie beside the test binary, in folder dir.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const fs::path& dir, Output output = Output::file);

// POSIX: runs a built program as run_program does, under another program that starts it: the
// words of wrapper, found on the PATH, go in front of the program's file and its arguments.
RunResult run_program_under(const std::vector<std::string>& wrapper, const std::string& program,
                            const std::vector<std::string>& args, const fs::path& dir,
                            Output output = Output::file);

// The folder of the running test binary.
fs::path binary_dir();

// Sets a file's last-write time, given in seconds since 1970 UTC.
void set_write_time(const fs::path& file, long long utc_seconds);
// Makes a file hidden: on Windows by its attribute; on POSIX a name that begins with a dot is
// hidden, and no other can be.
void make_hidden(const fs::path& file);
// Sets the time zone the programs started afterwards work in, as a POSIX TZ value; false where
// a process cannot choose its own.
bool set_time_zone(const char* tz);
bool windows_build();
// The code page the programs write names in, as this process sees it: the ANSI code page on
// Windows, 1250 (what the batch files declare) on POSIX.
int name_code_page();
// Whether opening a read-only file for writing is refused here. Wine run as root lets it pass,
// as the system underneath does; Windows and the POSIX build refuse it.
bool read_only_is_refused();
// Runs a batch file in dir with a real command processor (Wine's, on Linux); the status is
// no_command_processor where there is none.
constexpr int no_command_processor = -2;
RunResult run_batch_file(const fs::path& dir, const std::string& name = "renhlp-b.bat");
// Runs renhlp, the script beside the programs in bin, with these words in dir, its output as
// output says: the shell script on POSIX, renhlp.cmd through the command processor on Windows.
RunResult run_renhlp(const std::vector<std::string>& args, const fs::path& dir,
                     Output output = Output::file, const fs::path& bin = binary_dir());
// Whether strace runs here and may trace the programs; never on Windows.
bool strace_runs();
// Whether renhlp runs in Wine's command processor (renhlp.cmd on Wine), which expands a variable
// whose value holds a percent sign once more, so that renhlp.cmd cannot carry such a folder name.
bool renhlp_under_wine();
// Runs a program under strace, which fails the system calls that the strace options in fault
// pick; strace's own notes are left out of r.err. False where there is no strace.
bool run_with_fault(const std::string& program, const std::vector<std::string>& args,
                    const fs::path& dir, const std::vector<std::string>& fault, RunResult& r);
// Windows: runs a program with exactly this command line, its output into standard error.
RunResult run_raw(const fs::path& program, const std::string& raw_line, const fs::path& dir);
// Checks what a program showed on its console against the bytes a terminal would get: on a
// console window, against what those bytes show there.
void expect_console(const RunResult& r, const std::string& expected, const std::string& what);
// Seconds the local time of the current time zone is ahead of UTC now.
long utc_offset_now();
// Makes a named pipe; false where there are none.
bool make_fifo(const fs::path& file);
