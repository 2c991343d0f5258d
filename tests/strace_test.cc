// The built programs' real system calls failed from outside by strace, one call of a run at a
// time, so that the POSIX backend is covered too: its error numbers, its retries of interrupted
// calls, and the stat it makes of each entry. Skipped where strace cannot run.
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using Folder = std::map<std::string, std::string>;

void make(const TempDir& dir, const Folder& folder) {
    for (auto& [name, bytes] : folder) write_file(dir / name, bytes);
}

// One system call of a run: its name and its number among the calls of that name, as
// strace's when= counts them.
struct Call {
    std::string name;
    int number = 0;
};

// The call whose trace line holds mark, the occurrence-th such one. The dynamic loader's calls
// come first in the trace, so they are counted as the injection counts them.
Call find_call(const std::string& trace, const std::string& mark, int occurrence) {
    std::istringstream lines(trace);
    std::map<std::string, int> seen;
    std::vector<Call> marked;
    for (std::string line; std::getline(lines, line);) {
        size_t start = line.find_first_not_of(' ', line.find(' ')); // after the process number
        size_t open = line.find('(', start);
        if (start == std::string::npos || open == std::string::npos) continue;
        std::string name = line.substr(start, open - start);
        int number = ++seen[name];
        if (line.find(mark) != std::string::npos) marked.push_back({name, number});
    }
    if (occurrence < 1 || occurrence > static_cast<int>(marked.size())) return {};
    return marked[occurrence - 1];
}

struct Injected {
    RunResult run;
    Folder files;
};

// Runs a program once under strace to find the call, then once more with that call failing.
Injected inject(const std::string& program, const std::vector<std::string>& args,
                const Folder& folder, const std::string& calls, const std::string& mark,
                int occurrence, const std::string& error, Output output = Output::file) {
    Injected result;
    TempDir traced, trace_file;
    make(traced, folder);
    std::string trace = (trace_file / "trace.txt").string();
    run_program_under({"strace", "-f", "-qq", "-y", "-o", trace, "-e", "trace=" + calls}, program,
                      args, traced.path, output);
    Call call = find_call(read_file(trace), mark, occurrence);
    EXPECT_NE(call.number, 0) << "no call of " << calls << " with " << mark;
    if (call.number == 0) return result;

    TempDir dir;
    make(dir, folder);
    std::string rule = call.name + ":error=" + error + ":when=" + std::to_string(call.number);
    result.run = run_program_under(
        {"strace", "-f", "-qq", "-o", trace, "-e", "trace=" + call.name, "-e", "inject=" + rule},
        program, args, dir.path, output);
    result.files = files_in(dir.path);
    EXPECT_NE(read_file(trace).find("(INJECTED)"), std::string::npos) << rule;
    return result;
}

bool is_prefix(const std::string& part, const std::string& whole) {
    return whole.compare(0, part.size(), part) == 0;
}

} // namespace

