// A set of names that grows as names are added, exact on their bytes.
#pragma once

#include "linefile.h"

#include <cstdint>
#include <string_view>

// The names lie in one growing block, each with its hash and the place of the next name in its
// chain; a second block holds the first place of every chain. Places are offsets plus one, so
// that 0 ends a chain.
struct NameSet {
    // Per name: hash (4 bytes), next place (4), length (2), the bytes. Places are 32 bits.
    GrowingBlock entries{.most = UINT32_MAX - 1};
    GrowingBlock chains; // per chain: the place of its first name (4 bytes)
    uint32_t count = 0;
};

// Adds name unless it is in the set; false when it was there already. When memory runs out it
// fails with fail_out_of_memory and adds nothing.
bool add_name(NameSet& set, std::string_view name);
bool holds_name(const NameSet& set, std::string_view name);
