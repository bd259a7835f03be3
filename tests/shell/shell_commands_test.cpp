/*
 * Drives the shell through headless scripts and judges it by exit status, trace lines and fields
 * of the dumped state. Each RunHeadless call is a run of its own, so a script must first bring the
 * game to the state it tests, mostly by starting with kPlaying. In the dumps, state 1 is play, 2
 * is paused and 11 is held by a menu or dialog. While paused or held, pauseState or holdState
 * keeps the state to go back to.
 */
#include <gtest/gtest.h>

#include "script_harness.h"

namespace coilrun {
namespace {

// Two ticks bring a game into Playing on world 1.
constexpr const char* kPlaying = "tick\ntick\n";

TEST(ShellCommands, AMenuOpenedAndClosedDuringPlayLeavesTheStateAsItWas) {
    // The second open finds the game already held. If it saved the state again, holdState would
    // become 11 and closing the menu could not return to play.
    const ScriptOutcome run =
        RunHeadless(std::string(kPlaying) + "menu open\nmenu open\ndump\nmenu close\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.DumpNumber("state"), 1);
    EXPECT_EQ(run.DumpNumber("holdState"), 1);
}

TEST(ShellCommands, AMenuHeldGameIgnoresTicksAndACommandLiftsTheHold) {
    const ScriptOutcome run = RunHeadless(std::string(kPlaying) + "menu open\ndump\n");
    EXPECT_EQ(run.DumpNumber("state"), 11);
    const ScriptOutcome ticks =
        RunHeadless(std::string(kPlaying) + "menu open\ndump\ntick\npower\ndump\n");
    // The last two trace entries are both dumps only if the tick and the power key traced nothing
    // in between, so this one comparison covers the trace as well as the state.
    EXPECT_EQ(ticks.trace[ticks.trace.size() - 1], ticks.trace[ticks.trace.size() - 2])
        << "nothing moves while a menu is open";
    // No "menu close" is needed: the command itself takes the state from 11 back to 1, and then
    // flips its switch.
    const ScriptOutcome command = RunHeadless(std::string(kPlaying) + "menu open\ncmd 41\ndump\n");
    EXPECT_EQ(command.DumpNumber("state"), 1);
    EXPECT_EQ(command.DumpNumber("powerRocksOff"), 1);
}

TEST(ShellCommands, AMenuOpenedWhilePausedChangesNothing) {
    const ScriptOutcome run =
        RunHeadless(std::string(kPlaying) + "cmd 55\nmenu open\ndump\nmenu close\ndump\n");
    EXPECT_EQ(run.DumpNumber("state"), 2);
    EXPECT_EQ(run.DumpNumber("pauseState"), 1);
    // A paused game is not held on top of its pause, so holdState keeps its 0 and the pause can
    // still return to state 1.
    EXPECT_EQ(run.DumpNumber("holdState"), 0);
}

// Choosing New sets the state to 0 but leaves the caption at "Resume". The next click therefore
// pauses the new game, going from 0 to 2 with 0 saved in pauseState, and only the click after that
// resumes it and restores "Pause".
TEST(ShellCommands, NewWhilePausedKeepsResumeUntilTheNextTwoClicks) {
    const ScriptOutcome paused = RunHeadless(std::string(kPlaying) + "cmd 55\ncmd 40\ndump\n");
    ASSERT_EQ(paused.status, 0) << paused.errors;
    EXPECT_EQ(paused.DumpNumber("state"), 0);
    EXPECT_EQ(paused.DumpValue("pauseCaption"), "\"Resume\"");
    EXPECT_TRUE(paused.Traced("invalidate"));

    const ScriptOutcome once =
        RunHeadless(std::string(kPlaying) + "cmd 55\ncmd 40\ncmd 55\ndump\n");
    EXPECT_EQ(once.DumpNumber("state"), 2);
    EXPECT_EQ(once.DumpNumber("pauseState"), 0);
    EXPECT_EQ(once.DumpValue("pauseCaption"), "\"Resume\"");

    const ScriptOutcome twice =
        RunHeadless(std::string(kPlaying) + "cmd 55\ncmd 40\ncmd 55\ncmd 55\ndump\n");
    EXPECT_EQ(twice.DumpNumber("state"), 0);
    EXPECT_EQ(twice.DumpValue("pauseCaption"), "\"Pause\"");
}

TEST(ShellCommands, EachToggleFlipsOnlyItsOwnSwitchAndCheckMark) {
    // The fields count what is off while the menu checks what is on, so checkedAfter is the full
    // list without the command's own number.
    struct Case {
        int command;
        const char* field;
        const char* checkedAfter;
    };
    const Case cases[] = {
        {41, "powerRocksOff", "[43,44,46,301]"},
        {43, "soundOff", "[41,44,46,301]"},
        {44, "timeWarpsOff", "[41,43,46,301]"},
        {46, "passWallOff", "[41,43,44,301]"},
    };
    for (const Case& c : cases) {
        const std::string cmd = "cmd " + std::to_string(c.command) + "\n";
        const ScriptOutcome once = RunHeadless(cmd + "dump\n");
        EXPECT_EQ(once.DumpNumber(c.field), 1) << c.field;
        // The value is compared as raw text, so the order of the numbers matters too.
        EXPECT_EQ(once.DumpValue("menu"),
                  std::string("{\"checked\":") + c.checkedAfter + ",\"greyed\":[21,22,25,45,47]}");
        // The field's own value was just found to be 1, so a sum of 1 leaves 0 for the other
        // three.
        EXPECT_EQ(once.DumpNumber("powerRocksOff") + once.DumpNumber("soundOff") +
                      once.DumpNumber("timeWarpsOff") + once.DumpNumber("passWallOff"),
                  1);
        const ScriptOutcome twice = RunHeadless(cmd + cmd + "dump\n");
        EXPECT_EQ(twice.DumpNumber(c.field), 0);
        EXPECT_EQ(twice.DumpValue("menu"),
                  "{\"checked\":[41,43,44,46,301],\"greyed\":[21,22,25,45,47]}");
    }
}

TEST(ShellCommands, SoundOffSilencesEveryCue) {
    const std::string push = std::string(kPlaying) + "key right\nkey right\n";
    // Shows that these keys do sound the cue by default; without it the check below could pass for
    // want of a step.
    EXPECT_TRUE(RunHeadless(push).Traced("cue step"));
    EXPECT_FALSE(RunHeadless("cmd 43\n" + push).Traced("cue step"));
}

TEST(ShellCommands, APauseNotificationOtherThanClickedDoesNothing) {
    // The second number is the notification. Plain "cmd 55" acts as a click and would have paused
    // the game.
    const ScriptOutcome run = RunHeadless(std::string(kPlaying) + "cmd 55 1\ndump\n");
    EXPECT_EQ(run.DumpNumber("state"), 1);
    EXPECT_EQ(run.DumpValue("pauseCaption"), "\"Pause\"");
}

TEST(ShellCommands, MinimisingPausesOnceAndNeverTwice) {
    // Were minimising a toggle, the second would resume the game; were it to pause afresh,
    // pauseState would become 2. Both must stay as the first left them.
    const ScriptOutcome run = RunHeadless(std::string(kPlaying) + "minimize\nminimize\ndump\n");
    EXPECT_EQ(run.DumpNumber("state"), 2);
    EXPECT_EQ(run.DumpNumber("pauseState"), 1);
    EXPECT_EQ(run.DumpValue("pauseCaption"), "\"Resume\"");
}

TEST(ShellCommands, HighScoresAndAboutHoldTheGameWhileOpen) {
    // The tick comes while the window is open, and "press 1" then closes it, which returns the
    // state to 1.
    const ScriptOutcome run =
        RunHeadless(std::string(kPlaying) + "cmd 42\ndump\ntick\npress 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.DumpNumber("state"), 1);
    // The only dump is taken while the window is open, so it shows the hold itself: state 11 with
    // 1 saved to go back to.
    const ScriptOutcome held =
        RunHeadless(std::string(kPlaying) + "cmd 51\ndump\nescape\npress 1\n");
    ASSERT_EQ(held.status, 0) << held.errors;
    EXPECT_EQ(held.DumpNumber("state"), 11);
    EXPECT_EQ(held.DumpNumber("holdState"), 1);
}

TEST(ShellCommands, HelpCommandsAskForTheirPage) {
    const ScriptOutcome run =
        RunHeadless("cmd 13\ncmd 30\ncmd 31\ncmd 32\ncmd 33\ncmd 34\ncmd 35\n");
    // Commands 31 to 35 ask for contexts 2 to 6, the command number less 29.
    const std::vector<std::string> expected{"help helponhelp 0", "help index 0",   "help context 2",
                                            "help context 3",    "help context 4", "help context 5",
                                            "help context 6"};
    // Only the last seven entries are compared, one for each command, so whatever was traced at
    // the start does not matter.
    EXPECT_EQ(std::vector<std::string>(run.trace.end() - 7, run.trace.end()), expected);
}

TEST(ShellCommands, GreyedItemsCannotBeChosen) {
    const ScriptOutcome run = RunHeadless(std::string(kPlaying) + "menu open\ncmd 45\ndump\n");
    // An enabled command such as 41 would have lifted the hold and brought the state back to 1.
    EXPECT_EQ(run.DumpNumber("state"), 11) << "a greyed item sends no command";
}

TEST(ShellCommands, ExitQuitsWithCodeZero) {
    const ScriptOutcome run = RunHeadless("cmd 52\ntick\n");
    EXPECT_EQ(run.status, 0);
    // The tick after the exit must trace nothing, or "quit 0" would not be the last entry.
    EXPECT_EQ(run.trace.back(), "quit 0");
}

TEST(ShellCommands, KeysReachTheGameOnlyInPlay) {
    const ScriptOutcome before = RunHeadless("key right\ndump\n");
    EXPECT_FALSE(before.Traced("cue step")) << "NewGame ignores keys";
    const ScriptOutcome paused = RunHeadless(std::string(kPlaying) + "cmd 55\nkey right\n");
    EXPECT_FALSE(paused.Traced("cue step"));
}

}  // namespace
}  // namespace coilrun
