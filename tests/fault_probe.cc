// fault_probe: faults on purpose, by the word on its command line, so that the tests see the
// report a processor fault gives. "exit N" ends it with status N, as a program's failure number
// N does, for the tests of what renhlp says after a failure no test can bring about.
#include "linefile.h"

static volatile int zero = 0, seven = 7;
static int* volatile nowhere = nullptr;

int main(int argc, char** argv) {
    start_program(argc, argv);
    LineString word = command_word(1);
    if (view(word) == "divide") return seven / zero;
    if (view(word) == "access") return *nowhere;
    if (view(word) == "illegal") __builtin_trap();
    if (view(word) == "exit") end_program(parse_number16(command_word(2)));
    end_program(0);
}
