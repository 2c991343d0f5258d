// stamplist: lists every MP3 file of the working directory that is neither hidden nor system
// into liste.tmp, one line each: its last-write time as an MS-DOS date and time stamp, "::"
// and its name, in the order the directory search delivers them. A file it cannot list is
// named in a warning line at the end.
#include "dirsearch.h"
#include "linefile.h"

static LineFile stamp_list;
static DirSearch search;
// The files left out, each as its problem, its name's length and its name. The warnings come
// after the list, since every listed file clears the console.
static Block left_out;

static void leave_out();
static void warn_left_out();

int main(int argc, char** argv) {
    start_program(argc, argv);
    // Tests run main again and again in one process; each run starts with nothing left out.
    left_out.length = 0;

    // Created or emptied before anything is searched, so it exists even when nothing is found.
    bind_name(stamp_list, "liste.tmp");
    open_write(stamp_list);
    failure_check();
    start_search(search, line_string("*.mp3"), attr_archive);
    while (search.search_result == 0) {
        if (search.problem != EntryProblem::none) {
            leave_out();
        } else {
            clear_console();
            write_number(stamp_list, search.stamp);
            failure_check();
            write_text(stamp_list, "::");
            failure_check();
            write_text(stamp_list, search.name);
            failure_check();
            write_line_end(stamp_list);
            failure_check();
        }
        next_entry(search);
    }
    close_file(stamp_list);
    failure_check();
    warn_left_out();
    end_program(0);
}

static void leave_out() {
    uint8_t head[2] = {static_cast<uint8_t>(search.problem), search.name.len};
    append_to_block(left_out, head, 2);
    append_to_block(left_out, search.name.bytes, search.name.len);
    failure_check();
}

static void warn_left_out() {
    for (size_t at = 0; at < left_out.length; at += 2 + left_out.bytes[at + 1]) {
        bool unreadable =
            left_out.bytes[at] == static_cast<uint8_t>(EntryProblem::details_unreadable);
        if (unreadable) {
            write_text(standard_output, "  Warnung: nicht gelistet, Angaben nicht lesbar: ");
        } else {
            write_text(standard_output, "  Warnung: nicht gelistet, Name nicht in Codepage ");
            write_number(standard_output, static_cast<int32_t>(platform_code_page()));
            write_text(standard_output, ": ");
        }
        write_text(standard_output,
                   std::string_view(reinterpret_cast<char*>(left_out.bytes + at + 2),
                                    left_out.bytes[at + 1]));
        write_line_end(standard_output);
        failure_check();
    }
}
