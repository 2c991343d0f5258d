// Line files: buffered text files read and written line by line, the failure check and the one
// way every program ends.
#pragma once

#include "block.h"
#include "linestring.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

enum class FileState : uint8_t { unbound, closed, reading, writing };

// Where a file's bytes go: a file or pipe through the platform's handle; the console, which
// shows them on the screen and never fails; or messages, a standard handle that takes the
// console's text when there is no console, and like the console never fails.
enum class Medium : uint8_t { disk, console, messages };

// An open file as the platform knows it; only the platform layer looks inside.
enum class FileHandle : intptr_t;

// A file bound to a name, read or written through its own 256-byte buffer. Programs keep theirs
// as globals; a new LineFile is unbound. An open one is known to the program end, which writes
// out what it holds; it cannot be copied, and it leaves that list when it goes away.
struct LineFile {
    static constexpr int buffer_size = 256;
    FileState state = FileState::unbound;
    Medium medium = Medium::disk;
    bool write_out_at_line_end = false; // only for the standard handles
    bool write_out_failed = false;      // nothing more may reach the file: it would follow a gap
    FileHandle handle = FileHandle(-1);
    uint16_t position = 0;         // reading: next byte to hand out; writing: bytes waiting
    uint16_t end = 0;              // reading: valid bytes in the buffer
    LineFile* next_open = nullptr; // open files are chained, so an early end can write them out
    LineFile* prev_open = nullptr;
    LineString name;
    uint8_t buffer[buffer_size];

    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile();
};

// Failure numbers: a program's exit status and the number its report gives. A system error gets
// its number from the table of the system's error numbers (errmap.cc), which keeps Windows' own
// but for a few; the layer raises the others itself, and the fault handlers the processor's.
enum : uint16_t {
    fail_file_not_found = 2,
    fail_path_not_found = 3, // a folder on the way to the file is not there
    fail_too_many_open_files = 4,
    fail_access_denied = 5,
    fail_out_of_memory = 8,
    fail_write_out = 101, // the disk is full, or a write failed
    fail_not_bound = 102,
    fail_not_open = 103,
    fail_not_for_reading = 104,
    fail_not_for_writing = 105,
    fail_invalid_name = 123,    // a name no file can have
    fail_write_protected = 150, // the first of the disk's critical errors
    fail_io_error = 154,
    fail_division_by_zero = 200,
    fail_access_violation = 216,
    fail_processor_fault = 217,
};

// Builds the command-line words and the standard files and hands standard output to the
// console. The first call of every program's main routine.
void start_program(int argc, char** argv);

// The standard-output file, taken over by the console, and the standard-error file, which
// only the failure report uses. When standard output is no console, the console text goes to
// standard error as plain text, so that it still shows when the output is redirected; it then
// goes out in whole buffers, and before the failure report.
extern LineFile standard_output;
extern LineFile standard_error;
// For console text that is the program's output, such as a help text: it then goes to standard
// output whether that is a console or not.
void console_text_to_standard_output();

void bind_name(LineFile& f, const LineString& name);
void bind_name(LineFile& f, std::string_view name);
void open_read(LineFile& f);
void open_write(LineFile& f);
void read_line(LineFile& f, LineString& line);
// Appends the next line, without its line end, to block, however long it is: the same line
// ends and byte 26 as read_line, through the same buffer. Fails with 8 when the block cannot
// grow.
void read_whole_line(LineFile& f, Block& block);
bool end_of_data(LineFile& f);
// The byte-order mark at the start of a file just opened for reading. A UTF-8 one is skipped, so
// that it is no part of the first line; a UTF-16 one (either byte order) is left: such a file's
// lines are no lines of bytes, and the reader must refuse it.
enum class ByteOrderMark : uint8_t { none, utf8, utf16 };
ByteOrderMark skip_byte_order_mark(LineFile& f);
void write_text(LineFile& f, const LineString& text);
void write_text(LineFile& f, std::string_view text);
void write_number(LineFile& f, int32_t value);
void write_line_end(LineFile& f);
// Write text, then write a line end, in one step.
void write_line(LineFile& f, std::string_view text);
// Write the parts one after another, then a line end, in one step: a line made of pieces goes
// into the buffer without being put together first.
void write_line_parts(LineFile& f, std::initializer_list<std::string_view> parts);
void finish_write(LineFile& f);
void close_file(LineFile& f);
// Gives a closed file a new name in the working folder; a file that has that name already is
// replaced.
void rename_file(const LineString& from, const LineString& to);
// The same where a file of the first name is there; where none is, nothing happens.
void rename_file_if_there(const LineString& from, const LineString& to);
// Deletes a closed file in the working folder, also while a failure is pending, which it then
// leaves as it is.
void delete_file(const LineString& name);

// The pending failure number, 0 when nothing has failed. Only the layer's operations set it.
extern uint16_t pending_failure_number;
// Ends the program with the failure report when an operation has failed; returns otherwise.
// Out of line, so that the place the report names is the check that found the failure: a check
// inlined into the program would end in one call the compiler shares among all the checks of a
// function.
void failure_check();
// Writes out every open file's buffer and ends the process with the given status; when a
// write-out fails, it ends as the failure check does, with the report and the failure number.
[[noreturn]] void end_program(int status);

// The pending failure number, for the layer's own checks and its tests.
inline uint16_t pending_failure() {
    return pending_failure_number;
}
void clear_failure();

// Blanks the console window recorded at start and homes the cursor; nothing when standard
// output is not a console.
void clear_console();
