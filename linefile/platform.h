// The few services the layer needs from the operating system. One backend file per platform
// implements them (platform-posix.cc, platform-win32.cc); the build picks one. A service reports
// what the system said, in the system's own terms: its error numbers, file times, modes and
// attributes. It sets no failure and knows no failure number; the layer above turns system
// errors into failure numbers in one place, and has the rules that make one system look like
// the other.
#pragma once

#include "linestring.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the system said of a service: done, or not done and its error number.
struct SystemResult {
    bool ok = true;
    uint32_t error = 0;
};
inline SystemResult system_failed(uint32_t error) {
    return {false, error};
}

// Which system the services report for, so that the layer reads their error numbers, file
// times and modes or attributes by its numbering, and applies its own rules where that system
// lacks what the other has.
enum class SystemKind : uint8_t { windows, posix };
extern const SystemKind platform_system;

// An open file as the backend knows it; the layer only keeps it and hands it back.
enum class FileHandle : intptr_t { none = -1 };

// What the system says of a file just opened: on POSIX its mode and size, links followed.
// Windows says nothing here: it refuses a folder, and a read-only file for writing, itself.
struct OpenedFile {
    uint32_t mode = 0;
    uint64_t size = 0;
};
// Open an existing file for reading, or create one or open it for writing. Both let other
// programs read the file meanwhile but not write it, and a file another program writes is
// refused. Names are bytes; a slash separates folders like a backslash. Windows empties a file
// opened for writing; POSIX leaves it whole until platform_empty.
SystemResult platform_open_read(const LineString& name, FileHandle& handle, OpenedFile& opened);
SystemResult platform_open_write(const LineString& name, FileHandle& handle, OpenedFile& opened);
SystemResult platform_empty(FileHandle handle);
// Up to size bytes into got; 0 at the end of the file (a pipe whose writer has gone ends too).
// Interrupted reads are retried.
SystemResult platform_read(FileHandle handle, uint8_t* buffer, int size, int& got);
// All size bytes, retrying partial and interrupted writes: either all went out or it failed.
SystemResult platform_write(FileHandle handle, const uint8_t* bytes, int size);
SystemResult platform_close(FileHandle handle);
// Gives a file a new name in the same folder; a file that has the new name already is replaced.
SystemResult platform_rename(const LineString& from, const LineString& to);
// Deletes a file (not a folder).
SystemResult platform_delete(const LineString& name);
// Standard input, output and error as the process found them at start (0, 1, 2).
FileHandle platform_std_handle(int which);

// The system's code page of names, which they are written and read in: the ANSI code page on
// Windows. 0 on POSIX, which has none: names there are bytes as they are.
uint32_t platform_code_page();
// Marks in lead the bytes that begin a character of two bytes in that code page; its second
// byte may have the value of a backslash or a bar. None in a code page of single bytes, nor in
// UTF-8 and on POSIX.
void platform_lead_bytes(bool lead[256]);
// Converts a name in UTF-8, in place, exactly into the code page names are written in: no
// look-alike letters, no default character. False when the name has no exact form there (or is
// no valid UTF-8); it is then a likeness of itself, fit only to be shown, with "?" for what the
// code page lacks. On POSIX every name stays as it is and counts as exact.
bool platform_name_from_utf8(LineString& name);

// Records the command line and the console window; the first call of every program.
void platform_start(int argc, char** argv);
// Word n of the command line, cut to 255 bytes: word 0 is the running program file's full
// name, word 1 the first word after the program's own name. False past the last word.
bool platform_command_word(int n, LineString& word);

// Whether standard output is a console; the other two do nothing when it is not, and never fail.
// A console write hands over at most a buffer's worth of bytes.
constexpr int console_write_most = 256;
bool platform_has_console();
void platform_console_write(const uint8_t* bytes, int size);
void platform_console_clear();
// Console text that goes to a standard handle, standard output not being a console; it never
// fails. Where that handle is a terminal or a console, the terminal filter (console.h) sees to it
// that no name shown there can send it a control sequence; on Windows the text is read in the
// ANSI code page, as on the console.
void platform_write_messages(FileHandle handle, const uint8_t* bytes, int size);

