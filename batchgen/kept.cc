// The kept commands: one record each, found by where it starts.
#include "kept.h"

#include <cstring>

namespace {

// The flags, then the lengths of the listed name and of the new name.
constexpr size_t header = 5;

} // namespace

void keep_command(KeptCommands& kept, bool moves, std::string_view listed,
                  std::string_view new_name) {
    // Read before the block grows: the current length is the offset where this record will start.
    uint32_t start = static_cast<uint32_t>(kept.records.length);
    size_t size = header + listed.size() + new_name.size();
    // Room in both blocks is made before anything is written, so a failure leaves the record, its
    // start and the count unchanged.
    if (!make_room(kept.starts, 4) || !make_room(kept.records, size)) return;
    uint8_t* out = kept.records.bytes + start;
    uint16_t lengths[2] = {static_cast<uint16_t>(listed.size()),
                           static_cast<uint16_t>(new_name.size())};
    out[0] = moves;
    // memcpy because out + 1 is not aligned for 16-bit values.
    std::memcpy(out + 1, lengths, 4);
    // An empty view's data is not copied, so a null pointer never reaches memcpy.
    if (!listed.empty()) std::memcpy(out + header, listed.data(), listed.size());
    if (!new_name.empty())
        std::memcpy(out + header + listed.size(), new_name.data(), new_name.size());
    kept.records.length += size;
    append_to_block(kept.starts, &start, 4);
    kept.count++;
}

// Example: "a.mp3" renamed to "b.mp3", starting at 0, gives names from byte 5 (length 5) and byte
// 10 (length 5). The views point into records, which realloc may move when a later command is
// kept.
KeptCommand kept_command(const KeptCommands& kept, uint32_t i) {
    uint32_t start;
    std::memcpy(&start, kept.starts.bytes + 4 * size_t{i}, 4);
    const uint8_t* record = kept.records.bytes + start;
    uint16_t lengths[2];
    std::memcpy(lengths, record + 1, 4);
    const char* names = reinterpret_cast<const char*>(record + header);
    return {{names, lengths[0]}, {names + lengths[0], lengths[1]}, record[0] != 0};
}

void release_kept_commands(KeptCommands& kept) {
    release_block(kept.records);
    release_block(kept.starts);
    kept.count = 0;
}
