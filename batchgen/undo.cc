// The kept commands, the index of their targets, and their undo lines.
#include "undo.h"

#include "foldernames.h"

#include <cstring>

namespace {

enum : uint8_t { kept_moves = 1, kept_source_missing = 2 };
// The lengths of the listed name, its folder part and the new name (2 bytes each), the flags,
// the hash of the target's form (4 bytes).
constexpr size_t trailer = 11;

struct Slot {
    uint32_t hash;
    uint32_t end;
};

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

size_t slot_count(const KeptCommands& kept) {
    return kept.slots.length / sizeof(Slot);
}

Slot* slot_table(const KeptCommands& kept) {
    return reinterpret_cast<Slot*>(kept.slots.bytes);
}

uint32_t hash_at(const KeptCommands& kept, size_t end) {
    uint32_t hash;
    std::memcpy(&hash, kept.commands.bytes + end - 4, 4);
    return hash;
}

// The text with every doubled percent sign single again: the target as the system sees it.
size_t put_single_percent(char* out, std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i++) {
        out[n++] = text[i];
        if (text[i] == '%') i++;
    }
    return n;
}

// Whether the kept command that ends at end has a target of the key's form. Only a command
// whose hash is the key's comes here, so its form is made anew each time.
bool same_target(const KeptCommands& kept, size_t end, const NameKey& key) {
    KeptCommand c;
    previous_command(kept, end, c);
    char target[Command::target_most];
    size_t n = c.moves ? 0 : put_single_percent(target, c.listed.substr(0, c.folder));
    n += put_single_percent(target + n, c.new_name);
    static uint8_t form[name_form_most(Command::target_most)];
    return checked_name({target, n}, form).key.bytes == key.bytes;
}

// The slot of the command with the key's target, or the free slot where it would go.
Slot& slot_for(const KeptCommands& kept, const NameKey& key) {
    size_t mask = slot_count(kept) - 1;
    for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
        Slot& s = slot_table(kept)[i];
        if (s.end == 0 || (s.hash == key.hash && same_target(kept, s.end, key))) return s;
    }
}

// A free slot for a hash, when no target can be the same: placing anew what is known apart.
Slot& free_slot(const KeptCommands& kept, uint32_t hash) {
    size_t mask = slot_count(kept) - 1;
    size_t i = hash & mask;
    while (slot_table(kept)[i].end != 0) i = (i + 1) & mask;
    return slot_table(kept)[i];
}

// Twice the slots, every command placed anew by the hash it was kept with.
void grow_slots(KeptCommands& kept) {
    zero_block(kept.slots, sizeof(Slot) * (slot_count(kept) ? 2 * slot_count(kept) : 256));
    if (pending_failure()) return;
    KeptCommand c;
    for (size_t end = kept.commands.length; end > 0;) {
        uint32_t hash = hash_at(kept, end);
        free_slot(kept, hash) = {hash, static_cast<uint32_t>(end)};
        previous_command(kept, end, c);
    }
}

} // namespace

bool target_taken_before(const KeptCommands& kept, const NameKey& key) {
    return kept.count != 0 && slot_for(kept, key).end != 0;
}

// The names are taken from the command line as it stands, so that the undo line needs no
// percent sign doubled again.
void keep_command(KeptCommands& kept, const Command& c, bool source_missing, uint32_t target_hash) {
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
    std::memcpy(out + 7, &target_hash, 4);
    if (2 * (kept.count + 1) > slot_count(kept)) grow_slots(kept);
    append_to_block(kept.commands, record, static_cast<size_t>(out + trailer - record));
    if (pending_failure()) return;
    uint32_t end = static_cast<uint32_t>(kept.commands.length);
    free_slot(kept, target_hash) = {target_hash, end};
    kept.count++;
}

bool previous_command(const KeptCommands& kept, size_t& end, KeptCommand& c) {
    if (end < trailer) return false;
    const uint8_t* at = kept.commands.bytes + end - trailer;
    uint16_t lengths[3];
    std::memcpy(lengths, at, sizeof lengths);
    c.moves = at[6] & kept_moves;
    c.source_missing = at[6] & kept_source_missing;
    end -= trailer + lengths[0] + lengths[2];
    const char* start = reinterpret_cast<const char*>(kept.commands.bytes + end);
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

void release_kept_commands(KeptCommands& kept) {
    release_block(kept.commands);
    release_block(kept.slots);
    kept.count = 0;
}
