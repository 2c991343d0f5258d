// What batchgen checks of every command before it is run.
#pragma once

#include "commands.h"
#include "foldernames.h"
#include "undo.h"

#include <cstdint>

struct Findings {
    Answer source_missing = Answer::no; // the listed file is not there
    Answer target_taken = Answer::no;   // another file is there under the target's name
    bool twin = false;                  // an earlier command of the run has the same target
    uint8_t name_problems = 0;          // namerules.h
    uint32_t target_hash = 0;           // of the target's form, to keep the command with
};

// The command's findings against the folder and the commands kept so far.
Findings check_command(const FolderNames& folder, const KeptCommands& kept, std::string_view source,
                       const Command& command);
// The name a command gives its file: "ren" takes a name alone, "move" a path whose last part is
// the name.
std::string_view name_given(const Command& command);
