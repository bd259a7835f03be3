/*
 * Checks how the ten snakes are placed, stepped and struck, and tests the invariant check that the
 * other tests rely on. Each snake keeps its cells in a ring of slots: the head, the body behind
 * it, then vacant slots it can still grow into. PlaceSnakes fills the pack, StepSnakes moves the
 * live snakes on one shared draw, and HitSnakeAt kills at the head or cuts at the body. Where
 * chance matters, a test sets randomState first, then compares the recorded calls and the pack
 * with what that state must give.
 */
#include <gtest/gtest.h>

#include <array>

#include "board_operations.h"
#include "snake_fixture.h"
#include "snake_pack.h"
#include "snake_pack_check.h"

namespace coilrun {
namespace {

// The trail is indexed by slot first and by snake second; head[i] is a slot number, not a cell.
TrailCell HeadCell(const SnakePack& pack, int i) {
    return pack.trail[pack.head[i]][i];
}

bool SameCell(const TrailCell& a, const TrailCell& b) {
    return a.column == b.column && a.row == b.row;
}

void ExpectHeadAt(const SnakePack& pack, int i, int column, int row) {
    EXPECT_EQ(HeadCell(pack, i).column, column) << "snake " << i;
    EXPECT_EQ(HeadCell(pack, i).row, row) << "snake " << i;
}

// Random(5) values that make StepSnakes prefer option 0, 1 or 2.
std::uint32_t PreferOption(std::int16_t option) {
    // Fixes the next draw only, which is enough for one step with any number of snakes. Tests that
    // steer two steps fix two draws.
    return StateGiving({{5, option}});
}

// ---- Placement ----

TEST(SnakePlacement, MatchesTheWorkedExampleOnAnEmptyWorld) {
    RecordedGame g;
    LoadBuiltInWorld(g.game, 0);
    ClearBoardInterior(g.game);
    ResetPlayer(g.game);
    RedrawPlayer(g.game);
    // Drops the calls made while setting up, so the list taken later holds the placement alone.
    g.shell.Take();
    g.game.randomState = 12345;

    PlaceSnakes(g.game);

    const SnakePack& pack = g.record().snakes;
    // Snake 0 takes three draws: Random(19) gives 8, so 8 + 2 = 10 slots; Random(27) gives 20, so
    // row 21; Random(2) gives 0, so column 45, from where it faces Left into the board.
    EXPECT_EQ(pack.tail[0], 10);
    EXPECT_EQ(pack.allowance[0], 9);
    EXPECT_EQ(pack.facing[0], Left);
    ExpectHeadAt(pack, 0, 45, 21);
    EXPECT_EQ(pack.tail[1], 15);
    ExpectHeadAt(pack, 1, 45, 16);
    EXPECT_EQ(pack.tail[2], 14);
    EXPECT_EQ(pack.facing[2], Right);
    ExpectHeadAt(pack, 2, 1, 14);
    EXPECT_EQ(pack.tail[4], 2);
    ExpectHeadAt(pack, 4, 1, 10);
    // The final state pins how many draws the ten snakes took together, not just what came of
    // them.
    EXPECT_EQ(g.game.randomState, 89395865u);

    const Calls calls = g.shell.Take();
    // One call for each snake: a new snake shows only its head, and its vacant slots draw nothing.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0], "draw 45 21 1");
    EXPECT_EQ(calls[2], "draw 1 14 2");
    for (int i = 0; i < kSnakeCount; ++i) {
        EXPECT_EQ(pack.dead[i], 0);
        EXPECT_EQ(pack.head[i], 0);
        EXPECT_EQ(pack.step[i], -1);
        // The head takes one slot and the allowance counts the others, so 10 slots start with 9.
        EXPECT_EQ(pack.allowance[i], pack.tail[i] - 1);
        for (int slot = 1; slot < kTrailSlots; ++slot) {
            ASSERT_EQ(pack.trail[slot][i].column, -1);
            ASSERT_EQ(pack.trail[slot][i].row, -1);
        }
    }
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

TEST(SnakePlacement, DrawsAgainWhenTheDrawnCellIsTaken) {
    SnakeBoard g;
    g.Put(45, 21, SingleWall);  // where snake 0 lands from this seed on an empty board
    g.game.randomState = 12345;

    PlaceSnakes(g.game);

    // The tail draw, the pair that hit the wall, then the pair that decides.
    std::uint32_t s = 12345;
    for (int k = 0; k < 3; ++k) {
        NextDraw(s);
    }
    const int row = 27 * NextDraw(s) / 32768 + 1;
    // A nonzero Random(2) means column 1, zero means column 45.
    const int column = 2 * NextDraw(s) / 32768 != 0 ? 1 : 45;
    ExpectHeadAt(g.record().snakes, 0, column, row);
    // Only the row and column are drawn again; the length keeps its first draw, 8 + 2 = 10.
    EXPECT_EQ(g.record().snakes.tail[0], 10);
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

void FillColumn(SnakeBoard& g, int column, TileCode code) {
    for (int row = 1; row <= 27; ++row) {
        g.Put(column, row, code);
    }
}

TEST(SnakePlacement, WithoutRoomInTheEntryColumnsTakesTheFirstEmptyInteriorCell) {
    struct Case {
        int lastWalledColumn;
        int column;
        Direction facing;
    };
    // A snake placed by the search faces the farther side of the board: Right from column 2, Left
    // from column 31.
    for (Case c : {Case{1, 2, Right}, Case{30, 31, Left}}) {
        SnakeBoard g;
        for (int column = 1; column <= c.lastWalledColumn; ++column) {
            FillColumn(g, column, HorizontalWall);
        }
        FillColumn(g, 45, SingleWall);
        // The search goes down one column before it tries the next. With row 1 blocked, snake i
        // gets row 2 + i.
        g.Put(c.column, 1, PushBlock);
        g.game.randomState = 777;

        PlaceSnakes(g.game);

        std::uint32_t oneDrawEach = 777;
        for (int i = 0; i < kSnakeCount; ++i) {
            ExpectHeadAt(g.record().snakes, i, c.column, 2 + i);
            EXPECT_EQ(g.record().snakes.facing[i], c.facing);
            // Lengths run from 2 to 20 slots: the largest draw gives 19 x 32767 / 32768 = 18, plus
            // 2.
            EXPECT_EQ(g.record().snakes.tail[i], 19 * NextDraw(oneDrawEach) / 32768 + 2);
        }
        // The length is the only draw here; no row or column is drawn when the entry columns have
        // no empty cell.
        EXPECT_EQ(g.game.randomState, oneDrawEach);
        EXPECT_EQ(SnakePackFault(g.record()), "") << "walled to column " << c.lastWalledColumn;
    }
}

TEST(SnakePlacement, TheLastEntryCellGoesByDrawsAndTheRestFallBack) {
    SnakeBoard g;
    FillColumn(g, 1, SingleWall);
    FillColumn(g, 45, SingleWall);
    // One open entry cell is enough to keep the pairs being drawn until one hits it, so snake 0
    // lands here. The other nine then find the entry columns full and take rows 1 to 9 of column
    // 2.
    g.Put(45, 5, Empty);
    g.game.randomState = 4242;

    PlaceSnakes(g.game);

    ExpectHeadAt(g.record().snakes, 0, 45, 5);
    EXPECT_EQ(g.record().snakes.facing[0], Left);
    for (int i = 1; i < kSnakeCount; ++i) {
        ExpectHeadAt(g.record().snakes, i, 2, i);
    }
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

TEST(SnakePlacement, OnAFullBoardTheSnakesThatFindNoCellAreLeftOut) {
    SnakeBoard g;
    for (int column = 1; column <= 45; ++column) {
        FillColumn(g, column, PushBlock);
    }
    g.Put(20, 7, Empty);
    g.Put(40, 3, Empty);
    g.record().customPlay = 1;
    g.record().snakesLeft = 0;

    PlaceSnakes(g.game);

    const SnakePack& pack = g.record().snakes;
    // Column 20 comes before column 40 although row 3 lies above row 7, because the search goes
    // column by column.
    ExpectHeadAt(pack, 0, 20, 7);
    EXPECT_EQ(pack.facing[0], Right);
    ExpectHeadAt(pack, 1, 40, 3);
    EXPECT_EQ(pack.facing[1], Left);
    for (int i = 2; i < kSnakeCount; ++i) {
        // A snake that finds no cell is marked dead, and snakesLeft does not change for it.
        EXPECT_EQ(pack.dead[i], 1) << i;
    }
    EXPECT_EQ(g.record().snakesLeft, 0);
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 20 7 2", "draw 40 3 1"}));
    StepSnakes(g.game);
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

// ---- Steps ----

TEST(SnakeSteps, TwoSlotSnakeGrowsOnceThenLeavesItsOldestCellEmpty) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}}, Right, 1, 1);
    g.game.randomState = StateGiving({{5, 0}, {5, 0}});

    StepSnakes(g.game);
    // The run has two slots, one of them vacant. The first step fills the vacant one and so erases
    // nothing; the second finds the run full and clears the oldest cell, (10, 10), last.
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 11 10 2", "draw 10 10 9"}));
    EXPECT_EQ(SnakePackFault(g.record()), "");

    StepSnakes(g.game);
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 12 10 2", "draw 11 10 9", "draw 10 10 0"}));
    EXPECT_EQ(g.record().board.at(10, 10), Empty);
    // Growing does not use up the allowance, which a kill scores by.
    EXPECT_EQ(g.record().snakes.allowance[0], 1);
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

TEST(SnakeSteps, BoxedGrowingSnakeGivesUpOneSlotAndDrawsNothing) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}}, Right, 3, 3);
    g.Box(10, 10);
    g.game.randomState = PreferOption(0);

    StepSnakes(g.game);

    EXPECT_TRUE(g.shell.Take().empty());
    // A boxed snake that still has vacant slots pays with one of them, 4 slots becoming 3, and
    // with one of its allowance. It stays where it is and does not reverse.
    EXPECT_EQ(g.record().snakes.allowance[0], 2);
    EXPECT_EQ(g.record().snakes.tail[0], 3);
    ExpectHeadAt(g.record().snakes, 0, 10, 10);
    EXPECT_EQ(SnakePackFault(g.record()), "");

    HitSnakeAt(g.game, 10, 10);
    EXPECT_EQ(g.record().score, 30);  // 20 + 5 x 2 instead of 20 + 5 x 3
}

