// The command lines: modes, numbers, titles, new names and the line itself.
#include "commands.h"

#include <cstring>

Mode mode_of(std::string_view word) {
    const std::string_view names[] = {"renumm", "move", "move-nn", "rename", "autorenumm"};
    for (int i = 0; i < 5; i++)
        if (word == names[i]) return static_cast<Mode>(i);
    return Mode::other;
}

LineString padded(std::string_view text, int width) {
    if (text.size() > LineString::capacity) text = text.substr(0, LineString::capacity);
    int zeros = width > LineString::capacity ? LineString::capacity - static_cast<int>(text.size())
                                             : width - static_cast<int>(text.size());
    if (zeros < 0) zeros = 0;
    LineString r;
    std::memset(r.bytes, '0', zeros);
    std::memcpy(r.bytes + zeros, text.data(), text.size());
    r.len = static_cast<uint8_t>(zeros + text.size());
    return r;
}

std::string_view without_folder(std::string_view name) {
    if (!std::memchr(name.data(), '\\', name.size())) return name;
    size_t start = name.size();
    while (start > 0 && name[start - 1] != '\\') start--;
    name.remove_prefix(start);
    return name;
}

size_t leading_digits(std::string_view name) {
    size_t n = 0;
    while (n < name.size() && name[n] >= '0' && name[n] <= '9') n++;
    return n;
}

// One run each of digits, blanks, hyphens and blanks.
std::string_view title_of(std::string_view name) {
    name = without_folder(name);
    name.remove_prefix(leading_digits(name));
    for (char c : {' ', '-', ' '}) {
        size_t run = 0;
        while (run < name.size() && name[run] == c) run++;
        name.remove_prefix(run);
    }
    return name;
}

static void add(NewName& n, std::string_view text) {
    std::memcpy(n.bytes + n.size, text.data(), text.size());
    n.size += text.size();
}

NewName numbered_name(bool into_working_folder, std::string_view number, std::string_view name,
                      bool separated) {
    NewName n;
    if (into_working_folder) add(n, ".\\");
    add(n, number.substr(0, LineString::capacity));
    if (separated) add(n, " - ");
    add(n, name.substr(0, LineString::capacity));
    return n;
}

static char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The bytes up to each percent sign are copied in one piece, then the sign a second time.
char* put_doubling_percent(char* out, std::string_view name) {
    if (name.empty()) return out;
    const char* p = name.data();
    const char* end = p + name.size();
    while (const void* found = std::memchr(p, '%', static_cast<size_t>(end - p))) {
        const char* percent = static_cast<const char*>(found);
        out = put(out, {p, static_cast<size_t>(percent + 1 - p)});
        *out++ = '%';
        p = percent + 1;
    }
    return put(out, {p, static_cast<size_t>(end - p)});
}

void make_command(Command& c, bool moves, std::string_view listed, std::string_view new_name) {
    listed = listed.substr(0, LineString::capacity);
    new_name = new_name.substr(0, NewName::most);
    char* out = put(c.line, moves ? "move \"" : "ren \"");
    out = put(put_doubling_percent(out, listed), "\" \"");
    c.head_length = static_cast<size_t>(out - c.line);
    out = put(put_doubling_percent(out, new_name), "\"");
    c.length = static_cast<size_t>(out - c.line);

    c.moves = moves;
    size_t folder = moves ? 0 : listed.size() - without_folder(listed).size();
    std::memcpy(c.target, listed.data(), folder);
    std::memcpy(c.target + folder, new_name.data(), new_name.size());
    c.shown_from = folder;
    c.target_length = folder + new_name.size();
}
