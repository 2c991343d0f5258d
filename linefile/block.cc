// Growing blocks: malloc and realloc, with a refusal reported as a failure of its own.
#include "block.h"
#include "internal.h"

#include <cstdlib>
#include <cstring>

bool grow_block(Block& block, size_t extra) {
    size_t needed = block.length + extra;
    if (needed < extra || needed > block.most) return set_failure(fail_out_of_memory), false;
    // Doubling keeps the copies realloc may make at a constant cost per byte.
    size_t capacity = block.capacity < 4096 ? 4096 : block.capacity;
    while (capacity < needed) capacity = capacity * 2 > capacity ? capacity * 2 : needed;
    void* grown = std::realloc(block.bytes, capacity);
    if (!grown) return set_failure(fail_out_of_memory), false;
    block.bytes = static_cast<uint8_t*>(grown);
    block.capacity = capacity;
    return true;
}

void zero_block(Block& block, size_t length) {
    if (length > block.length && !make_room(block, length - block.length)) return;
    if (pending_failure()) return;
    // An empty block owns no memory to zero.
    if (length != 0) std::memset(block.bytes, 0, length);
    block.length = length;
}

void release_block(Block& block) {
    std::free(block.bytes);
    block.bytes = nullptr;
    block.length = block.capacity = 0;
}