TEST(SnakeSteps, BoxedFullyGrownSnakeReversesAndSteersByTheOldFacing) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}, {9, 10}, {8, 10}}, Right, 0, 0);
    g.Put(11, 10, SingleWall);
    g.Put(10, 9, SingleWall);
    g.Put(10, 11, SingleWall);
    g.game.randomState = StateGiving({{5, 0}, {5, 0}});

    StepSnakes(g.game);

    // With no vacant slot left, the snake turns round: the old head is drawn as body, the tail end
    // (8, 10) becomes the head, and step flips from -1 to 1 so that the ring is walked the other
    // way. The facing stays Right, so the new head, tile 2, points into its own body.
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 10 10 9", "draw 8 10 2"}));
    const SnakePack& pack = g.record().snakes;
    EXPECT_EQ(pack.facing[0], Right);
    EXPECT_EQ(pack.step[0], 1);
    ExpectHeadAt(pack, 0, 8, 10);
    EXPECT_EQ(SnakePackFault(g.record()), "");

    // Straight on (Right) runs into its own body; its own left (Up) is free.
    StepSnakes(g.game);
    // The cell cleared last is the one where the head was before the reversal, now the oldest of
    // the run.
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 8 9 3", "draw 8 10 9", "draw 10 10 0"}));
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

