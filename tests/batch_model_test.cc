// batchgen over many made-up folders, in-process on the memory platform, its batch files run by
// a small model of the command processor's "ren", "move" and "if [not] exist": no command ever
// overwrites a file, a file that can take its new name takes it, and the undo file gives every
// file its old name back.
#include "memory_platform.h"
#include "program_mains.h"
#include "programs.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using Folder = std::map<std::string, std::string>;

// A batch file's effect on the folder, line by line, as the command processor has it: "ren"
// refuses a target that is there, "move" overwrites it, which the model counts as a loss.
struct Processor {
    Folder files;
    std::vector<std::string> losses;

    static std::string unquoted(const std::string& line, size_t& at) {
        size_t end = line.find('"', at + 1);
        std::string name = line.substr(at + 1, end - at - 1);
        at = end + 2;
        std::string single;
        for (size_t i = 0; i < name.size(); i++) {
            single += name[i];
            if (name[i] == '%') i++;
        }
        if (single.starts_with(".\\")) single.erase(0, 2);
        return single;
    }

    // The source and target of a command line, and whether its guards let it run here.
    struct Command {
        std::string source, target;
        bool moves = false, runs = true;
    };
    Command parse(const std::string& line) const {
        Command c;
        size_t at = 0;
        for (;;) {
            bool negated = line.compare(at, 12, "if not exist") == 0;
            if (!negated && line.compare(at, 8, "if exist") != 0) break;
            at += negated ? 13 : 9;
            bool there = files.count(unquoted(line, at)) != 0;
            if (there == negated) c.runs = false;
        }
        c.moves = line.compare(at, 5, "move ") == 0;
        at += c.moves ? 5 : 4;
        c.source = unquoted(line, at);
        c.target = unquoted(line, at);
        if (!c.moves) c.target = c.source.substr(0, c.source.rfind('\\') + 1) + c.target;
        return c;
    }

    void run_line(const std::string& line) {
        if (line.starts_with("rem ") || line == "@echo off" || line.starts_with("chcp ")) return;
        auto [source, target, moves, runs] = parse(line);
        if (!runs || !files.count(source) || source == target) return;
        if (files.count(target)) {
            if (!moves) return;
            losses.push_back(files[target] + " under " + line);
        }
        files[target] = files[source];
        files.erase(source);
    }

    void run(const std::string& batch_file) {
        for (const std::string& line : crlf_lines(batch_file)) run_line(line);
    }
};

struct Scenario {
    std::vector<std::string> words;
    Folder folder;
    std::vector<std::string> listed, new_names;
};

std::string pick(std::mt19937& random, const std::vector<std::string>& names) {
    return names[random() % names.size()];
}

// Names that numbering gives and takes, so that chains, cycles, twins and strangers come up.
Scenario make_scenario(std::mt19937& random) {
    static const std::vector<std::string> modes = {"rename", "move-nn", "renumm", "move",
                                                   "autorenumm"};
    static const std::vector<std::string> numbered = {
        "01 - X.mp3", "02 - X.mp3", "03 - X.mp3", "1 - X.mp3", "2 - X.mp3", "X.mp3",
        "01 - a.mp3", "02 - a.mp3", "a.mp3",      "1 a.mp3",   "01 a.mp3",  "renhlp-tmp.mp3"};
    static const std::vector<std::string> plain = {"a.mp3", "b.mp3", "c.mp3", "d.mp3",
                                                   "renhlp-tmp.mp3"};
    // A name a file may have, but none gets: so a new name of that form is a temporary one.
    static const std::vector<std::string> given = {"a.mp3", "b.mp3", "c.mp3", "d.mp3"};
    Scenario s;
    std::string mode = pick(random, modes);
    s.words = {mode};
    if (mode != "rename") s.words.push_back(std::to_string(1 + random() % 2));
    if (mode != "rename" && mode != "autorenumm") s.words.push_back(std::to_string(random() % 3));
    const auto& universe = mode == "rename" ? plain : numbered;
    for (auto& name : universe)
        if (random() % 5 < 3) s.folder[name] = "contents of " + name;
    size_t count = 1 + random() % 6;
    for (size_t i = 0; i < count; i++) {
        s.listed.push_back(pick(random, universe));
        s.new_names.push_back(pick(random, given));
    }
    if (mode == "move-nn") s.new_names = {"X.mp3"};
    return s;
}

