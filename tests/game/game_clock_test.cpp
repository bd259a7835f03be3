/*
 * Drives the game through its two timer functions and its arrow-key handler, one call at a time,
 * and checks the state each call leaves. The main timer moves the game from set-up through play,
 * death, respawn and cleared worlds; the power timer runs the power, warp and pass counters and
 * spawns items. Shell calls are compared as text, and box answers are queued beforehand. Whether
 * the snakes stepped or an item was tried is often read from the random state: if it is unchanged,
 * nothing was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "board_operations.h"
#include "direction.h"
#include "game_clock.h"
#include "random_source.h"
#include "recording_shell.h"
#include "snake_pack.h"
#include "snake_pack_check.h"

namespace coilrun {
namespace {

// A game as the window leaves it at start-up: world 1 loaded, the player at the start.
struct ClockTest : ::testing::Test {
    // The game must be declared before the reference into its record, since members are
    // initialised in declaration order.
    RecordedGame g;
    GameRecord& r = g.record();

    void SetUp() override {
        LoadBuiltInWorld(g.game, 0);
        ResetPlayer(g.game);
        RedrawPlayer(g.game);
        // A fixed seed makes each run draw the same numbers. The Take below drops the draw made by
        // RedrawPlayer, so tests start with an empty call list.
        g.game.randomState = 4321;
        g.shell.Take();
    }

    // Empties the interior and puts one live one-cell snake at (column, row) facing Left;
    // the other nine are dead.
    void OneSnakeAt(int column, int row) {
        // Clearing also wipes the player's cell, which is why the player is redrawn at the end.
        ClearBoardInterior(g.game);
        for (int i = 0; i < kSnakeCount; ++i) {
            r.snakes.dead[i] = 1;
        }
        r.snakes.dead[0] = 0;
        // The single body cell sits in trail slot 0, where head points. Trail and board must agree
        // on the position, so the head tile is written to the board as well.
        r.snakes.head[0] = 0;
        r.snakes.tail[0] = 1;
        r.snakes.step[0] = -1;
        r.snakes.allowance[0] = 0;
        r.snakes.facing[0] = Left;
        r.snakes.trail[0][0] =
            TrailCell{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
        r.board.at(column, row) = SnakeHeadLeft;
        RedrawPlayer(g.game);
        g.shell.Take();
    }

    bool Contains(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

// The fields are dirtied first to separate what a new game resets (score, power) from what it
// leaves running (the warp and pass counters).
TEST_F(ClockTest, FirstTickSetsUpAGameAndTheSecondPlacesTheSnakes) {
    r.score = 77;
    r.warpCounter = 3;
    r.passCounter = 2;
    r.powerCounter = 4;
    r.powerOffset = 19;
    TIMERFUNCTION(g.game);
    EXPECT_EQ(r.state, PlacingSnakes);
    EXPECT_EQ(r.lives, 4);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.worldIndex, 0);
    EXPECT_EQ(r.snakesLeft, 10);
    EXPECT_EQ(r.powerOffset, 0);
    EXPECT_EQ(r.powerCounter, 0);
    EXPECT_EQ(r.warpCounter, 3) << "a running warp carries into the new game";
    EXPECT_EQ(r.passCounter, 2);
    EXPECT_TRUE(g.shell.Take().empty());
    EXPECT_EQ(g.game.randomState, 4321u) << "the set-up draws nothing";

    TIMERFUNCTION(g.game);
    EXPECT_EQ(r.state, Playing);
    const auto calls = g.shell.Take();
    ASSERT_FALSE(calls.empty());
    // The status values are lives, score, world number and snakes left; the world number is
    // worldIndex + 1.
    EXPECT_EQ(calls.back(), "status 4 0 1 10");
    EXPECT_EQ(SnakePackFault(r), "");
}

// In custom play snakesLeft starts at 0 and counts up, while a normal game starts it at 10 and
// counts down.
TEST_F(ClockTest, CustomPlayCountsKillsFromZero) {
    r.customPlay = 1;
    TIMERFUNCTION(g.game);
    EXPECT_EQ(r.snakesLeft, 0);
}

// With no lives left, the path is Dying, DeathPause, Respawning, GameOver, one main tick each. The
// pause lengthens the main timer to 1000, and the next tick puts it back to 160.
TEST_F(ClockTest, LastDeathLeadsThroughTheDeathPauseToGameOverWithoutASnakeStep) {
    r.state = Dying;
    r.lives = 0;
    TIMERFUNCTION(g.game);
    EXPECT_EQ(r.state, DeathPause);
    TIMERFUNCTION(g.game);
    EXPECT_EQ(r.state, Respawning);
    EXPECT_EQ(g.shell.Take(), (std::vector<std::string>{"timer main 1000", "timer main 160"}));

    const std::uint32_t before = g.game.randomState;
    // Answers are used in the order the boxes open: the first closes the game-over message, the
    // second replies to "New Game?".
    g.shell.messageAnswers = {kIdOk, kIdNo};
    TIMERFUNCTION(g.game);
    EXPECT_EQ(r.state, GameOver);
    EXPECT_EQ(g.shell.Take(), (std::vector<std::string>{"message 48 Game Over, You got 0 points!",
                                                        "insert 0", "dialog DL_HIGHSCORES",
                                                        "message 36 New Game?", "post 52"}));
    EXPECT_EQ(g.game.randomState, before);
    TIMERFUNCTION(g.game);
    POWERTIMERFUNCTION(g.game);
    EXPECT_TRUE(g.shell.Take().empty()) << "nothing moves after the game is over";
}

TEST_F(ClockTest, NewGameAnsweredYesPostsNew) {
    // Starting in Respawning with no lives skips the two ticks of the death pause and goes
    // straight to the game-over boxes.
    r.state = Respawning;
    r.lives = 0;
    g.shell.messageAnswers = {kIdOk, kIdYes};
    TIMERFUNCTION(g.game);
    EXPECT_EQ(g.shell.Take().back(), "post 40");
}

TEST_F(ClockTest, RespawnWaitsWhileASnakeTouchesThePlayerButTheSnakesStep) {
    r.state = Respawning;
    r.lives = 2;
    // The snake stands directly right of the player's cell (23, 14), so the first tick must hold
    // the respawn back.
    OneSnakeAt(24, 14);
    r.board.at(23, 14) = DeadPlayer;
    // The snake faces Left into the DeadPlayer marker; boxed? No: it turns away.
    const std::uint32_t before = g.game.randomState;
    TIMERFUNCTION(g.game);
    EXPECT_EQ(r.state, Respawning);
    EXPECT_NE(g.game.randomState, before) << "the snakes step while the player waits";
    EXPECT_EQ(r.board.at(23, 14), DeadPlayer);
    // Once the snake has moved away from every side of the player, the player comes back,
    // and the snakes step in that same tick.
    for (int tick = 0; tick < 50 && r.state == Respawning; ++tick) {
        // Emptying the list before each tick leaves only the respawning tick's calls for the
        // checks below. The bound of 50 turns a respawn that never comes into a failure instead of
        // a hang.
        g.shell.Take();
        TIMERFUNCTION(g.game);
    }
    ASSERT_EQ(r.state, Playing);
    const auto calls = g.shell.Take();
    ASSERT_GE(calls.size(), 2u);
    // The order matters: the player is drawn and the status shown before the snakes step. Tile 6
    // is PlayerRight with no power offset.
    EXPECT_EQ(calls[0], "draw 23 14 6");
    EXPECT_EQ(calls[1], "status 2 0 1 0");
    EXPECT_GT(calls.size(), 2u) << "the snake stepped after the respawn";
}

// Where no step is allowed, the key must not even make the Random(3) draw, so the random state
// alone tells the cases apart.
TEST_F(ClockTest, KeysStepTheSnakesOnlyWhenPlayingAfterTheMove) {
    OneSnakeAt(40, 3);
    struct Case {
        const char* what;
        GameState state;
        TileCode ahead;
        bool steps;
    };
    const Case cases[] = {
        {"plain move in Playing", Playing, Empty, true},
        {"any move in Warped", Warped, Empty, false},
        {"picking up a TimeWarp", Playing, TimeWarp, false},
        {"walking into a snake", Playing, SnakeBody, false},
    };
    for (const Case& c : cases) {
        // State, player, lives and tiles are set again for each case, because a death or a
        // picked-up TimeWarp in one case would otherwise carry into the next.
        r.state = c.state;
        r.player = Player{23, 14, PlayerRight};
        r.board.at(23, 14) = PlayerRight;
        r.board.at(24, 14) = c.ahead;
        r.lives = 3;
        // Find a state whose draw for Random(3) is not 1, so a step is due when allowed.
        std::uint32_t s = 0;
        for (;;) {
            // NextDraw advances its argument, so the draw is tried on a copy and s stays just
            // before the wanted draw. Draws of 10923 to 21845 give 1 and are passed over.
            std::uint32_t probe = s;
            if ((3 * NextDraw(probe)) / 32768 != 1) {
                break;
            }
            s = probe;
        }
        g.game.randomState = s;
        const std::uint32_t before = s;
        ArrowKeyInPlay(g.game, kVirtualKeyRight);
        EXPECT_EQ(g.game.randomState != before, c.steps) << c.what;
        r.board.at(24, 14) = Empty;
        r.board.at(25, 14) = Empty;
        r.board.at(23, 14) = Empty;
    }
}

// The push moves the block from column 24 onto the snake at 25. That kill takes snakesLeft from 1
// to 0 and clears the world, which must rule out the step that normally follows a move.
TEST_F(ClockTest, KillingTheLastSnakeWithAKeyDoesNotStepTheSnakes) {
    OneSnakeAt(25, 14);
    r.state = Playing;
    r.snakesLeft = 1;
    r.board.at(24, 14) = PushBlock;
    const std::uint32_t before = g.game.randomState;
    ArrowKeyInPlay(g.game, kVirtualKeyRight);
    EXPECT_EQ(r.state, WorldCleared);
    EXPECT_EQ(g.game.randomState, before);
}

TEST_F(ClockTest, OtherKeysDoNothingAndDrawNothingFromTheRandomSource) {
    r.state = Playing;
    const std::uint32_t before = g.game.randomState;
    ArrowKeyInPlay(g.game, 'A');
    EXPECT_EQ(g.game.randomState, before);
    EXPECT_TRUE(g.shell.Take().empty());
}

TEST_F(ClockTest, TheWarpStepsOnceAtTheFourthPowerTickAndEndsAtTheFifth) {
    OneSnakeAt(40, 3);
    r.state = Warped;
    // From 1, three ticks bring the counter to 4 with no snake movement; the fourth makes it 5 and
    // steps once, and the fifth ends the warp and resets it to 0.
    r.warpCounter = 1;
    // With spawning switched off, no item can add a draw call, so a call in the list means a snake
    // moved.
    r.timeWarpsOff = r.powerRocksOff = r.passWallOff = 1;
    for (int tick = 1; tick <= 3; ++tick) {
        POWERTIMERFUNCTION(g.game);
    }
    EXPECT_TRUE(g.shell.Take().empty());
    POWERTIMERFUNCTION(g.game);
    EXPECT_EQ(r.warpCounter, 5);
    EXPECT_FALSE(g.shell.Take().empty()) << "the snake took its one step";
    EXPECT_EQ(r.state, Warped);
    POWERTIMERFUNCTION(g.game);
    EXPECT_EQ(r.warpCounter, 0);
    EXPECT_EQ(r.state, Playing);
}

// Three power ticks would be enough to end a warp at 3, so the unchanged counter shows that it is
// frozen. After the respawn it counts on in Playing through 4 and 5, then ends.
TEST_F(ClockTest, AWarpInterruptedByADeathResumesAfterTheRespawn) {
    OneSnakeAt(40, 3);
    r.timeWarpsOff = r.powerRocksOff = r.passWallOff = 1;
    r.warpCounter = 3;
    r.lives = 2;
    r.state = Dying;  // the player has just died during the warp
    for (int tick = 0; tick < 3; ++tick) {
        POWERTIMERFUNCTION(g.game);
    }
    EXPECT_EQ(r.warpCounter, 3) << "the count stands still from the death to the respawn";
    // These ticks run Dying, DeathPause and Respawning. The snake at (40, 3) is far from the
    // start, so it does not delay the respawn.
    TIMERFUNCTION(g.game);
    TIMERFUNCTION(g.game);
    TIMERFUNCTION(g.game);
    ASSERT_EQ(r.state, Playing);
    POWERTIMERFUNCTION(g.game);
    POWERTIMERFUNCTION(g.game);
    EXPECT_EQ(r.warpCounter, 5);
    POWERTIMERFUNCTION(g.game);
    EXPECT_EQ(r.warpCounter, 0);
    EXPECT_EQ(r.state, Playing) << "the warp's end sets Playing, which changes nothing";
}

TEST_F(ClockTest, PowerFadesAtFiveAndEndsAtSix) {
    r.state = Playing;
    r.powerOffset = 19;
    r.powerCounter = 4;
    r.passCounter = 5;
    r.timeWarpsOff = r.powerRocksOff = r.passWallOff = 1;
    // The counter goes from 4 to 5 and the offset from 19 to 23, so the player is redrawn as 6 +
    // 23 = 29. The pass counter, already at 5, runs out on this same tick.
    POWERTIMERFUNCTION(g.game);
    EXPECT_EQ(r.powerOffset, 23);
    EXPECT_EQ(r.passCounter, 0);
    EXPECT_EQ(g.shell.Take(), std::vector<std::string>{"draw 23 14 29"});
    POWERTIMERFUNCTION(g.game);
    EXPECT_EQ(r.powerOffset, 0);
    EXPECT_EQ(r.powerCounter, 0);
    EXPECT_EQ(g.shell.Take(), std::vector<std::string>{"draw 23 14 6"});
}

// The item switches are left on here, so a spawn attempt would show as a changed random state.
TEST_F(ClockTest, CountersStandStillOutsidePlayingAndWarped) {
    for (GameState state : {NewGame, Paused, GameOver, Dying, DeathPause, Respawning, Painting,
                            WorldCleared, PlacingSnakes, MenuHold}) {
        r.state = state;
        r.powerCounter = r.warpCounter = r.passCounter = 2;
        const std::uint32_t before = g.game.randomState;
        POWERTIMERFUNCTION(g.game);
        EXPECT_EQ(r.powerCounter + r.warpCounter + r.passCounter, 6) << state;
        EXPECT_EQ(g.game.randomState, before) << "no spawning in state " << state;
    }
}

TEST_F(ClockTest, SpawningDrawsOncePerKindSwitchedOn) {
    r.state = Playing;
    struct Case {
        std::int16_t rocksOff, warpsOff, passOff;
        int draws;
    };
    for (Case c : {Case{0, 0, 0, 3}, Case{1, 0, 0, 2}, Case{0, 1, 1, 1}, Case{1, 1, 1, 0}}) {
        r.powerRocksOff = c.rocksOff;
        r.timeWarpsOff = c.warpsOff;
        r.passWallOff = c.passOff;
        // States 0 and 1 draw r = 0, 346, 130, ...: none is a 2 of Random(20) (needs r 3277..4914).
        g.game.randomState = 0;
        POWERTIMERFUNCTION(g.game);
        // The expected state is found by replaying the same number of draws from the same seed. A
        // successful spawn would add SpawnItem's own two draws and break the match.
        std::uint32_t s = 0;
        for (int k = 0; k < c.draws; ++k) {
            NextDraw(s);
        }
        EXPECT_EQ(g.game.randomState, s) << c.draws << " draws";
    }
}

TEST_F(ClockTest, SpawnItemPutsTheItemOnAnEmptyCellOnly) {
    // Find a state whose next two draws pick some cell.
    g.game.randomState = 777;
    std::uint32_t s = 777;
    // The column is drawn before the row. Scaling a draw of 0 to 32767 by 45 and adding 1 gives 1
    // to 45, so the ring is never picked; rows likewise fall in 1 to 27.
    const int column = (45 * NextDraw(s)) / 32768 + 1;
    const int row = (27 * NextDraw(s)) / 32768 + 1;
    SpawnItem(g.game, PowerRock);
    EXPECT_EQ(r.board.at(column, row), PowerRock);
    // Going back to the same seed aims the second item at the cell the first one now fills.
    g.game.randomState = 777;
    SpawnItem(g.game, TimeWarp);
    EXPECT_EQ(r.board.at(column, row), PowerRock) << "an occupied cell gets nothing";
    EXPECT_EQ(g.game.randomState, s) << "and there is no second try";
}

TEST_F(ClockTest, AClearedWorldAdvancesAndWorldTenIsFollowedByWorldOne) {
    r.state = WorldCleared;
    r.worldIndex = 9;
    r.powerOffset = 19;
    r.powerCounter = 3;
    TIMERFUNCTION(g.game);
    // The index is not wrapped here: it grows to 10 and the status shows world 11, while
    // LoadBuiltInWorld does the wrapping and gives the first world's board.
    EXPECT_EQ(r.worldIndex, 10);
    EXPECT_EQ(r.snakesLeft, 10);
    EXPECT_EQ(r.state, PlacingSnakes);
    EXPECT_EQ(r.powerOffset, 19) << "the power carries into the next world";
    EXPECT_EQ(r.player.column, 23);
    // The whole board changes, so one repaint is requested instead of a draw for each cell.
    EXPECT_EQ(g.shell.Take(), std::vector<std::string>{"invalidate"});
    TIMERFUNCTION(g.game);
    EXPECT_EQ(g.shell.Take().back(), "status 0 0 11 10");
}

}  // namespace
}  // namespace coilrun
