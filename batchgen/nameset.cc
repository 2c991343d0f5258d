// The name set: hashed chains through one block of names.
#include "nameset.h"

#include <cstring>

namespace {

constexpr size_t header = 10; // hash, next place, length

uint32_t hash_of(std::string_view name) {
    uint32_t h = 2166136261u;
    for (uint8_t c : name) h = (h ^ c) * 16777619u;
    return h;
}

uint32_t get32(const uint8_t* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

void put32(uint8_t* at, uint32_t v) {
    std::memcpy(at, &v, 4);
}

uint32_t chain_count(const NameSet& set) {
    return static_cast<uint32_t>(set.chains.size / 4);
}

uint8_t* chain_of(const NameSet& set, uint32_t hash) {
    return set.chains.bytes + 4 * (hash & (chain_count(set) - 1));
}

// The place of name in the set, or 0.
uint32_t place_of(const NameSet& set, std::string_view name, uint32_t hash) {
    if (set.count == 0) return 0;
    for (uint32_t place = get32(chain_of(set, hash)); place != 0;) {
        const uint8_t* e = set.entries.bytes + place - 1;
        uint16_t length;
        std::memcpy(&length, e + 8, 2);
        if (get32(e) == hash && length == name.size() &&
            std::memcmp(e + header, name.data(), length) == 0)
            return place;
        place = get32(e + 4);
    }
    return 0;
}

void link(NameSet& set, uint32_t place) {
    uint8_t* e = set.entries.bytes + place - 1;
    uint8_t* chain = chain_of(set, get32(e));
    put32(e + 4, get32(chain));
    put32(chain, place);
}

// Twice the chains, each name linked anew: one chain per name at most, so chains stay short.
void grow_chains(NameSet& set) {
    zero_block(set.chains, 4 * (chain_count(set) ? 2 * chain_count(set) : 256));
    if (pending_failure()) return;
    for (size_t at = 0; at < set.entries.size;) {
        link(set, static_cast<uint32_t>(at + 1));
        uint16_t length;
        std::memcpy(&length, set.entries.bytes + at + 8, 2);
        at += header + length;
    }
}

} // namespace

bool holds_name(const NameSet& set, std::string_view name) {
    return place_of(set, name, hash_of(name)) != 0;
}

bool add_name(NameSet& set, std::string_view name) {
    uint32_t hash = hash_of(name);
    if (place_of(set, name, hash)) return false;
    if (set.count + 1 > chain_count(set)) grow_chains(set);
    uint8_t head[header];
    put32(head, hash);
    put32(head + 4, 0);
    uint16_t length = static_cast<uint16_t>(name.size());
    std::memcpy(head + 8, &length, 2);
    uint32_t place = static_cast<uint32_t>(set.entries.size + 1);
    append_to_block(set.entries, head, header);
    if (pending_failure()) return true;
    append_to_block(set.entries, name.data(), name.size());
    if (pending_failure()) {
        set.entries.size -= header; // no name without its bytes
        return true;
    }
    link(set, place);
    set.count++;
    return true;
}
