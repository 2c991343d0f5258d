// The undo line, made from the command line it takes back.
#include "undo.h"

#include <cstring>

static char* put(char* out, std::string_view text) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

size_t undo_line(char* out, const Command& c, bool no_effect) {
    // The names as the command line has them, percent signs doubled.
    size_t verb = c.moves ? 6 : 5; // move Q or ren Q
    std::string_view listed(c.line + verb, c.head_length - 3 - verb);
    std::string_view new_name(c.line + c.head_length, c.length - 1 - c.head_length);
    // Where the file is now: "ren" left it in the listed file's folder.
    std::string_view folder = listed.substr(0, c.moves ? 0 : c.listed_folder);
    std::string_view old_name = listed;
    if (!c.moves) old_name.remove_prefix(c.listed_folder);
    char* o = out;
    if (no_effect) o = put(o, "rem ");
    o = put(o, "if exist \"");
    char* now = o;
    o = put(put(o, folder), new_name);
    std::string_view target(now, static_cast<size_t>(o - now));
    o = put(put(o, "\" if not exist \""), listed);
    o = put(o, c.moves ? std::string_view("\" move \"") : std::string_view("\" ren \""));
    o = put(put(put(o, target), "\" \""), old_name);
    return static_cast<size_t>(put(o, "\"") - out);
}
