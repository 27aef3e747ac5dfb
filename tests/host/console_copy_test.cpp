// The host's copy of the console: code page 437 as UTF-8, and a new line
// where a write begins on another screen row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/file_contents.h"
#include "host/console_copy.h"

namespace {

struct Write {
    const char* bytes;
    bool on_another_row;
};

std::string copy_of(std::initializer_list<Write> writes) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return "(no temporary file)";
    {
        // The inner block destroys the copy before the file is read back, so the result also holds
        // whatever the copy writes out only at its end.
        ConsoleCopy copy(file);
        // The length runs to the first zero byte, so a case cannot contain a NUL.
        for (const Write& w : writes) copy.write(w.bytes, std::char_traits<char>::length(w.bytes), w.on_another_row);
    }
    return file_contents(file);
}

TEST(ConsoleCopy, WritesUtf8AndBreaksTheLineOnlyWhereAWriteMovedToAnotherRow) {
    struct Case {
        const char* title;
        std::initializer_list<Write> writes;
        const char* copy;
    };
    // The first literal is split after \xE1 because a hex escape takes every hex digit that
    // follows and would swallow the "e". The last case is the edge: "one\n" has already ended its
    // line, so the move to another row adds no second break.
    const Case cases[] = {
        {"code page 437 as UTF-8", {{"Stra\xE1" "e \xC9\xCD\xBB\n", false}}, "Straße ╔═╗\n"},
        {"positioned fields", {{"Type:  KT-50X", false}, {"BIOS:  1.05", true}}, "Type:  KT-50X\nBIOS:  1.05"},
        {"same row goes on", {{"Type:", false}, {"  KT-50X", false}}, "Type:  KT-50X"},
        {"already at a line start", {{"one\n", false}, {"two", true}}, "one\ntwo"},
    };
    for (const Case& c : cases) EXPECT_EQ(copy_of(c.writes), c.copy) << c.title;
}

TEST(ConsoleRows, AnotherRowIsADifferentRowThanTheLastWriteEndedOn) {
    ConsoleRows rows;
    EXPECT_FALSE(rows.begins_on_another_row(5)) << "nothing written yet";
    rows.ended_on(5);
    // Only a differing row counts, in either direction: after ending on row 5, both 6 below and 0
    // above begin on another row.
    EXPECT_FALSE(rows.begins_on_another_row(5));
    EXPECT_TRUE(rows.begins_on_another_row(6));
    EXPECT_TRUE(rows.begins_on_another_row(0));
}

}  // namespace
