// The search's exclusion rule, its result codes and the match step, shared by both platforms:
// the entries as the system reports them, made into what a Windows search reports.
#include "dirsearch.h"
#include "internal.h"

static void end_search(DirSearch& s, FindResult r) {
    // Every ending of the search passes here, so the handle is closed once and left as none.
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

static bool is_entry(const FoundEntry& e) {
    // Windows reports only real entries; on POSIX the mode and the details error decide.
    return platform_system == SystemKind::windows || entry_of_mode(e.mode, e.details_error);
}

static uint32_t attributes_of(const FoundEntry& e) {
    if (platform_system == SystemKind::windows) return e.attributes;
    return attributes_of_mode(e.mode, view(e.name));
}

static int32_t stamp_of(const FoundEntry& e, int32_t utc_offset) {
    int64_t utc = platform_system == SystemKind::windows
                      ? seconds_of_windows_time(static_cast<uint64_t>(e.write_time))
                      : e.write_time;
    return dos_stamp_of(utc, utc_offset);
}

static EntryProblem problem_of(const FoundEntry& e) {
    if (e.details_error != 0) return EntryProblem::details_unreadable;
    return e.name_exact ? EntryProblem::none : EntryProblem::name_not_exact;
}

// Where the details are not read, every entry counts.
static bool excluded(const DirSearch& s) {
    const FoundEntry& e = s.find_data;
    // With name_only nothing is excluded, since attributes are never read.
    return s.details == EntryDetails::all && (!is_entry(e) || attributes_of(e) & s.exclusion_mask);
}

static void match(DirSearch& s, FindResult r) {
    const FoundEntry& e = s.find_data;
    // Skips excluded entries until one passes or the folder gives no more.
    while (r.outcome == FindOutcome::entry && excluded(s))
        r = platform_find_next(s.handle, s.find_data);
    if (r.outcome != FindOutcome::entry) return end_search(s, r);
    s.name = e.name;
    if (s.details == EntryDetails::name_only) return;
    s.attributes = attributes_of(e);
    s.problem = problem_of(e);
    // An entry with a problem has no trustworthy time, so its stamp stays 0.
    s.stamp = s.problem == EntryProblem::none ? stamp_of(e, s.utc_offset) : 0;
}

void start_search(DirSearch& s, const LineString& pattern, uint32_t attributes,
                  EntryDetails details) {
    s = DirSearch{};
    // Only these four bits can exclude: attributes = attr_directory leaves hidden, system and
    // volume label in the mask, so plain folders are reported but hidden ones are not.
    s.exclusion_mask =
        ~attributes & (attr_hidden | attr_system | attr_volume_label | attr_directory);
    s.details = details;
    FindResult r = platform_find_first(pattern, s.handle, s.find_data, details);
    // A POSIX search that cannot open its folder is reported as a missing path, as Windows reports
    // it.
    if (r.outcome == FindOutcome::failed && platform_system == SystemKind::posix)
        r.error = posix_error_of_missing_folder(r.error);
    // Read once, so every entry of one search is stamped with the same offset.
    s.utc_offset = platform_utc_offset();
    match(s, r);
}

void next_entry(DirSearch& s) {
    // Cleared first; match sets it again only when the search ends.
    s.search_result = 0;
    match(s, platform_find_next(s.handle, s.find_data));
}
