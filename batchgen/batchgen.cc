// batchgen: writes the batch file renhlp-b.bat, one "ren" or "move" command for every file
// named in liste.txt, by the mode word on its command line, and renhlp-u.bat, which undoes it.
// It renames nothing itself; it checks every command against the folder and the commands
// before it and warns of what would go wrong.
#include "checks.h"
#include "commands.h"
#include "foldernames.h"
#include "linefile.h"
#include "namebytes.h"
#include "namerules.h"
#include "platform.h"
#include "textform.h"
#include "undo.h"

#include <cstring>

static LineString mode_word;
static Mode mode;
static int16_t counter;        // the number set up; the numbering starts from it
static int16_t width;          // the least length of a number text
static Numbering numbering;    // the number of the current command and its text
static LineString number_text; // autorenumm: the padded digits; rename: the new name
static LineString fixed_name;  // move-nn: the one name every file gets after its number
static LineString listed_name; // the line of liste.txt being worked on, as read
static Command command;        // the command for it, and where it puts the file
static LineFile name_list, batch_file, undo_file, new_names;
static FolderNames folder; // the working folder's names
static KeptCommands kept;  // every command so far, for the undo file and its target
static int32_t commands, warnings;
// Whether liste.txt and neu.txt are in UTF-8 or in the code page names are written in; a name
// from a UTF-8 file is converted right after it is read.
static TextForm list_form, new_form;
static bool fixed_name_usable = true; // move-nn: no file is moved to a name that is not exact

static void start_afresh();
static bool asks_for_help(const LineString& word);
static void show_help();
static bool contains(const char* word);
static void write_header(LineFile& f);
static void set_up_numbering();
static void read_folder();
static void renumber();
static void move_to_fixed_name();
static void rename_from_list();
static void repad();
static bool listed_name_usable();
static bool read_new_name();
static void warn_unusable(std::string_view file, NameCheck check, const LineString& likeness,
                          std::string_view consequence);
static void finish_command();
static void write_undo_file();
static void warn(std::string_view what, std::string_view name, std::string_view after = "");
static void say(std::string_view text);
static void say_number(int32_t value);
static void say_line_end();

int main(int argc, char** argv) {
    start_program(argc, argv);
    start_afresh();
    mode_word = command_word(1);
    if (asks_for_help(mode_word)) {
        show_help();
        end_program(0);
    }
    mode = mode_of(view(mode_word));

    clear_console();
    bind_name(name_list, "liste.txt");
    open_read(name_list);
    failure_check();
    if (skip_byte_order_mark(name_list)) list_form = TextForm::utf8;
    failure_check();
    bind_name(batch_file, "renhlp-b.bat");
    open_write(batch_file);
    failure_check();
    bind_name(undo_file, "renhlp-u.bat");
    open_write(undo_file);
    failure_check();
    if (mode == Mode::rename || mode == Mode::move_nn) {
        bind_name(new_names, "neu.txt");
        open_read(new_names);
        failure_check();
        if (skip_byte_order_mark(new_names)) new_form = TextForm::utf8;
        failure_check();
    }
    if (mode == Mode::move_nn) {
        read_line(new_names, fixed_name);
        failure_check();
        NameCheck check = name_from_line(new_form, fixed_name);
        fixed_name_usable = check == NameCheck::usable;
        if (!fixed_name_usable) warn_unusable("neu.txt", check, fixed_name, "keine Befehle");
        close_file(new_names);
        failure_check();
    }
    write_header(batch_file);
    write_header(undo_file);
    set_up_numbering();
    set_number(numbering, counter, width);
    if (mode == Mode::other) {
        warn("Modus nicht erkannt: \"", view(mode_word), "\"");
        say("  Modi: renumm, move, move-nn, rename, autorenumm (Hilfe: batchgen /?)");
        say_line_end();
    } else {
        read_folder();
    }

    for (;;) {
        bool at_end = end_of_data(name_list);
        failure_check();
        if (at_end) break;
        read_line(name_list, listed_name);
        failure_check();
        if (mode == Mode::other || !listed_name_usable()) continue;
        switch (mode) {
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
            repad();
            break;
        case Mode::other:
            break;
        }
    }

    close_file(name_list);
    failure_check();
    close_file(batch_file);
    failure_check();
    write_undo_file();
    if (mode == Mode::rename) {
        close_file(new_names);
        failure_check();
    }
    say("Befehle: ");
    say_number(commands);
    say(", Warnungen: ");
    say_number(warnings);
    say_line_end();
    end_program(0);
}

