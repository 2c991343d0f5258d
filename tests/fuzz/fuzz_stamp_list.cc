// The stamp list: stampcut run whole over arbitrary liste-s.txt bytes writes one line for every
// line read, cut up to and including its first "::" (or by its first byte when it has none) and
// ended with CR LF. Reads cut short change nothing, and a failed write-out leaves exactly the
// blocks before it. The first input byte picks the short reads and the failing write-out.
// stampsort's order has a target of its own, fuzz_stamp_sort.
#include "memory_platform.h"
#include "program_mains.h"
#include "reference_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

static std::string cut(std::string line) {
    size_t at = line.find("::");
    line.erase(0, std::min(line.size(), at == std::string::npos ? 1 : at + 2));
    return line;
}

// Runs stampcut over the list; gives its exit status and leaves liste.txt in memory_files.
static int run_stampcut(const std::string& list, int read_most, int failing_write_out) {
    reset_memory_platform();
    memory_files["liste-s.txt"] = list;
    memory_read_most = read_most;
    if (failing_write_out) memory_faults = {{Service::write, failing_write_out, ENOSPC, ""}};
    return run_in_memory("stampcut", {});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int read_most = data[0] % 8;
    int failing_write_out = data[0] / 8 % 8;
    std::string list(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string expected;
    for (auto& line : reference_lines(list)) expected += cut(line) + "\r\n";
    if (run_stampcut(list, 0, 0) != 0 || memory_files["liste.txt"] != expected) std::abort();
    if (read_most) {
        if (run_stampcut(list, read_most, 0) != 0) std::abort();
        if (memory_files["liste.txt"] != expected) std::abort();
    }
    if (failing_write_out) {
        // One write-out per 256 bytes begun, the last one at the close.
        size_t write_outs = (expected.size() + 255) / 256;
        int status = run_stampcut(list, 0, failing_write_out);
        if (static_cast<size_t>(failing_write_out) > write_outs) {
            if (status != 0 || memory_files["liste.txt"] != expected) std::abort();
        } else {
            size_t kept = (failing_write_out - 1) * size_t{256};
            if (status != 101 || memory_files["liste.txt"] != expected.substr(0, kept))
                std::abort();
        }
    }
    return 0;
}
