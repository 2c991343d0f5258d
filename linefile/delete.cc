// Deleting a file.
#include "internal.h"

// Also after a failure: what a program made for a moment goes with it on the way to the report.
void delete_file(const LineString& name) {
    SystemResult deleted = platform_delete(name);
    if (!pending_failure()) system_succeeded(deleted);
}
