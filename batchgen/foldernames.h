// The folder as the commands will find it: the working folder's names, read once, and every
// name a command has asked about since, with what stands under it now.
#pragma once

#include "nameform.h"
#include "nameset.h"

#include <cstdint>
#include <string_view>

// The forms (nameform.h) of the names in the working folder, and of every other name asked
// about, each with its state below. A zeroed one has read nothing.
struct FolderNames {
    NameSet forms;
    bool whole = false; // read to its end: a name of it that is not among them is not there
};

// What stands under a name: nothing (0), or a file or folder; one that a command of the batch
// made there is marked so. Where the system could not tell, unknown.
enum : uint32_t { name_there = 1, name_made = 2, name_unknown = 4 };

// Reads the working folder's names through the directory search; whole stays false when the
// search broke off.
void read_folder_names(FolderNames& folder);

// A name as the checks ask about it: as given, and the key of its form without a leading
// ".\", which is where the folder's names and the targets so far are looked up. A backslash
// or a slash separates folders.
struct CheckedName {
    std::string_view name;
    NameKey key;
    bool in_working_folder = false;
};
// form holds name_form_most(name.size()) bytes, for as long as the checked name is used.
CheckedName checked_name(std::string_view name, uint8_t* form);

// What stands under the name now. A name asked about for the first time is answered by the
// folder's names where they tell (a name of the working folder, read whole); any other is looked
// up, and its answer kept. A name holding a zero byte names no file.
uint32_t name_state(FolderNames& folder, const CheckedName& name);
// What a command leaves under the name.
void set_name_state(FolderNames& folder, const CheckedName& name, uint32_t state);
