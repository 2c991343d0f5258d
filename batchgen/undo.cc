// The kept commands and their undo lines.
#include "undo.h"

#include <cstring>

namespace {

enum : uint8_t { kept_moves = 1, kept_source_missing = 2 };
constexpr size_t trailer = 7; // lengths of the listed name, its folder part, the new name; flags

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

} // namespace

// The names are taken from the command line as it stands, so that the undo line needs no
// percent sign doubled again.
void keep_command(GrowingBlock& kept, const Command& c, bool source_missing) {
    size_t verb = c.moves ? 6 : 5; // move Q or ren Q
    std::string_view listed(c.line + verb, c.head_length - 3 - verb);
    std::string_view new_name(c.line + c.head_length, c.length - 1 - c.head_length);
    char record[Command::line_most + trailer];
    uint16_t lengths[3] = {static_cast<uint16_t>(listed.size()),
                           static_cast<uint16_t>(listed.size() - without_folder(listed).size()),
                           static_cast<uint16_t>(new_name.size())};
    char* out = put(put(record, listed), new_name);
    std::memcpy(out, lengths, sizeof lengths);
    out[6] =
        static_cast<char>((c.moves ? kept_moves : 0) | (source_missing ? kept_source_missing : 0));
    append_to_block(kept, record, static_cast<size_t>(out + trailer - record));
}

bool previous_command(const GrowingBlock& kept, size_t& end, KeptCommand& c) {
    if (end < trailer) return false;
    const uint8_t* at = kept.bytes + end - trailer;
    uint16_t lengths[3];
    std::memcpy(lengths, at, sizeof lengths);
    c.moves = at[6] & kept_moves;
    c.source_missing = at[6] & kept_source_missing;
    end -= trailer + lengths[0] + lengths[2];
    const char* start = reinterpret_cast<const char*>(kept.bytes + end);
    c.listed = {start, lengths[0]};
    c.folder = lengths[1];
    c.new_name = {start + lengths[0], lengths[2]};
    return true;
}

size_t undo_line(char* out, const KeptCommand& c) {
    // Where the file is now: "ren" left it in the listed file's folder.
    std::string_view folder = c.listed.substr(0, c.moves ? 0 : c.folder);
    std::string_view old_name = c.listed;
    if (!c.moves) old_name.remove_prefix(c.folder);
    char* o = out;
    if (c.source_missing) o = put(o, "rem ");
    o = put(put(put(o, "if exist \""), folder), c.new_name);
    o = put(put(o, "\" if not exist \""), c.listed);
    o = put(put(put(o, c.moves ? "\" move \"" : "\" ren \""), folder), c.new_name);
    o = put(put(put(o, "\" \""), old_name), "\"");
    return static_cast<size_t>(o - out);
}
