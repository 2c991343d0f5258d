// The layer and whole programs in-process over the memory platform: the faults once found here,
// every call of every service failed in turn with each error it can give, and reads cut short.
#include "linefile.h"
#include "memory_platform.h"
#include "program_mains.h"
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

using Folder = std::map<std::string, std::string>;

struct Outcome {
    int status = -1;
    Folder files;
    std::string console, err;
    std::vector<int> calls;
    int open_handles = 0;
};

Outcome run(const std::string& program, const std::vector<std::string>& words, const Folder& folder,
            const std::vector<Fault>& faults = {}, int read_most = 0) {
    reset_memory_platform();
    memory_files = folder;
    memory_faults = faults;
    memory_read_most = read_most;
    Outcome o;
    o.status = run_in_memory(program, words);
    o.files = memory_files;
    o.console = memory_console;
    o.err = memory_error_output;
    o.calls.assign(memory_calls, memory_calls + service_count);
    o.open_handles = memory_open_handles();
    return o;
}

// The memory platform names no code addresses.
std::string report_for(int number) {
    return "Runtime error " + std::to_string(number) +
           " at $00000000\r\n  $00000000\r\n  $00000000\r\n\r\n";
}

bool is_prefix(const std::string& part, const std::string& whole) {
    return whole.compare(0, part.size(), part) == 0;
}

} // namespace

TEST(FaultFixes, AFailedWriteOutLetsNoLaterByteIntoTheFile) {
    std::string text;
    for (int i = 0; i < 1000; i++) text += static_cast<char>((i / 256 % 2 ? 'A' : 'a') + i % 26);
    struct Case {
        int failing_write_out;
        int written; // bytes of the failing write-out that reach the file
    } cases[] = {{1, 0}, {2, 0}, {2, 100}, {3, 255}};
    for (auto& c : cases) {
        reset_memory_platform();
        memory_faults = {{Service::write, c.failing_write_out, ENOSPC, "out.txt", c.written}};
        LineFile f;
        bind_name(f, "out.txt");
        open_write(f);
        write_text(f, text);
        EXPECT_EQ(pending_failure(), 101);
        // Even a program that went on would get nothing more into the file.
        clear_failure();
        write_text(f, "more");
        close_file(f);
        EXPECT_EQ(pending_failure(), 101);
        clear_failure();
        size_t kept = (c.failing_write_out - 1) * 256 + c.written;
        const std::string& file = memory_files["out.txt"];
        EXPECT_EQ(file.size(), kept) << c.failing_write_out;
        EXPECT_TRUE(is_prefix(file, text)) << c.failing_write_out;
    }

    // Whole programs, with ENOSPC on the first write-out of their output.
    struct Run {
        std::string program;
        std::vector<std::string> words;
        std::string output;
    } runs[] = {
        {"batchgen", {"renumm", "1", "3"}, "renhlp-b.bat"},
        {"stampcut", {}, "liste.txt"},
    };
    for (auto& r : runs) {
        Outcome o =
            run(r.program, r.words, sample_folder(), {{Service::write, 1, ENOSPC, r.output}});
        EXPECT_EQ(o.status, 101) << r.program;
        EXPECT_EQ(o.err, report_for(101)) << r.program;
        EXPECT_EQ(dump(o.files[r.output]), "") << r.program;
    }
}

TEST(FaultFixes, AFailedWriteOutAtAnEarlyEndIsReportedAfterTheMessage) {
    Folder folder = sample_folder();
    folder["liste.txt"] = crlf({"01 a.mp3", "2 b.mp3", "Song.mp3"});
    std::string message = "  Fehler: ungueltiger Dateiname: Song.mp3\r\n";

    Outcome clean = run("batchgen", {"autorenumm", "3"}, folder);
    EXPECT_EQ(clean.status, 1);
    EXPECT_EQ(clean.err, "");
    EXPECT_TRUE(clean.console.ends_with(message)) << dump(clean.console);
    ASSERT_EQ(clean.calls[static_cast<int>(Service::write)], 1)
        << "the end writes out the batch file alone";

    for (int written : {0, 20}) {
        Outcome o = run("batchgen", {"autorenumm", "3"}, folder,
                        {{Service::write, 1, ENOSPC, "renhlp-b.bat", written}});
        EXPECT_EQ(o.status, 101);
        EXPECT_EQ(o.err, report_for(101));
        EXPECT_TRUE(o.console.ends_with(message)) << "the program's own message comes first";
        EXPECT_EQ(o.files["renhlp-b.bat"], clean.files["renhlp-b.bat"].substr(0, written));
    }
}

