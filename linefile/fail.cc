// The pending failure number, the failure check and the one way every program ends.
#include "internal.h"
#include "platform.h"

uint16_t pending_failure_number;
uint32_t report_caller;

void clear_failure() {
    pending_failure_number = 0;
}

void set_failure(uint16_t number) {
    if (pending_failure_number == 0) pending_failure_number = number;
}

bool system_succeeded(SystemResult result) {
    if (!result.ok) set_failure(failure_from_system(result.error));
    return result.ok;
}

static char* put_text(char* out, const char* text) {
    while (*text) *out++ = *text++;
    return out;
}

static char* put_hex8(char* out, uint32_t value) {
    for (int shift = 28; shift >= 0; shift -= 4) *out++ = "0123456789ABCDEF"[(value >> shift) & 15];
    return out;
}

int format_failure_report(char* out, uint16_t number, uint32_t place, uint32_t caller) {
    char* o = put_text(out, "Runtime error ");
    LineString digits = format_decimal(number);
    for (int i = 0; i < digits.len; i++) *o++ = static_cast<char>(digits.bytes[i]);
    o = put_hex8(put_text(o, " at $"), place);
    o = put_hex8(put_text(o, "\r\n  $"), place);
    o = put_hex8(put_text(o, "\r\n  $"), caller);
    o = put_text(o, "\r\n\r\n");
    return static_cast<int>(o - out);
}

// The report for a failure at place, then the end with the failure number as exit status.
[[noreturn]] static void end_after_failure(uint16_t number, const void* place) {
    pending_failure_number = 0;
    // Console text still waiting for standard error comes before the report.
    write_out(standard_output);
    char report[96];
    int size = format_failure_report(report, number, platform_code_offset(place), report_caller);
    write_text(standard_error, {report, static_cast<size_t>(size)});
    finish_write(standard_error);
    write_out_all_open();
    // A failure while the report or the rest is written can no longer be reported.
    pending_failure_number = 0;
    platform_exit(number);
}

[[gnu::noinline]] void failure_check() {
    if (pending_failure_number)
        end_after_failure(pending_failure_number, __builtin_return_address(0));
}

// Nothing already produced is lost: every buffer still waiting goes out, the standard files'
// included. A write-out that fails here is a failure like any other, reported with its number
// as exit status in place of the status asked for, so that an early end never leaves a short
// file unexplained.
[[gnu::noinline]] void end_program(int status) {
    write_out_all_open();
    if (pending_failure_number)
        end_after_failure(pending_failure_number, __builtin_return_address(0));
    platform_exit(status);
}
