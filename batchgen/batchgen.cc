// batchgen: writes the batch file renhlp-b.bat, one "ren" or "move" command for every file
// named in liste.txt, by the mode word on its command line, and renhlp-u.bat, which undoes it.
// It renames nothing itself. It reads every name first; then it walks the commands over the
// folder as each will find it (walk.h), so that no command of the batch file overwrites a file
// or fails for a name the batch itself frees, and warns of what would still go wrong.
#include "commands.h"
#include "dirsearch.h"
#include "linefile.h"
#include "namebytes.h"
#include "say.h"
#include "textform.h"
#include "walk.h"

#include <cstring>

// What one run works with. main sets it up afresh, so that a test running main again in one
// process starts from nothing too.
struct Run {
    LineString mode_word;
    Mode mode = Mode::other;
    Numbering numbering;           // the number of the current command and its text
    LineString fixed_name;         // move-nn: the one name every file gets after its number
    bool fixed_name_usable = true; // move-nn: no file is moved to a name that is not exact
    LineString listed_name;        // the line of liste.txt being worked on, as read
    LineString new_name;           // rename: its line of neu.txt
    // Whether liste.txt and neu.txt are in UTF-8 or in the code page names are written in; a
    // name from a UTF-8 file is converted right after it is read.
    TextForm list_form = TextForm::undecided, new_form = TextForm::undecided;
    // The length of the first number given: a number of another length sorts out of its place
    // by name ("100" before "99"), which is said once.
    size_t number_length = 0;
    bool numbers_out_of_order = false;
};
static Run run;
static LineFile name_list, batch_file, undo_file, new_names, listing_warnings;
static Walk walk; // every command, and the folder as each will find it

static bool asks_for_help(const LineString& word);
static void show_help();
static bool contains(const char* word);
static bool open_list(LineFile& f, std::string_view name, TextForm& form);
static void write_header(LineFile& f);
static void set_up_numbering();
static void show_listing_warnings();
static void read_folder();
static void renumber();
static void move_to_fixed_name();
static void rename_from_list();
static void repad();
static void stop_at_invalid_name();
static bool listed_name_usable();
static bool read_new_name();
static void warn_unusable(std::string_view file, NameCheck check, const LineString& likeness,
                          std::string_view consequence);
static void check_number_length(std::string_view number);
static void keep(bool moves, std::string_view new_name);
static void write_undo_file();
static void keep_earlier_undo_files();

int main(int argc, char** argv) {
    start_program(argc, argv);
    run = Run{};
    warnings = 0;
    release_walk(walk); // an earlier run's, where a test runs main again
    learn_lead_bytes();
    learn_working_folder();
    run.mode_word = command_word(1);
    if (asks_for_help(run.mode_word)) {
        show_help();
        end_program(0);
    }
    run.mode = mode_of(view(run.mode_word));

    clear_console();
    show_listing_warnings();
    if (!open_list(name_list, "liste.txt", run.list_form)) end_program(1);
    bind_name(batch_file, "renhlp-b.bat");
    open_write(batch_file);
    failure_check();
    if (run.mode == Mode::rename || run.mode == Mode::move_nn) {
        if (!open_list(new_names, "neu.txt", run.new_form)) end_program(1);
    }
    if (run.mode == Mode::move_nn) {
        read_line(new_names, run.fixed_name);
        failure_check();
        NameCheck check = name_from_line(run.new_form, run.fixed_name);
        run.fixed_name_usable = check == NameCheck::usable;
        if (!run.fixed_name_usable)
            warn_unusable("neu.txt", check, run.fixed_name, "keine Befehle");
        close_file(new_names);
        failure_check();
    }
    write_header(batch_file);
    set_up_numbering();
    if (run.mode == Mode::other) {
        warn("Modus nicht erkannt: \"", view(run.mode_word), "\"");
        say("  Modi: renumm, move, move-nn, rename, autorenumm (Hilfe: batchgen /?)");
        say_line_end();
    } else {
        read_folder();
    }

    // Every name is read and its command kept; then the walk writes them in the order they must
    // run.
    for (;;) {
        bool at_end = end_of_data(name_list);
        failure_check();
        if (at_end) break;
        read_line(name_list, run.listed_name);
        failure_check();
        if (run.mode == Mode::other || !listed_name_usable()) continue;
        switch (run.mode) {
        case Mode::renumm:
        case Mode::move:
            renumber();
            break;
        case Mode::move_nn:
            move_to_fixed_name();
            break;
        case Mode::rename:
            rename_from_list();
            break;
        case Mode::autorenumm:
            if (leading_digits(view(run.listed_name)) == 0) {
                stop_at_invalid_name();
                end_program(1);
            }
            repad();
            break;
        case Mode::other:
            break;
        }
    }

    close_file(name_list);
    failure_check();
    write_commands(walk, batch_file);
    close_file(batch_file);
    failure_check();
    // A run without a command leaves the way back of the runs before as it was.
    if (walk.lines != 0) write_undo_file();
    if (run.mode == Mode::rename) {
        close_file(new_names);
        failure_check();
    }
    say("Befehle: ");
    say_number(static_cast<int32_t>(walk.lines));
    say(", Warnungen: ");
    say_number(warnings);
    say_line_end();
    end_program(0);
}