TEST(SnakeSteps, OneCellSnakeReversesInPlaceAndLeavesNothingBehind) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}}, Right, 0, 0);
    g.Box(10, 10);
    g.game.randomState = StateGiving({{5, 0}, {5, 0}});

    StepSnakes(g.game);
    // Head and tail end are one cell here. It is drawn as body and then as head; the other order
    // would leave a snake without a visible head.
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 10 10 9", "draw 10 10 2"}));
    EXPECT_EQ(g.record().snakes.step[0], 1);
    ExpectHeadAt(g.record().snakes, 0, 10, 10);
    EXPECT_EQ(SnakePackFault(g.record()), "");

    g.Put(11, 10, Empty);
    StepSnakes(g.game);
    // For a one-cell snake the old head is also the oldest cell, so (10, 10) is drawn as body and
    // then cleared. Clearing first would leave a stray body tile.
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 11 10 2", "draw 10 10 9", "draw 10 10 0"}));
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

// The snake is one cell long because a longer one would have its own body behind it. Down is
// preferred but walled, Right and Up are walled too, and only then is Left taken.
TEST(SnakeSteps, GoingBackIsTheLastFallback) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}}, Right, 0, 0);
    g.Box(10, 10);
    g.Put(9, 10, PowerRock);  // a power-up is free to cover
    g.game.randomState = PreferOption(2);

    StepSnakes(g.game);

    EXPECT_EQ(g.shell.Take(), (Calls{"draw 9 10 1", "draw 10 10 9", "draw 10 10 0"}));
    EXPECT_EQ(g.record().snakes.facing[0], Left);
}

