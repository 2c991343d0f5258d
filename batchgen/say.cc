// The console lines go out through standard output, which the console layer shows; each is
// checked at once.
#include "say.h"

#include "linefile.h"

int32_t warnings;

void warn(std::string_view what, std::string_view name, std::string_view after) {
    warnings++;
    write_line_parts(standard_output, {"  Warnung: ", what, name, after});
    failure_check();
}

void warn_parts(std::initializer_list<std::string_view> parts) {
    warnings++;
    write_text(standard_output, "  Warnung: ");
    write_line_parts(standard_output, parts);
    failure_check();
}

void say(std::string_view text) {
    write_text(standard_output, text);
    failure_check();
}

void say_number(int32_t value) {
    write_number(standard_output, value);
    failure_check();
}

void say_line_end() {
    write_line_end(standard_output);
    failure_check();
}
