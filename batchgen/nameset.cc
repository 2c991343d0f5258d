// The name set: open addressing over hashes, the names in one block beside it.
#include "nameset.h"

#include <cstring>

namespace {

struct Slot {
    uint32_t hash;
    uint32_t place;
};

size_t slot_count(const NameSet& set) {
    return set.slots.length / sizeof(Slot);
}

Slot* slot_table(const NameSet& set) {
    return reinterpret_cast<Slot*>(set.slots.bytes);
}

constexpr size_t header = 10; // hash, value, length

std::string_view name_at(const NameSet& set, uint32_t place) {
    const uint8_t* e = set.entries.bytes + place - 1;
    uint16_t length;
    std::memcpy(&length, e + 8, 2);
    return {reinterpret_cast<const char*>(e + header), length};
}

uint8_t* value_at(const NameSet& set, uint32_t place) {
    return set.entries.bytes + place - 1 + 4;
}

uint32_t hash_at(const NameSet& set, uint32_t place) {
    uint32_t hash;
    std::memcpy(&hash, set.entries.bytes + place - 1, 4);
    return hash;
}

// The slot that holds the name, or the free slot where it would go.
Slot& slot_for(const NameSet& set, const NameKey& key) {
    size_t mask = slot_count(set) - 1;
    Slot* slots = slot_table(set);
    for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
        Slot& s = slots[i];
        if (s.place == 0 || (s.hash == key.hash && name_at(set, s.place) == key.bytes)) return s;
    }
}

// Twice the slots, every name placed anew from the block of names.
void grow_slots(NameSet& set) {
    zero_block(set.slots, sizeof(Slot) * (slot_count(set) ? 2 * slot_count(set) : 256));
    if (pending_failure()) return;
    for (size_t at = 0; at < set.entries.length;) {
        uint32_t place = static_cast<uint32_t>(at + 1);
        NameKey key{name_at(set, place), hash_at(set, place)};
        slot_for(set, key) = {key.hash, place};
        at += header + key.bytes.size();
    }
}

} // namespace

// FNV-1a of 32 bits (Fowler, Noll and Vo): its offset basis and its prime.
NameKey name_key(std::string_view bytes) {
    uint32_t hash = 2166136261u;
    for (char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return {bytes, hash};
}

void release_name_set(NameSet& set) {
    release_block(set.entries);
    release_block(set.slots);
    set.count = 0;
}

bool name_value(const NameSet& set, const NameKey& key, uint32_t& value) {
    if (set.count == 0) return false;
    uint32_t place = slot_for(set, key).place;
    if (place == 0) return false;
    std::memcpy(&value, value_at(set, place), 4);
    return true;
}

void set_name_value(NameSet& set, const NameKey& key, uint32_t value) {
    uint32_t place = set.count != 0 ? slot_for(set, key).place : 0;
    if (place != 0) {
        std::memcpy(value_at(set, place), &value, 4);
    } else {
        add_name(set, key, value);
    }
}

bool add_name(NameSet& set, const NameKey& key, uint32_t value) {
    if (2 * (set.count + 1) > slot_count(set)) grow_slots(set);
    if (pending_failure()) return true;
    Slot& slot = slot_for(set, key);
    if (slot.place != 0) return false;
    uint16_t length = static_cast<uint16_t>(key.bytes.size());
    uint32_t place = static_cast<uint32_t>(set.entries.length + 1);
    // The slot is found before the block may move, but refers to the other block.
    if (!make_room(set.entries, header + length)) return true;
    uint8_t* entry = set.entries.bytes + set.entries.length;
    std::memcpy(entry, &key.hash, 4);
    std::memcpy(entry + 4, &value, 4);
    std::memcpy(entry + 8, &length, 2);
    if (length != 0) std::memcpy(entry + header, key.bytes.data(), length);
    set.entries.length += header + length;
    slot = {key.hash, place};
    set.count++;
    return true;
}
