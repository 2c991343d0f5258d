// The code page names are written in, also where the system has none.
#include "platform.h"
#include "textform.h"

// POSIX keeps names as bytes; its batch files have always declared the Central European code
// page.
constexpr uint32_t posix_code_page = 1250;

uint32_t names_code_page() {
    uint32_t system_page = platform_code_page();
    return system_page != 0 ? system_page : posix_code_page;
}
