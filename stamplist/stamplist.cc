// stamplist: lists every MP3 file of the working directory that is neither hidden nor system
// into liste.tmp, one line each: its last-write time as an MS-DOS date and time stamp, "::"
// and its name, in the order the directory search delivers them. Every MP3 file it leaves out
// is named in a warning line at the end, so that none keeps its old name unnoticed.
#include "dirsearch.h"
#include "linefile.h"
#include "textform.h"

// Why a file is not listed; each but the first has its warning.
enum class Reason : uint8_t {
    listable,
    unreadable,
    not_in_code_page,
    hidden,
    system_file,
    hidden_system_file,
};

// What one run works with. main sets it up afresh, so that a test running main again in one
// process starts from nothing too.
struct Run {
    DirSearch search;
    // The files left out, each as its reason, its name's length and its name. The warnings come
    // after the list, since every listed file clears the console.
    Block left_out;
};
static Run run;
static LineFile stamp_list;

static Reason reason_of(const DirSearch& s);
static void leave_out(Reason reason);
static void warn_left_out();

int main(int argc, char** argv) {
    start_program(argc, argv);
    release_block(run.left_out); // an earlier run's, where a test runs main again
    run = Run{};

    // Created or emptied before anything is searched, so it exists even when nothing is found.
    bind_name(stamp_list, "liste.tmp");
    open_write(stamp_list);
    failure_check();
    // Hidden and system files are found too, only to be named as left out.
    start_search(run.search, line_string("*.mp3"), attr_archive | attr_hidden | attr_system);
    while (run.search.search_result == 0) {
        Reason reason = reason_of(run.search);
        if (reason != Reason::listable) {
            leave_out(reason);
        } else {
            clear_console();
            write_number(stamp_list, run.search.stamp);
            failure_check();
            write_text(stamp_list, "::");
            failure_check();
            write_text(stamp_list, run.search.name);
            failure_check();
            write_line_end(stamp_list);
            failure_check();
        }
        next_entry(run.search);
    }
    close_file(stamp_list);
    failure_check();
    warn_left_out();
    end_program(0);
}

// A hidden or system file is not listed whatever else is wrong with it; that is what its
// warning says first.
static Reason reason_of(const DirSearch& s) {
    bool is_hidden = s.attributes & attr_hidden, is_system = s.attributes & attr_system;
    if (is_hidden && is_system) return Reason::hidden_system_file;
    if (is_hidden) return Reason::hidden;
    if (is_system) return Reason::system_file;
    if (s.problem == EntryProblem::details_unreadable) return Reason::unreadable;
    if (s.problem == EntryProblem::name_not_exact) return Reason::not_in_code_page;
    return Reason::listable;
}

static void leave_out(Reason reason) {
    uint8_t head[2] = {static_cast<uint8_t>(reason), run.search.name.len};
    append_to_block(run.left_out, head, 2);
    append_to_block(run.left_out, run.search.name.bytes, run.search.name.len);
    failure_check();
}

static void warn_left_out() {
    static const char* const why[] = {
        "",          "Angaben nicht lesbar", "Name nicht in Codepage ",
        "versteckt", "Systemdatei",          "versteckte Systemdatei"};
    const Block& left_out = run.left_out;
    for (size_t at = 0; at < left_out.length; at += 2 + left_out.bytes[at + 1]) {
        uint8_t reason = left_out.bytes[at];
        write_text(standard_output, "  Warnung: nicht gelistet, ");
        write_text(standard_output, why[reason]);
        if (reason == static_cast<uint8_t>(Reason::not_in_code_page))
            write_number(standard_output, static_cast<int32_t>(names_code_page()));
        write_text(standard_output, ": ");
        write_text(standard_output,
                   std::string_view(reinterpret_cast<char*>(left_out.bytes + at + 2),
                                    left_out.bytes[at + 1]));
        write_line_end(standard_output);
        failure_check();
    }
}