TEST(RealCallsFailed, EachCaseEndsRightAndLeavesAPrefix) {
    if (!strace_runs()) GTEST_SKIP() << "strace is not here, or may not trace here";
    enum Kept { same, prefix, untouched };
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string output;
        std::string calls, mark;
        int occurrence;
        std::string error;
        int status;
        Kept kept;
    } cases[] = {
        {"stampcut", {}, "liste.txt", "write", "liste.txt>", 1, "ENOSPC", 101, prefix},
        {"stampcut", {}, "liste.txt", "write", "liste.txt>", 2, "EIO", 101, prefix},
        {"stampcut", {}, "liste.txt", "read", "liste-s.txt>", 2, "EIO", 154, prefix},
        {"stampcut", {}, "liste.txt", "openat", "\"liste-s.txt\"", 1, "EACCES", 5, untouched},
        {"stampcut", {}, "liste.txt", "close", "liste.txt>", 1, "EIO", 154, same},
        {"stampcut", {}, "liste.txt", "read", "liste-s.txt>", 1, "EINTR", 0, same},
        {"stampcut", {}, "liste.txt", "write", "liste.txt>", 1, "EINTR", 0, same},
        {"stamplist", {}, "liste.tmp", "getdents64", "getdents64", 1, "EIO", 0, prefix},
        {"stamplist", {}, "liste.tmp", "openat", "\"liste.tmp\"", 1, "EROFS", 150, untouched},
        {"batchgen",
         {"renumm", "1", "3"},
         "renhlp-b.bat",
         "openat",
         "\"renhlp-b.bat\"",
         1,
         "EACCES",
         5,
         untouched},
        {"batchgen",
         {"renumm", "1", "3"},
         "renhlp-b.bat",
         "write",
         "renhlp-b.bat>",
         1,
         "ENOSPC",
         101,
         prefix},
        {"batchgen",
         {"renumm", "1", "3"},
         "renhlp-b.bat",
         "read",
         "liste.txt>",
         1,
         "EINTR",
         0,
         same},
    };
    // Without an undo file of a run before, batchgen's undo file is one it makes besides its
    // output, checked below as such.
    Folder folder = sample_folder();
    folder.erase("renhlp-u.bat");
    for (auto& c : cases) {
        std::string what = c.program + ", " + c.calls + " " + c.mark + " " +
                           std::to_string(c.occurrence) + " failing with " + c.error;
        TempDir clean_dir;
        make(clean_dir, folder);
        RunResult clean_run = run_program(c.program, c.args, clean_dir.path);
        Folder clean = files_in(clean_dir.path);

        Injected r = inject(c.program, c.args, folder, c.calls, c.mark, c.occurrence, c.error);
        EXPECT_EQ(r.run.status, c.status) << what;
        // Standard output is a file, so the console text goes to standard error, before a
        // failure's report.
        if (c.status == clean_run.status) {
            EXPECT_EQ(r.run.err, clean_run.err) << what;
        } else {
            size_t report = r.run.err.find("Runtime error " + std::to_string(c.status) + " at $");
            ASSERT_NE(report, std::string::npos) << what << ": " << dump(r.run.err);
            EXPECT_TRUE(is_prefix(r.run.err.substr(0, report), clean_run.err))
                << what << ": " << dump(r.run.err);
        }
        for (auto& [name, bytes] : folder) {
            const std::string& after = r.files[name];
            if (name != c.output) {
                EXPECT_EQ(after, bytes) << what << ": " << name << " changed";
            } else if (c.kept == same) {
                EXPECT_EQ(dump(after), dump(clean[name])) << what;
            } else if (c.kept == untouched) {
                EXPECT_EQ(dump(after), dump(bytes)) << what;
            } else {
                EXPECT_TRUE(is_prefix(after, clean[name])) << what << ": " << dump(after);
            }
        }
        // A file the program makes besides (batchgen's undo file) holds a prefix of its own.
        for (auto& [name, bytes] : r.files) {
            if (folder.count(name)) continue;
            EXPECT_TRUE(clean.count(name)) << what << ": " << name << " was made";
            EXPECT_TRUE(is_prefix(bytes, clean[name]))
                << what << ": " << name << " " << dump(bytes);
        }
    }
}

// An entry whose stat fails is left out of the list and named in a warning line after it.
TEST(RealCallsFailed, AFileWhoseDetailsCannotBeReadIsNamedInAWarning) {
    if (!strace_runs()) GTEST_SKIP() << "strace is not here, or may not trace here";
    Folder folder;
    for (auto name : {"a.mp3", "b.mp3", "c.mp3"}) folder[name] = name;
    for (std::string error : {"EIO", "EACCES"}) {
        Injected r =
            inject("stamplist", {}, folder, "%%stat", "\"b.mp3\"", 1, error, Output::terminal);
        EXPECT_EQ(r.run.status, 0) << error;
        std::vector<std::string> names;
        for (auto& line : crlf_lines(r.files["liste.tmp"])) names.push_back(name_of(line));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"a.mp3", "c.mp3"})) << error;
        EXPECT_TRUE(r.run.out.ends_with(
            clear_screen + "  Warnung: nicht gelistet, Angaben nicht lesbar: b.mp3\r\n"))
            << error << ": " << dump(r.run.out);
    }
}
