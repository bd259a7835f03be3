#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

#include "script_harness.h"

namespace coilrun {
namespace {

TEST(ScriptProtocol, StartUpTracesTheAboutBoxAndTheFirstRepaint) {
    const ScriptOutcome run = RunHeadless("");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.trace, (std::vector<std::string>{"dialog DL_ABOUT", "enddialog DL_ABOUT", "paint",
                                                   "status 0 0 1 0"}));
    EXPECT_EQ(std::filesystem::file_size(run.directory / "COILRUN.HI"), 540u);
}

// The world number is a game quantity like the others: a signed 16-bit number.
TEST(ScriptProtocol, TheStatusBarShowsTheWorldNumberAsASixteenBitNumber) {
    const std::pair<int, const char*> cases[] = {
        {0, "1"}, {9, "10"}, {32766, "32767"}, {32767, "-32768"}};
    for (const auto& [worldIndex, shown] : cases) {
        const ScriptOutcome run =
            RunHeadless("set worldIndex " + std::to_string(worldIndex) + "\nset state 9\ntick\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.trace.back(), std::string("status 0 0 ") + shown + " 0") << worldIndex;
    }
}

// A name or quote from COILRUN.HI cannot forge a trace line: a newline in it goes out as
// \x0a, as in file names, while an ordinary name stays byte for byte as it is.
TEST(ScriptProtocol, TracedTextsCannotBreakTheirLine) {
    const TempDirectory scratch;
    std::string table(540, '\0');
    table.replace(9 * 54, 2, "\x05\x00");
    table.replace(9 * 54 + 2, 11, "evil\nquit 0");
    table.replace(9 * 54 + 23, 10, "\xe9t\xe9 \\x41\r");
    table.replace(8 * 54 + 2, 3, "Ada");
    std::ofstream(scratch / "COILRUN.HI", std::ios::binary) << table;
    const ScriptOutcome run = RunHeadlessIn(scratch.path(), "cmd 42\npress 1\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Traced("item 801 evil\\x0aquit 0"));
    EXPECT_TRUE(run.Traced("item 1001 \xc3\xa9t\xc3\xa9 \\x41\\x0d"));
    EXPECT_TRUE(run.Traced("item 802 Ada"));
    EXPECT_FALSE(run.Traced("quit 0"));
}

// Every tick inside a game-over box can end another game, each box one loop deeper on the
// stack: past a fixed depth the script is refused, where it would otherwise crash.
TEST(ScriptProtocol, WindowsNestedTooDeepEndTheScriptAsABadLine) {
    std::string script = "set score 0\n";
    for (int k = 0; k < 6000; ++k) {
        script += "set lives 0\nset state 6\ntick\n";
    }
    const ScriptOutcome run = RunHeadless(script);
    EXPECT_EQ(run.status, 2);
    // The tick of game 65, on line 1 + 3 x 65, opens a box inside 64 others: it is traced
    // as it opens, and nothing runs in it.
    EXPECT_EQ(run.errors, "line 196: a message box opens inside 64 open windows: too deep\n");
    EXPECT_EQ(
        std::count(run.trace.begin(), run.trace.end(), "message 48 Game Over, You got 0 points!"),
        65);
}

TEST(ScriptProtocol, BadLinesStopTheRunWithTheirLineNumber) {
    struct Case {
        const char* script;
        int line;
    };
    const Case cases[] = {
        {"tick\nfly away\ntick\n", 2},
        {"# comment\n\nanswer ok\n", 3},
        {"set nosuchfield 1\n", 1},
        {"set score 40000\n", 1},
        {"put 47 1 0\n", 1},
        {"put 1 1 256\n", 1},
        {"seed -1\n", 1},
        {"key F1\n", 1},
        {"cmd\n", 1},
        {"tick now\n", 1},
        {"trace draw maybe\n", 1},
        {"snake 0 0 3 0 2 1 0\n", 1},
        {"snake 0 22 3 1 2 1 0\n", 1},
        {"trail 0 1 2\n", 1},
        {"click 10\n", 1},
        {"click 10 -1\n", 1},
        {"board\nff\n", 2},
        {"set state 3\nset score 5\nset lives 0\nset state 6\ntick\nkey left\n", 6},
        {"set score 5\nset lives 0\nset state 6\ntick\nanswer yes\n", 5},
        {"set score 5\nset lives 0\nset state 6\ntick\n", 5},
        {"set score 5\nset lives 0\nset state 6\ntick\nanswer ok\npress 2\n", 6},
        {"set score 5\nset lives 0\nset state 6\ntick\nanswer ok\ntext 851 x\ntext 900 y\n", 7},
    };
    for (const Case& c : cases) {
        const ScriptOutcome run = RunHeadless(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.errors.rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
            << c.script << " gave: " << run.errors;
    }
    const ScriptOutcome stopped = RunHeadless("fly\ncmd 52\n");
    EXPECT_FALSE(stopped.Traced("quit 0")) << "nothing after the bad line runs";
}

TEST(ScriptProtocol, TimestampsCommentsAndBlankLinesAreIgnored) {
    const ScriptOutcome run =
        RunHeadless("# coilrun replay 1\n@0 seed 5\n   \n@160 tick\n  # aside\n@320 tick\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.DumpNumber("state"), 1);
}

TEST(ScriptProtocol, TextFieldsRefuseWhatIsBeyondTheirWidth) {
    const ScriptOutcome run = RunHeadless(
        "set score 9\nset lives 0\nset state 6\ntick\nanswer ok\n"
        "text 850 Abcdefghijklmnopqrstuvwxy\ntext 851 ÀÉÎõü and a quote far too long to fit\n"
        "press 1\npress 1\nanswer no\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Traced("item 801 Abcdefghijklmnopqrs"));
    EXPECT_TRUE(run.Traced("item 1001 ÀÉÎõü and a quote far too lon"));
}

TEST(ScriptProtocol, TicksInsideTheGameOverWindowsChangeNothing) {
    const ScriptOutcome run = RunHeadless(
        "tick\ntick\nset score 3\nset lives 0\nset state 6\ntick\ndump\ntick\npower\ndump\nanswer "
        "ok\n"
        "tick\npower\ntext 850 Eve\npress 1\ntick\npress 1\ntick\nanswer yes\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> dumps;
    for (const std::string& line : run.trace) {
        if (!line.empty() && line[0] == '{')
            dumps.push_back(line);
    }
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(std::count(run.trace.begin(), run.trace.end(), "post 40"), 1);
    EXPECT_TRUE(run.Traced("item 801 Eve")) << "the new entry shows in the list that follows";
}

TEST(ScriptProtocol, ClearScoresAsksAndClearsOnlyOnYes) {
    const std::string enter =
        "set score 50\nset lives 0\nset state 6\ntick\nanswer ok\ntext 850 Bo\npress 1\n";
    const ScriptOutcome no = RunHeadless(enter + "press 800\nanswer no\npress 1\nanswer no\n");
    ASSERT_EQ(no.status, 0) << no.errors;
    EXPECT_TRUE(no.Traced("message 52 Are you sure you want to clear all high scores!"));
    const ScriptOutcome yes = RunHeadless(enter + "press 800\nanswer yes\npress 1\nanswer no\n");
    ASSERT_EQ(yes.status, 0) << yes.errors;
    const auto asked = std::find(yes.trace.begin(), yes.trace.end(),
                                 "message 52 Are you sure you want to clear all high scores!");
    ASSERT_NE(asked, yes.trace.end());
    EXPECT_EQ(*(asked + 1), "item 910 0") << "the rows are filled again at once";
    EXPECT_EQ(std::find(asked, yes.trace.end(), "item 901 50"), yes.trace.end());
    EXPECT_NE(std::find(asked, yes.trace.end(), "item 901 0"), yes.trace.end());
    EXPECT_TRUE(no.Traced("item 901 50"));
    std::ifstream file(yes.directory / "COILRUN.HI", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string(540, '\0'));
}

}  // namespace
}  // namespace coilrun

namespace coilrun {
namespace {

// Positions the game never reaches may behave in any way, but must neither crash nor hang.
TEST(ScriptProtocol, HandBuiltImpossiblePositionsNeitherCrashNorHang) {
    const char* const scripts[] = {
        // Live snakes with facings outside 1..4.
        "tick\ntick\nsnake 0 0 1 -1 0 0 0\nsnake 1 0 1 -1 0 99 0\nsnake 2 0 1 -1 0 -7 0\n"
        "tick\ntick\ntick\nkey left\n",
        // A ring cell left Empty beside the player, and blocks pushed toward it.
        "tick\ntick\nput 0 14 0\nput 46 14 10\nplayer 1 14 6\nkey left\nkey left\nkey left\n"
        "player 44 14 6\nput 45 14 10\nkey right\nkey right\ntick\n",
        // Player codes beyond the tile table, and counters past their end.
        "tick\ntick\nset powerOffset 300\nset powerCounter 9\nset warpCounter 7\nset state "
        "10\npower\n"
        "power\nkey up\ncmd 40\n",
        "set worldIndex 32767\nset state 8\ntick\ntick\ntick\ndump\n",
        "set worldIndex -3\nset state 8\ntick\ntick\ndump\n",
    };
    std::string overTheRing = "tick\ntick\nput 0 3 0\nsnake 3 0 2 -1 1 1 0\ntrail 3 1 3 0 3";
    for (int slot = 2; slot < 22; ++slot) {
        overTheRing += " -1 -1";
    }
    overTheRing += "\ntick\ntick\ntick\n";
    std::vector<std::string> all(std::begin(scripts), std::end(scripts));
    // A snake whose trail runs over the ring, its head beside an open ring cell.
    all.push_back(overTheRing);
    for (const std::string& script : all) {
        const ScriptOutcome run = RunHeadless(script);
        EXPECT_EQ(run.status, 0) << script << "\n" << run.errors;
    }
}

}  // namespace
}  // namespace coilrun
