// Growing blocks: what they keep as they grow, and a refusal of memory as failure 8.
#include "internal.h"

#include <gtest/gtest.h>

#include <string>

TEST(Block, KeepsEveryByteAsItGrows) {
    Block block;
    std::string expected;
    for (int i = 0; i < 3000; i++) {
        // Each piece is the number, i % 7 zero bytes and a semicolon: i = 10 gives "10", three
        // zeros and ";", six bytes, which the block must keep by its length.
        std::string piece = std::to_string(i) + std::string(i % 7, '\0') + ";";
        append_to_block(block, piece.data(), piece.size());
        expected += piece;
    }
    // An empty append must leave both the bytes and the failure state as they were.
    append_to_block(block, "", 0);
    ASSERT_EQ(pending_failure(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block.bytes), block.length), expected);
    EXPECT_GE(block.capacity, block.length);
    release_block(block);
    EXPECT_EQ(block.bytes, nullptr);
    EXPECT_EQ(block.length, 0u);
}

TEST(Block, RefusedMemoryFailsWith8AndKeepsTheBlock) {
    struct Case {
        const char* what;
        size_t extra;
    } cases[] = {
        {"more than the system gives", size_t{1} << 60},
        {"more than any address space", SIZE_MAX - 2},
    };
    for (auto& c : cases) {
        Block block;
        append_to_block(block, "abc", 3);
        EXPECT_FALSE(make_room(block, c.extra)) << c.what;
        EXPECT_EQ(pending_failure(), 8) << c.what;
        // The failure stays pending until it is cleared; left set, it would keep the next case's
        // block from growing, as the next test shows.
        clear_failure();
        EXPECT_EQ(std::string(reinterpret_cast<char*>(block.bytes), block.length), "abc") << c.what;
        release_block(block);
    }
}

TEST(Block, APendingFailureGrowsNothing) {
    Block block;
    // With failure 5 pending, neither the append nor make_room grows the block, and the pending
    // failure is not replaced.
    set_failure(5);
    append_to_block(block, "abc", 3);
    EXPECT_FALSE(make_room(block, 1));
    EXPECT_EQ(block.length, 0u);
    EXPECT_EQ(block.bytes, nullptr);
    EXPECT_EQ(pending_failure(), 5);
    clear_failure();
}
