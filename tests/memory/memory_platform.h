// A platform backend that keeps one folder's files in memory, ends programs by throwing, and
// fails the calls it is told to fail, so that the fault tests and the fuzz targets can run the
// layer, and whole programs, many times in one process. Its error numbers are POSIX ones on
// every build.
#pragma once

#include <map>
#include <string>
#include <vector>

// The files of the folder, by name. A file was last written as many minutes after 2000-01-01
// 00:00 UTC as it holds bytes.
extern std::map<std::string, std::string>& memory_files;
// What the console was sent; a clearing shows as memory_clear.
extern std::string& memory_console;
inline const char* const memory_clear = "<clear>";
// What standard error was sent.
extern std::string& memory_error_output;

// Thrown where a program would end.
struct ProgramEnd {
    int status;
};

// The services a fault can be put on. empty is the emptying of a file opened for writing that
// holds bytes, which on POSIX follows the open; entry_details is the reading of one matching
// entry's attributes and time during a search, which the POSIX backend does with a stat of its
// own.
enum class Service {
    open_read,
    open_write,
    empty,
    read,
    write,
    close,
    find_first,
    find_next,
    entry_details,
    identify,
    rename,
};
constexpr int service_count = 11;
const char* service_name(Service service);

// The nth call of a service (counting from 1 since the last reset) fails with a POSIX error
// number. With a name, only the calls on that file count: a search's calls carry its pattern,
// an entry's details its name, standard error is "<standard error>". A failing write first
// hands over `written` of its bytes, as a write cut short and then refused does.
//
// Interruptions are not among the faults: the backends retry an interrupted call themselves
// and never report one, so the layer cannot see them; the POSIX backend's retries are tested
// on the real system calls.
struct Fault {
    Service service;
    int call;
    int error;
    std::string name;
    int written = 0;
};
extern std::vector<Fault>& memory_faults;
// Every read hands over at most this many bytes; 0 hands over as many as asked.
extern int memory_read_most;
// The calls of each service since the last reset.
extern int memory_calls[service_count];
// Handles opened and not yet closed.
int memory_open_handles();

// Forgets every file, handle, output, fault and count.
void reset_memory_platform();
