/*
 * Checks how script text becomes ScriptStep values: which lines yield no step, how the others are
 * numbered and timed, and which are refused with a ScriptError. Each test passes a whole script as
 * one string to ReadAll, which drains a ScriptReader over an in-memory stream.
 */
#include "script/script_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace coilrun {
namespace {

std::vector<ScriptStep> ReadAll(const std::string& text) {
    std::istringstream in(text);
    ScriptReader reader(in);
    std::vector<ScriptStep> steps;
    // An empty optional ends the script. A ScriptError leaves through here, so the steps read
    // before a bad line are lost to the caller.
    while (std::optional<ScriptStep> step = reader.Next()) {
        steps.push_back(std::move(*step));
    }
    return steps;
}

TEST(ScriptReader, EachLineStandsAloneWhateverCameBefore) {
    // A line of many words, then one of fewer: nothing of the first carries over.
    const std::vector<ScriptStep> steps =
        ReadAll("cmd 20 3\r\n\n# a comment\n  \n@250 tick\ncmd 7\nkey left\ntick\npower");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(FormatScriptEvent(steps[0].event), "cmd 20 3");
    EXPECT_TRUE(std::holds_alternative<script::Tick>(steps[1].event));
    // The empty line, the comment and the blank line give no step but are still counted, so this
    // tick is number 5.
    EXPECT_EQ(steps[1].number, 5);
    EXPECT_EQ(steps[1].timestamp, 250);
    EXPECT_EQ(steps[0].timestamp, -1);
    EXPECT_EQ(FormatScriptEvent(steps[2].event), "cmd 7");
    EXPECT_EQ(FormatScriptEvent(steps[3].event), "key left");
    EXPECT_TRUE(std::holds_alternative<script::Tick>(steps[4].event));
    EXPECT_EQ(steps[4].number, 8);
    EXPECT_EQ(steps[4].timestamp, -1);
    EXPECT_TRUE(std::holds_alternative<script::Power>(steps[5].event));  // with no newline
}

TEST(ScriptReader, AClockWordWithMoreOnItsLineIsABadLine) {
    // A single trailing space after the word is already too much.
    for (const char* line : {"tick 2\n", "power now\n", "tick \n"}) {
        EXPECT_THROW(ReadAll(line), ScriptError) << line;
    }
}

TEST(ScriptReader, ALineMayFillTheLimitButNotPassIt) {
    // "# " takes two bytes, so the line holds exactly kScriptLineLimit bytes without its newline.
    const std::string full = "# " + std::string(kScriptLineLimit - 2, 'x');
    EXPECT_EQ(ReadAll(full + "\ntick\n").size(), 1u);
    EXPECT_EQ(ReadAll(full).size(), 0u);
    try {
        ReadAll("tick\n" + full + "x\ntick\n");
        ADD_FAILURE() << "a line past the limit was read";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line, 2);
        EXPECT_EQ(error.message, "the line is longer than 65536 bytes");
    }
}

}  // namespace
}  // namespace coilrun
