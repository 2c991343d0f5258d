// ordergen: writes renhlp-o.bat, which gives the MP3 files of the working folder directory
// entries in the byte order of their names, for the players that play a FAT folder in the order
// of its entries. It moves nothing itself. The batch file moves the files into the folder
// renhlp-o, fills the entries left free in the working folder with empty placeholder files,
// moves the files back in the order of their names and removes the placeholders.
//
// A FAT file system gives a new name the first run of free entries that is long enough for it,
// one entry for its short name and one for every 13 characters of its long name. With the free
// entries taken, each file that comes back gets entries after all the others, so the files come
// back in the order they are moved. A placeholder has a short name in capitals, which takes the
// fewest entries a name can take, so none is left that a file could fit into. The batch file
// makes a placeholder for every entry free now, counted by probing (see count_free_entries),
// and on top twice as many as the folder's names take entries: for the entries the MP3 files
// leave, and for those that renames, moves and deletions before the batch file runs may leave.
#include "dirsearch.h"
#include "linefile.h"
#include "namebytes.h"
#include "textform.h"

#include <algorithm>
#include <cstring>

// What one run works with. main sets it up afresh, so that a test running main again in one
// process starts from nothing too.
struct Run {
    Block names;               // every MP3 file to order: its name's length, then its bytes
    Block order;               // where each name starts in names, in the order of their bytes
    uint32_t entries = 0;      // the directory entries the folder's names take, at most
    uint32_t free_entries = 0; // free now, in placeholders: as counted by probing
    uint32_t placeholders = 0;
    uint32_t files = 0;
    int32_t warnings = 0;
    bool folder_taken = false; // a file, not a folder, has the intermediate folder's name
    bool folder_there = false; // the intermediate folder is there, left by a run broken off
    bool probe_named = false;  // a name of the folder could be a probe's
    bool whole = true;         // every name of both folders was read
};
static Run run;
// No FAT folder holds more entries; the probes' names have five digits down to this many.
constexpr uint32_t most_probes = 65535;
static LineFile batch_file;
static LineFile probe_file;
static DirSearch search;

static bool equal_ignoring_case(std::string_view a, std::string_view b);
static void read_folder();
static void read_kept_folder();
static void take_name(const LineString& name);
static void sort_names();
static void count_free_entries();
static bool probes_show_the_free_entries(uint32_t made, uint32_t& free);
static LineString probe_name(uint32_t i);
static int32_t probe_index(std::string_view name);
static std::string_view name_at(uint32_t offset);
static void warn(std::string_view what, const LineString& name);
static void write_header();
static void write_commands();
static void emit(std::initializer_list<std::string_view> parts);
static std::string_view doubling_percent(std::string_view name);
static void say(std::initializer_list<std::string_view> parts);
static void explain();

int main(int argc, char** argv) {
    start_program(argc, argv);
    release_block(run.names);
    release_block(run.order);
    run = Run{};
    learn_lead_bytes();

    read_folder();
    if (run.folder_there) read_kept_folder();
    sort_names();

    bind_name(batch_file, "renhlp-o.bat");
    open_write(batch_file);
    failure_check();
    // A name not read could be a file that stays where it is, before those that come back, or
    // an entry that no placeholder was counted for: a folder not read whole is not ordered.
    if (run.folder_taken || !run.whole || run.files == 0) {
        write_header();
        close_file(batch_file);
        failure_check();
        if (run.folder_taken)
            warn("eine Datei hat den Namen des Ordners, den renhlp-o.bat braucht: ",
                 line_string("renhlp-o"));
        if (!run.whole) warn("Ordner nicht ganz lesbar, nichts wird geordnet", LineString{});
        say({"Nichts zu ordnen, nichts auszufuehren: renhlp-o.bat hat keinen Befehl."});
        end_program(0);
    }
    count_free_entries();
    run.placeholders = std::min<uint32_t>(2 * run.entries + run.free_entries, most_probes);
    LineString files = format_decimal(static_cast<int32_t>(run.files));
    LineString placeholders = format_decimal(static_cast<int32_t>(run.placeholders));
    LineString warnings = format_decimal(run.warnings);
    say({"MP3-Dateien: ", view(files), ", Platzhalter: ", view(placeholders),
         ", Warnungen: ", view(warnings)});
    say({""});
    write_header();
    write_commands();
    close_file(batch_file);
    failure_check();
    explain();
    end_program(0);
}

