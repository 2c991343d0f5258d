// The search's exclusion rule, its result codes and the match step, shared by both platforms.
#include "dirsearch.h"
#include "internal.h"

static void end_search(DirSearch& s, FindResult r) {
    if (r.outcome == FindOutcome::no_more_entries) {
        s.search_result = search_no_more_files;
    } else if (r.error == platform_invalid_parameter) {
        s.search_result = search_invalid_parameter;
    } else {
        s.search_result = failure_from_system(r.error);
    }
    if (s.handle != SearchHandle::none) platform_find_close(s.handle);
    s.handle = SearchHandle::none;
}

static void match(DirSearch& s, FindResult r) {
    while (r.outcome == FindOutcome::entry && (s.find_data.attributes & s.exclusion_mask))
        r = platform_find_next(s.handle, s.find_data);
    if (r.outcome != FindOutcome::entry) return end_search(s, r);
    s.attributes = s.find_data.attributes;
    s.stamp = s.find_data.stamp;
    s.name = s.find_data.name;
    s.problem = s.find_data.problem;
}

void start_search(DirSearch& s, const LineString& pattern, uint32_t attributes) {
    s = DirSearch{};
    s.exclusion_mask =
        ~attributes & (attr_hidden | attr_system | attr_volume_label | attr_directory);
    match(s, platform_find_first(pattern, s.handle, s.find_data));
}

void next_entry(DirSearch& s) {
    s.search_result = 0;
    match(s, platform_find_next(s.handle, s.find_data));
}
