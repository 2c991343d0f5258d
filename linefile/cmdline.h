// The command-line split, shared by the backends that get the command line whole.
#pragma once

#include "linestring.h"

#include <string_view>

// The word of a raw command line that starts at or after position at; gives the position after
// it, or npos when no word is left.
size_t next_command_word(std::string_view line, size_t at, LineString& word);
// Word n of a raw command line, cut to 255 bytes: blanks and control bytes separate words,
// double quotes switch quoting and a pair of them stands for nothing. Word 0 is the program's
// own name as it was invoked. False past the last word.
bool split_command_word(std::string_view line, int n, LineString& word);