// On POSIX an entry whose stat fails with EIO or EACCES: stamplist must not drop it in silence.
TEST(FaultFixes, AFileWhoseDetailsCannotBeReadIsNamedInAWarning) {
    Folder folder;
    for (auto name : {"a.mp3", "b.mp3", "c.mp3"}) folder[name] = name;
    Outcome clean = run("stamplist", {}, folder);
    std::vector<std::string> listed = crlf_lines(clean.files["liste.tmp"]);
    ASSERT_EQ(listed.size(), 3u);
    for (int error : {EIO, EACCES}) {
        for (size_t i = 0; i < listed.size(); i++) {
            std::string name = name_of(listed[i]);
            Outcome o = run("stamplist", {}, folder, {{Service::entry_details, 1, error, name}});
            std::vector<std::string> expected = listed;
            expected.erase(expected.begin() + i);
            EXPECT_EQ(o.status, 0) << name;
            EXPECT_EQ(o.err, "");
            EXPECT_EQ(crlf_lines(o.files["liste.tmp"]), expected) << name;
            // The warning stands after the list, behind the last clearing.
            std::string shown =
                o.console.substr(o.console.rfind(memory_clear) + std::strlen(memory_clear));
            EXPECT_EQ(dump(shown),
                      dump("  Warnung: nicht gelistet, Angaben nicht lesbar: " + name + "\r\n"));
        }
    }
}

namespace {

// Each program's main path, over the sample folder: the words, the files it writes, and the
// status of a run without faults.
const std::vector<std::string> batch_files = {"renhlp-b.bat", "renhlp-u.bat"};
struct ProgramRun {
    std::string program;
    std::vector<std::string> words;
    std::vector<std::string> outputs;
    int status;
} program_runs[] = {
    {"stampcut", {}, {"liste.txt"}, 0},
    {"stamplist", {}, {"liste.tmp"}, 0},
    {"stampsort", {}, {"liste-s.txt"}, 0},
    {"batchgen", {"renumm", "1", "3"}, batch_files, 0},
    {"batchgen", {"move", "7", "2"}, batch_files, 0},
    {"batchgen", {"move-nn", "1", "3"}, batch_files, 0},
    {"batchgen", {"rename"}, batch_files, 0},
    {"batchgen", {"autorenumm", "3"}, batch_files, 1},
    {"batchgen", {"list"}, batch_files, 0},
    {"ordergen", {}, {"renhlp-o.bat"}, 0},
};

std::string describe(const ProgramRun& p) {
    std::string words = p.program;
    for (auto& w : p.words) words += " " + w;
    return words;
}

// The errors each service can give and the failure number each must end a program with; 0 for
// a failure the programs go on after. A failed search ends the list or makes the clash check
// look every target up; a failed look-up is a target taken as absent. A file whose details
// cannot be read has its own test above.
struct ErrorCase {
    int error;
    int failure;
    int written = 0;
};
const std::vector<std::pair<Service, std::vector<ErrorCase>>> service_errors = {
    {Service::open_read,
     {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {EACCES, 5}, {EAGAIN, 5}, {EIO, 154}}},
    {Service::open_write,
     {{ENOENT, 2},
      {ENOTDIR, 3},
      {EMFILE, 4},
      {EACCES, 5},
      {EISDIR, 5},
      {EAGAIN, 5},
      {ENOSPC, 101},
      {EROFS, 150},
      {EIO, 154}}},
    {Service::empty, {{EIO, 154}, {EPERM, 5}}},
    {Service::read, {{EIO, 154}, {EAGAIN, 5}}},
    {Service::write, {{ENOSPC, 101}, {EIO, 101, 100}, {EAGAIN, 101, 1}}},
    {Service::close, {{EIO, 154}, {ENOSPC, 101}}},
    {Service::find_first, {{EIO, 0}, {EACCES, 0}, {EMFILE, 0}}},
    {Service::find_next, {{EIO, 0}, {EACCES, 0}}},
    {Service::identify, {{EIO, 0}, {EACCES, 0}, {ENOTDIR, 0}}},
    {Service::rename, {{EACCES, 5}, {EIO, 154}}},
};

// batchgen keeps the undo file of the run before as renhlp-u1.bat, then puts the new one, written
// as renhlp-u.tmp, in its place: a failure between the two leaves the way back under the first.
bool kept_as_earlier_undo(const std::string& name, const std::string& bytes, const Outcome& o) {
    return name == "renhlp-u.bat" && o.files.count("renhlp-u1.bat") &&
           o.files.at("renhlp-u1.bat") == bytes;
}

bool undo_kept_aside(const ProgramRun& p, const Outcome& clean, const std::string& name,
                     const std::string& bytes, const Folder& before) {
    if (p.program != "batchgen") return false;
    if (name == "renhlp-u1.bat") return bytes == before.at("renhlp-u.bat");
    return clean.files.count("renhlp-u.bat") && is_prefix(bytes, clean.files.at("renhlp-u.bat"));
}

// What is wrong with a run under a fault, or nothing.
std::string judge(const ProgramRun& p, const Outcome& clean, const Outcome& o, const Folder& before,
                  Service service, int failure) {
    std::ostringstream wrong;
    int status = failure ? failure : clean.status;
    if (o.status != status) wrong << "status " << o.status << " instead of " << status << "; ";
    if (o.err != (failure ? report_for(failure) : "")) wrong << "standard error " << dump(o.err);
    for (auto& [name, bytes] : before)
        if (!o.files.count(name) && !kept_as_earlier_undo(name, bytes, o))
            wrong << name << " is gone; ";
    for (auto& [name, bytes] : o.files) {
        if (name == "renhlp-u1.bat" || name == "renhlp-u.tmp") {
            if (!undo_kept_aside(p, clean, name, bytes, before)) wrong << name << " is wrong; ";
            continue;
        }
        bool output = std::count(p.outputs.begin(), p.outputs.end(), name) != 0;
        if (!output && !before.count(name)) {
            wrong << name << " was made; ";
        } else if (!output) {
            if (bytes != before.at(name)) wrong << name << " changed; ";
        } else if ((!before.count(name) || bytes != before.at(name)) &&
                   !is_prefix(bytes, clean.files.at(name))) {
            wrong << name << " is no prefix of a clean run's: " << dump(bytes) << "; ";
        } else if (service == Service::read && !bytes.empty() && !bytes.ends_with("\r\n")) {
            // A failed read stops the program between lines.
            wrong << name << " ends inside a line: " << dump(bytes) << "; ";
        }
    }
    // A failure the program goes on after may add a warning; one it ends with cuts the console.
    if (failure && !is_prefix(o.console, clean.console))
        wrong << "console " << dump(o.console) << "; ";
    if (o.status == 0 && o.open_handles) wrong << o.open_handles << " handles left open; ";
    return wrong.str();
}

} // namespace

