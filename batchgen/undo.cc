// The undo line, made from the command line it takes back.
#include "undo.h"

#include "namebytes.h"

size_t undo_line(char* out, bool moves, std::string_view listed, std::string_view new_name,
                 bool no_effect) {
    // Where the file is now: "ren" left it in the listed file's folder.
    std::string_view old_name = without_folder(listed);
    std::string_view folder = moves ? "" : listed.substr(0, listed.size() - old_name.size());
    if (moves) old_name = listed;
    char* o = out;
    if (no_effect) o = put(o, "rem ");
    o = put(o, "if exist \"");
    char* now = o;
    o = put_doubling_percent(put_doubling_percent(o, folder), new_name);
    std::string_view target(now, static_cast<size_t>(o - now));
    o = put_doubling_percent(put(o, "\" if not exist \""), listed);
    o = put(o, moves ? "\" move \"" : "\" ren \"");
    o = put_doubling_percent(put(put(o, target), "\" \""), old_name);
    return static_cast<size_t>(put(o, "\"") - out);
}
