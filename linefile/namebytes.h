// The bytes of a name in the code page names are written in. In a code page of two-byte
// characters (Japanese, Chinese, Korean) the second byte of a character can have the value of
// a backslash or a bar: it then parts no folder and is no refused byte.
#pragma once

#include <cstddef>
#include <string_view>

// The first bytes of the code page's two-byte characters. None until learn_lead_bytes, as in a
// code page of single bytes and in UTF-8, where every byte of a character is 0x80 or above.
struct LeadBytes {
    bool lead[256] = {};
    bool any = false;
};
extern LeadBytes lead_bytes;
// Takes the lead bytes of the platform's code page.
void learn_lead_bytes();

// Whether c parts a folder from a name, where it is a character of its own.
inline bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// How long the name's folder part is: up to and with its last backslash, or with slash_too its
// last backslash or slash, that is a character of its own; 0 for a name without one.
size_t folder_part_length(std::string_view name, bool slash_too);

// Whether the name holds a byte no Windows name may hold, as a character of its own: a control
// byte or one of < > : " / \ | ? *. On POSIX a file can have such a name; no command line can
// name it.
bool holds_refused_byte(std::string_view name);

// Copies name to out with every percent sign doubled, since the command processor expands
// %...% even between quotes; out holds twice the name. Gives the end of what was copied.
char* put_doubling_percent(char* out, std::string_view name);

// The most characters the command processor's ren and move take in a path (259 on Windows),
// or 0 where there is no such bound.
size_t path_most();
// Takes the length of the working folder's full path, which the path of a name in it begins
// with.
void learn_working_folder();
// Whether the path to name, the working folder's with a separator and the name, is longer than
// path_most, counted as the system counts: a character of two bytes is one. A name that begins
// with a separator or a drive is a path of its own.
bool path_too_long(std::string_view name);
