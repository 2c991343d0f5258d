// Names read from text files that may be in UTF-8 or in the code page names are written in,
// made into names of that code page one line at a time.
#pragma once

#include "linestring.h"

#include <cstdint>

// The code page names are written in, which a batch file declares to the command processor:
// the system's own (platform_code_page); on POSIX, which has none, the one its batch files have
// always declared.
uint32_t names_code_page();

// What a text file's lines are in. A file that begins with a byte-order mark is UTF-8 (the
// mark is skipped when the file is opened, see skip_byte_order_mark); otherwise the first line
// that holds a byte above 127 decides: valid UTF-8 there makes the whole file UTF-8, anything
// else the code page names are written in. Lines before it are ASCII, the same in both.
enum class TextForm : uint8_t { undecided, utf8, code_page };

// Takes a line into the decision, if it is still open.
void guess_text_form(TextForm& form, const LineString& line);

// Whether a line read from a file can stand as a name.
enum class NameCheck : uint8_t {
    usable,
    no_exact_form, // UTF-8 with a character the code page names are written in does not have
    not_utf8,      // a line of a UTF-8 file that is no valid UTF-8
};

// Takes a line into the decision and, in a UTF-8 file, converts it exactly into the code page
// names are written in. When it is not usable the line is left as a likeness of itself, fit
// only to be shown.
NameCheck name_from_line(TextForm& form, LineString& line);
