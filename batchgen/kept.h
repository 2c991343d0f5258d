// The commands of a run, kept from the reading of liste.txt to the walk that writes them: each
// as its listed name and its new name, in one growing block.
#pragma once

#include "linefile.h"

#include <cstdint>
#include <string_view>

struct KeptCommands {
    Block records{.most = UINT32_MAX}; // per command: flags, the two lengths, the two names
    Block starts;                      // per command: where its record starts, 4 bytes
    uint32_t count = 0;
};

// A kept command: the names as they were given, percent signs single.
struct KeptCommand {
    std::string_view listed, new_name;
    bool moves = false;
};

// Fails with fail_out_of_memory when memory runs out, and keeps nothing then.
void keep_command(KeptCommands& kept, bool moves, std::string_view listed,
                  std::string_view new_name);
// The command kept as number i, counted from 0.
KeptCommand kept_command(const KeptCommands& kept, uint32_t i);
// Gives the memory back; none is kept then.
void release_kept_commands(KeptCommands& kept);
