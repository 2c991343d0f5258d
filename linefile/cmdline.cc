// The command line split into words, and the words handed out by command_word.
#include "internal.h"

static bool is_separator(uint8_t c) {
    return c >= 1 && c <= 32;
}

size_t next_command_word(std::string_view line, size_t at, LineString& word) {
    size_t end = line.size();
    while (at < end && is_separator(line[at])) at++;
    if (at >= end) return std::string_view::npos;
    word.len = 0;
    bool quoting = false;
    for (; at < end; at++) {
        uint8_t c = line[at];
        if (c == '"') {
            if (at + 1 < end && line[at + 1] == '"') {
                at++;
            } else {
                quoting = !quoting;
            }
        } else if (is_separator(c) && !quoting) {
            break;
        } else if (word.len < LineString::capacity) {
            word.bytes[word.len++] = c;
        }
    }
    return at;
}

// The words are found anew on each request, so that nothing is kept but the line itself.
bool split_command_word(std::string_view line, int n, LineString& word) {
    size_t at = 0;
    for (int k = 0; k <= n; k++)
        if ((at = next_command_word(line, at, word)) == std::string_view::npos) return false;
    return true;
}

LineString command_word(int n) {
    LineString word;
    if (n < 0 || !platform_command_word(n, word)) return {};
    return word;
}