// Processor faults end the program with the failure report.
void platform_install_fault_handler();
// A code address as an offset from the executable's load base, cut to 32 bits.
uint32_t platform_code_offset(const void* address);
[[noreturn]] void platform_exit(int status);

// A directory search as the backend keeps it.
enum class SearchHandle : intptr_t { none = -1 };

// Attribute bits, with the values of the Windows find record; on POSIX the layer makes them up
// from an entry's mode and name.
enum : uint32_t {
    attr_read_only = 1,
    attr_hidden = 2,
    attr_system = 4,
    attr_volume_label = 8,
    attr_directory = 16,
    attr_archive = 32,
};

// One directory entry as the system reports it: every entry that matches, whatever it is.
struct FoundEntry {
    // The long name, cut to 255 bytes. Where it has no exact form in the code page names are
    // written in, it is only a likeness, good enough to show.
    LineString name;
    bool name_exact = true;
    // The system's error number when the entry's details (its mode and time) could not be read.
    uint32_t details_error = 0;
    // Windows: the find record's attributes.
    uint32_t attributes = 0;
    // POSIX: the mode, links followed; where the details were not read, only the type that the
    // folder gives (0 where it gives none).
    uint32_t mode = 0;
    // The last-write time: Windows a FILETIME, 100-nanosecond ticks since 1601-01-01 00:00 UTC,
    // as unsigned bits; POSIX seconds since 1970-01-01 00:00 UTC.
    int64_t write_time = 0;
};

enum class FindOutcome : uint8_t {
    entry,           // the entry is filled in
    no_more_entries, // the folder holds no further match, or none at all
    failed,          // the search broke off; the system's error number says why
};
struct FindResult {
    FindOutcome outcome = FindOutcome::entry;
    uint32_t error = 0;
};

// What a search reports of each entry: its details too, for which the POSIX backend reads every
// matching entry's mode and time; or its name alone, at no cost per entry beyond reading the
// folder.
enum class EntryDetails : uint8_t { all, name_only };

// The pattern may name a folder; its last part matches names as the platform matches them.
// The handle stays valid until platform_find_close, also after the last entry.
FindResult platform_find_first(const LineString& pattern, SearchHandle& handle, FoundEntry& entry,
                               EntryDetails details = EntryDetails::all);
FindResult platform_find_next(SearchHandle handle, FoundEntry& entry);
void platform_find_close(SearchHandle handle);
// The system's error number for a search given an invalid parameter.
extern const uint32_t platform_invalid_parameter;
// How far local time is ahead of UTC now, in seconds. The layer takes every file time of a
// listing to local time by this one offset, as Windows' own conversion does.
int32_t platform_utc_offset();

// How long the working folder's full path is, in the units the system counts a path in (UTF-16
// on Windows); 0 where the system sets no bound on a command's path. On Windows the command
// processor's ren and move fail for a path longer than platform_path_most.
size_t platform_working_folder_length();
extern const size_t platform_path_most;

// Whether the file system takes names that differ only in letter case for one name.
extern const bool platform_names_ignore_case;
// Whether the system drops the dots and blanks at the end of a name when it looks the name up,
// so that "a.mp3. " names the file a.mp3.
extern const bool platform_names_drop_trailing_dots;
// Where names ignore case: the name in the form the file system compares names in, upper case
// and written as UTF-8, so that two names stand for one file when their forms are equal. At
// most capacity bytes go to form (3 per byte of the name suffice); gives how many. Elsewhere
// the name as it is.
size_t platform_fold_case(std::string_view name, uint8_t* form, size_t capacity);

// Which file a name stands for: two names stand for one file when their identities are equal.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
};
SystemResult platform_identify(std::string_view name, FileIdentity& identity);