// Tests run main again and again in one process; each run starts from nothing.
static void start_afresh() {
    learn_lead_bytes();
    counter = width = 0;
    fixed_name = LineString{};
    release_name_set(folder.forms);
    folder.whole = false;
    release_kept_commands(kept);
    commands = warnings = 0;
    list_form = new_form = TextForm::undecided;
    fixed_name_usable = true;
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
             "  renhlp-u.bat  die Befehle rueckwaerts, zum Zuruecknehmen",
             "",
             "Beispiel: batchgen renumm 1 3",
             "  schreibt ren \"07 Song.mp3\" \"001 - Song.mp3\"",
         }) {
        say(line);
        say_line_end();
    }
}

static bool contains(const char* word) {
    return find(line_string(word), mode_word) != 0;
}

// Both batch files begin alike.
static void write_header(LineFile& f) {
    write_text(f, "@echo off");
    write_line_end(f);
    failure_check();
    // The names are written in this code page; the command processor must read them in it.
    write_text(f, "chcp ");
    write_number(f, static_cast<int32_t>(platform_code_page()));
    write_text(f, " >NUL");
    write_line_end(f);
    failure_check();
}

// Any mode word that contains "renumm" or "move" sets up the numbering, whether or not it
// names a mode; "autorenumm" takes its width from word 2.
static void set_up_numbering() {
    if (!contains("renumm") && !contains("move")) return;
    counter = parse_number16(command_word(2));
    say(" Start der Nummerierung ");
    say_number(counter);
    finish_write(standard_output);
    failure_check();
    if (counter > 0) counter--;
    say_line_end();
    width = parse_number16(command_word(3));
    say("Stellen: ");
    say_number(width);
    say_line_end();
    if (contains("autorenumm")) {
        width = parse_number16(command_word(2));
        say("Stellen: ");
        say_number(width);
        say_line_end();
    }
}

// The checks ask the folder once; a folder that cannot be read whole is said so, and every name
// is then looked up on its own.
static void read_folder() {
    read_folder_names(folder);
    failure_check();
    if (!folder.whole) warn("Ordner nicht ganz lesbar, jeder Name wird einzeln geprueft", "");
}

// renumm and move: the number, then the title of the listed name. A title of more than four
// bytes is set off by " - ", so that "07.mp3" becomes "001.mp3".
static void renumber() {
    count_up(numbering);
    std::string_view title = title_of(view(listed_name));
    NewName name = numbered_name(mode == Mode::move, view(numbering.text), title, title.size() > 4);
    make_command(command, moves(mode), view(listed_name), {name.bytes, name.size});
    finish_command();
}

// move-nn: every file gets its number and the same name; the separator goes by the listed
// name, not by the name it gets.
static void move_to_fixed_name() {
    if (!fixed_name_usable) return;
    count_up(numbering);
    NewName name =
        numbered_name(true, view(numbering.text), view(fixed_name), length(listed_name) > 4);
    make_command(command, true, view(listed_name), {name.bytes, name.size});
    finish_command();
}

// rename: line k of neu.txt, without its folder part, is the new name of line k of liste.txt.
// Past the end of neu.txt the new names are empty.
static void rename_from_list() {
    if (!read_new_name()) return;
    make_command(command, false, view(listed_name), without_folder(view(number_text)));
    finish_command();
}

// autorenumm: the digits at the front padded to width, the rest as it is. A name without
// leading digits ends the run; the commands before it are kept, its own stays unfinished.
static void repad() {
    std::string_view name = view(listed_name);
    size_t digits = leading_digits(name);
    if (digits == 0) {
        make_command(command, false, name, "");
        write_text(batch_file, {command.line, command.head_length});
        failure_check();
        say("  Fehler: ungueltiger Dateiname: ");
        say(name);
        say_line_end();
        write_undo_file();
        end_program(1);
    }
    number_text = padded(name.substr(0, digits), width);
    name.remove_prefix(digits);
    NewName repadded = numbered_name(false, view(number_text), name, false);
    make_command(command, false, view(listed_name), {repadded.bytes, repadded.size});
    finish_command();
}

