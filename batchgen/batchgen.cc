// batchgen: writes the batch file renhlp-b.bat, one "ren" or "move" command for every file
// named in liste.txt, by the mode word on its command line, and renhlp-u.bat, which undoes it.
// It renames nothing itself; it checks every command against the folder and the commands
// before it and warns of what would go wrong.
#include "foldernames.h"
#include "linefile.h"
#include "nameform.h"
#include "namerules.h"
#include "nameset.h"

#include <algorithm>
#include <cstring>

enum class Mode { renumm, move, move_nn, rename, autorenumm, other };

static LineString mode_word;
static Mode mode;
static int16_t counter;        // the number given last; wraps within 16 bits
static int16_t width;          // the least length of a number text
static LineString number_text; // the number of the current command; in rename mode the new name
static LineString fixed_name;  // move-nn: the one name every file gets after its number
static LineString listed_name; // the line of liste.txt being worked on, as read
static LineString title;       // what the new name keeps of the listed name
static LineFile name_list, batch_file, undo_file, new_names;
static FolderNames folder;     // the working folder's names
static NameSet targets;        // the forms of the targets of the commands so far
static GrowingBlock undo_list; // per command its source and target, undone in reverse at the end
static int32_t commands, warnings;

// Where the current command puts its file: the listed file's folder for "ren", which renames
// in place, then the target as the command names it.
static char target[1024];
static size_t target_length, target_shown_from;

static bool asks_for_help(const LineString& word);
static void show_help();
static Mode mode_of(const LineString& word);
static bool contains(const char* word);
static void write_header(LineFile& f);
static void read_folder();
static void set_up_numbering();
static void renumber();
static void move_to_fixed_name();
static void rename_from_list();
static void repad();

static void number();
static void pad_number();
static int last_backslash(const LineString& s);
static void put(std::string_view text);
static void put_head(std::string_view verb);
static void put_name(const LineString& name);
static void put_new(std::string_view text);
static void put_new(const LineString& text);
static void end_command();
static bool check_command();
static void keep_for_undo(bool source_missing);
static void write_undo_file();
static void warn(std::string_view what, std::string_view name, std::string_view after = "");
static void say(std::string_view text);
static void say_number(int32_t value);
static void say_line_end();

int main(int argc, char** argv) {
    start_program(argc, argv);
    mode_word = command_word(1);
    if (asks_for_help(mode_word)) {
        show_help();
        end_program(0);
    }
    mode = mode_of(mode_word);

    clear_console();
    bind_name(name_list, "liste.txt");
    open_read(name_list);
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
    }
    if (mode == Mode::move_nn) {
        read_line(new_names, fixed_name);
        failure_check();
        close_file(new_names);
        failure_check();
    }
    write_header(batch_file);
    write_header(undo_file);
    set_up_numbering();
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

