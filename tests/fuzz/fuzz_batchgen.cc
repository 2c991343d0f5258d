// batchgen's rules over arbitrary names, numbers and widths: the command line holds the names
// with every percent sign doubled and nothing else of them, the target is where the command
// puts the file, the undo line reads back as the command it undoes, the kept commands come back
// as they were kept, the title and the padding keep their promises, and the name set is exact.
#include "commands.h"
#include "kept.h"
#include "memory_platform.h"
#include "namerules.h"
#include "nameset.h"
#include "undo.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

// Aborting turns any broken rule into a crash that the fuzzer records.
static void require(bool holds) {
    if (!holds) std::abort();
}

// Each '%' becomes "%%", so "a%b" gives "a%%b".
static std::string doubled(std::string_view s) {
    std::string out;
    for (char c : s) out += c == '%' ? "%%" : std::string(1, c);
    return out;
}

// Gives whatever leading part without_folder cuts off, so folder_of(name) followed by
// without_folder(name) is name again.
static std::string_view folder_of(std::string_view name) {
    return name.substr(0, name.size() - without_folder(name).size());
}

static void check_title_and_padding(std::string_view listed, int16_t number, int8_t width) {
    std::string_view title = title_of(listed), last = without_folder(listed);
    require(last.size() >= title.size() && last.substr(last.size() - title.size()) == title);
    require(title.find('\\') == std::string_view::npos);
    // What the cut took is one run each of digits, blanks, hyphens and blanks.
    std::string_view cut = last.substr(0, last.size() - title.size());
    // at passes one run of each set in turn, and each run may be empty. With "07 Song" and title
    // "Song", the cut "07 " is used up by the digits and the first blanks.
    size_t at = 0;
    for (std::string_view run : {"0123456789", " ", "-", " "})
        while (at < cut.size() && run.find(cut[at]) != std::string_view::npos) at++;
    require(at == cut.size());

    std::string digits = std::to_string(number);
    LineString p = padded(digits, width);
    // The width is clamped to 0..255 and the result is never shorter than the digits. Number 7
    // with width 3 gives "007", and with width -2 gives "7".
    size_t expected = std::max<size_t>(digits.size(), std::min<int>(std::max<int>(width, 0), 255));
    require(static_cast<size_t>(length(p)) == expected);
    require(view(p).substr(expected - digits.size()) == digits);
    // Everything in front of the digits is '0'.
    require(view(p).find_first_not_of('0') >= expected - digits.size());
}

static void check_command_and_undo(bool moves, std::string_view listed, std::string_view new_name,
                                   bool missing) {
    static Command c;
    make_command(c, moves, listed, new_name);
    // head is the command up to the opening quote of the new name, and head_length must match its
    // size.
    std::string head = std::string(moves ? "move \"" : "ren \"") + doubled(listed) + "\" \"";
    require(line_of(c) == head + doubled(new_name) + "\"");
    require(c.head_length == head.size());
    // ren keeps the file in the listed folder, so that folder is put before the new name; for move
    // the new name is already the whole target.
    std::string target = (moves ? "" : std::string(folder_of(listed))) + std::string(new_name);
    require(target_of(c) == target && shown_target(c) == new_name);

    static char line[undo_line_most];
    // undo_line writes into line and returns how many bytes it wrote.
    std::string undo(line, undo_line(line, moves, listed, new_name, missing));
    std::string back = moves ? std::string(listed) : std::string(without_folder(listed));
    // The undo acts only when the target exists and the listed name is free. When missing is set,
    // the whole line is turned into a rem.
    require(undo == (missing ? "rem " : "") + std::string("if exist \"") + doubled(target) +
                        "\" if not exist \"" + doubled(listed) + "\" " + (moves ? "move" : "ren") +
                        " \"" + doubled(target) + "\" \"" + doubled(back) + "\"");

    KeptCommands kept;
    // An earlier command with the opposite flag makes sure that index 1 is not answered from index
    // 0.
    keep_command(kept, !moves, "first", "second");
    keep_command(kept, moves, listed, new_name);
    KeptCommand k = kept_command(kept, 1);
    require(k.moves == moves && k.listed == listed && k.new_name == new_name);
    k = kept_command(kept, 0);
    require(k.listed == "first" && k.new_name == "second");
    release_kept_commands(kept);
}

static void check_name_rules(std::string_view name) {
    uint8_t p = name_problems(name);
    require(((p & name_empty) != 0) == name.empty());
    require(((p & name_too_long) != 0) == (name.size() > 255));
    bool refused = false;
    for (unsigned char ch : name)
        refused |= ch < 32 || std::string_view("<>:\"/\\|?*").find(ch) != std::string_view::npos;
    require(((p & name_holds_refused_byte) != 0) == refused);
}

static void check_name_set(const std::vector<std::string>& names) {
    NameSet set;
    std::set<std::string> reference;
    for (auto& n : names) {
        require(add_name(set, n) == reference.insert(n).second);
        require(holds_name(set, n));
    }
    require(set.count == reference.size());
    release_name_set(set);
}

// Byte 0 holds the two flags, bytes 1 and 2 a big-endian number, and byte 3 a signed width. The
// rest splits at the first 0xff into listed and other, each cut to 255 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    reset_memory_platform();
    bool moves = data[0] & 1, missing = data[0] & 2;
    int16_t number = static_cast<int16_t>(data[1] << 8 | data[2]);
    int8_t width = static_cast<int8_t>(data[3]);
    std::string rest(reinterpret_cast<const char*>(data + 4), size - 4);
    size_t cut = rest.find('\xff');
    std::string listed = rest.substr(0, std::min<size_t>(cut, 255));
    std::string other = cut == std::string::npos ? "" : rest.substr(cut + 1, 255);

    check_title_and_padding(listed, number, width);
    std::string_view title = title_of(listed);
    LineString digits = padded(std::to_string(number), width);
    NewName n = numbered_name(moves, view(digits), title, title.size() > 4);
    check_command_and_undo(moves, listed, {n.bytes, n.size}, missing);
    // Also checks a plain rename to other's last part, without padding.
    check_command_and_undo(false, listed, without_folder(other), missing);
    check_name_rules(other);

    std::vector<std::string> names;
    // The rest is split at every '\n', keeping empty pieces, so "a\n\na" gives "a", "" and "a".
    // The repeated name checks that add_name refuses a duplicate.
    for (size_t at = 0, end; at <= rest.size(); at = end + 1) {
        end = std::min(rest.find('\n', at), rest.size());
        names.push_back(rest.substr(at, end - at));
    }
    check_name_set(names);
    return 0;
}
