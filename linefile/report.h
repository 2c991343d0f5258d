// The failure report's lines, shared by the failure check and the backends' fault handlers.
#pragma once

#include <cstdint>

// The four report lines, each ending CR LF. out must hold 96 bytes; safe in a signal handler.
int format_failure_report(char* out, uint16_t number, uint32_t place, uint32_t caller);
// The caller address of the report, recorded at start.
extern uint32_t report_caller;
