// The command lines: modes, numbers, titles, new names and the line itself.
#include "commands.h"

#include "namebytes.h"

#include <cstring>

Mode mode_of(std::string_view word) {
    const std::string_view names[] = {"renumm", "move", "move-nn", "rename", "autorenumm"};
    // The index is cast to Mode, so these names must stand in the enum's order; a word in other
    // letter case, such as "Move", gives other.
    for (int i = 0; i < 5; i++)
        if (word == names[i]) return static_cast<Mode>(i);
    return Mode::other;
}

LineString padded(std::string_view text, int width) {
    if (text.size() > LineString::capacity) text = text.substr(0, LineString::capacity);
    // Zeros fill up to width, or up to the capacity when width is larger, and never fewer than
    // none: padded("7", 3) gives "007", padded("1234", 3) stays "1234".
    int zeros = width > LineString::capacity ? LineString::capacity - static_cast<int>(text.size())
                                             : width - static_cast<int>(text.size());
    if (zeros < 0) zeros = 0;
    LineString r;
    std::memset(r.bytes, '0', zeros);
    std::memcpy(r.bytes + zeros, text.data(), text.size());
    r.len = static_cast<uint8_t>(zeros + text.size());
    return r;
}

void set_number(Numbering& n, int16_t value, int width) {
    n.value = value;
    n.width = width;
    n.text = padded(view(format_decimal(value)), width);
}

void count_up(Numbering& n) {
    // The value is the number given last: main sets start 1 as 0, so the first count_up gives 1,
    // with width 3 the text "001".
    set_number(n, next_number(n.value), n.width);
}

std::string_view without_folder(std::string_view name) {
    name.remove_prefix(folder_part_length(name, false));
    return name;
}

size_t leading_digits(std::string_view name) {
    size_t n = 0;
    while (n < name.size() && name[n] >= '0' && name[n] <= '9') n++;
    return n;
}

// How many bytes at the front of text, from at on, are c.
static size_t run_of(std::string_view text, size_t at, char c) {
    size_t end = at;
    while (end < text.size() && text[end] == c) end++;
    return end - at;
}

// One run each of digits, blanks, hyphens and blanks.
std::string_view title_of(std::string_view name) {
    name = without_folder(name);
    size_t at = leading_digits(name);
    // For "07.mp3" only the digits go and the title is ".mp3"; for "07 - Song.mp3" the digits,
    // blank, hyphen and blank go, leaving "Song.mp3".
    for (char c : {' ', '-', ' '}) at += run_of(name, at, c);
    name.remove_prefix(at);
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
    // Number and name are each cut to the capacity, so they, ".\" and " - " together fit within
    // NewName::most.
    add(n, number.substr(0, LineString::capacity));
    if (separated) add(n, " - ");
    add(n, name.substr(0, LineString::capacity));
    return n;
}

char* put(char* out, std::string_view text) {
    // An empty view's data may be null, which memcpy must not get even for zero bytes.
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The bytes up to each percent sign are copied in one piece, then the sign a second time.
void make_command(Command& c, bool moves, std::string_view listed, std::string_view new_name) {
    listed = listed.substr(0, LineString::capacity);
    new_name = new_name.substr(0, NewName::most);
    // The folder part is what stands before the name without_folder leaves: "CD\07.mp3" gives
    // "CD\".
    std::string_view folder = listed.substr(0, listed.size() - without_folder(listed).size());
    char* out = put(c.line, moves ? "move \"" : "ren \"");
    char* listed_start = out;
    out = put_doubling_percent(out, folder);
    c.listed_folder = static_cast<size_t>(out - listed_start);
    out = put_doubling_percent(out, {listed.data() + folder.size(), listed.size() - folder.size()});
    out = put(out, "\" \"");
    // head_length ends at the opening quote of the new name; written_new_name starts there, and
    // autorenumm writes only this much of a command it stops at.
    c.head_length = static_cast<size_t>(out - c.line);
    out = put(put_doubling_percent(out, new_name), "\"");
    c.length = static_cast<size_t>(out - c.line);

    c.moves = moves;
    // "ren" renames in place, so its target keeps the listed folder: "CD\07.mp3" to "001.mp3" has
    // the target "CD\001.mp3" and shown_from 3. A move's target is its new name alone.
    if (moves) folder = {};
    char* target = put(c.target, folder);
    target = put(target, new_name);
    c.shown_from = folder.size();
    c.target_length = static_cast<size_t>(target - c.target);
}

std::string_view name_given(const Command& c) {
    std::string_view name = shown_target(c);
    if (!c.moves) return name;
    // For a move the new name is a path, so its folder part is dropped as well.
    name.remove_prefix(folder_part_length(name, true));
    return name;
}
