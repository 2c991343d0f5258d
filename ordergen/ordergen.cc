// ordergen: writes renhlp-o.bat, which gives the MP3 files of the working folder directory
// entries in the byte order of their names, for the players that play a FAT folder in the order
// of its entries. It moves nothing itself. The batch file moves the files into the folder
// renhlp-o, fills the entries left free in the working folder with empty placeholder files,
// moves the files back in the order of their names and removes the placeholders.
//
// A FAT file system gives a new name the first run of free entries that is long enough for it,
// one entry for its short name and one for every 13 characters of its long name. With the free
// entries taken, each file that comes back gets entries after all the others, so the files come
// back in the order they are moved. Which entries are free cannot be seen from here (nor by the
// command processor), so the batch file makes placeholders for twice the entries the folder's
// names take: for the entries the MP3 files leave, and as many again for those that earlier
// renames, moves and deletions left free. A placeholder has a short name in capitals, which
// takes the fewest entries a name can take, so none is left that a file could fit into.
#include "dirsearch.h"
#include "linefile.h"
#include "namebytes.h"
#include "textform.h"

#include <algorithm>
#include <cstring>

// What one run works with. main sets it up afresh, so that a test running main again in one
// process starts from nothing too.
struct Run {
    Block names;          // every MP3 file to order: its name's length, then its bytes
    Block order;          // where each name starts in names, in the order of their bytes
    uint32_t entries = 0; // the directory entries the folder's names take, at most
    uint32_t placeholders = 0;
    uint32_t files = 0;
    int32_t warnings = 0;
    bool folder_taken = false; // a file, not a folder, has the intermediate folder's name
    bool folder_there = false; // the intermediate folder is there, left by a run broken off
    bool whole = true;         // every name of both folders was read
};
static Run run;
static LineFile batch_file;
static DirSearch search;

static bool equal_ignoring_case(std::string_view a, std::string_view b);
static bool holds_refused_byte(std::string_view name);
static void read_folder();
static void read_kept_folder();
static void take_name(const LineString& name);
static void sort_names();
static std::string_view name_at(uint32_t offset);
static void warn(std::string_view what, const LineString& name);
static void write_header();
static void write_commands();
static void emit(std::initializer_list<std::string_view> parts);
static std::string_view doubling_percent(std::string_view name, char* out);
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
    run.placeholders = std::min<uint32_t>(2 * run.entries, 65535);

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

// Possible on POSIX only: no command line can name a file with one of these bytes. In a code
// page of two-byte characters a second byte may have the value of a backslash or a bar.
static bool holds_refused_byte(std::string_view name) {
    for (size_t i = 0; i < name.size(); i++) {
        uint8_t b = static_cast<uint8_t>(name[i]);
        if (lead_bytes.lead[b]) {
            i++;
        } else if (b < 32 || std::strchr("<>:\"/\\|?*", b)) {
            return true;
        }
    }
    return false;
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
    static char doubled[2 * LineString::capacity];
    const uint32_t* order = reinterpret_cast<const uint32_t*>(run.order.bytes);
    LineString count = format_decimal(static_cast<int32_t>(run.placeholders));
    std::string_view n = view(count);

    emit({"rem Die MP3-Dateien in den Ordner renhlp-o:"});
    emit({"if not exist \"renhlp-o\\\" md \"renhlp-o\""});
    for (uint32_t i = 0; i < run.files; i++) {
        std::string_view name = doubling_percent(name_at(order[i]), doubled);
        emit({"if exist \"", name, "\" if not exist \"renhlp-o\\", name, "\" move \"", name,
              "\" \"renhlp-o\\", name, "\" >NUL"});
    }
    emit({"rem Leere Platzhalter in die freien Eintraege:"});
    emit({"for /l %%i in (1,1,", n, ") do if not exist \"RHO%%i.TMP\" type nul >\"RHO%%i.TMP\""});
    emit({"rem Zurueck in der Reihenfolge der Namen, jede Datei nach allen anderen:"});
    for (uint32_t i = 0; i < run.files; i++) {
        std::string_view name = doubling_percent(name_at(order[i]), doubled);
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

// A line of the batch file, also shown for review.
static void emit(std::initializer_list<std::string_view> parts) {
    write_line_parts(batch_file, parts);
    failure_check();
    write_line_parts(standard_output, parts);
    failure_check();
}

// The command processor expands %...% even between quotes.
static std::string_view doubling_percent(std::string_view name, char* out) {
    char* end = out;
    for (char c : name) {
        if (c == '%') *end++ = '%';
        *end++ = c;
    }
    return {out, static_cast<size_t>(end - out)};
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
