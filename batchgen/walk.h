// The walk over the folder as each command will find it: the one place that decides the order in
// which the batch file runs its commands, what each one warns of, and whether it can take effect.
#pragma once

#include "foldernames.h"
#include "kept.h"
#include "linefile.h"

#include <cstdint>

struct Walk {
    KeptCommands kept;  // the commands, in the order of liste.txt
    FolderNames folder; // the folder as the commands written so far leave it
    Block phases;       // per command: how far the walk has taken it, and how it found its source
    // The commands by their listed name's form: per name the first command that has it, plus
    // one, and per command the next one with the same name, plus one. Made when a target is
    // first found taken, since only then is it asked.
    NameSet sources;
    Block next_source;
    bool sources_indexed = false;
    Block waiting;   // commands that wait for the one above them to free their target
    Block displaced; // commands whose file stands under a temporary name, with that name
    Block steps;     // what each line of the batch file does, for the undo file
    uint32_t lines = 0;
};

// Writes the kept commands to the batch file, each with its warnings, in an order in which none
// overwrites a file or fails for a name that the batch itself frees: a command whose target is
// the listed file of a later one runs after it (a chain from its end); where commands form a
// cycle, one file goes through a temporary name that no file has; a "move" whose target stays
// taken by a file no command moves away is guarded. Where no target is taken, the commands run
// in the order of liste.txt.
void write_commands(Walk& walk, LineFile& batch_file);
// The lines of the undo file: every line of the batch file taken back, the last one first.
void write_undo_lines(const Walk& walk, LineFile& undo_file);
// Gives the walk's memory back; it is empty again.
void release_walk(Walk& walk);
