// The kept commands, the index of their targets, and their undo lines.
#include "undo.h"

#include "foldernames.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace {

enum : uint8_t { kept_moves = 1, kept_no_effect = 2 };
// The lengths of the listed name, its folder part, the new name's head and the end it shares
// with the listed name (2 bytes each), the flags, the hash of the target's form (4 bytes).
constexpr size_t trailer = 13;
struct Lengths {
    uint16_t listed, folder, new_head, new_tail;
};
static_assert(sizeof(Lengths) == 8);

char* put(char* out, std::string_view text) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The index: per slot a tag, a byte of the hash of the target there (0 for a free slot), and the
// end of that command in the block of commands. The tags lie together in front, so that a
// look-up, which mostly finds a free slot or a tag of another hash, reads a table a fifth the
// size of the whole index: at a byte a slot it stays in the cache far longer.
constexpr size_t slot_size = 5;

uint8_t* tags(const KeptCommands& kept) {
    return kept.slots.bytes;
}

uint32_t* ends(const KeptCommands& kept) {
    return reinterpret_cast<uint32_t*>(kept.slots.bytes + kept.slot_count);
}

// The high byte of the hash, the slot being chosen by its low bits; never 0.
uint8_t tag_of(uint32_t hash) {
    uint8_t tag = static_cast<uint8_t>(hash >> 24);
    return tag != 0 ? tag : 1;
}

size_t home_of(const KeptCommands& kept, uint32_t hash) {
    return hash & (kept.slot_count - 1);
}

uint32_t hash_at(const KeptCommands& kept, size_t end) {
    uint32_t hash;
    std::memcpy(&hash, kept.commands.bytes + end - 4, 4);
    return hash;
}

Lengths lengths_at(const KeptCommands& kept, size_t end) {
    Lengths lengths;
    std::memcpy(&lengths, kept.commands.bytes + end - trailer, sizeof lengths);
    return lengths;
}

uint8_t flags_at(const KeptCommands& kept, size_t end) {
    return kept.commands.bytes[end - trailer + 8];
}

// Where the command that ends at end starts: its trailer tells how long its names are.
size_t start_of_command(const KeptCommands& kept, size_t end) {
    Lengths lengths = lengths_at(kept, end);
    return end - trailer - lengths.listed - lengths.new_head;
}

// The block is read from its end, each command's start told by its trailer: every step waits
// for the step before, so the bytes some sixteen commands on are asked for ahead. The request
// stands outside any branch: GCC 12 drops one made under "if (end > read_ahead)".
constexpr size_t read_ahead = 1024;
void expect_before(const KeptCommands& kept, size_t end) {
    __builtin_prefetch(kept.commands.bytes + (end > read_ahead ? end - read_ahead : 0));
}

// How many bytes at the end of a and b are alike: eight compared at a time, the differing word
// telling by its highest differing byte where they part.
size_t shared_end(std::string_view a, std::string_view b) {
    static_assert(std::endian::native == std::endian::little, "a word's last byte is its highest");
    size_t most = std::min(a.size(), b.size()), n = 0;
    for (; n + 8 <= most; n += 8) {
        uint64_t x, y;
        std::memcpy(&x, a.data() + a.size() - n - 8, 8);
        std::memcpy(&y, b.data() + b.size() - n - 8, 8);
        if (x != y) return n + std::countl_zero(x ^ y) / 8;
    }
    if (n == most) return n;
    if (most < 8) {
        while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n]) n++;
        return n;
    }
    // The last word reaches back over bytes found alike already: its highest differing byte is
    // where they part, counted from the end.
    uint64_t x, y;
    std::memcpy(&x, a.data() + a.size() - most, 8);
    std::memcpy(&y, b.data() + b.size() - most, 8);
    return x == y ? most : most - 8 + std::countl_zero(x ^ y) / 8;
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
    // The shared end starts at a whole run of percent signs of the listed name, an even one: the
    // head splits no doubled pair.
    n += put_single_percent(target + n, c.new_head);
    n += put_single_percent(target + n, c.new_tail);
    static uint8_t form[name_form_most(Command::target_most)];
    return checked_name({target, n}, form).key.bytes == key.bytes;
}

