// The directory search: entries of a folder that match a pattern, without those whose attributes
// the search excludes; or, for names alone, every entry.
#pragma once

#include "linestring.h"
#include "platform.h"

#include <cstdint>

// Why a matching entry is reported but cannot be listed.
enum class EntryProblem : uint8_t {
    none,
    details_unreadable, // its attributes and time could not be read
    name_not_exact,     // its name has no exact form in the code page names are written in
};

// search_result is 0 while an entry is current; otherwise why there is none: one of the two
// below, or the failure number of the system's error. A current entry whose problem is not none
// matched but cannot be listed; its name is a likeness.
struct DirSearch {
    SearchHandle handle = SearchHandle::none;
    FoundEntry find_data;
    uint32_t exclusion_mask = 0;
    EntryDetails details = EntryDetails::all;
    uint16_t search_result = 0;
    uint32_t attributes = 0;
    int32_t utc_offset = 0; // the local time's, when the search started
    int32_t stamp = 0;      // the last-write time as an MS-DOS stamp; 0 with a problem
    LineString name;
    EntryProblem problem = EntryProblem::none;
};

// The numbers DOS gave a search that ends: no entry is left, or it was given an invalid
// parameter.
enum : uint16_t { search_no_more_files = 18, search_invalid_parameter = 13 };

// Entries with hidden, system, volume label or directory bits that attributes lacks are
// skipped. Neither ever fails; the search result tells whether an entry is current. With
// EntryDetails::name_only every entry of the folder is reported, whatever it is, by its name
// alone (no attributes, no stamp), at no cost per entry beyond reading the folder.
void start_search(DirSearch& search, const LineString& pattern, uint32_t attributes,
                  EntryDetails details = EntryDetails::all);
void next_entry(DirSearch& search);