// ASCII letters in either case: how Windows matches these few names.
static bool equal_ignoring_case(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Every name of the folder counts its entries, since any of them may have been renamed or
// moved before; the MP3 files that cmd's "move" can name are taken, the others are said. The
// intermediate folder is renhlp-o, beside the batch file, which stays where it is: it is open
// while it runs.
static void read_folder() {
    start_search(search, line_string("*"),
                 attr_archive | attr_hidden | attr_system | attr_directory | attr_read_only);
    for (; search.search_result == 0; next_entry(search)) {
        std::string_view name = view(search.name);
        if (name == "." || name == "..") continue;
        if (probe_index(name) >= 0) run.probe_named = true;
        run.entries += 1 + (static_cast<uint32_t>(name.size()) + 12) / 13;
        bool folder = search.attributes & attr_directory;
        if (equal_ignoring_case(name, "renhlp-o"))
            (folder ? run.folder_there : run.folder_taken) = true;
        if (folder || name.size() < 4 || !equal_ignoring_case(name.substr(name.size() - 4), ".mp3"))
            continue;
        bool hidden = search.attributes & attr_hidden, system = search.attributes & attr_system;
        if (hidden && system) {
            warn("nicht geordnet, versteckte Systemdatei: ", search.name);
        } else if (hidden) {
            warn("nicht geordnet, versteckt: ", search.name);
        } else if (system) {
            warn("nicht geordnet, Systemdatei: ", search.name);
        } else if (search.problem == EntryProblem::name_not_exact) {
            LineString code_page = format_decimal(static_cast<int32_t>(names_code_page()));
            say({"  Warnung: nicht geordnet, Name nicht in Codepage ", view(code_page), ": ",
                 name});
            run.warnings++;
        } else if (holds_refused_byte(name)) {
            warn("nicht geordnet, Name mit unzulaessigem Zeichen: ", search.name);
        } else {
            take_name(search.name);
        }
    }
    if (search.search_result != search_no_more_files) run.whole = false;
}

// A batch file broken off leaves files in the intermediate folder; a new one brings them back
// too.
static void read_kept_folder() {
    for (start_search(search, line_string("renhlp-o/*.mp3"), attr_archive);
         search.search_result == 0; next_entry(search)) {
        if (search.problem != EntryProblem::none) continue;
        run.entries += 1 + (static_cast<uint32_t>(search.name.len) + 12) / 13;
        take_name(search.name);
    }
    if (search.search_result != search_no_more_files) run.whole = false;
}

static void take_name(const LineString& name) {
    uint32_t offset = static_cast<uint32_t>(run.names.length);
    append_to_block(run.names, &name.len, 1);
    append_to_block(run.names, name.bytes, name.len);
    append_to_block(run.order, &offset, sizeof offset);
    failure_check();
}

static std::string_view name_at(uint32_t offset) {
    return {reinterpret_cast<const char*>(run.names.bytes + offset + 1), run.names.bytes[offset]};
}

// By the names' bytes, as a player compares them; a name both in the folder and in the
// intermediate folder counts once.
static void sort_names() {
    uint32_t* first = reinterpret_cast<uint32_t*>(run.order.bytes);
    uint32_t* last = first + run.order.length / sizeof(uint32_t);
    std::sort(first, last, [](uint32_t a, uint32_t b) { return name_at(a) < name_at(b); });
    last =
        std::unique(first, last, [](uint32_t a, uint32_t b) { return name_at(a) == name_at(b); });
    run.files = static_cast<uint32_t>(last - first);
}

// A folder of FAT (or of another file system that lists a folder in the order of its entries
// and gives a new name the first free one) shows its free entries to empty probe files made one
// after another: each takes the first entry free, so they are listed in the order they were
// made, and those listed before the last other name took free entries. Probes are made until
// one comes after every other name, then deleted, also when one cannot be made: that failure
// ends the program, as any other. A folder listed in another order, by name or as a hash puts
// it, shows nothing of its free entries: none are counted, and the placeholders counted from the
// names must do.
static void count_free_entries() {
    if (run.probe_named) return;
    uint32_t made = 0;
    for (uint32_t wanted = 64;; wanted = std::min(2 * wanted, most_probes)) {
        while (made < wanted && !pending_failure()) {
            bind_name(probe_file, probe_name(made));
            open_write(probe_file);
            if (pending_failure()) break;
            made++;
            close_file(probe_file);
        }
        if (pending_failure() || probes_show_the_free_entries(made, run.free_entries) ||
            made == most_probes)
            break;
    }
    // A probe whose opening failed may have been made all the same.
    uint32_t there = made + (pending_failure() && made < most_probes ? 1 : 0);
    for (uint32_t i = 0; i < there; i++) delete_file(probe_name(i));
    failure_check();
}

// True when the listing has settled the count: the probes in the order they were made, and the
// last of them after every other name. free is what the probes before the last other name took.
static bool probes_show_the_free_entries(uint32_t made, uint32_t& free) {
    uint32_t next = 0, since_other = 0;
    free = 0;
    start_search(search, line_string("*"), 0, EntryDetails::name_only);
    for (; search.search_result == 0; next_entry(search)) {
        std::string_view name = view(search.name);
        if (name == "." || name == "..") continue;
        int32_t index = probe_index(name);
        if (index < 0) {
            free += since_other;
            since_other = 0;
        } else if (static_cast<uint32_t>(index) == next) {
            next++;
            since_other++;
        } else {
            next = made + 1; // out of order: no entry order to read
        }
    }
    if (search.search_result != search_no_more_files || next != made) {
        free = 0;
        return true;
    }
    return since_other > 0;
}

// RHP99999.TMP, RHP99998.TMP and on down: a short name in capitals, whose probes a listing by
// name shows the other way round.
static LineString probe_name(uint32_t i) {
    LineString name = line_string("RHP");
    LineString number = format_decimal(static_cast<int32_t>(99999 - i));
    std::memcpy(name.bytes + name.len, number.bytes, number.len);
    name.len += number.len;
    std::memcpy(name.bytes + name.len, ".TMP", 4);
    name.len += 4;
    return name;
}

// Which probe a name is, in either case, or -1.
static int32_t probe_index(std::string_view name) {
    if (name.size() != 12 || !equal_ignoring_case(name.substr(0, 3), "rhp") ||
        !equal_ignoring_case(name.substr(8), ".tmp"))
        return -1;
    int32_t number = 0;
    for (char c : name.substr(3, 5)) {
        if (c < '0' || c > '9') return -1;
        number = 10 * number + (c - '0');
    }
    return 99999 - number < static_cast<int32_t>(most_probes) ? 99999 - number : -1;
}

static void warn(std::string_view what, const LineString& name) {
    say({"  Warnung: ", what, view(name)});
    run.warnings++;
}

// As batchgen's batch files begin: the names are written in this code page, and the command
// processor must read them in it.
static void write_header() {
    write_text(batch_file, "@echo off");
    write_line_end(batch_file);
    write_text(batch_file, "chcp ");
    write_number(batch_file, static_cast<int32_t>(names_code_page()));
    write_text(batch_file, " >NUL");
    write_line_end(batch_file);
    failure_check();
}

// Every line is guarded so that the batch file can run again after a break and finish the job:
// a file is moved only where it is and where nothing has its name, the placeholders are made
// where they are missing, and only empty files named like them are deleted. (The command
// processor of Wine does not see a file's size in a "for" over one name inside "for /l".)
static void write_commands() {
    const uint32_t* order = reinterpret_cast<const uint32_t*>(run.order.bytes);
    LineString count = format_decimal(static_cast<int32_t>(run.placeholders));
    std::string_view n = view(count);

    emit({"rem Die MP3-Dateien in den Ordner renhlp-o:"});
    emit({"if not exist \"renhlp-o\\\" md \"renhlp-o\""});
    for (uint32_t i = 0; i < run.files; i++) {
        std::string_view name = doubling_percent(name_at(order[i]));
        emit({"if exist \"", name, "\" if not exist \"renhlp-o\\", name, "\" move \"", name,
              "\" \"renhlp-o\\", name, "\" >NUL"});
    }
    emit({"rem Leere Platzhalter in die freien Eintraege:"});
    emit({"for /l %%i in (1,1,", n, ") do if not exist \"RHO%%i.TMP\" type nul >\"RHO%%i.TMP\""});
    emit({"rem Zurueck in der Reihenfolge der Namen, jede Datei nach allen anderen:"});
    for (uint32_t i = 0; i < run.files; i++) {
        std::string_view name = doubling_percent(name_at(order[i]));
        emit({"if exist \"renhlp-o\\", name, "\" if not exist \"", name, "\" move \"renhlp-o\\",
              name, "\" \"", name, "\" >NUL"});
    }
    // Where the folder had no room for a file beside the placeholders (the root folder of a
    // small FAT medium has a fixed number of entries), it comes back once they are gone.
    emit({"rem Platzhalter weg; was keinen Platz fand, jetzt zurueck:"});
    emit({"for %%f in (RHO*.TMP) do if \"%%~zf\"==\"0\" del \"%%f\""});
    emit({"for %%f in (\"renhlp-o\\*.mp3\") do if not exist \"%%~nxf\" move \"%%f\" \"%%~nxf\" "
          ">NUL"});
    emit({"rd \"renhlp-o\""});
}

// A name as it stands in a batch line.
static std::string_view doubling_percent(std::string_view name) {
    static char doubled[2 * LineString::capacity];
    return {doubled, static_cast<size_t>(put_doubling_percent(doubled, name) - doubled)};
}

// A line of the batch file, also shown for review.
static void emit(std::initializer_list<std::string_view> parts) {
    write_line_parts(batch_file, parts);
    failure_check();
    write_line_parts(standard_output, parts);
    failure_check();
}

static void say(std::initializer_list<std::string_view> parts) {
    write_line_parts(standard_output, parts);
    failure_check();
}

static void explain() {
    LineString count = format_decimal(static_cast<int32_t>(run.placeholders));
    say({""});
    say({"renhlp-o.bat ordnet die Eintraege der MP3-Dateien im Ordner nach ihren Namen, fuer"});
    say({"Abspielgeraete, die in der Reihenfolge der Eintraege spielen: es verschiebt die"});
    say({"Dateien in den Ordner renhlp-o, fuellt die freien Eintraege mit leeren Platzhaltern"});
    say({"(RHO1.TMP bis RHO", view(count), ".TMP), holt die Dateien nach Namen zurueck und"});
    say({"loescht die Platzhalter. Es benennt nichts um. Erst lesen und pruefen, dann"});
    say({"ausfuehren mit:"});
    say({"  renhlp-o.bat"});
    say({"Bricht es ab, bringt ein neuer Aufruf von renhlp-o.bat alles zu Ende."});
}
