// Giving a file a new name.
#include "internal.h"

void rename_file(const LineString& from, const LineString& to) {
    if (pending_failure()) return;
    system_succeeded(platform_rename(from, to));
}
