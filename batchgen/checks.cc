// The checks of one command: its source, its target, its twins and its new name.
#include "checks.h"

#include "namebytes.h"
#include "namerules.h"

std::string_view name_given(const Command& c) {
    std::string_view name = shown_target(c);
    if (!c.moves) return name;
    name.remove_prefix(folder_part_length(name, true));
    return name;
}

Findings check_command(const FolderNames& folder, const KeptCommands& kept, std::string_view source,
                       const Command& c) {
    static uint8_t source_form[name_form_most(LineString::capacity)];
    static uint8_t target_form[name_form_most(Command::target_most)];
    CheckedName t = checked_name(target_of(c), target_form);
    expect_target(kept, t.key.hash);
    CheckedName s = checked_name(source, source_form);
    Findings f;
    f.source_missing = source_missing(folder, s);
    // A name that an earlier command gives its file is there when this one runs: swapping two
    // names through a third is no missing source, and its undo line must take the file back.
    if (f.source_missing != Answer::no && made_before(kept, s.key)) f.source_missing = Answer::no;
    f.target_taken = target_taken(folder, t, source);
    f.name_problems = name_problems(name_given(c));
    f.target = t.key;
    return f;
}
