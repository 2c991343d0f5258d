// The order of a stamp list: the key of a line's stamp, and a stable sort of lines by it.
#pragma once

#include <cstddef>
#include <cstdint>

// One line of the list: where its bytes start, and its stamp.
struct StampRecord {
    uint64_t offset;  // of the line's first byte in the block that holds the list
    uint32_t key;     // the stamp as an unsigned 32-bit number
    uint32_t stamped; // 0 when the line's stamp is missing or not a number
};

// The stamp of a line is the text before its first "::". It is a number when it is an
// optional minus sign and 1 to 10 decimal digits, nothing else (no blank, no plus sign), and
// its value fits 32 bits: up to 4294967295, or down to -2147483648 with the minus sign. Its
// key is then the value's 32 bits read unsigned, so that the negative stamps of 2044 to 2107
// come after the positive ones. Gives false for a line without "::" or with any other stamp.
bool stamp_key(const uint8_t* line, size_t length, uint32_t& key);

// Orders records stably: first the ones without a stamp, then the others by key; records with
// equal keys keep their order. scratch must hold count records; both arrays are overwritten,
// the result is in records.
void sort_stamp_records(StampRecord* records, StampRecord* scratch, size_t count);
