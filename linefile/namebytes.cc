// Folder parts and lead bytes: a byte is read as a separator only where it begins a character.
#include "namebytes.h"

#include "platform.h"

#include <cstring>

LeadBytes lead_bytes;
static size_t working_folder_length;

void learn_lead_bytes() {
    platform_lead_bytes(lead_bytes.lead);
    lead_bytes.any = false;
    for (bool lead : lead_bytes.lead) lead_bytes.any |= lead;
}

namespace {
struct ByteSet {
    bool holds[256] = {};
};

constexpr ByteSet refused_bytes() {
    ByteSet set;
    for (int c = 0; c < 32; c++) set.holds[c] = true;
    for (char c : std::string_view("<>:\"/\\|?*")) set.holds[static_cast<uint8_t>(c)] = true;
    return set;
}

constexpr ByteSet refused = refused_bytes();
} // namespace

// Read from the start, the second byte of each two-byte character passed over.
bool holds_refused_byte(std::string_view name) {
    for (size_t i = 0; i < name.size(); i++) {
        uint8_t c = static_cast<uint8_t>(name[i]);
        if (lead_bytes.lead[c])
            i++;
        else if (refused.holds[c])
            return true;
    }
    return false;
}

char* put_doubling_percent(char* out, std::string_view name) {
    for (char c : name) {
        if (c == '%') *out++ = '%';
        *out++ = c;
    }
    return out;
}

static bool parts_folder(char c, bool slash_too) {
    return slash_too ? is_separator(c) : c == '\\';
}

size_t folder_part_length(std::string_view name, bool slash_too) {
    if (!lead_bytes.any) {
        // Every byte is a character: the last separator is found from the end, most names
        // having none at all.
        if (name.empty() || (!std::memchr(name.data(), '\\', name.size()) &&
                             !(slash_too && std::memchr(name.data(), '/', name.size()))))
            return 0;
        size_t end = name.size();
        while (end > 0 && !parts_folder(name[end - 1], slash_too)) end--;
        return end;
    }
    // A second byte cannot be told from the end: the name is read from its start.
    size_t end = 0;
    for (size_t i = 0; i < name.size(); i++) {
        if (lead_bytes.lead[static_cast<uint8_t>(name[i])])
            i++;
        else if (parts_folder(name[i], slash_too))
            end = i + 1;
    }
    return end;
}

size_t path_most() {
    return platform_path_most;
}

void learn_working_folder() {
    working_folder_length = platform_working_folder_length();
}

bool path_too_long(std::string_view name) {
    if (platform_path_most == 0) return false;
    bool own_path = (!name.empty() && is_separator(name[0])) || (name.size() > 1 && name[1] == ':');
    size_t length = own_path ? 0 : working_folder_length + 1;
    if (!own_path && name.size() > 1 && name[0] == '.' && is_separator(name[1]))
        name.remove_prefix(2);
    for (size_t i = 0; i < name.size(); i++, length++)
        if (lead_bytes.lead[static_cast<uint8_t>(name[i])]) i++;
    return length > platform_path_most;
}
