// The walk: the commands are taken in the order of liste.txt; one whose target is taken waits
// while the later command that frees it runs first, and so on down a chain. The folder's state
// follows every command that can take effect, so each is checked against the names as they stand
// when it runs.
#include "walk.h"

#include "commands.h"
#include "namebytes.h"
#include "namerules.h"
#include "say.h"
#include "undo.h"

#include <cstring>

namespace {

// How far the walk has taken a command, in the low bits of its phase byte; above them how it
// found its source when it first came up.
enum Phase : uint8_t { pending = 0, waiting = 1, displaced = 2, done = 3 };
enum : uint8_t { phase_bits = 3, source_missing = 4, source_unknown = 8 };

// What one line of the batch file does: the command as it stands, or one of the two halves of a
// command whose file goes through a temporary name.
enum class StepKind : uint8_t { plain, to_temporary, from_temporary };
struct Step {
    uint32_t command;
    uint16_t temporary; // which temporary name, for the two halves
    StepKind kind;
    bool no_effect : 1 = false; // it cannot take effect: its undo line is only a remark
    bool guarded : 1 = false;   // it runs only where its target is not there
};

// The names a step works on, percent signs single: the file it renames and its new name.
struct StepText {
    bool moves = false;
    std::string_view source, new_name;
    char room[2 * LineString::capacity]; // a temporary name, with a folder part for "ren"
};

// A step's command line and its names, as the walk checks them.
struct StepNames {
    StepText text;
    Command command;
    CheckedName source_name, target_name;
    uint8_t problems; // what Windows refuses in the new name (namerules.h)
    // Paths the command processor's ren and move refuse as too long.
    bool source_path_too_long, target_path_too_long;
    uint8_t source_form[name_form_most(sizeof text.room)];
    uint8_t target_form[name_form_most(Command::target_most)];
};

// A name for a file while another takes its name: "renhlp-tmp.mp3", and where a file has that,
// "renhlp-tmp2.mp3" and on. It stays an MP3 file, should the batch file be stopped halfway.
std::string_view temporary_name(uint16_t n, char* room) {
    LineString number = format_decimal(n + 1);
    char* end = put(put(put(room, "renhlp-tmp"), n ? view(number) : ""), ".mp3");
    return {room, static_cast<size_t>(end - room)};
}

// The step's names: "ren" keeps the file in its folder, so its temporary name lies there;
// "move" puts it into the working folder.
void step_text(const KeptCommands& kept, const Step& s, StepText& t) {
    KeptCommand k = kept_command(kept, s.command);
    t.moves = k.moves;
    t.source = k.listed;
    t.new_name = k.new_name;
    if (s.kind == StepKind::plain) return;
    std::string_view folder =
        k.moves ? ".\\" : k.listed.substr(0, k.listed.size() - without_folder(k.listed).size());
    std::string_view name = temporary_name(s.temporary, put(t.room, folder));
    std::string_view placed(t.room, folder.size() + name.size());
    if (s.kind == StepKind::to_temporary) {
        t.new_name = k.moves ? placed : name;
    } else {
        t.source = k.moves ? name : placed;
    }
}

void check_names(StepNames& n) {
    n.source_name = checked_name(n.text.source, n.source_form);
    n.target_name = checked_name(target_of(n.command), n.target_form);
    n.problems = name_problems(name_given(n.command));
    n.source_path_too_long = path_too_long(n.text.source);
    n.target_path_too_long = path_too_long(target_of(n.command));
}

bool same_name(const CheckedName& a, const CheckedName& b) {
    return a.key.bytes == b.key.bytes;
}

uint8_t& phase_byte(Walk& w, uint32_t c) {
    return w.phases.bytes[c];
}

Phase phase_of(const Walk& w, uint32_t c) {
    return static_cast<Phase>(w.phases.bytes[c] & phase_bits);
}

void set_phase(Walk& w, uint32_t c, Phase p) {
    phase_byte(w, c) = static_cast<uint8_t>((phase_byte(w, c) & ~phase_bits) | p);
}

uint32_t word_at(const Block& b, size_t i) {
    uint32_t word;
    std::memcpy(&word, b.bytes + 4 * i, 4);
    return word;
}

void push_word(Block& b, uint32_t word) {
    append_to_block(b, &word, 4);
    failure_check();
}

// The temporary name of a displaced command.
uint16_t temporary_of(const Walk& w, uint32_t c) {
    for (size_t i = w.displaced.length / 4; i >= 2; i -= 2)
        if (word_at(w.displaced, i - 2) == c)
            return static_cast<uint16_t>(word_at(w.displaced, i - 1));
    return 0;
}

// The step a command takes now: from its temporary name, where it has one.
Step step_of(const Walk& w, uint32_t c) {
    if (phase_of(w, c) == displaced) return {c, temporary_of(w, c), StepKind::from_temporary};
    return {c, 0, StepKind::plain};
}

void names_of(const Walk& w, const Step& s, StepNames& n) {
    step_text(w.kept, s, n.text);
    make_command(n.command, n.text.moves, n.text.source, n.text.new_name);
    check_names(n);
}

// Whether a command can take effect, its source being there: a new name that Windows refuses,
// or none, renames nothing, nor does a path too long.
bool new_name_usable(const StepNames& n) {
    return !(n.problems & (name_empty | name_holds_refused_byte | name_too_long)) &&
           !n.source_path_too_long && !n.target_path_too_long;
}

void index_sources(Walk& w) {
    static uint8_t form[name_form_most(LineString::capacity)];
    zero_block(w.next_source, 4 * size_t{w.kept.count});
    failure_check();
    for (uint32_t i = w.kept.count; i-- > 0;) {
        NameKey key = checked_name(kept_command(w.kept, i).listed, form).key;
        uint32_t first = 0;
        name_value(w.sources, key, first);
        std::memcpy(w.next_source.bytes + 4 * size_t{i}, &first, 4);
        set_name_value(w.sources, key, i + 1);
        failure_check();
    }
    w.sources_indexed = true;
}

// The command that will move the file under this name away: the first one not yet written whose
// listed name it is and which gives the file another name it can have.
bool holder_of(Walk& w, const CheckedName& name, uint32_t& holder) {
    static StepNames n;
    if (!w.sources_indexed) index_sources(w);
    uint32_t next = 0;
    for (name_value(w.sources, name.key, next); next != 0;
         next = word_at(w.next_source, next - 1)) {
        uint32_t c = next - 1;
        if (phase_of(w, c) == done || phase_of(w, c) == displaced) continue;
        names_of(w, step_of(w, c), n);
        if (same_name(n.target_name, n.source_name) || !new_name_usable(n)) continue;
        holder = c;
        return true;
    }
    return false;
}

void write_step(Walk& w, const Step& s, const Command& c, LineFile& batch_file) {
    if (s.guarded) {
        write_line_parts(batch_file, {"if not exist \"", written_new_name(c), "\" ", line_of(c)});
    } else {
        write_line(batch_file, line_of(c));
    }
    failure_check();
    append_to_block(w.steps, &s, sizeof s);
    failure_check();
    w.lines++;
}

// The file moves from the source's name to the target's.
void move_file(Walk& w, const StepNames& n) {
    set_name_state(w.folder, n.source_name, 0);
    set_name_state(w.folder, n.target_name, name_there | name_made);
    failure_check();
}

// The holder waits lower down for the commands above it, and the last of them for the holder's
// own file to move: that file goes to a temporary name first, and the holder takes it from
// there when its turn comes. None of this is a finding: a swap warns of nothing.
void break_cycle(Walk& w, uint32_t holder, LineFile& batch_file) {
    static StepNames n;
    Step s{holder, 0, StepKind::to_temporary};
    for (;; s.temporary++) {
        names_of(w, s, n);
        uint32_t state = name_state(w.folder, n.target_name);
        failure_check();
        if (state == 0) break;
    }
    write_step(w, s, n.command, batch_file);
    move_file(w, n);
    set_phase(w, holder, displaced);
    push_word(w.displaced, holder);
    push_word(w.displaced, s.temporary);
}

// The command's line and its warnings, against the target's state as the command finds it.
void write_command(Walk& w, uint32_t c, const StepNames& n, uint32_t target, LineFile& batch_file) {
    uint8_t found = phase_byte(w, c);
    const Command& command = n.command;
    std::string_view source = n.text.source, shown = shown_target(command);
    bool taken = (target & name_there) && !same_name(n.target_name, n.source_name);
    uint8_t problems = n.problems;
    if (found & source_missing) warn("Quelle fehlt: ", source);
    if (found & source_unknown) warn("Quelle nicht pruefbar: ", source);
    if (taken && !(target & name_made)) warn("Ziel existiert bereits: ", shown);
    if (target & name_unknown) warn("Ziel nicht pruefbar: ", shown);
    if (taken && (target & name_made)) warn("Ziel doppelt: ", shown);
    if (problems & name_empty) warn("Zielname leer fuer: ", source);
    if (problems & name_ends_in_dot_or_blank)
        warn("Zielname endet mit Punkt oder Leerzeichen: ", shown);
    if (problems & name_holds_refused_byte) warn("Zielname mit unzulaessigem Zeichen: ", shown);
    if (problems & name_too_long) warn("Zielname laenger als 255 Bytes: ", shown);
    LineString most = format_decimal(static_cast<int32_t>(path_most()));
    if (n.source_path_too_long) warn_parts({"Pfad laenger als ", view(most), " Zeichen: ", source});
    if (n.target_path_too_long) warn_parts({"Pfad laenger als ", view(most), " Zeichen: ", shown});

    Step s = step_of(w, c);
    s.no_effect = (found & source_missing) || !new_name_usable(n);
    // "move" would overwrite the file there; "ren" fails by itself.
    s.guarded = command.moves && (taken || (target & name_unknown));
    write_step(w, s, command, batch_file);
    if (!s.no_effect && !taken && !same_name(n.target_name, n.source_name)) move_file(w, n);
    set_phase(w, c, done);
}

// Takes the command on top of the waiting ones one step on: true when it is written.
bool take_step(Walk& w, uint32_t c, LineFile& batch_file) {
    static StepNames n;
    names_of(w, step_of(w, c), n);
    if (phase_of(w, c) == pending) {
        set_phase(w, c, waiting);
        uint32_t source = name_state(w.folder, n.source_name);
        failure_check();
        if (source == 0) phase_byte(w, c) |= source_missing;
        if (source & name_unknown) phase_byte(w, c) |= source_unknown;
    }
    uint32_t target = name_state(w.folder, n.target_name);
    failure_check();
    bool taken = (target & name_there) && !same_name(n.target_name, n.source_name);
    bool can_take_effect = !(phase_byte(w, c) & source_missing) && new_name_usable(n);
    uint32_t holder;
    if (taken && can_take_effect && holder_of(w, n.target_name, holder)) {
        if (phase_of(w, holder) == pending) {
            push_word(w.waiting, holder);
        } else {
            break_cycle(w, holder, batch_file);
        }
        return false;
    }
    write_command(w, c, n, target, batch_file);
    return true;
}

} // namespace

