// Running a program's main routine in-process, by the program's name.
#include "program_mains.h"

#include "memory_platform.h"

#include <cstdlib>

// A new program is one line here, its declaration in program_mains.h and one
// add_program_main in CMakeLists.txt.
static const struct {
    const char* name;
    int (*main)(int, char**);
} programs[] = {
    {"batchgen", batchgen_main},   {"stamplist", stamplist_main}, {"stampcut", stampcut_main},
    {"stampsort", stampsort_main}, {"ordergen", ordergen_main},
};

int run_in_memory(const std::string& program, const std::vector<std::string>& words) {
    std::vector<std::string> args{program};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& p : programs) {
        if (program != p.name) continue;
        try {
            return p.main(static_cast<int>(args.size()), argv.data());
        } catch (const ProgramEnd& end) {
            return end.status;
        }
    }
    std::abort(); // a program the table does not know
}
