// The lines a file's bytes hold, read the simple way: the whole data at once, no buffer. A line
// ends at CR, LF or CR LF and holds at most most bytes (the rest of a longer one is skipped);
// byte 26 ends the data.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> reference_lines(const std::string& d, size_t most = 255) {
    std::vector<std::string> lines;
    size_t p = 0, n = d.size();
    auto at_end = [&] { return p >= n || d[p] == 26; };
    while (!at_end()) {
        std::string line;
        while (p < n && d[p] != 13 && d[p] != 10 && d[p] != 26 && line.size() < most)
            line += d[p++];
        if (!at_end()) {
            for (;;) {
                char c = d[p++];
                if (c == 10 || at_end()) break;
                if (c == 13) {
                    if (d[p] == 10) p++;
                    break;
                }
            }
        }
        lines.push_back(line);
    }
    return lines;
}
