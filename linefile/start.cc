// Program start: the command-line words, the standard files and the console.
#include "internal.h"

LineFile standard_output;
LineFile standard_error;

static void open_standard(LineFile& f, int which, Medium medium) {
    bind_name(f, LineString{});
    f.state = FileState::writing;
    f.medium = medium;
    f.handle = platform_std_handle(which);
    f.write_out_at_line_end = true;
    chain_open(f);
}

[[gnu::noinline]] void start_program(int argc, char** argv) {
    platform_install_fault_handler();
    report_caller = platform_code_offset(__builtin_return_address(0));
    platform_start(argc, argv);
    if (platform_has_console()) {
        open_standard(standard_output, 1, Medium::console);
    } else {
        // Text that nobody watches as it comes goes out in whole buffers, like a file's.
        open_standard(standard_output, 2, Medium::messages);
        standard_output.write_out_at_line_end = false;
    }
    open_standard(standard_error, 2, Medium::disk);
}

void console_text_to_standard_output() {
    if (standard_output.medium == Medium::messages) standard_output.handle = platform_std_handle(1);
}

void clear_console() {
    platform_console_clear();
}