// Option 0 is straight on, 1 is the snake's own left and 2 its own right; draws 3 and 4 mean
// straight on as well, so three draws in five prefer it. With draw 1, the snake facing Down at
// (20, 10) goes to (21, 10), which is on its left.
TEST(SnakeSteps, EverySnakeTriesTheSameOptionOfItsOwnFacingFirst) {
    struct Case {
        std::int16_t draw;  // Random(5)
        std::array<TrailCell, 3> heads;
        std::array<Direction, 3> facings;
    };
    // Snakes at (10,10) facing Right, (20,10) facing Down, (30,10) facing Left.
    const Case cases[] = {
        {0, {{{11, 10}, {20, 11}, {29, 10}}}, {Right, Down, Left}},
        {1, {{{10, 9}, {21, 10}, {30, 11}}}, {Up, Right, Down}},
        {2, {{{10, 11}, {19, 10}, {30, 9}}}, {Down, Left, Up}},
        {3, {{{11, 10}, {20, 11}, {29, 10}}}, {Right, Down, Left}},
        {4, {{{11, 10}, {20, 11}, {29, 10}}}, {Right, Down, Left}},
    };
    for (const Case& c : cases) {
        SnakeBoard g;
        g.SetSnake(0, {{10, 10}}, Right, 2, 2);
        g.SetSnake(1, {{20, 10}}, Down, 2, 2);
        g.SetSnake(2, {{30, 10}}, Left, 2, 2);
        // One fixed draw steers all three snakes, since a step draws once for the whole pack.
        g.game.randomState = StateGiving({{5, c.draw}});

        StepSnakes(g.game);

        for (int i = 0; i < 3; ++i) {
            ExpectHeadAt(g.record().snakes, i, c.heads[i].column, c.heads[i].row);
            EXPECT_EQ(g.record().snakes.facing[i], c.facings[i]) << "draw " << c.draw;
        }
        EXPECT_EQ(SnakePackFault(g.record()), "");
    }
}

TEST(SnakeSteps, FallbackKillsTheUnpoweredPlayerBeforeTryingAFreeTurn) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}, {9, 10}}, Right, 0, 0);
    g.Put(10, 11, SingleWall);             // option 2, preferred: blocked
    g.SetPlayer(11, 10, PlayerUp);         // option 0
    g.game.randomState = PreferOption(2);  // option 1, (10, 9), is free

    StepSnakes(g.game);

    // After the blocked choice, option 0 is tried before option 1. The player there is struck, not
    // passed over as an obstacle, so the free cell is never reached. The snake itself stays where
    // it was.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue death", "draw 11 10 22"}));
    EXPECT_EQ(g.record().state, Dying);
    EXPECT_EQ(g.record().lives, 3);
    ExpectHeadAt(g.record().snakes, 0, 10, 10);
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

