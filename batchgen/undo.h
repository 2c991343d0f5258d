// The way back: the commands of a run kept in one growing block, and the reverse of each.
#pragma once

#include "commands.h"
#include "linefile.h"

#include <cstddef>
#include <string_view>

// A kept command, its names as the batch file writes them, percent signs doubled: the listed
// name, of which the first folder bytes are its folder part, and the new name.
struct KeptCommand {
    std::string_view listed, new_name;
    size_t folder = 0;
    bool moves = false;
    bool source_missing = false;
};

// Keeps the command's names, their lengths and the flags, the lengths last, so that the block
// can be read from its end. Fails with fail_out_of_memory when memory runs out.
void keep_command(GrowingBlock& kept, const Command& command, bool source_missing);
// The command that ends at end, end moved to its start; false at the start of the block.
bool previous_command(const GrowingBlock& kept, size_t& end, KeptCommand& command);

// The reverse command, guarded so that it acts only where its command took effect: the target
// is there and the source is not. "ren" renamed in place, so the file is renamed back in its
// folder; "move" moves it back where it came from. Where the source was missing, a file under
// the target's name is not one the command made: the line is only a remark. out holds
// undo_line_most bytes; gives the length, without a line end.
constexpr size_t undo_line_most = 64 + 4 * Command::line_most;
size_t undo_line(char* out, const KeptCommand& command);
