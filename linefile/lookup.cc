// Looking a name up, with "not there" told apart from "could not tell".
#include "lookup.h"

#include "internal.h"

Lookup look_up(std::string_view name, FileIdentity& identity) {
    SystemResult r = platform_identify(name, identity);
    if (r.ok) return Lookup::found;
    // A missing file, a missing folder on the way to it, or a name no file can have.
    uint16_t failure = failure_from_system(r.error);
    return failure == 2 || failure == 3 || failure == 123 ? Lookup::absent : Lookup::unknown;
}
