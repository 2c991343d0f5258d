// Writing text, numbers, bytes and line ends through the 256-byte buffer.
#include "internal.h"

#include <cstring>

// After a failed write-out the file ends with a gap: whatever followed would no longer be what
// the program wrote, so nothing more goes to it and every further write-out fails as well.
void write_out(LineFile& f) {
    if (f.position == 0) return;
    if (f.medium == Medium::console) {
        platform_console_write(f.buffer, f.position);
    } else if (f.medium == Medium::messages) {
        // Messages are what the screen would show, not data: like the console, they end nothing.
        platform_write_messages(f.handle, f.buffer, f.position);
    } else if (f.write_out_failed || !platform_write(f.handle, f.buffer, f.position).ok) {
        // Whatever the system's reason, bytes that did not go out are a failed write-out.
        f.write_out_failed = true;
        set_failure(fail_write_out);
    }
    // Bytes that did not go out are dropped all the same.
    f.position = 0;
}

// A buffer that has just become full stays in memory until one more byte is to be added. The
// bytes after a failed write-out are dropped with it.
void append_bytes(LineFile& f, const uint8_t* bytes, int count) {
    if (count == 0) return; // an empty text may point nowhere
    while (count > LineFile::buffer_size - f.position) {
        int room = LineFile::buffer_size - f.position;
        std::memcpy(f.buffer + f.position, bytes, room);
        f.position = LineFile::buffer_size;
        write_out(f);
        if (f.write_out_failed) return;
        bytes += room;
        count -= room;
    }
    std::memcpy(f.buffer + f.position, bytes, count);
    f.position = static_cast<uint16_t>(f.position + count);
}

static bool writable(LineFile& f) {
    if (pending_failure()) return false;
    if (f.state == FileState::reading) set_failure(fail_not_for_writing);
    if (f.state == FileState::closed || f.state == FileState::unbound) set_failure(fail_not_open);
    return f.state == FileState::writing;
}

void write_text(LineFile& f, std::string_view text) {
    if (writable(f))
        append_bytes(f, reinterpret_cast<const uint8_t*>(text.data()),
                     static_cast<int>(text.size()));
}

void write_text(LineFile& f, const LineString& text) {
    write_text(f, view(text));
}
void write_number(LineFile& f, int32_t value) {
    write_text(f, format_decimal(value));
}
// The line end goes straight into the buffer when it fits, as it mostly does.
static void append_line_end(LineFile& f) {
    if (LineFile::buffer_size - f.position < 2)
        return append_bytes(f, reinterpret_cast<const uint8_t*>("\r\n"), 2);
    f.buffer[f.position] = '\r';
    f.buffer[f.position + 1] = '\n';
    f.position = static_cast<uint16_t>(f.position + 2);
}

void write_line_end(LineFile& f) {
    if (!writable(f)) return;
    append_line_end(f);
    if (f.write_out_at_line_end) write_out(f);
}

void write_line(LineFile& f, std::string_view text) {
    if (!writable(f)) return;
    // The text and its line end go into the buffer together when they fit, as they mostly do.
    if (text.size() + 2 <= static_cast<size_t>(LineFile::buffer_size - f.position)) {
        uint8_t* at = f.buffer + f.position;
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        at[text.size()] = '\r';
        at[text.size() + 1] = '\n';
        f.position = static_cast<uint16_t>(f.position + text.size() + 2);
    } else {
        append_bytes(f, reinterpret_cast<const uint8_t*>(text.data()),
                     static_cast<int>(text.size()));
        append_line_end(f);
    }
    if (f.write_out_at_line_end) write_out(f);
}

void write_line_parts(LineFile& f, std::initializer_list<std::string_view> parts) {
    if (!writable(f)) return;
    size_t size = 2;
    for (std::string_view part : parts) size += part.size();
    if (size <= static_cast<size_t>(LineFile::buffer_size - f.position)) {
        // The whole line fits, as it mostly does: each part is copied where it goes.
        uint8_t* at = f.buffer + f.position;
        for (std::string_view part : parts) {
            if (!part.empty()) std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
        at[0] = '\r';
        at[1] = '\n';
        f.position = static_cast<uint16_t>(f.position + size);
    } else {
        for (std::string_view part : parts)
            append_bytes(f, reinterpret_cast<const uint8_t*>(part.data()),
                         static_cast<int>(part.size()));
        append_line_end(f);
    }
    if (f.write_out_at_line_end) write_out(f);
}

void finish_write(LineFile& f) {
    if (f.write_out_at_line_end) write_out(f);
}

static_assert(LineFile::buffer_size <= console_write_most, "a console write takes a whole buffer");