// Takes the first free slot from the hash's home on for a command with that hash.
size_t take_slot(KeptCommands& kept, uint32_t hash) {
    size_t mask = kept.slot_count - 1, i = home_of(kept, hash);
    while (tags(kept)[i] != 0) i = (i + 1) & mask;
    tags(kept)[i] = tag_of(hash);
    return i;
}

void place(KeptCommands& kept, uint32_t hash, uint32_t end) {
    ends(kept)[take_slot(kept, hash)] = end;
}

// The ends lie in a table far larger than the cache, one written at random for every command:
// written at once, each would hold up the writes after it until its place is fetched. So each
// end waits in a ring while its place is asked for, and is written a few commands later.
constexpr uint32_t waiting_most = std::size(KeptCommands{}.waiting_ends);

void write_end_later(KeptCommands& kept, size_t slot, uint32_t end) {
    if (kept.count - kept.ends_written == waiting_most) {
        KeptCommands::WaitingEnd& oldest = kept.waiting_ends[kept.ends_written % waiting_most];
        ends(kept)[oldest.slot] = oldest.end;
        kept.ends_written++;
    }
    __builtin_prefetch(ends(kept) + slot, 1);
    kept.waiting_ends[kept.count % waiting_most] = {static_cast<uint32_t>(slot), end};
}

// The end of the command in a taken slot, waiting or written.
uint32_t end_in(const KeptCommands& kept, size_t slot) {
    for (uint32_t k = kept.ends_written; k < kept.count; k++)
        if (kept.waiting_ends[k % waiting_most].slot == slot)
            return kept.waiting_ends[k % waiting_most].end;
    return ends(kept)[slot];
}

// Twice the slots, every command placed anew by the hash it was kept with. Only the tags need
// zeros: an end is read only where its tag is set. The slots are written at random, so each
// command's home is asked for a few commands before it is placed: they wait in a ring.
void grow_slots(KeptCommands& kept) {
    size_t count = kept.slot_count ? 2 * kept.slot_count : 256;
    if (!make_room(kept.slots, slot_size * count - kept.slots.length)) return;
    kept.slots.length = slot_size * count;
    kept.slot_count = count;
    std::memset(tags(kept), 0, count);
    struct Waiting {
        uint32_t hash, end;
    };
    constexpr size_t ahead = 8;
    Waiting waiting[ahead];
    size_t taken = 0;
    for (size_t end = kept.commands.length; end > 0; end = start_of_command(kept, end), taken++) {
        Waiting& next = waiting[taken % ahead];
        if (taken >= ahead) place(kept, next.hash, next.end);
        expect_before(kept, end);
        next = {hash_at(kept, end), static_cast<uint32_t>(end)};
        __builtin_prefetch(tags(kept) + home_of(kept, next.hash), 1);
        __builtin_prefetch(ends(kept) + home_of(kept, next.hash), 1);
    }
    for (size_t left = taken < ahead ? taken : ahead; left > 0; left--) {
        Waiting& next = waiting[(taken - left) % ahead];
        place(kept, next.hash, next.end);
    }
    kept.ends_written = kept.count;
}

} // namespace

void expect_target(const KeptCommands& kept, uint32_t target_hash) {
    if (kept.count != 0) __builtin_prefetch(tags(kept) + home_of(kept, target_hash));
}

// Whether an earlier command has a target of the key's form, with effect_only one that can take
// effect. A tag that matches is mostly another target's: the full hash in the command's trailer
// tells most of those apart before its target is made anew.
static bool earlier_target(const KeptCommands& kept, const NameKey& key, bool effect_only) {
    if (kept.count == 0) return false;
    size_t mask = kept.slot_count - 1;
    uint8_t tag = tag_of(key.hash);
    for (size_t i = home_of(kept, key.hash); tags(kept)[i] != 0; i = (i + 1) & mask) {
        if (tags(kept)[i] != tag) continue;
        uint32_t end = end_in(kept, i);
        if (hash_at(kept, end) != key.hash || !same_target(kept, end, key)) continue;
        if (!effect_only || !(flags_at(kept, end) & kept_no_effect)) return true;
    }
    return false;
}

