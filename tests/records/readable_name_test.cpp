#include <gtest/gtest.h>

#include <set>
#include <string>

#include "readable_name.h"

namespace coilrun {
namespace {

TEST(ReadableName, OrdinaryNamesStayAsTheyAreAndOthersAreEscapedByteForByte) {
    struct Case {
        std::string name;
        std::string readable;
    };
    const Case cases[] = {
        {"castle.wld", "castle.wld"},
        {"a b\\c [x]", "a b\\c [x]"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x8d", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x8d"},
        {"w\xe9", "w\\xe9"},
        {"evil\nquit 0", "evil\\x0aquit 0"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7f", "del\\x7f"},
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"w\\xe9", "w\\x5cxe9"},  // reads as an escape, so it is written escaped
        {"\xff\\", "\\xff\\x5c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadableName(c.name), c.readable) << c.readable;
    }
}

TEST(ReadableName, NoTwoNamesReadAlike) {
    const std::string names[] = {"w\xe9",   "w\\xe9",  "w\\x5cxe9", "w\\\\xe9", "w\\xE9",
                                 "w\\xe9x", "w\xe9\\", "w\\",       "\\x5c",    "\\"};
    std::set<std::string> seen;
    for (const std::string& name : names) {
        EXPECT_TRUE(seen.insert(ReadableName(name)).second) << ReadableName(name);
    }
}

// A text on a trace line of its own: only what would break the line or is no UTF-8 is
// escaped, so ordinary texts and readable names come out as they went in.
TEST(LineSafeText, EscapesWhatBreaksALineAndLeavesReadableTextAlone) {
    struct Case {
        std::string text;
        std::string safe;
    };
    const Case cases[] = {
        {"Ada", "Ada"},
        {"\xc3\xa9t\xc3\xa9 \\x41 [..]", "\xc3\xa9t\xc3\xa9 \\x41 [..]"},
        {"evil\nquit 0", "evil\\x0aquit 0"},
        {"cr\r", "cr\\x0d"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"w\xe9\xff", "w\\xe9\\xff"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineSafeText(c.text), c.safe) << c.safe;
    }
    for (const std::string name : {"w\xe9", "w\\xe9", "evil\nquit 0", "\xff\\", "plain"}) {
        EXPECT_EQ(LineSafeText(ReadableName(name)), ReadableName(name));
    }
}

TEST(ReadableName, Utf8PrefixCountsCharactersNotBytes) {
    EXPECT_EQ(Utf8Prefix("ÀÉÎõü and more", 3), "ÀÉÎ");
    EXPECT_EQ(Utf8Prefix("🐍🐍🐍", 2), "🐍🐍");
    EXPECT_EQ(Utf8Prefix("short", 19), "short");
    EXPECT_EQ(Utf8Prefix("", 5), "");
}

}  // namespace
}  // namespace coilrun