void write_commands(Walk& w, LineFile& batch_file) {
    zero_block(w.phases, w.kept.count);
    failure_check();
    for (uint32_t first = 0; first < w.kept.count; first++) {
        if (phase_of(w, first) != pending) continue;
        push_word(w.waiting, first);
        while (w.waiting.length != 0) {
            uint32_t top = word_at(w.waiting, w.waiting.length / 4 - 1);
            if (take_step(w, top, batch_file)) w.waiting.length -= 4;
        }
    }
}

void write_undo_lines(const Walk& w, LineFile& undo_file) {
    static StepText t;
    static char line[undo_line_most];
    for (size_t i = w.steps.length / sizeof(Step); i-- > 0;) {
        Step s;
        std::memcpy(&s, w.steps.bytes + i * sizeof s, sizeof s);
        step_text(w.kept, s, t);
        write_line(undo_file, {line, undo_line(line, t.moves, t.source, t.new_name, s.no_effect)});
        failure_check();
    }
}

void release_walk(Walk& w) {
    release_kept_commands(w.kept);
    release_name_set(w.folder.forms);
    w.folder.whole = false;
    for (Block* b : {&w.phases, &w.next_source, &w.waiting, &w.displaced, &w.steps})
        release_block(*b);
    release_name_set(w.sources);
    w.sources_indexed = false;
    w.lines = 0;
}
