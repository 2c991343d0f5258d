// Binding a name and opening a line file for reading or writing.
#include "internal.h"

// The chain of open files, newest first.
static LineFile* open_files = nullptr;

void chain_open(LineFile& f) {
    f.prev_open = nullptr;
    f.next_open = open_files;
    if (open_files) open_files->prev_open = &f;
    open_files = &f;
}

void unchain(LineFile& f) {
    if (f.prev_open) {
        f.prev_open->next_open = f.next_open;
    } else if (open_files == &f) {
        open_files = f.next_open;
    }
    if (f.next_open) f.next_open->prev_open = f.prev_open;
    f.next_open = f.prev_open = nullptr;
}

void write_out_all_open() {
    for (LineFile* f = open_files; f; f = f->next_open)
        if (f->state == FileState::writing) write_out(*f);
}

LineFile::~LineFile() {
    bool open = state == FileState::reading || state == FileState::writing;
    if (open && !is_std_handle(handle)) platform_close(handle);
    unchain(*this);
}

void bind_name(LineFile& f, const LineString& name) {
    // A file bound anew is dropped, open or not; its handle is left to the platform.
    unchain(f);
    f.state = FileState::closed;
    f.medium = Medium::disk;
    f.write_out_at_line_end = false;
    f.write_out_failed = false;
    f.handle = FileHandle::none;
    f.position = f.end = 0;
    f.name = name;
}

void bind_name(LineFile& f, std::string_view name) {
    bind_name(f, line_string(name));
}

bool is_std_handle(FileHandle h) {
    return h == platform_std_handle(0) || h == platform_std_handle(1) ||
           h == platform_std_handle(2);
}

// A regular file that holds bytes is emptied: a device or a pipe cannot be, and an empty file
// need not be.
static bool to_be_emptied(const OpenedFile& opened) {
    return mode_is_regular(opened.mode) && opened.size != 0;
}

// What Windows does in its open, POSIX leaves to the layer: telling a missing folder on the
// way from a missing file, refusing a folder and a read-only file, and emptying the file only
// once it is known not to be refused.
static bool system_opened(LineFile& f, FileState mode) {
    bool writing = mode == FileState::writing;
    OpenedFile opened;
    SystemResult r = writing ? platform_open_write(f.name, f.handle, opened)
                             : platform_open_read(f.name, f.handle, opened);
    if (platform_system != SystemKind::posix) return system_succeeded(r);
    if (!r.ok) r.error = posix_error_of_missing(view(f.name), r.error);
    if (!system_succeeded(r)) return false;
    if (open_refused_by_mode(opened.mode, writing)) {
        platform_close(f.handle);
        set_failure(fail_access_denied);
        return false;
    }
    if (writing && to_be_emptied(opened) && !system_succeeded(platform_empty(f.handle))) {
        platform_close(f.handle);
        return false;
    }
    return true;
}

static void open_file(LineFile& f, FileState mode) {
    if (pending_failure()) return;
    if (f.state == FileState::reading || f.state == FileState::writing) close_file(f);
    if (f.state == FileState::unbound) return set_failure(fail_not_bound);
    if (pending_failure()) return;
    f.position = f.end = 0;
    f.write_out_failed = false;
    if (!system_opened(f, mode)) {
        f.state = FileState::closed;
        f.handle = FileHandle::none;
        return;
    }
    f.state = mode;
    f.write_out_at_line_end = mode == FileState::writing && is_std_handle(f.handle);
    chain_open(f);
}

void open_read(LineFile& f) {
    open_file(f, FileState::reading);
}
void open_write(LineFile& f) {
    open_file(f, FileState::writing);
}
