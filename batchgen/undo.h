// The line of the undo file that takes one command of the batch file back.
#pragma once

#include "commands.h"

#include <cstddef>

// The reverse command, guarded so that it acts only where its command took effect: the target
// is there and the source is not. "ren" renamed in place, so the file is renamed back in its
// folder; "move" moves it back where it came from. Where the command cannot take effect, a file
// under the target's name is not one it made, and a guard on an empty new name would ask for
// the folder: the line is then only a remark. The command renames listed to new_name, percent
// signs single; the line has them doubled. out holds undo_line_most bytes; gives the length,
// without a line end.
constexpr size_t undo_line_most = 64 + 4 * Command::line_most;
size_t undo_line(char* out, bool moves, std::string_view listed, std::string_view new_name,
                 bool no_effect);
