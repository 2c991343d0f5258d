// Giving a file a new name.
#include "internal.h"

// Does nothing while a failure is pending; a refused rename stays as the pending failure.
void rename_file(const LineString& from, const LineString& to) {
    if (pending_failure()) return;
    system_succeeded(platform_rename(from, to));
}

void rename_file_if_there(const LineString& from, const LineString& to) {
    if (pending_failure()) return;
    // A missing source counts as done.
    if (!system_succeeded(platform_rename(from, to)) && pending_failure() == fail_file_not_found)
        clear_failure();
}