TEST(EveryCall, EachServiceFailedAtEveryCallInTurn) {
    const Folder folder = sample_folder();
    std::vector<std::string> mismatches;
    int runs = 0;
    for (auto& p : program_runs) {
        Outcome clean = run(p.program, p.words, folder);
        ASSERT_EQ(clean.status, p.status) << describe(p);
        ASSERT_EQ(clean.err, "") << describe(p);
        for (auto& output : p.outputs) ASSERT_FALSE(clean.files[output].empty()) << describe(p);
        for (auto& [service, errors] : service_errors) {
            for (int call = 1; call <= clean.calls[static_cast<int>(service)]; call++) {
                for (auto& e : errors) {
                    Outcome o =
                        run(p.program, p.words, folder, {{service, call, e.error, "", e.written}});
                    runs++;
                    std::string wrong = judge(p, clean, o, folder, service, e.failure);
                    if (wrong.empty()) continue;
                    std::ostringstream what;
                    what << describe(p) << ", " << service_name(service) << " call " << call
                         << " failing with " << e.error << ": " << wrong;
                    mismatches.push_back(what.str());
                }
            }
        }
    }
    std::string shown;
    for (size_t i = 0; i < mismatches.size() && i < 20; i++) shown += mismatches[i] + "\n";
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " of " << runs << " runs:\n" << shown;
}

TEST(EveryCall, ReadsCutShortChangeNothing) {
    const Folder folder = sample_folder();
    for (auto& p : program_runs) {
        Outcome clean = run(p.program, p.words, folder);
        for (int most : {1, 2, 255}) {
            Outcome o = run(p.program, p.words, folder, {}, most);
            EXPECT_EQ(o.status, clean.status) << describe(p) << ", " << most;
            EXPECT_EQ(o.files, clean.files) << describe(p) << ", " << most;
            EXPECT_EQ(o.console, clean.console) << describe(p) << ", " << most;
            int reads = clean.calls[static_cast<int>(Service::read)];
            if (reads && most < 255) {
                EXPECT_GT(o.calls[static_cast<int>(Service::read)], reads) << describe(p);
            }
        }
    }
}