static bool asks_for_help(const LineString& word) {
    for (std::string_view asking : {"/?", "-h", "--help"})
        if (view(word) == asking) return true;
    return false;
}

// The help touches nothing: no clearing, no file. It is the program's output, so it goes to
// standard output also when that is no console.
static void show_help() {
    console_text_to_standard_output();
    for (const char* line : {
             "batchgen schreibt fuer jede Datei aus liste.txt einen ren- oder move-Befehl",
             "in renhlp-b.bat und die Befehle zurueck in renhlp-u.bat. Umbenannt wird erst,",
             "wenn renhlp-b.bat ausgefuehrt wird; renhlp-u.bat nimmt es zurueck.",
             "",
             "Aufruf: batchgen MODUS [START] [STELLEN]",
             "  renumm START STELLEN   ren auf Nummer und Titel",
             "  move START STELLEN     move in diesen Ordner auf Nummer und Titel",
             "  move-nn START STELLEN  move auf Nummer und die erste Zeile von neu.txt",
             "  rename                 ren auf die Zeile von neu.txt an derselben Stelle",
             "  autorenumm STELLEN     ren, die Ziffern vorn mit Nullen auf STELLEN",
             "START ist die erste Nummer (0 oder keine: 1), STELLEN die Mindestlaenge der",
             "Nummer; vorn wird mit Nullen aufgefuellt.",
             "",
             "Dateien im aktuellen Ordner:",
             "  liste.txt     die Dateinamen, einer je Zeile (von stampcut)",
             "  neu.txt       die neuen Namen (rename: einer je Zeile; move-nn: einer)",
             "  renhlp-b.bat  die Befehle: erst lesen, dann ausfuehren",
             "  renhlp-u.bat  die Befehle rueckwaerts, zum Zuruecknehmen; die der Laeufe",
             "                davor in renhlp-u1.bat bis renhlp-u3.bat, neueste zuerst",
             "",
             "Beispiel: batchgen renumm 1 3",
             "  schreibt ren \"07 Song.mp3\" \"001 - Song.mp3\"",
         }) {
        say(line);
        say_line_end();
    }
}

static bool contains(const char* word) {
    return find(line_string(word), run.mode_word) != 0;
}

// A list in UTF-16, as Notepad saves "Unicode", holds a zero byte in every other place: no line
// of it can be a name, and none may reach a batch file. It is refused, with false, before
// anything is written to it.
static bool open_list(LineFile& f, std::string_view name, TextForm& form) {
    bind_name(f, name);
    open_read(f);
    failure_check();
    ByteOrderMark mark = skip_byte_order_mark(f);
    failure_check();
    if (mark == ByteOrderMark::utf8) form = TextForm::utf8;
    if (mark != ByteOrderMark::utf16) return true;
    say("  Fehler: ");
    say(name);
    say(" ist als UTF-16 (\"Unicode\") gespeichert: bitte als ANSI oder UTF-8 speichern");
    say_line_end();
    return false;
}