// A listed name that cannot be used exactly gets a warning and no command; in rename mode its
// line of neu.txt is used up all the same, and still taken into the guess of that file's form.
static bool listed_name_usable() {
    NameCheck check = name_from_line(list_form, listed_name);
    if (check == NameCheck::usable) return true;
    warn_unusable("liste.txt", check, listed_name, "kein Befehl");
    if (mode == Mode::rename) {
        read_line(new_names, number_text);
        failure_check();
        name_from_line(new_form, number_text);
    }
    return false;
}

// The next line of neu.txt into number_text; false, with a warning, when it cannot be a name.
static bool read_new_name() {
    read_line(new_names, number_text);
    failure_check();
    NameCheck check = name_from_line(new_form, number_text);
    if (check != NameCheck::usable) warn_unusable("neu.txt", check, number_text, "kein Befehl");
    return check == NameCheck::usable;
}

// A name that cannot be used exactly gets no command; the warning shows it as well as the
// console can.
static void warn_unusable(std::string_view file, NameCheck check, const LineString& likeness,
                          std::string_view consequence) {
    char what[96];
    size_t n = 0;
    LineString code_page = format_decimal(static_cast<int32_t>(platform_code_page()));
    bool not_utf8 = check == NameCheck::not_utf8;
    for (std::string_view part : {file, std::string_view(": "), consequence,
                                  not_utf8 ? std::string_view(", kein gueltiges UTF-8: ")
                                           : std::string_view(", Name nicht in Codepage "),
                                  not_utf8 ? std::string_view("") : view(code_page),
                                  not_utf8 ? std::string_view("") : std::string_view(": ")}) {
        std::memcpy(what + n, part.data(), part.size());
        n += part.size();
    }
    warn({what, n}, view(likeness));
}

// The command goes to the batch file in one piece; then its warnings, and it is kept for the
// undo file. Its checks change nothing, so they are made first: the twin check, which waits for
// memory, then has the writing to wait behind.
static void finish_command() {
    Findings f = check_command(folder, kept, view(listed_name), command);
    write_line(batch_file, line_of(command));
    failure_check();
    commands++;
    std::string_view source = view(listed_name), shown = shown_target(command);
    if (f.source_missing == Answer::yes) warn("Quelle fehlt: ", source);
    if (f.source_missing == Answer::unknown) warn("Quelle nicht pruefbar: ", source);
    if (f.target_taken == Answer::yes) warn("Ziel existiert bereits: ", shown);
    if (f.target_taken == Answer::unknown) warn("Ziel nicht pruefbar: ", shown);
    if (target_taken_before(kept, f.target)) warn("Ziel doppelt: ", shown);
    if (f.name_problems & name_empty) warn("Zielname leer fuer: ", source);
    if (f.name_problems & name_ends_in_dot_or_blank)
        warn("Zielname endet mit Punkt oder Leerzeichen: ", shown);
    if (f.name_problems & name_holds_refused_byte)
        warn("Zielname mit unzulaessigem Zeichen: ", shown);
    if (f.name_problems & name_too_long) warn("Zielname laenger als 255 Bytes: ", shown);
    bool no_effect = f.source_missing == Answer::yes || f.name_problems & name_empty;
    keep_command(kept, command, no_effect, f.target.hash);
    failure_check();
}

// The reverse commands, last first; then the undo file is closed.
static void write_undo_file() {
    static char line[undo_line_most];
    KeptCommand c;
    for (size_t end = kept.commands.length; previous_command(kept, end, c);) {
        write_line(undo_file, {line, undo_line(line, c)});
        failure_check();
    }
    close_file(undo_file);
    failure_check();
}

// One line in one piece: "  Warnung: ", what was found and the name it concerns.
static void warn(std::string_view what, std::string_view name, std::string_view after) {
    warnings++;
    write_line_parts(standard_output, {"  Warnung: ", what, name, after});
    failure_check();
}

static void say(std::string_view text) {
    write_text(standard_output, text);
    failure_check();
}

static void say_number(int32_t value) {
    write_number(standard_output, value);
    failure_check();
}

static void say_line_end() {
    write_line_end(standard_output);
    failure_check();
}