bool target_taken_before(const KeptCommands& kept, const NameKey& key) {
    return earlier_target(kept, key, false);
}

// Only a command that can take effect makes a file: while none is kept, as where none of the
// listed files is there, the index need not be asked.
bool made_before(const KeptCommands& kept, const NameKey& key) {
    return kept.taking_effect != 0 && earlier_target(kept, key, true);
}

// The names are taken from the command line as it stands, so that the undo line needs no
// percent sign doubled again. A new name mostly ends as the listed name does (renumm keeps the
// title): only its head is kept, which takes a third off the memory a command needs.
void keep_command(KeptCommands& kept, const Command& c, bool no_effect, uint32_t target_hash) {
    size_t verb = c.moves ? 6 : 5; // move Q or ren Q
    std::string_view listed(c.line + verb, c.head_length - 3 - verb);
    std::string_view new_name(c.line + c.head_length, c.length - 1 - c.head_length);
    size_t tail = shared_end(listed, new_name);
    Lengths lengths = {static_cast<uint16_t>(listed.size()), static_cast<uint16_t>(c.listed_folder),
                       static_cast<uint16_t>(new_name.size() - tail), static_cast<uint16_t>(tail)};
    uint8_t flags = (c.moves ? kept_moves : 0) | (no_effect ? kept_no_effect : 0);
    if (2 * (kept.count + 1) > kept.slot_count) grow_slots(kept);
    size_t size = listed.size() + lengths.new_head + trailer;
    if (!make_room(kept.commands, size)) return;
    char* out = reinterpret_cast<char*>(kept.commands.bytes + kept.commands.length);
    out = put(put(out, listed), new_name.substr(0, lengths.new_head));
    std::memcpy(out, &lengths, sizeof lengths);
    out[8] = static_cast<char>(flags);
    std::memcpy(out + 9, &target_hash, 4);
    kept.commands.length += size;
    write_end_later(kept, take_slot(kept, target_hash),
                    static_cast<uint32_t>(kept.commands.length));
    kept.count++;
    if (!no_effect) kept.taking_effect++;
}

bool previous_command(const KeptCommands& kept, size_t& end, KeptCommand& c) {
    if (end < trailer) return false;
    expect_before(kept, end);
    Lengths lengths = lengths_at(kept, end);
    uint8_t flags = flags_at(kept, end);
    c.moves = flags & kept_moves;
    c.no_effect = flags & kept_no_effect;
    end = start_of_command(kept, end);
    const char* start = reinterpret_cast<const char*>(kept.commands.bytes + end);
    c.listed = {start, lengths.listed};
    c.folder = lengths.folder;
    c.new_head = {start + lengths.listed, lengths.new_head};
    // Made by hand: a substr whose position the compiler cannot bound keeps its throw, which
    // would take the C++ runtime into the program.
    c.new_tail = {start + lengths.listed - lengths.new_tail, lengths.new_tail};
    return true;
}

size_t undo_line(char* out, const KeptCommand& c) {
    // Where the file is now: "ren" left it in the listed file's folder.
    std::string_view folder = c.listed.substr(0, c.moves ? 0 : c.folder);
    std::string_view old_name = c.listed;
    if (!c.moves) old_name.remove_prefix(c.folder);
    char* o = out;
    if (c.no_effect) o = put(o, "rem ");
    o = put(o, "if exist \"");
    char* now = o;
    o = put(put(put(o, folder), c.new_head), c.new_tail);
    std::string_view target(now, static_cast<size_t>(o - now));
    o = put(put(o, "\" if not exist \""), c.listed);
    o = put(o, c.moves ? std::string_view("\" move \"") : std::string_view("\" ren \""));
    o = put(put(put(o, target), "\" \""), old_name);
    return static_cast<size_t>(put(o, "\"") - out);
}

void release_kept_commands(KeptCommands& kept) {
    release_block(kept.commands);
    release_block(kept.slots);
    kept.slot_count = 0;
    kept.count = kept.ends_written = kept.taking_effect = 0;
}
