// Growing blocks: the one kind of memory a program takes as its input grows.
#include "internal.h"

#include <cstdlib>
#include <cstring>

// Room for size bytes, doubling the capacity; false, with the failure set, when memory runs out.
static bool make_room(GrowingBlock& block, size_t size) {
    if (pending_failure()) return false;
    if (size <= block.capacity) return true;
    void* grown = nullptr;
    size_t capacity = block.capacity ? block.capacity : 4096;
    if (size <= block.most && size <= SIZE_MAX / 2) {
        while (capacity < size) capacity *= 2;
        grown = std::realloc(block.bytes, capacity);
    }
    if (!grown) {
        set_failure(fail_out_of_memory);
        return false;
    }
    block.bytes = static_cast<uint8_t*>(grown);
    block.capacity = capacity;
    return true;
}

void append_to_block(GrowingBlock& block, const void* bytes, size_t count) {
    if (!make_room(block, count > SIZE_MAX / 2 ? SIZE_MAX : block.size + count)) return;
    std::memcpy(block.bytes + block.size, bytes, count);
    block.size += count;
}

void zero_block(GrowingBlock& block, size_t size) {
    if (!make_room(block, size)) return;
    std::memset(block.bytes, 0, size);
    block.size = size;
}
