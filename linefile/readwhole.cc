// Reading a line of any length into a growing block, by the line-end and byte-26 rules of
// read_line.
#include "internal.h"

void read_whole_line(LineFile& f, Block& block) {
    if (!readable(f)) return;
    while (byte_at_hand(f)) {
        int available = f.end - f.position;
        int taken = text_bytes_at_hand(f, available);
        append_to_block(block, f.buffer + f.position, taken);
        if (pending_failure()) return;
        f.position = static_cast<uint16_t>(f.position + taken);
        if (taken < available) break;
    }
    if (!pending_failure()) skip_line_end(f);
}