// Both batch files begin alike.
static void write_header(LineFile& f) {
    write_text(f, "@echo off");
    write_line_end(f);
    failure_check();
    // The names are written in this code page; the command processor must read them in it.
    write_text(f, "chcp ");
    write_number(f, static_cast<int32_t>(names_code_page()));
    write_text(f, " >NUL");
    write_line_end(f);
    failure_check();
}

// Any mode word that contains "renumm" or "move" sets up the numbering, whether or not it
// names a mode; "autorenumm" takes its width from word 2.
static void set_up_numbering() {
    if (!contains("renumm") && !contains("move")) return;
    int16_t start = parse_number16(command_word(2));
    say(" Start der Nummerierung ");
    say_number(start);
    finish_write(standard_output);
    failure_check();
    say_line_end();
    int16_t width = parse_number16(command_word(3));
    say("Stellen: ");
    say_number(width);
    say_line_end();
    if (contains("autorenumm")) {
        width = parse_number16(command_word(2));
        say("Stellen: ");
        say_number(width);
        say_line_end();
    }
    // The number given last: the first file gets the start number, or 1 for 0.
    set_number(run.numbering, start > 0 ? static_cast<int16_t>(start - 1) : start, width);
}

// renhlp puts stamplist's warnings into renhlp-w.tmp, since this program clears the console
// after them: they are shown first, before anything here can fail, and counted with the
// others. A folder of that name is not such a file.
static void show_listing_warnings() {
    static LineString line;
    DirSearch search;
    start_search(search, line_string("renhlp-w.tmp"), attr_archive);
    bool there = search.search_result == 0 && search.problem == EntryProblem::none;
    while (search.search_result == 0) next_entry(search);
    if (!there) return;
    bind_name(listing_warnings, "renhlp-w.tmp");
    open_read(listing_warnings);
    failure_check();
    for (;;) {
        bool at_end = end_of_data(listing_warnings);
        failure_check();
        if (at_end) break;
        read_line(listing_warnings, line);
        failure_check();
        write_line(standard_output, view(line));
        failure_check();
        warnings++;
    }
    close_file(listing_warnings);
    failure_check();
}

// The checks ask the folder once; a folder that cannot be read whole is said so, and every name
// is then looked up on its own.
static void read_folder() {
    read_folder_names(walk.folder);
    failure_check();
    if (!walk.folder.whole) warn("Ordner nicht ganz lesbar, jeder Name wird einzeln geprueft", "");
}

// renumm and move: the number, then the title of the listed name. A title of more than four
// bytes is set off by " - ", so that "07.mp3" becomes "001.mp3". Digits that no blank, hyphen,
// dot or underscore parts from the rest were no number of the name: "2raumwohnung.mp3" loses
// its 2, which is said.
static void renumber() {
    count_up(run.numbering);
    check_number_length(view(run.numbering.text));
    std::string_view listed = view(run.listed_name), title = title_of(listed);
    std::string_view name = without_folder(listed);
    size_t digits = leading_digits(name);
    if (digits != 0 && digits < name.size() && !std::strchr(" -._", name[digits]))
        warn("Ziffern vom Titel abgeschnitten: ", listed);
    NewName numbered =
        numbered_name(run.mode == Mode::move, view(run.numbering.text), title, title.size() > 4);
    keep(moves(run.mode), {numbered.bytes, numbered.size});
}

// move-nn: every file gets its number and the same name; the separator goes by the listed
// name, not by the name it gets.
static void move_to_fixed_name() {
    if (!run.fixed_name_usable) return;
    count_up(run.numbering);
    check_number_length(view(run.numbering.text));
    NewName name = numbered_name(true, view(run.numbering.text), view(run.fixed_name),
                                 length(run.listed_name) > 4);
    keep(true, {name.bytes, name.size});
}

// rename: line k of neu.txt, without its folder part, is the new name of line k of liste.txt.
// Past the end of neu.txt the new names are empty.
static void rename_from_list() {
    if (!read_new_name()) return;
    keep(false, without_folder(view(run.new_name)));
}

