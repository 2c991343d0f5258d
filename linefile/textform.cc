// The form of a text file, guessed from its first line beyond ASCII, and its names converted.
#include "textform.h"

#include "platform.h"
#include "utf8.h"

void guess_text_form(TextForm& form, const LineString& line) {
    if (form != TextForm::undecided || !holds_byte_above_127(view(line))) return;
    // A line cut at 255 bytes may end inside a character.
    bool cut = length(line) == LineString::capacity;
    form = valid_utf8(view(line), cut) ? TextForm::utf8 : TextForm::code_page;
}

NameCheck name_from_line(TextForm& form, LineString& line) {
    guess_text_form(form, line);
    if (form != TextForm::utf8) return NameCheck::usable;
    // A name cut inside a character is no name either.
    bool valid = valid_utf8(view(line));
    bool exact = platform_name_from_utf8(line);
    if (!valid) return NameCheck::not_utf8;
    return exact ? NameCheck::usable : NameCheck::no_exact_form;
}
