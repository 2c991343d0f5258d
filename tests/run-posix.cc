// Running a built program on POSIX: in a folder, with its output into a file or a terminal.
#include "testkit.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

fs::path binary_dir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

static std::vector<char*> make_argv(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

static int wait_status(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 1000 + WTERMSIG(status);
}

// In a child about to start a program: the folder it runs in, no standard input, and its
// output into files (each stays where it is, a terminal, when its file is null).
static void enter_child(const fs::path& dir, const char* out, const char* err) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    dup2(open("/dev/null", O_RDONLY), 0);
    if (out) dup2(open(out, O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    if (out && err && std::strcmp(out, err) == 0) {
        dup2(1, 2); // one file, one offset
    } else if (err) {
        dup2(open(err, O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    }
}

RunResult run_program(const std::string& name, const std::vector<std::string>& arguments,
                      const fs::path& dir, Output output) {
    return run_program_under({}, name, arguments, dir, output);
}

RunResult run_program_under(const std::vector<std::string>& wrapper, const std::string& name,
                            const std::vector<std::string>& arguments, const fs::path& dir,
                            Output output) {
    std::vector<std::string> words = wrapper;
    words.push_back((binary_dir() / name).string());
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = make_argv(words);
    std::string err_file =
        (fs::temp_directory_path() / ("renhlp-err-" + std::to_string(getpid()))).string();
    std::string out_file = err_file + ".out";
    RunResult r;

    int master = -1;
    pid_t pid;
    bool on_terminal = output != Output::file;
    if (on_terminal) {
        // Raw mode, so that the bytes come through as the program wrote them.
        struct termios raw {};
        cfmakeraw(&raw);
        struct winsize size {
            24, 80, 0, 0
        };
        pid = forkpty(&master, nullptr, &raw, &size);
    } else {
        pid = fork();
    }
    if (pid == 0) {
        enter_child(dir, output == Output::terminal ? nullptr : out_file.c_str(),
                    output == Output::errors_on_terminal ? nullptr : err_file.c_str());
        execvp(argv[0], argv.data());
        _exit(127);
    }
    std::string terminal;
    if (on_terminal) {
        // The terminal stays open on this side too: when the program's end closed its last
        // handle, the terminal would hang up and drop what had not been read yet.
        int held = open(ptsname(master), O_RDWR | O_NOCTTY);
        char buffer[4096];
        bool ended = false;
        for (;;) {
            pollfd ready{master, POLLIN, 0};
            if (poll(&ready, 1, ended ? 0 : 20) > 0) {
                ssize_t n = read(master, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n > 0) {
                    terminal.append(buffer, n);
                    continue;
                }
            }
            if (ended) break;
            // Once it has ended, what it wrote is read to the end.
            ended = waitpid(pid, &r.status, WNOHANG) == pid;
        }
        if (held >= 0) close(held);
        close(master);
        r.status = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : 1000 + WTERMSIG(r.status);
    } else {
        r.status = wait_status(pid);
    }
    r.out = output == Output::terminal ? terminal : read_file(out_file);
    r.err = output == Output::errors_on_terminal ? terminal : read_file(err_file);
    unlink(out_file.c_str());
    unlink(err_file.c_str());
    return r;
}

bool strace_runs() {
    static bool runs = std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
    return runs;
}

bool run_with_fault(const std::string& name, const std::vector<std::string>& arguments,
                    const fs::path& dir, const std::vector<std::string>& fault, RunResult& r) {
    if (!strace_runs()) return false;
    std::vector<std::string> strace = {"strace", "-f", "-qq", "-o", "/dev/null"};
    strace.insert(strace.end(), fault.begin(), fault.end());
    r = run_program_under(strace, name, arguments, dir);
    std::string err = r.err;
    r.err.clear();
    for (size_t at = 0, end; at < err.size(); at = end) {
        end = std::min(err.find('\n', at), err.size() - 1) + 1;
        if (err.compare(at, 8, "strace: ") != 0) r.err += err.substr(at, end - at);
    }
    return true;
}

bool set_time_zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
    return true;
}

int name_code_page() {
    return 1250;
}

bool windows_build() {
    return false;
}

long utc_offset_now() {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

void make_hidden(const fs::path& file) {
    EXPECT_EQ(file.filename().string()[0], '.') << file << " cannot be hidden here";
}

bool make_fifo(const fs::path& file) {
    return mkfifo(file.c_str(), 0644) == 0;
}

bool read_only_is_refused() {
    return true;
}

static RunResult run_with_wine_cmd(const fs::path& dir, const std::string& name) {
    std::string log =
        (fs::temp_directory_path() / ("renhlp-cmd-" + std::to_string(getpid()))).string();
    pid_t pid = fork();
    if (pid == 0) {
        enter_child(dir, log.c_str(), log.c_str());
        setenv("WINEDEBUG", "-all", 1);
        execlp("wine", "wine", "cmd", "/c", name.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    RunResult r;
    r.status = wait_status(pid);
    // 127: there is no wine to start.
    if (r.status == 127) r.status = no_command_processor;
    r.out = read_file(log);
    unlink(log.c_str());
    return r;
}

// Wine's command processor was seen once, in CI, to start and rename nothing at all, with no
// word of why. A run that left every file as it was, names and contents (so that a swap of two
// names counts), is made once more: nothing having changed, the second run starts from the same
// folder, and a batch file that changes nothing changes nothing again.
RunResult run_batch_file(const fs::path& dir, const std::string& name) {
    std::map<std::string, std::string> before = files_in(dir);
    RunResult r = run_with_wine_cmd(dir, name);
    if (r.status != no_command_processor && files_in(dir) == before)
        r = run_with_wine_cmd(dir, name);
    return r;
}

// A full name stays as it is when it is appended to the folder of the programs.
RunResult run_renhlp(const std::vector<std::string>& args, const fs::path& dir, Output output,
                     const fs::path& bin) {
    return run_program((bin / "renhlp").string(), args, dir, output);
}

// renhlp is the shell script here.
bool renhlp_under_wine() {
    return false;
}