TEST(SnakeSteps, AfterAKillTheDeadPlayerBlocksTheOtherSnakes) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}}, Right, 0, 0);
    g.SetSnake(1, {{12, 10}}, Left, 0, 0);
    g.SetPlayer(11, 10, PlayerRight);
    g.game.randomState = PreferOption(0);

    StepSnakes(g.game);

    // Snake 1 finds DeadPlayer straight on and turns to its own left, down.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue death", "draw 11 10 22", "draw 12 11 4", "draw 12 10 9",
                                     "draw 12 10 0"}));
    // One life is lost although both snakes were heading for the player. Snake 0 steps first, and
    // by snake 1's turn the cell holds DeadPlayer, which blocks like a wall.
    EXPECT_EQ(g.record().lives, 3);
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

TEST(SnakeSteps, SnakeRunningIntoAPoweredOrFadingPlayerDies) {
    for (std::int16_t powerOffset : {19, 23}) {
        SnakeBoard g;
        g.SetSnake(0, {{10, 10}, {9, 10}}, Right, 2, 4);
        g.SetPlayer(11, 10, PlayerLeft, powerOffset);
        g.game.randomState = PreferOption(0);

        StepSnakes(g.game);

        // The score goes by the allowance of 4 and not by the 2 vacant slots: 20 + 5 x 4 = 40. The
        // player neither moves nor is redrawn.
        EXPECT_EQ(g.shell.Take(),
                  (Calls{"cue hit", "draw 10 10 0", "draw 9 10 0", "status 4 40 1 9"}));
        EXPECT_EQ(g.record().snakes.dead[0], 1);
        EXPECT_EQ(g.record().board.at(11, 10), PlayerLeft + powerOffset);
        EXPECT_EQ(g.record().player.column, 11);
        EXPECT_EQ(g.record().state, Playing);
        EXPECT_EQ(SnakePackFault(g.record()), "");
    }
}

TEST(SnakeSteps, ASnakeWithAFacingThatIsNoDirectionStaysPut) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}}, Right, 1, 1);
    g.SetSnake(1, {{20, 10}}, Left, 1, 1);
    g.SetSnake(2, {{30, 10}}, Left, 1, 1);
    g.record().snakes.facing[1] = 0;
    g.record().snakes.facing[2] = 99;
    // Copied after the facings are set, so any difference comes from the step alone.
    const SnakePack before = g.record().snakes;
    g.game.randomState = PreferOption(0);

    StepSnakes(g.game);

    // A facing of 0 or 99 leads to no cell, so those snakes neither move nor give up a slot, while
    // snake 0 steps as usual.
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 11 10 2", "draw 10 10 9"}));
    for (int i : {1, 2}) {
        EXPECT_EQ(g.record().snakes.head[i], before.head[i]);
        EXPECT_EQ(g.record().snakes.tail[i], before.tail[i]);
    }
}

