// What batchgen checks of every command before it is run.
#pragma once

#include "commands.h"
#include "foldernames.h"
#include "undo.h"

#include <cstdint>

struct Findings {
    Answer source_missing = Answer::no; // the listed file is not there, nor made before it
    Answer target_taken = Answer::no;   // another file is there under the target's name
    uint8_t name_problems = 0;          // namerules.h
    // The key of the target's form, valid until the next check: to ask the kept commands for a
    // twin (target_taken_before) and to keep the command with.
    NameKey target;
};

// The command's findings against the folder; a source that an earlier command makes (made_before)
// counts as there. Whether an earlier command has the same target is asked of the kept commands
// with findings.target, as late as the caller can: the slot that tells is asked for here
// (expect_target), and is far away in memory.
Findings check_command(const FolderNames& folder, const KeptCommands& kept, std::string_view source,
                       const Command& command);
// The name a command gives its file: "ren" takes a name alone, "move" a path whose last part is
// the name.
std::string_view name_given(const Command& command);
