// Looking a name up, with "not there" told apart from "could not tell".
#include "lookup.h"

#include "internal.h"

Lookup look_up(std::string_view name, FileIdentity& identity) {
    SystemResult r = platform_identify(name, identity);
    if (r.ok) return Lookup::found;
    switch (failure_from_system(r.error)) {
    case fail_file_not_found:
    case fail_path_not_found: // a missing folder on the way to it
    case fail_invalid_name:   // a name no file can have
        return Lookup::absent;
    }
    return Lookup::unknown;
}