TEST(SnakeSteps, WithoutTileDrawsTheStepsChangeTheGameAlikeAndDrawNothing) {
    // Ten snakes on built-in worlds, the player standing where the snakes find it, so the
    // steps move, reverse, kill the player and die on it.
    for (const std::int16_t world : {0, 4, 1}) {
        RecordedGame drawn;
        RecordedGame quiet;
        quiet.shell.SetDrawsTiles(false);
        for (RecordedGame* g : {&drawn, &quiet}) {
            LoadBuiltInWorld(g->game, world);
            g->record().state = Playing;
            // So many lives that 3000 ticks, with at most one death in each, cannot use them up.
            g->record().lives = 32000;
            g->record().snakesLeft = 10;
            g->game.randomState = 2024;
            PlaceSnakes(g->game);
            ResetPlayer(g->game);
            // In world 4 the player is powered, so snakes that run into it die; in the other two
            // they kill it.
            g->record().powerOffset = world == 4 ? 19 : 0;
            RedrawPlayer(g->game);
        }
        for (int tick = 0; tick < 3000; ++tick) {
            for (RecordedGame* g : {&drawn, &quiet}) {
                // A kill leaves the game Dying and DeadPlayer on the board. Putting the player
                // back lets it be struck again later. Both games must get the same treatment, or
                // their boards would part here.
                if (g->record().state == Dying) {
                    g->record().state = Playing;
                    RedrawPlayer(g->game);
                }
                StepSnakes(g->game);
            }
            std::vector<std::string> expected;
            for (const std::string& call : drawn.shell.Take()) {
                // Searching backwards from position 0 can match only at the start, so this keeps
                // the calls that do not begin with "draw ", in their order.
                if (call.rfind("draw ", 0) != 0) {
                    expected.push_back(call);
                }
            }
            ASSERT_EQ(quiet.shell.Take(), expected) << "world " << world << " tick " << tick;
            ASSERT_EQ(quiet.record().board.cells, drawn.record().board.cells)
                << "world " << world << " tick " << tick;
            const SnakePack& a = quiet.record().snakes;
            const SnakePack& b = drawn.record().snakes;
            ASSERT_TRUE(a.head == b.head && a.tail == b.tail && a.step == b.step &&
                        a.allowance == b.allowance && a.dead == b.dead && a.facing == b.facing);
            for (int slot = 0; slot < kTrailSlots; ++slot) {
                for (int i = 0; i < kSnakeCount; ++i) {
                    ASSERT_TRUE(SameCell(a.trail[slot][i], b.trail[slot][i]));
                }
            }
            ASSERT_EQ(quiet.record().lives, drawn.record().lives);
            ASSERT_EQ(quiet.record().score, drawn.record().score);
            // Leaving out the drawing must not change how many random draws are taken.
            ASSERT_EQ(quiet.game.randomState, drawn.game.randomState);
        }
        // The player is struck as it stands: killed plain, or killing the snake powered.
        EXPECT_TRUE(drawn.record().lives < 32000 || drawn.record().snakesLeft < 10)
            << "world " << world;
    }
}

// ---- Blows ----

TEST(SnakeHits, CuttingATwentySlotRunAtTheNeckScoresNineteenSlots) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}, {9, 10}, {8, 10}}, Right, 17, 17);

    HitSnakeAt(g.game, 9, 10);

    // The run is 3 + 17 = 20 slots and the neck is slot 1, so 20 - 1 = 19 slots go at 5 points
    // each: 95. Vacant slots count too, though only two cells need erasing. A cut leaves the
    // snakes left at 10.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue hit", "draw 8 10 0", "draw 9 10 0", "status 4 95 1 10"}));
    // The cut shortens the run but not the allowance, so an allowance above the number of vacant
    // slots is valid.
    EXPECT_EQ(g.record().snakes.allowance[0], 17);
    EXPECT_EQ(SnakePackFault(g.record()), "");

    // The head alone is fully grown: it moves without growing.
    g.game.randomState = PreferOption(0);
    StepSnakes(g.game);
    EXPECT_EQ(g.shell.Take(), (Calls{"draw 11 10 2", "draw 10 10 9", "draw 10 10 0"}));
}

TEST(SnakeHits, KillingTheTenthSnakeClearsANormalWorldWithoutAStatusRedraw) {
    SnakeBoard g;
    g.SetSnake(3, {{10, 10}, {10, 11}}, Up, 1, 6);
    g.record().snakesLeft = 1;
    g.record().score = 100;

    HitSnakeAt(g.game, 10, 10);

    EXPECT_EQ(g.shell.Take(), (Calls{"cue hit", "draw 10 10 0", "draw 10 11 0"}));
    EXPECT_EQ(g.record().state, WorldCleared);
    // The kill adds 20 + 5 x 6 = 50 to the 100 already there.
    EXPECT_EQ(g.record().score, 150);
    EXPECT_EQ(g.record().snakesLeft, 0);
    EXPECT_EQ(g.record().snakes.dead[3], 1);
}

TEST(SnakeHits, AKillInCustomPlayCountsUpAndPlacesTheSnakeAgain) {
    SnakeBoard g(SingleWall);
    g.record().customPlay = 1;
    g.record().snakesLeft = 9;
    g.SetSnake(3, {{10, 10}, {10, 11}}, Up, 1, 6);
    // These draws give 5 + 2 = 7 slots, row 9 + 1 = 10 and, being nonzero, column 1.
    g.game.randomState = StateGiving({{19, 5}, {27, 9}, {2, 1}});

    HitSnakeAt(g.game, 10, 10);

    // The snake keeps its number and is drawn at its new place before the status, which shows the
    // count raised from 9 to 10.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue hit", "draw 10 10 0", "draw 10 11 0", "draw 1 10 2",
                                     "status 4 50 1 10"}));
    const SnakePack& pack = g.record().snakes;
    EXPECT_EQ(pack.dead[3], 0);
    EXPECT_EQ(pack.tail[3], 7);
    EXPECT_EQ(pack.allowance[3], 6);
    ExpectHeadAt(pack, 3, 1, 10);
    EXPECT_EQ(g.record().state, Playing);
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

