// stampsort: orders the stamp list liste.tmp by time into liste-s.txt. A line's stamp is read
// as an unsigned 32-bit number, so that the years 2044 to 2107, whose stamps are negative,
// follow 2043; lines with equal stamps keep their order, and lines whose stamp is missing or
// not a number (see stamp_key) come first, in their order. With /r (or -r) the newest stamp
// comes first, lines with equal stamps and lines without one still in their order; any other
// word is ignored, as words always were. Every line is written as it was read, whatever its
// length, and ends with CR LF.
#include "linefile.h"
#include "stamporder.h"

#include <algorithm>
#include <cstring>

// What one run works with. main sets it up afresh, so that a test running main again in one
// process starts from nothing too.
struct Run {
    // The whole list lives in one block that grows with it, each line followed by its CR LF,
    // just as it will be written; a line read holds no LF, so a line's bytes run through the next
    // LF. The sort needs one record per line in a second block, and a scratch array of the same
    // size. Nothing else grows with the list, and no line has memory of its own.
    Block lines, records, scratch;
    StampRecord record;
    size_t count = 0;
    bool newest_first = false;
};
static Run run;
static LineFile stamp_list, sorted_list;
// How many records ahead a line is asked for while the lines are written in order: measured,
// 64 hid the wait best on a list of a million lines.
constexpr size_t ahead = 64;

static StampRecord* record_array(const Block& block);
static std::string_view line_at(uint64_t offset);

int main(int argc, char** argv) {
    start_program(argc, argv);
    // An earlier run's, where a test runs main again.
    for (Block* b : {&run.lines, &run.records, &run.scratch}) release_block(*b);
    run = Run{};
    LineString word = command_word(1);
    run.newest_first = view(word) == "/r" || view(word) == "-r";

    // The list is opened first, so that a missing one leaves liste-s.txt as it was.
    bind_name(stamp_list, "liste.tmp");
    open_read(stamp_list);
    failure_check();
    bind_name(sorted_list, "liste-s.txt");
    open_write(sorted_list);
    failure_check();
    for (;;) {
        bool at_end = end_of_data(stamp_list);
        failure_check();
        if (at_end) break;
        run.record.offset = run.lines.length;
        read_whole_line(stamp_list, run.lines);
        failure_check();
        run.record.stamped = stamp_key(run.lines.bytes + run.record.offset,
                                       run.lines.length - run.record.offset, run.record.key);
        // The stable sort goes by the key upwards: turned over, the newest stamp is the lowest.
        if (run.newest_first) run.record.key = ~run.record.key;
        append_to_block(run.lines, "\r\n", 2);
        failure_check();
        append_to_block(run.records, &run.record, sizeof run.record);
        failure_check();
    }
    close_file(stamp_list);
    failure_check();

    run.count = run.records.length / sizeof run.record;
    make_room(run.scratch, run.records.length);
    failure_check();
    sort_stamp_records(record_array(run.records), record_array(run.scratch), run.count);
    for (size_t i = 0; i < run.count; i++) {
        // The lines are fetched out of order; asking for one, both cache lines of its start,
        // some records ahead hides most of the wait (bench/README.md has what it gains).
        // Nothing past the block is asked for.
        if (i + ahead < run.count) {
            uint64_t offset = record_array(run.records)[i + ahead].offset;
            __builtin_prefetch(run.lines.bytes + offset);
            __builtin_prefetch(run.lines.bytes + offset +
                               std::min<uint64_t>(63, run.lines.length - 1 - offset));
        }
        write_text(sorted_list, line_at(record_array(run.records)[i].offset));
        failure_check();
    }
    close_file(sorted_list);
    failure_check();
    end_program(0);
}

static StampRecord* record_array(const Block& block) {
    return reinterpret_cast<StampRecord*>(block.bytes);
}

// The line at offset with its CR LF.
static std::string_view line_at(uint64_t offset) {
    const char* start = reinterpret_cast<const char*>(run.lines.bytes + offset);
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', run.lines.length - offset));
    return {start, static_cast<size_t>(lf - start) + 1};
}
