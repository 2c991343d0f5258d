// The console's byte rules: the terminal filter and the cursor steps of a console window.
#include "console.h"
#include "utf8.h"

static bool is_shown_control(uint8_t c) {
    return c == 8 || c == 10 || c == 13;
}

// A code page's second byte is never a control byte; UTF-8's is narrowed by its lead.
static bool continues(const TerminalFilter& f, uint8_t c) {
    if (f.lead_bytes) return c >= 0x40 && c != 127;
    return f.held_count == 1 ? utf8_fits_lead(f.held[0], c) : (c & 0xC0) == 0x80;
}

static int put_held(TerminalFilter& f, uint8_t* out, bool whole) {
    int n = 0;
    // Only consulted when whole, where at least two bytes are held: C2 followed by 80 to 9F is a
    // C1 character and becomes a single "?".
    bool c1_control = !f.lead_bytes && f.held[0] == 0xC2 && f.held[1] <= 0x9F;
    if (whole && c1_control) {
        out[n++] = '?';
    } else {
        for (int i = 0; i < f.held_count; i++) out[n++] = whole ? f.held[i] : '?';
    }
    f.held_count = 0;
    return n;
}

static void hold(TerminalFilter& f, uint8_t lead, int length) {
    f.held[0] = lead;
    f.held_count = 1;
    f.needed = length;
}

int filter_for_terminal(TerminalFilter& f, const uint8_t* in, int size, uint8_t* out) {
    int o = 0;
    for (int i = 0; i < size; i++) {
        uint8_t c = in[i];
        if (f.held_count > 0) {
            if (continues(f, c)) {
                f.held[f.held_count++] = c;
                if (f.held_count == f.needed) o += put_held(f, out + o, true);
                continue;
            }
            // The byte that broke the sequence is not lost: it falls through and is filtered as a
            // byte of its own, possibly starting a new sequence.
            o += put_held(f, out + o, false);
        }
        if (c == 7) continue;
        // Controls but 8, 10 and 13 become "?"; 7 was already dropped above.
        if (c < 0x80) {
            out[o++] = (c < 32 && !is_shown_control(c)) || c == 127 ? '?' : c;
        } else if (f.lead_bytes) {
            if (f.lead_bytes[c]) {
                hold(f, c, 2);
            } else {
                out[o++] = c;
            }
        } else if (c >= 0xC2 && c <= 0xF4) {
            // C2 to F4 are the only UTF-8 lead bytes; continuation bytes, C0, C1 and F5 to FF
            // arriving here stand alone and show as "?".
            hold(f, c, utf8_sequence_length(c));
        } else {
            out[o++] = '?';
        }
    }
    return o;
}

static bool moves_cursor(uint8_t c) {
    return c == 13 || c == 10 || c == 8 || c == 7;
}

static void line_down(ConsoleWindow& w, ConsoleAction& a) {
    if (++w.y > w.bottom) {
        w.y = w.bottom;
        a.scroll = true;
    }
}

int console_step(ConsoleWindow& w, const uint8_t* bytes, int size, ConsoleAction& a) {
    a = ConsoleAction{};
    switch (bytes[0]) {
    case 13:
        w.x = w.left;
        return 1;
    case 10:
        line_down(w, a);
        return 1;
    case 8:
        if (w.x > w.left) w.x--;
        return 1;
    case 7:
        return 1;
    }
    // The run stops at the line's last cell or before a cursor-moving byte: x = 78 and right = 79
    // give room 2, so at most two bytes go out in this step.
    int room = w.right - w.x + 1;
    int n = 1;
    while (n < size && n < room && !moves_cursor(bytes[n])) n++;
    a.x = w.x;
    a.y = w.y;
    a.count = n;
    a.bytes = bytes;
    w.x += n;
    // Filling the last column wraps the cursor to the left edge of the next line, scrolling when
    // it was the bottom one.
    if (w.x > w.right) {
        w.x = w.left;
        line_down(w, a);
    }
    return n;
}
