// batchgen's rules: the command line it writes for a listed name, and where that puts the file,
// as plain functions over plain values.
#pragma once

#include "linestring.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class Mode : uint8_t { renumm, move, move_nn, rename, autorenumm, other };

// The mode a mode word names, by equality and in letter case; other for every other word.
Mode mode_of(std::string_view word);
// "move" and "move-nn" write "move" commands, the other modes "ren".
inline bool moves(Mode mode) {
    return mode == Mode::move || mode == Mode::move_nn;
}

// The counter raised by one, wrapping within 16 bits: 32767 is followed by -32768.
inline int16_t next_number(int16_t counter) {
    return static_cast<int16_t>(static_cast<uint16_t>(counter) + 1);
}
// The numbers a run gives, with their text: the value padded to width, as padded makes it.
struct Numbering {
    int16_t value = 0; // the number given last; wraps within 16 bits
    int width = 0;
    LineString text;
};
// Starts at value, its text made anew.
void set_number(Numbering& numbering, int16_t value, int width);
// The next number, as next_number gives it, with its text.
void count_up(Numbering& numbering);
// text with zeros in front up to width bytes, at most 255; a minus sign gets its zeros in front
// too, and a text as long as width or longer stays whole.
LineString padded(std::string_view text, int width);
// What is left of a listed name after its folder part and one run each of digits, blanks,
// hyphens and blanks at its front: the title of "01 - 02 - Song.mp3" is "02 - Song.mp3".
std::string_view title_of(std::string_view name);
// The name after its last backslash, a backslash that is no second byte of a character
// (namebytes.h).
std::string_view without_folder(std::string_view name);
// How many digits the name begins with.
size_t leading_digits(std::string_view name);

// A new name as a command writes it, before its percent signs are doubled.
struct NewName {
    static constexpr size_t most = 2 + LineString::capacity + 3 + LineString::capacity;
    char bytes[most];
    size_t size = 0;
};
// The number, then name: set off by " - " when separated. ".\" in front for a command that
// moves the file into the working folder.
NewName numbered_name(bool into_working_folder, std::string_view number, std::string_view name,
                      bool separated);

// One command line, without its line end, and where it puts its file.
struct Command {
    static constexpr size_t line_most = 16 + 2 * LineString::capacity + 2 * NewName::most;
    static constexpr size_t target_most = LineString::capacity + NewName::most;
    char line[line_most];
    size_t length = 0;
    size_t head_length = 0;   // verb Q listed Q " " Q: what stands before the new name
    size_t listed_folder = 0; // the listed name's folder part in the line, percent signs doubled
    // The listed file's folder for "ren", which renames in place, then the new name; the new
    // name alone for "move". The new name starts at shown_from.
    char target[target_most];
    size_t target_length = 0;
    size_t shown_from = 0;
    bool moves = false;
};
// Copies text to out; gives the end of what was copied.
char* put(char* out, std::string_view text);
// verb Q listed Q " " Q new_name Q, every percent sign of the names doubled.
void make_command(Command& command, bool moves, std::string_view listed, std::string_view new_name);
inline std::string_view line_of(const Command& c) {
    return {c.line, c.length};
}
inline std::string_view target_of(const Command& c) {
    return {c.target, c.target_length};
}
// The new name as the command writes it, percent signs once.
inline std::string_view shown_target(const Command& c) {
    return {c.target + c.shown_from, c.target_length - c.shown_from};
}
// The new name as the command line has it, percent signs doubled.
inline std::string_view written_new_name(const Command& c) {
    return {c.line + c.head_length, c.length - 1 - c.head_length};
}
// The name a command gives its file: "ren" takes a name alone, "move" a path whose last part is
// the name.
std::string_view name_given(const Command& command);
