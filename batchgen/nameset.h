// A set of names that grows as names are added, exact on their bytes, each with a value.
#pragma once

#include "linefile.h"

#include <cstdint>
#include <string_view>

// The names lie in one growing block, each with its hash and length; a second block is the
// index: a table of slots, each the hash of a name and its place in the first block (its offset
// plus one, 0 for a free slot), at most half of them taken.
struct NameSet {
    Block entries{.most = UINT32_MAX - 1}; // per name: hash (4 bytes), value (4), length (2), bytes
    Block slots;                           // per slot: hash (4 bytes), place (4)
    uint32_t count = 0;
};

// A name with its hash, made once and looked up as often as needed.
struct NameKey {
    std::string_view bytes;
    uint32_t hash = 0;
};
NameKey name_key(std::string_view bytes);

// Adds the name with its value unless it is in the set; false when it was there already. When
// memory runs out it fails with fail_out_of_memory and adds nothing.
bool add_name(NameSet& set, const NameKey& key, uint32_t value = 0);
// The name's value; false when the name is not in the set.
bool name_value(const NameSet& set, const NameKey& key, uint32_t& value);
// Sets the name's value, adding the name where it is not in the set yet.
void set_name_value(NameSet& set, const NameKey& key, uint32_t value);
// Gives the set's memory back; the set is empty again.
void release_name_set(NameSet& set);
inline bool holds_name(const NameSet& set, const NameKey& key) {
    uint32_t value;
    return name_value(set, key, value);
}
inline bool add_name(NameSet& set, std::string_view name) {
    return add_name(set, name_key(name));
}
inline bool holds_name(const NameSet& set, std::string_view name) {
    return holds_name(set, name_key(name));
}
