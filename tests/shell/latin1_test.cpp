#include <gtest/gtest.h>

#include "latin1.h"

namespace coilrun {
namespace {

TEST(Latin1, EveryByteSurvivesUtf8AndBack) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
    EXPECT_EQ(Latin1ToUtf8("\xE9t\xE9"), "été");
}

TEST(Latin1, WhatLatin1CannotHoldBecomesOneQuestionMarkPerCharacter) {
    struct Case {
        const char* utf8;
        const char* latin1;
    };
    const Case cases[] = {
        {"Ada", "Ada"},    {"€5", "?5"},  // three bytes, beyond Latin-1
        {"🐍!", "?!"},                     // four bytes
        {"a\xC3", "a?"},                  // cut off in the middle of a character
        {"\x80x", "?x"},                  // a stray continuation byte
        {"\xE2\x82", "?"},                // two bytes of a three-byte character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
    }
}

}  // namespace
}  // namespace coilrun
