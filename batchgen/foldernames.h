// The working folder's names, read once, and what they tell of a command's source and target.
#pragma once

#include "nameform.h"
#include "nameset.h"

#include <cstdint>
#include <string_view>

// The forms (nameform.h) of the names in the working folder. A zeroed one has read nothing.
struct FolderNames {
    NameSet forms;
    bool whole = false; // read to its end: a name that is not among them is not there
};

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

enum class Answer : uint8_t { no, yes, unknown };

// Whether the listed file is missing. A name in the working folder is answered from its names;
// a name with a folder part, or any name when the folder was not read whole, is looked up.
Answer source_missing(const FolderNames& folder, const CheckedName& source);
// Whether target names a file, other than the one source names, that is there already. A name
// of the working folder that is not among its names costs no lookup.
Answer target_taken(const FolderNames& folder, const CheckedName& target, std::string_view source);