TEST(SnakeHits, ASnakePlacedAgainAvoidsTheStruckCell) {
    SnakeBoard g;
    g.record().customPlay = 1;
    g.SetSnake(0, {{1, 10}}, Right, 0, 0);
    // The first pair lands on the struck cell, now Empty; the second decides.
    g.game.randomState = StateGiving({{19, 0}, {27, 9}, {2, 1}, {27, 2}, {2, 0}});

    // A pushed block may be about to fill the struck cell, so the new snake must not take it
    // although it is Empty. The pair for (1, 10) is refused, and {27, 2} with {2, 0} gives row 3
    // of column 45.
    HitSnakeAt(g.game, 1, 10);

    EXPECT_EQ(g.shell.Take(), (Calls{"cue hit", "draw 1 10 0", "draw 45 3 1", "status 4 20 1 11"}));
    EXPECT_EQ(g.record().board.at(1, 10), Empty);
}

TEST(SnakeHits, WhenTheStruckCellWasTheOnlyEntryRoomTheSnakeFallsBack) {
    SnakeBoard g;
    g.record().customPlay = 1;
    // The walls go in first because SetSnake then writes the head over the one at (1, 10). The
    // kill turns that cell into the only empty one in the entry columns.
    FillColumn(g, 1, SingleWall);
    FillColumn(g, 45, SingleWall);
    g.SetSnake(0, {{1, 10}}, Right, 0, 0);
    const std::uint32_t start = 31337;
    g.game.randomState = start;

    HitSnakeAt(g.game, 1, 10);

    // The struck cell does not count as room, so just the length is drawn and the search finds (2,
    // 1). Drawing pairs until one fitted would never end, as the only empty entry cell is always
    // refused.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue hit", "draw 1 10 0", "draw 2 1 2", "status 4 20 1 11"}));
    std::uint32_t oneDraw = start;
    NextDraw(oneDraw);
    EXPECT_EQ(g.game.randomState, oneDraw);
}

TEST(SnakeHits, ABlowOnCellsADeadSnakeOnceHeldStrikesOnlyTheLiveOne) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}, {11, 10}}, Left, 0, 0);
    g.SetSnake(1, {{10, 9}, {10, 10}, {10, 11}}, Up, 0, 2);
    g.record().snakes.dead[0] = 1;  // killed earlier; its record stays as it was
    g.record().snakesLeft = 9;
    const SnakePack before = g.record().snakes;

    HitSnakeAt(g.game, 10, 10);

    // Both records name (10, 10), and in snake 0 it is the head. Without the check for dead snakes
    // this would score as a kill; instead snake 1 is cut at slot 1 of 3 for 5 x 2 = 10.
    EXPECT_EQ(g.shell.Take(),
              (Calls{"cue hit", "draw 10 11 0", "draw 10 10 0", "status 4 10 1 9"}));
    EXPECT_EQ(g.record().snakes.tail[0], before.tail[0]);
    EXPECT_EQ(g.record().snakes.head[0], before.head[0]);
    EXPECT_EQ(g.record().snakes.dead[0], 1);
    EXPECT_EQ(g.record().snakesLeft, 9);
}

TEST(SnakeHits, ABlowWhereNoSnakeLiesOnlySoundsAndRedrawsTheStatus) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}}, Left, 0, 0);

    HitSnakeAt(g.game, 20, 20);

    // The cue and the status do not depend on finding a snake; score and count stay as they were.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue hit", "status 4 0 1 10"}));
}

