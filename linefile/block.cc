// Growing blocks: the one kind of memory a program takes as its input grows.
#include "internal.h"

#include <cstdlib>
#include <cstring>

void append_to_block(GrowingBlock& block, const void* bytes, size_t count) {
    if (pending_failure()) return;
    if (block.size + count > block.capacity) {
        size_t capacity = block.capacity ? block.capacity : 4096;
        while (capacity < block.size + count) capacity *= 2;
        void* grown = std::realloc(block.bytes, capacity);
        if (!grown) return set_failure(fail_out_of_memory);
        block.bytes = static_cast<uint8_t*>(grown);
        block.capacity = capacity;
    }
    std::memcpy(block.bytes + block.size, bytes, count);
    block.size += count;
}
