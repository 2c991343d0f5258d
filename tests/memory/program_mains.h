// The programs' main routines, renamed <program>_main by the build (add_program_main in
// CMakeLists.txt), so that tests and fuzz targets can run whole programs in one process over
// the memory platform.
#pragma once

#include <string>
#include <vector>

int batchgen_main(int argc, char** argv);
int stamplist_main(int argc, char** argv);
int stampcut_main(int argc, char** argv);
int stampsort_main(int argc, char** argv);
int ordergen_main(int argc, char** argv);

// Runs a program's main routine with these words after its name and gives its exit status.
// The program's folder is memory_files; its console and standard error are appended to.
int run_in_memory(const std::string& program, const std::vector<std::string>& words);
