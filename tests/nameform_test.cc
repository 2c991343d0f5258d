// The form of a name: when two names stand for one file, by what the platform says of letter
// case and of dots and blanks at a name's end.
#include "nameform.h"
#include "platform.h"
#include "testkit.h"

#include <gtest/gtest.h>

// A name in a failure message: a long one by its ends.
static std::string shown(const std::string& name) {
    if (name.size() <= 24) return dump(name);
    return dump(name.substr(0, 8)) + "..." + dump(name.substr(name.size() - 8));
}

// The form of a name, written into a room of name_form_most bytes with guard bytes behind it:
// a form never spills past its room.
static std::string form_of(const std::string& name) {
    const size_t most = name_form_most(name.size()), guard = 16;
    std::string room(most + guard, '\x5a');
    std::string form(name_form(name, reinterpret_cast<uint8_t*>(room.data())));
    EXPECT_EQ(dump(room.substr(most)), dump(std::string(guard, '\x5a')))
        << "past the room of " << shown(name);
    return form;
}

TEST(NameForm, NamesForOneFile) {
    enum Rule { always, by_case, by_trailing, never };
    const std::string euros(254, '\x80');
    struct Case {
        std::string a, b;
        Rule same;
    } cases[] = {
        {"07 Song.mp3", "07 Song.mp3", always},
        {"", "", always},
        {"song.MP3", "SONG.mp3", by_case},
        {"[a]_{z}@~.mp3", "[A]_{Z}@~.MP3", by_case},
        {"@[`{", "`{@[", never}, // the neighbours of the letters keep their case
        {"a.mp3", "a.mp3.", by_trailing},
        {"a.mp3", "a.mp3 . ", by_trailing},
        {"a", "a ", by_trailing},
        {" a", "a", never},
        {"a.mp3", "a.mp4", never},
        {"ab", "a", never},
        {std::string("a\0b", 3), std::string("a\0c", 3), never},
        // A and a umlaut in the Windows code pages 1250 to 1252: a case pair beyond ASCII,
        // which the platform's table folds.
        {"\xe4.mp3", "\xc4.mp3", by_case},
        {"\xe4.mp3", "\xe4.mp3", always},
        {"\xe4.mp3", "a.mp3", never},
        {"\xe4\xe4", "\xe4", never},
        // Where names ignore case, every euro sign of code pages 1250 and 1252 takes three bytes
        // of the form, which nearly fills its room: the last byte still counts.
        {euros + "a", euros + "b", never},
        {euros + "a", euros + "A", by_case},
    };
    for (auto& c : cases) {
        bool same = c.same == always || (c.same == by_case && platform_names_ignore_case) ||
                    (c.same == by_trailing && platform_names_drop_trailing_dots);
        EXPECT_EQ(form_of(c.a) == form_of(c.b), same) << shown(c.a) << " and " << shown(c.b);
    }
}
