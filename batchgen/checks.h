// What batchgen checks of every command before it is run.
#pragma once

#include "commands.h"
#include "foldernames.h"
#include "nameset.h"

#include <cstdint>

struct Findings {
    Answer source_missing = Answer::no; // the listed file is not there
    Answer target_taken = Answer::no;   // another file is there under the target's name
    bool twin = false;                  // an earlier command of the run has the same target
    uint8_t name_problems = 0;          // namerules.h
};

// The command's findings against the folder and the targets so far, to which it adds its own.
// Fails with fail_out_of_memory when memory runs out.
Findings check_command(const FolderNames& folder, NameSet& targets, std::string_view source,
                       const Command& command);
// The name a command gives its file: "ren" takes a name alone, "move" a path whose last part is
// the name.
std::string_view name_given(const Command& command);
