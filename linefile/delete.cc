// Deleting a file.
#include "internal.h"

void delete_file(const LineString& name) {
    if (pending_failure()) return;
    system_succeeded(platform_delete(name));
}
