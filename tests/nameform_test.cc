// The form of a name: when two names stand for one file, by what the platform says of letter
// case and of dots and blanks at a name's end.
#include "nameform.h"
#include "platform.h"
#include "testkit.h"

#include <gtest/gtest.h>

static std::string form_of(const std::string& name) {
    std::string room(name_form_most(name.size()), '\0');
    return std::string(name_form(name, reinterpret_cast<uint8_t*>(room.data())));
}

TEST(NameForm, NamesForOneFile) {
    enum Rule { always, by_case, by_trailing, never };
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
    };
    for (auto& c : cases) {
        bool same = c.same == always || (c.same == by_case && platform_names_ignore_case) ||
                    (c.same == by_trailing && platform_names_drop_trailing_dots);
        EXPECT_EQ(form_of(c.a) == form_of(c.b), same) << dump(c.a) << " and " << dump(c.b);
    }
}

TEST(NameForm, AFormFitsItsRoom) {
    for (std::string name :
         {std::string(255, '\xe4'), std::string(255, '\x81'), std::string(1024, 'a')})
        EXPECT_LE(form_of(name).size(), name_form_most(name.size())) << dump(name.substr(0, 1));
}
