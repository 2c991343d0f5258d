// stampsort run whole over arbitrary liste.tmp bytes, against a reference that reads the stamps
// its own way: every line comes out once, whole, ended with CR LF, the lines without a stamp
// first and the rest by their stamp read as an unsigned 32-bit number, equal stamps in their
// order. The first input byte picks the short reads.
#include "memory_platform.h"
#include "program_mains.h"
#include "reference_lines.h"

#include <algorithm>
#include <cstdlib>
#include <string>

struct Keyed {
    bool stamped;
    uint32_t key;
    std::string line;
};

// The text before the first "::", when it is an optional minus and 1 to 10 digits whose value
// a 32-bit number holds, signed or not.
static Keyed keyed(const std::string& line) {
    size_t end = line.find("::");
    std::string stamp = line.substr(0, end == std::string::npos ? 0 : end);
    bool negative = !stamp.empty() && stamp[0] == '-';
    std::string digits = stamp.substr(negative);
    bool number = end != std::string::npos && !digits.empty() && digits.size() <= 10 &&
                  digits.find_first_not_of("0123456789") == std::string::npos;
    long long value = number ? std::stoll(digits) : 0;
    if (value > (negative ? 2147483648LL : 4294967295LL)) number = false;
    return {number, static_cast<uint32_t>(negative ? -value : value), line};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string list(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<Keyed> lines;
    for (auto& line : reference_lines(list, std::string::npos)) lines.push_back(keyed(line));
    std::stable_sort(lines.begin(), lines.end(), [](const Keyed& a, const Keyed& b) {
        return a.stamped != b.stamped ? !a.stamped : a.stamped && a.key < b.key;
    });
    std::string expected;
    for (auto& k : lines) expected += k.line + "\r\n";

    reset_memory_platform();
    memory_files["liste.tmp"] = list;
    memory_read_most = data[0] % 8;
    if (run_in_memory("stampsort", {}) != 0 || memory_files["liste-s.txt"] != expected)
        std::abort();
    return 0;
}
