// The command-line split: no word keeps a double quote, words never hold more bytes than the
// line, and words quoted and joined again split into themselves.
#include "cmdline.h"

#include <cstdlib>
#include <string>
#include <vector>

static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    LineString word;
    for (size_t at = 0; (at = next_command_word(line, at, word)) != std::string_view::npos;)
        words.emplace_back(view(word));
    return words;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\0')); // a command line ends at its first zero byte
    std::vector<std::string> words = split(line);
    size_t total = 0;
    std::string joined;
    for (auto& w : words) {
        if (w.find('"') != std::string::npos || w.size() > 255) std::abort();
        total += w.size();
        joined += "\"" + w + "\" ";
    }
    if (total > line.size()) std::abort();
    if (split(joined) != words) std::abort();
    return 0;
}
