// The commands of a run, kept in one growing block for the undo file and for finding a target
// an earlier command took; and the reverse of each command.
#pragma once

#include "commands.h"
#include "linefile.h"
#include "nameset.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Per command its listed name as the batch file writes it, and of the new name the head before
// the end it shares with the listed name; their lengths, its flags and the hash of its target's
// form, that part last, so that the block can be read from its end. A second block indexes the
// commands by that hash: per slot a byte of the hash (0 for a free slot) and the end of the
// command in the first block, 5 bytes in all, at most half of the slots taken.
struct KeptCommands {
    Block commands{.most = UINT32_MAX - 1};
    Block slots;
    size_t slot_count = 0; // a power of two, or 0 before the first command
    uint32_t count = 0;
    // The commands kept that can take effect: made_before asks the index only once there is one.
    uint32_t taking_effect = 0;
    // The slot and end of each of the last few commands kept, whose ends wait to be written to
    // their slots: the commands from ends_written on. See undo.cc.
    struct WaitingEnd {
        uint32_t slot, end;
    } waiting_ends[8];
    uint32_t ends_written = 0;
};

// A kept command: the listed name and the new name, percent signs doubled; the first folder
// bytes of the listed name are its folder part. The new name is new_head, then new_tail, the
// end it shares with the listed name.
struct KeptCommand {
    std::string_view listed, new_head, new_tail;
    size_t folder = 0;
    bool moves = false;
    bool no_effect = false; // it cannot take effect: its source is missing or its new name empty
};

// Asks the memory for the first slot of a target's hash, so that target_taken_before, called
// a little later, finds it at hand: the index is read at random and is far larger than the
// cache.
void expect_target(const KeptCommands& kept, uint32_t target_hash);
// Whether an earlier command's target has the form that target_key names: the key of a
// checked name (foldernames.h).
bool target_taken_before(const KeptCommands& kept, const NameKey& target_key);
// Whether an earlier command that can take effect gives its file the name that key names: such
// a file is there when the commands after it run.
bool made_before(const KeptCommands& kept, const NameKey& key);
// Keeps the command, its target's form having the hash target_hash. Fails with
// fail_out_of_memory when memory runs out.
void keep_command(KeptCommands& kept, const Command& command, bool no_effect, uint32_t target_hash);
// The command that ends at end, end moved to its start; false at the start of the block.
bool previous_command(const KeptCommands& kept, size_t& end, KeptCommand& command);
// Gives the kept commands' memory back; none is kept then.
void release_kept_commands(KeptCommands& kept);

// The reverse command, guarded so that it acts only where its command took effect: the target
// is there and the source is not. "ren" renamed in place, so the file is renamed back in its
// folder; "move" moves it back where it came from. Where the command cannot take effect, a file
// under the target's name is not one it made, and a guard on an empty new name would ask for
// the folder: the line is only a remark. out holds undo_line_most bytes; gives the length,
// without a line end.
constexpr size_t undo_line_most = 64 + 4 * Command::line_most;
size_t undo_line(char* out, const KeptCommand& command);