TEST(SnakeHits, TheScoreStopsAtTheLargestValueTheScoreFileHolds) {
    struct Case {
        std::int16_t score;
        int struckColumn;  // 10 kills, 9 cuts
    };
    // The run is 20 slots with allowance 19. The kill adds 20 + 5 x 19 = 115, and 32700 + 115 =
    // 32815 is more than a signed 16-bit score can hold. The cuts add 5 x 19 = 95 and pass the
    // limit too, the last one starting right at it.
    for (Case c : {Case{32700, 10}, Case{32760, 9}, Case{32767, 9}}) {
        SnakeBoard g;
        g.SetSnake(0, {{10, 10}, {9, 10}, {8, 10}}, Right, 17, 19);
        g.record().score = c.score;

        HitSnakeAt(g.game, static_cast<std::int16_t>(c.struckColumn), 10);

        EXPECT_EQ(g.record().score, 32767) << "from " << c.score;
    }
}

// ---- The invariant check itself ----

TEST(SnakePackCheck, NamesEachBrokenInvariant) {
    struct Case {
        const char* what;
        void (*breakIt)(SnakeBoard&);
        const char* fault;
    };
    // Each entry breaks a sound snake of 3 cells and 2 vacant slots. A tail equal to the head is
    // not read as an empty run but as one right round the ring, 22 slots, which is over the
    // longest run of 20.
    const Case cases[] = {
        {"long run", [](SnakeBoard& g) { g.record().snakes.tail[0] = 21; }, "run of 21 slots"},
        {"no run", [](SnakeBoard& g) { g.record().snakes.tail[0] = 0; }, "run of 22 slots"},
        {"shared cell",
         [](SnakeBoard& g) {
             // SetSnake writes a head tile on (8, 10), so the body tile is put back; otherwise
             // snake 0 would show a wrong tile as well as a shared cell.
             g.SetSnake(1, {{8, 10}}, Left, 0, 0);
             g.Put(8, 10, SnakeBody);
         },
         "snake 1: shares (8, 10) with snake 0"},
        {"wrong head tile", [](SnakeBoard& g) { g.Put(10, 10, SnakeHeadUp); }, "board shows 3"},
        {"wrong body tile", [](SnakeBoard& g) { g.Put(9, 10, Empty); }, "board shows 0"},
        {"stray snake tile", [](SnakeBoard& g) { g.Put(30, 3, SnakeBody); },
         "snake tile 9 at (30, 3) where no live snake lies"},
        {"low allowance", [](SnakeBoard& g) { g.record().snakes.allowance[0] = 1; },
         "allowance 1 below 2 vacant slots"},
        {"negative allowance", [](SnakeBoard& g) { g.record().snakes.allowance[0] = -1; },
         "allowance -1"},
        {"vacant head",
         [](SnakeBoard& g) {
             g.record().snakes.trail[0][0] = TrailCell{-1, -1};
         },
         "head slot 0 is vacant"},
        {"gap in the body",
         [](SnakeBoard& g) {
             // Slot 2 still holds (8, 10) behind the gap. Vacant slots may lie only at the end of
             // the run, after the last body cell.
             g.record().snakes.trail[1][0] = TrailCell{-1, -1};
         },
         "older than a vacant slot"},
    };
    for (const Case& c : cases) {
        SnakeBoard g;
        g.SetSnake(0, {{10, 10}, {9, 10}, {8, 10}}, Right, 2, 2);
        // The snake must be sound before it is broken, or the fault found below could have another
        // cause.
        ASSERT_EQ(SnakePackFault(g.record()), "");
        c.breakIt(g);
        EXPECT_NE(SnakePackFault(g.record()).find(c.fault), std::string::npos)
            << c.what << ": " << SnakePackFault(g.record());
    }
}

TEST(SnakePackCheck, IgnoresDeadSnakes) {
    SnakeBoard g;
    g.SetSnake(0, {{10, 10}, {9, 10}}, Right, 0, 0);
    g.record().snakes.dead[0] = 1;
    // The dead snake's trail still names these cells, which for a live snake would count as wrong
    // tiles.
    g.Put(10, 10, Empty);
    g.Put(9, 10, Empty);
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

}  // namespace
}  // namespace coilrun