// autorenumm: the digits at the front padded to width, the rest as it is.
static void repad() {
    std::string_view name = view(run.listed_name);
    size_t digits = leading_digits(name);
    LineString number = padded(name.substr(0, digits), run.numbering.width);
    check_number_length(view(number));
    name.remove_prefix(digits);
    NewName repadded = numbered_name(false, view(number), name, false);
    keep(false, {repadded.bytes, repadded.size});
}

// autorenumm: a name without leading digits ends the run, as a failure: the commands before it
// are written, its own stays unfinished, and the undo files stay as they were.
static void stop_at_invalid_name() {
    static Command unfinished;
    write_commands(walk, batch_file);
    make_command(unfinished, false, view(run.listed_name), "");
    write_text(batch_file, {unfinished.line, unfinished.head_length});
    failure_check();
    say("  Fehler: ungueltiger Dateiname: ");
    say(view(run.listed_name));
    say_line_end();
}

// A listed name that cannot be used exactly gets a warning and no command; in rename mode its
// line of neu.txt is used up all the same, and still taken into the guess of that file's form.
static bool listed_name_usable() {
    NameCheck check = name_from_line(run.list_form, run.listed_name);
    if (check == NameCheck::usable) return true;
    warn_unusable("liste.txt", check, run.listed_name, "kein Befehl");
    if (run.mode == Mode::rename) {
        read_line(new_names, run.new_name);
        failure_check();
        name_from_line(run.new_form, run.new_name);
    }
    return false;
}

// The next line of neu.txt into new_name; false, with a warning, when it cannot be a name.
static bool read_new_name() {
    read_line(new_names, run.new_name);
    failure_check();
    NameCheck check = name_from_line(run.new_form, run.new_name);
    if (check != NameCheck::usable) warn_unusable("neu.txt", check, run.new_name, "kein Befehl");
    return check == NameCheck::usable;
}

// A name that cannot be used exactly gets no command; the warning shows it as well as the
// console can.
static void warn_unusable(std::string_view file, NameCheck check, const LineString& likeness,
                          std::string_view consequence) {
    if (check == NameCheck::not_utf8) {
        warn_parts({file, ": ", consequence, ", kein gueltiges UTF-8: ", view(likeness)});
    } else {
        LineString code_page = format_decimal(static_cast<int32_t>(names_code_page()));
        warn_parts({file, ": ", consequence, ", Name nicht in Codepage ", view(code_page), ": ",
                    view(likeness)});
    }
}

// Numbers of unequal length sort out of their order by name: too few digits for the files.
static void check_number_length(std::string_view number) {
    if (run.number_length == 0) run.number_length = number.size();
    if (number.size() == run.number_length || run.numbers_out_of_order) return;
    run.numbers_out_of_order = true;
    warn("Zu wenige Stellen, nach Namen falsch sortiert: ", number);
}

static void keep(bool moves, std::string_view new_name) {
    keep_command(walk.kept, moves, view(run.listed_name), new_name);
    failure_check();
}

// The new undo file is written beside the old ones first; only when it is whole do the earlier
// ones move on by one and it takes its place: a run that fails on the way leaves every way back
// as it was.
static void write_undo_file() {
    bind_name(undo_file, "renhlp-u.tmp");
    open_write(undo_file);
    failure_check();
    write_header(undo_file);
    write_undo_lines(walk, undo_file);
    close_file(undo_file);
    failure_check();
    keep_earlier_undo_files();
    rename_file(line_string("renhlp-u.tmp"), line_string("renhlp-u.bat"));
    failure_check();
}

// renhlp-u.bat becomes renhlp-u1.bat, that one renhlp-u2.bat, and renhlp-u2.bat renhlp-u3.bat,
// which drops the oldest: the way back over the last four runs.
static void keep_earlier_undo_files() {
    const char* names[] = {"renhlp-u.bat", "renhlp-u1.bat", "renhlp-u2.bat", "renhlp-u3.bat"};
    for (int i = 2; i >= 0; i--) {
        rename_file_if_there(line_string(names[i]), line_string(names[i + 1]));
        failure_check();
    }
}