static bool asks_for_help(const LineString& word) {
    for (const char* asking : {"/?", "-h", "--help"})
        if (equal(word, line_string(asking))) return true;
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

static Mode mode_of(const LineString& word) {
    const char* names[] = {"renumm", "move", "move-nn", "rename", "autorenumm"};
    for (int i = 0; i < 5; i++)
        if (equal(word, line_string(names[i]))) return static_cast<Mode>(i);
    return Mode::other;
}

static bool contains(const char* word) {
    return find(line_string(word), mode_word) != 0;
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

// Both batch files begin alike.
static void write_header(LineFile& f) {
    write_text(f, "@echo off");
    write_line_end(f);
    failure_check();
    write_text(f, "chcp 1250 >NULL");
    write_line_end(f);
    failure_check();
}

// The checks ask the folder once; a folder that cannot be read whole is said so, and every name
// is then looked up on its own.
static void read_folder() {
    read_folder_names(folder);
    failure_check();
    if (!folder.whole) {
        warn("Ordner nicht ganz lesbar, jeder Name wird einzeln geprueft", "");
    }
}

// renumm and move: the number, then the title of the listed name. A title of more than four
// bytes is set off by " - ", so that "07.mp3" becomes "001.mp3".
static void renumber() {
    number();
    put_head(mode == Mode::renumm ? "ren " : "move ");
    if (mode == Mode::move) put_new(".\\");
    put_new(number_text);
    finish_write(batch_file);
    failure_check();

    // One run each of digits, blanks, hyphens and blanks goes, after the folder part.
    title = listed_name;
    int cut = last_backslash(title);
    for (std::string_view run : {"0123456789", " ", "-", " "})
        while (cut < length(title) && run.find(title.bytes[cut]) != std::string_view::npos) cut++;
    delete_range(title, 1, cut);

    if (length(title) > 4) put_new(" - ");
    put_new(title);
    end_command();
}

// move-nn: every file gets its number and the same name; the separator goes by the listed
// name, not by the name it gets.
static void move_to_fixed_name() {
    number();
    put_head("move ");
    put_new(".\\");
    put_new(number_text);
    finish_write(batch_file);
    failure_check();
    if (length(listed_name) > 4) put_new(" - ");
    put_new(fixed_name);
    end_command();
}

// rename: line k of neu.txt, without its folder part, is the new name of line k of liste.txt.
// Past the end of neu.txt the new names are empty.
static void rename_from_list() {
    read_line(new_names, number_text);
    failure_check();
    if (int cut = last_backslash(number_text)) delete_range(number_text, 1, cut);
    put_head("ren ");
    put_new(number_text);
    end_command();
}

// autorenumm: the digits at the front padded to width, the rest as it is. A name without
// leading digits ends the run; the commands before it are kept, its own stays unfinished.
static void repad() {
    number_text = LineString{};
    put_head("ren ");
    finish_write(batch_file);
    failure_check();
    title = listed_name;
    int digits = 0;
    while (digits < length(title) && title.bytes[digits] >= '0' && title.bytes[digits] <= '9')
        digits++;
    number_text = line_string(view(title).substr(0, digits));
    delete_range(title, 1, digits);
    if (length(number_text) == 0) {
        say("  Fehler: ungueltiger Dateiname: ");
        write_text(standard_output, listed_name);
        failure_check();
        say_line_end();
        write_undo_file();
        end_program(1);
    }
    pad_number();
    put_new(number_text);
    put_new(title);
    end_command();
}

static void number() {
    counter = static_cast<int16_t>(counter + 1);
    number_text = format_decimal(counter);
    pad_number();
}

// Zeros go in front, also in front of a minus sign. A number text never grows past 255 bytes,
// so a width above 255 pads to 255.
static void pad_number() {
    while (length(number_text) < std::min<int>(width, LineString::capacity))
        number_text = concat(line_string("0"), number_text);
}

static int last_backslash(const LineString& s) {
    size_t at = view(s).rfind('\\');
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

static void put(std::string_view text) {
    write_text(batch_file, text);
    failure_check();
}

static void add_to_target(std::string_view text) {
    size_t n = std::min(text.size(), sizeof target - target_length);
    std::memcpy(target + target_length, text.data(), n);
    target_length += n;
}

// Writes verb Q L Q " " Q and starts the new target.
static void put_head(std::string_view verb) {
    put(verb);
    put("\"");
    put_name(listed_name);
    put("\" \"");
    target_length = 0;
    if (verb == "ren ") add_to_target(view(listed_name).substr(0, last_backslash(listed_name)));
    target_shown_from = target_length;
}

// The command processor expands %...% even between quotes, so every percent sign of a name
// is written doubled.
static void put_name(const LineString& name) {
    std::string_view rest = view(name);
    for (size_t at; (at = rest.find('%')) != std::string_view::npos; rest.remove_prefix(at + 1)) {
        put(rest.substr(0, at + 1));
        put("%");
    }
    put(rest);
}

static void put_new(std::string_view text) {
    put(text);
    add_to_target(text);
}

static void put_new(const LineString& text) {
    put_name(text);
    add_to_target(view(text));
}

// Closes the command line, checks it and keeps it for the undo file.
static void end_command() {
    put("\"");
    write_line_end(batch_file);
    failure_check();
    commands++;
    keep_for_undo(check_command());
}

// One warning line for each thing that would go wrong when the command runs: a source that is
// not there; a target that is, which "move" would overwrite without asking and "ren" refuses;
// a target an earlier command took already; a name Windows refuses. A check that could not be
// made is said so. True when the source is missing.
static bool check_command() {
    std::string_view source = view(listed_name), path = {target, target_length};
    std::string_view shown = path;
    shown.remove_prefix(target_shown_from);
    Answer missing = source_missing(folder, source);
    if (missing == Answer::yes) warn("Quelle fehlt: ", source);
    if (missing == Answer::unknown) warn("Quelle nicht pruefbar: ", source);
    Answer taken = target_taken(folder, path, source);
    if (taken == Answer::yes) warn("Ziel existiert bereits: ", shown);
    if (taken == Answer::unknown) warn("Ziel nicht pruefbar: ", shown);

    static uint8_t form[name_form_most(sizeof target)];
    std::string_view same = path;
    if (same.size() > 2 && same[0] == '.' && (same[1] == '\\' || same[1] == '/'))
        same.remove_prefix(2);
    if (!add_name(targets, {reinterpret_cast<char*>(form), name_form(same, form)}))
        warn("Ziel doppelt: ", shown);
    failure_check();

    // "ren" takes a name alone, "move" a path whose last part is the name.
    std::string_view name = shown;
    if (mode == Mode::move || mode == Mode::move_nn)
        name.remove_prefix(name.find_last_of("\\/") + 1);
    uint8_t problems = name_problems(name);
    if (problems & name_empty) warn("Zielname leer fuer: ", source);
    if (problems & name_ends_in_dot_or_blank)
        warn("Zielname endet mit Punkt oder Leerzeichen: ", shown);
    if (problems & name_holds_refused_byte) warn("Zielname mit unzulaessigem Zeichen: ", shown);
    if (problems & name_too_long) warn("Zielname laenger als 255 Bytes: ", shown);
    return missing == Answer::yes;
}

enum : uint8_t { undo_moves = 1, undo_source_missing = 2 };

// The undo list holds per command the source, the target, their lengths and how to undo it,
// lengths last, so that it can be read from its end.
static void keep_for_undo(bool source_missing) {
    uint16_t lengths[2] = {listed_name.len, static_cast<uint16_t>(target_length)};
    uint8_t how = (mode == Mode::move || mode == Mode::move_nn ? undo_moves : 0) |
                  (source_missing ? undo_source_missing : 0);
    append_to_block(undo_list, listed_name.bytes, listed_name.len);
    append_to_block(undo_list, target, target_length);
    append_to_block(undo_list, lengths, sizeof lengths);
    append_to_block(undo_list, &how, 1);
    failure_check();
}

static void put_undo_name(std::string_view name) {
    for (size_t at; (at = name.find('%')) != std::string_view::npos; name.remove_prefix(at + 1)) {
        write_text(undo_file, name.substr(0, at + 1));
        write_text(undo_file, "%");
    }
    write_text(undo_file, name);
}

// The reverse commands, last first, each guarded so that it acts only where its own command
// took effect: the target is there and the source is not. "ren" renamed in place, so the
// file is renamed back in its folder; "move" is moved back to where it came from. Where the
// source was missing, a file under the target's name is not one the command made: that line
// is only a remark.
static void write_undo_file() {
    for (size_t end = undo_list.size; end > 0;) {
        const uint8_t* at = undo_list.bytes + end - 5;
        uint16_t lengths[2];
        std::memcpy(lengths, at, sizeof lengths);
        bool moved = at[4] & undo_moves;
        end -= 5 + lengths[0] + lengths[1];
        std::string_view source(reinterpret_cast<char*>(undo_list.bytes + end), lengths[0]);
        std::string_view moved_to(reinterpret_cast<char*>(undo_list.bytes + end + lengths[0]),
                                  lengths[1]);
        if (at[4] & undo_source_missing) write_text(undo_file, "rem ");
        write_text(undo_file, "if exist \"");
        put_undo_name(moved_to);
        write_text(undo_file, "\" if not exist \"");
        put_undo_name(source);
        write_text(undo_file, moved ? "\" move \"" : "\" ren \"");
        put_undo_name(moved_to);
        write_text(undo_file, "\" \"");
        std::string_view old_name = source;
        if (!moved) old_name.remove_prefix(source.find_last_of('\\') + 1);
        put_undo_name(old_name);
        write_text(undo_file, "\"");
        write_line_end(undo_file);
        failure_check();
    }
    close_file(undo_file);
    failure_check();
}

static void warn(std::string_view what, std::string_view name, std::string_view after) {
    warnings++;
    say("  Warnung: ");
    say(what);
    say(name);
    say(after);
    say_line_end();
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
