// A block of memory that grows with what is put into it, for data whose size only the input
// knows. One block holds many items; nothing gets a block of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A zero-initialised Block is empty and owns no memory.
struct Block {
    uint8_t* bytes = nullptr;
    size_t length = 0;      // bytes in use
    size_t capacity = 0;    // bytes owned
    size_t most = SIZE_MAX; // more bytes than this count as memory run out
};

// The pending failure number of linefile.h, which every operation on a block looks at first.
extern uint16_t pending_failure_number;

// Makes room for a block that must grow: the part of make_room that is not inline.
bool grow_block(Block& block, size_t extra);
// Makes room for at least extra more bytes. When the system refuses the memory, or the block
// would grow past its most, the pending failure number becomes 8 (not enough memory) and the
// block stays as it was. Nothing happens while a failure is pending; false whenever there is no
// room. Mostly there is room: that costs two comparisons.
inline bool make_room(Block& block, size_t extra) {
    if (pending_failure_number != 0) return false;
    return extra <= block.capacity - block.length || grow_block(block, extra);
}
// Appends count bytes, or nothing when there is no room for them.
inline void append_to_block(Block& block, const void* bytes, size_t count) {
    if (count == 0 || !make_room(block, count)) return;
    std::memcpy(block.bytes + block.length, bytes, count);
    block.length += count;
}
// Makes the block length bytes long, every one of them zero, or changes nothing when there is
// no room.
void zero_block(Block& block, size_t length);
// Gives the memory back; the block is empty again.
void release_block(Block& block);
