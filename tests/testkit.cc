// Folders, files and dumps for the tests.
#include "testkit.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TempDir::TempDir() {
    static std::atomic<int> serial;
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
        path = fs::temp_directory_path() /
               ("renhlp-test-" + std::to_string(stamp) + "-" + std::to_string(serial++));
        if (fs::create_directory(path)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Read-only files and folders the tests made must not keep the folder alive.
    for (auto& entry : fs::recursive_directory_iterator(path, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

void write_file(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::map<std::string, std::string> files_in(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(dir))
        if (!entry.is_directory())
            files[entry.path().lexically_relative(dir).generic_string()] = read_file(entry.path());
    return files;
}

void write_file_in(const TempDir& dir, std::string name, const std::string& bytes) {
    for (char& c : name)
        if (c == '\\') c = '/';
    fs::path file = dir / name;
    fs::create_directories(file.parent_path());
    write_file(file, bytes);
}

std::map<std::string, std::string> sample_folder() {
    std::map<std::string, std::string> folder;
    std::string stamps, stamps_backwards, names, new_names;
    for (int i = 1; i <= 20; i++) {
        std::string name =
            (i < 10 ? "0" : "") + std::to_string(i) + " Song number " + std::to_string(i) + ".mp3";
        folder[name] = std::string(i, 'x');
        stamps += std::to_string(1000 + i) + "::" + name + "\r\n";
        stamps_backwards = std::to_string(1000 + i) + "::" + name + "\r\n" + stamps_backwards;
        names += name + "\r\n";
        new_names += "New name " + std::to_string(i) + ".mp3\r\n";
    }
    folder["001 - Song number 1.mp3"] = "";
    folder["liste-s.txt"] = stamps;
    folder["liste.txt"] = names + "Bonus track.mp3\r\n";
    folder["neu.txt"] = new_names;
    folder["liste.tmp"] = stamps_backwards;
    folder["renhlp-b.bat"] = "old batch\r\n";
    folder["renhlp-u.bat"] = "old undo\r\n";
    return folder;
}

std::string dump(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void set_write_time(const fs::path& file, long long utc_seconds) {
    using namespace std::chrono;
    auto when = sys_seconds(seconds(utc_seconds));
    fs::last_write_time(file, file_clock::from_sys(when));
}

// What bytes sent to a terminal leave on a console window of 80 columns: the rows after the
// last clearing, without trailing blanks, the empty rows at the end left out. A line longer
// than a row goes on in the next; one that fills its last row whole leaves an empty row after
// it, since the cursor has moved down before its line end.
static std::string shown_on_screen(std::string bytes) {
    const size_t columns = 80;
    const std::string clear = "\x1b[H\x1b[2J";
    size_t last_clear = bytes.rfind(clear);
    if (last_clear != std::string::npos) bytes.erase(0, last_clear + clear.size());
    std::string shown, pending;
    auto add_row = [&](std::string row) {
        row.erase(row.find_last_not_of(' ') + 1);
        pending += row + "\r\n";
        if (!row.empty()) shown += pending, pending.clear();
    };
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find("\r\n", at);
        std::string line =
            bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
        for (size_t from = 0; from < line.size() || from == 0; from += columns)
            add_row(line.substr(from, columns));
        if (!line.empty() && line.size() % columns == 0 && end != std::string::npos) add_row("");
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return shown;
}

void expect_console(const RunResult& r, const std::string& expected, const std::string& what) {
    if (r.on_screen) {
        EXPECT_EQ(dump(r.out), dump(shown_on_screen(expected))) << what;
    } else if (!windows_build()) {
        EXPECT_EQ(dump(r.out), dump(expected)) << what;
    }
    // A Windows run without a console to read back shows nothing that could be checked.
}
