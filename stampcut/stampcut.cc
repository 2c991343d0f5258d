// stampcut: turns the sorted stamp list liste-s.txt into the name list liste.txt, cutting
// every line up to and including its first "::".
#include "linefile.h"

#include <cstring>

static LineFile stamp_list, name_list;
static LineString line;

static std::string_view after_stamp(std::string_view line);

int main(int argc, char** argv) {
    start_program(argc, argv);

    // The list is opened first, so that a missing one leaves liste.txt as it was.
    bind_name(stamp_list, "liste-s.txt");
    open_read(stamp_list);
    failure_check();
    bind_name(name_list, "liste.txt");
    open_write(name_list);
    failure_check();
    for (;;) {
        bool at_end = end_of_data(stamp_list);
        failure_check();
        if (at_end) break;
        read_line(stamp_list, line);
        failure_check();
        write_line(name_list, after_stamp(view(line)));
        failure_check();
    }
    close_file(stamp_list);
    failure_check();
    close_file(name_list);
    failure_check();
    end_program(0);
}

// What follows the first "::"; a line without "::" loses its first byte.
static std::string_view after_stamp(std::string_view line) {
    const char* p = line.data();
    const char* end = p + line.size();
    while (const void* found = std::memchr(p, ':', static_cast<size_t>(end - p))) {
        const char* colon = static_cast<const char*>(found);
        if (colon + 1 == end) break;
        if (colon[1] == ':') return {colon + 2, static_cast<size_t>(end - colon - 2)};
        p = colon + 1;
    }
    line.remove_prefix(line.empty() ? 0 : 1);
    return line;
}