std::string lines_of(const std::vector<std::string>& lines) {
    std::string bytes;
    for (auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The files alone, without the lists and batch files.
Folder files_of(Folder folder) {
    for (auto it = folder.begin(); it != folder.end();)
        it = it->first.starts_with("liste") || it->first.starts_with("renhlp-u") ||
                     it->first == "renhlp-b.bat" || it->first == "neu.txt"
                 ? folder.erase(it)
                 : std::next(it);
    return folder;
}

std::multiset<std::string> contents_of(const Folder& folder) {
    std::multiset<std::string> contents;
    for (auto& [name, bytes] : folder) contents.insert(bytes);
    return contents;
}

std::string describe(const Scenario& s, const std::string& batch) {
    std::string text = "batchgen";
    for (auto& w : s.words) text += " " + w;
    text += "\nfolder:";
    for (auto& [name, bytes] : s.folder) text += " [" + name + "]";
    text += "\nliste.txt:";
    for (auto& name : s.listed) text += " [" + name + "]";
    text += "\nneu.txt:";
    for (auto& name : s.new_names) text += " [" + name + "]";
    return text + "\n" + batch;
}

// Where every listed file is there, once, and gets a new name that no other listed file gets and
// no file that stays has: then the batch file gives each its new name. The names batchgen made
// are read from its own commands, in the order of the list.
bool all_can_move(const Scenario& s, const Folder& before, const std::vector<std::string>& to) {
    std::set<std::string> listed(s.listed.begin(), s.listed.end()), targets(to.begin(), to.end());
    if (listed.size() != s.listed.size() || targets.size() != to.size()) return false;
    for (auto& name : s.listed)
        if (!before.count(name)) return false;
    for (auto& target : to)
        if (before.count(target) && !listed.count(target)) return false;
    return true;
}

} // namespace

TEST(BatchModel, NoFileIsLostAndTheUndoFileBringsEveryNameBack) {
    std::mt19937 random(20261213);
    int runs = 0, all_moved = 0;
    for (int i = 0; i < 3000; i++) {
        Scenario s = make_scenario(random);
        reset_memory_platform();
        memory_files = s.folder;
        memory_files["liste.txt"] = lines_of(s.listed);
        if (s.words[0] == "rename" || s.words[0] == "move-nn")
            memory_files["neu.txt"] = lines_of(s.new_names);
        int status = run_in_memory("batchgen", s.words);
        ASSERT_LE(status, 1);
        std::string batch = memory_files["renhlp-b.bat"];
        Folder before = files_of(memory_files);

        Processor processor{before, {}};
        processor.run(batch);
        ASSERT_EQ(processor.losses, std::vector<std::string>{}) << describe(s, batch);
        ASSERT_EQ(contents_of(processor.files), contents_of(before)) << describe(s, batch);

        // Each listed file's new name, from the line that renames it, through a temporary name
        // where it went through one.
        std::map<std::string, std::string> target_of;
        for (auto& line : crlf_lines(batch))
            if (line.find(" \"") != std::string::npos && !line.starts_with("chcp")) {
                Processor::Command c = Processor{}.parse(line);
                target_of.emplace(c.source, c.target);
            }
        std::vector<std::string> targets;
        for (auto& listed : s.listed) {
            if (!target_of.count(listed)) break;
            std::string target = target_of[listed];
            if (target.starts_with("renhlp-tmp")) target = target_of[target];
            targets.push_back(target);
        }
        if (status == 0 && targets.size() == s.listed.size() && all_can_move(s, before, targets)) {
            all_moved++;
            for (size_t k = 0; k < targets.size(); k++)
                EXPECT_EQ(processor.files[targets[k]], before[s.listed[k]]) << describe(s, batch);
        }

        if (status == 1) continue; // stopped by a name without digits: no undo file
        processor.run(memory_files["renhlp-u.bat"]);
        ASSERT_EQ(processor.losses, std::vector<std::string>{}) << describe(s, batch);
        ASSERT_EQ(processor.files, before) << describe(s, batch) << "\nundo:\n"
                                           << memory_files["renhlp-u.bat"];
        runs++;
    }
    // The made-up folders are varied enough to mean something.
    EXPECT_GT(runs, 2000);
    EXPECT_GT(all_moved, 300);
}
