/*
 * Plays single player moves on a prepared board and compares, in order, the calls a recording
 * shell received, then the record. Tiles are written straight into the board, so the list holds
 * only what the move itself did. A move sounds its step cue even when it is blocked. What lies
 * ahead then decides whether the player stays, pushes blocks, takes a power-up, jumps a wall or
 * meets a snake. A step that succeeds clears the old cell before it draws the new one. The last
 * test covers the respawn check instead of a move.
 */
#include <gtest/gtest.h>

#include "player_moves.h"
#include "snake_fixture.h"
#include "snake_pack_check.h"

namespace coilrun {
namespace {

// The player at (10, 10) facing Up, unpowered, on an empty board.
struct MoveBoard : SnakeBoard {
    explicit MoveBoard(TileCode ring = Border, std::int16_t powerOffset = 0) : SnakeBoard(ring) {
        // The offset is added to the tile put on the board, so a powered board already starts with
        // the picture 7 + 19 = 26.
        SetPlayer(10, 10, PlayerUp, powerOffset);
    }
    void ExpectPlayerAt(int column, int row) const {
        EXPECT_EQ(game.record.player.column, column);
        EXPECT_EQ(game.record.player.row, row);
    }
};

TEST(PlayerMoves, EachMoveStepsOneCellItsOwnWay) {
    struct Case {
        void (*move)(Game&);
        std::int16_t facing;
        int column;
        int row;
    };
    for (Case c :
         {Case{MovePlayerLeft, PlayerLeft, 9, 10}, Case{MovePlayerRight, PlayerRight, 11, 10},
          Case{MovePlayerUp, PlayerUp, 10, 9}, Case{MovePlayerDown, PlayerDown, 10, 11}}) {
        MoveBoard g;
        c.move(g.game);
        // Tile 0 clears the cell left behind, and the facing doubles as the tile of an unpowered
        // player: moving left must give "draw 10 10 0", then "draw 9 10 5".
        EXPECT_EQ(g.shell.Take(),
                  (Calls{"cue step", "draw 10 10 0",
                         "draw " + std::to_string(c.column) + " " + std::to_string(c.row) + " " +
                             std::to_string(c.facing)}));
        EXPECT_EQ(g.record().player.facing, c.facing);
        g.ExpectPlayerAt(c.column, c.row);
    }
}

TEST(PlayerMoves, AWallWithoutPassWallOnlyTurnsThePlayer) {
    MoveBoard g;
    g.Put(11, 10, VerticalWall);
    MovePlayerRight(g.game);
    // The turn is recorded but not drawn, so after a blocked move the facing in the record and the
    // tile on the board may differ.
    EXPECT_EQ(g.shell.Take(), Calls{"cue step"});
    EXPECT_EQ(g.record().player.facing, PlayerRight);
    EXPECT_EQ(g.record().board.at(10, 10), PlayerUp);  // the old picture stays
    g.ExpectPlayerAt(10, 10);
}

TEST(PlayerMoves, NothingPassesEitherRingEvenWithPassWall) {
    struct Case {
        int column;
        int row;
        void (*move)(Game&);
    };
    // Pass power jumps a wall one cell thick, and a ring of SingleWall looks like one. The landing
    // cell from column 45 would be column 47, outside the 45 by 27 interior, so the ring has to
    // refuse.
    for (TileCode ring : {Border, SingleWall}) {
        for (Case c : {Case{45, 8, MovePlayerRight}, Case{1, 8, MovePlayerLeft},
                       Case{8, 1, MovePlayerUp}, Case{8, 27, MovePlayerDown}}) {
            SnakeBoard g(ring);
            g.SetPlayer(c.column, c.row, PlayerUp);
            g.record().passCounter = 2;
            c.move(g.game);
            EXPECT_EQ(g.shell.Take(), Calls{"cue step"})
                << "ring " << static_cast<int>(ring) << " at " << c.column;
            EXPECT_EQ(g.record().player.column, c.column);
            EXPECT_EQ(g.record().player.row, c.row);
        }
    }
}

TEST(PlayerMoves, PushingThreeBlocksDrawsTheFarCellThenTheOldThenTheNew) {
    MoveBoard g;
    for (int column = 11; column <= 13; ++column) {
        g.Put(column, 10, PushBlock);
    }
    MovePlayerRight(g.game);
    // The blocks at 12 and 13 are not redrawn. Filling column 14 and putting the player on column
    // 11 gives the same picture as shifting all three blocks by one.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue step", "draw 14 10 10", "draw 10 10 0", "draw 11 10 6"}));
    g.ExpectPlayerAt(11, 10);
    EXPECT_EQ(g.record().board.at(12, 10), PushBlock);
}

TEST(PlayerMoves, ARowOfBlocksStopsAtWallsPowerUpsAndTheRing) {
    struct Case {
        int farColumn;  // the first cell beyond the row of blocks from column 11
        TileCode code;
    };
    for (Case c : {Case{13, SingleWall}, Case{12, HorizontalWall}, Case{14, PowerRock},
                   Case{12, TimeWarp}, Case{13, PassWall}, Case{46, Border}}) {
        MoveBoard g;
        // The blocks end one cell before farColumn: 13 gives blocks at 11 and 12, and 46 fills the
        // row from 11 to 45.
        for (int column = 11; column < c.farColumn; ++column) {
            g.Put(column, 10, PushBlock);
        }
        // Column 46 is the ring and already holds Border, so nothing is put there.
        if (c.farColumn < 46) {
            g.Put(c.farColumn, 10, c.code);
        }
        // Pass power is on to show that it does not help: the jump needs the wall right beside the
        // player, not behind a block.
        g.record().passCounter = 1;
        MovePlayerRight(g.game);
        EXPECT_EQ(g.shell.Take(), Calls{"cue step"}) << "code " << static_cast<int>(c.code);
        EXPECT_EQ(g.record().board.at(c.farColumn, 10), c.code);
        // A power-up in the way of the blocks is neither taken nor crushed, so no counter starts.
        EXPECT_EQ(g.record().powerCounter + g.record().warpCounter, 0);
        EXPECT_EQ(g.record().passCounter, 1);
    }
}

TEST(PlayerMoves, BlocksDrivenIntoASnakeStrikeItThenMoveOn) {
    struct Case {
        std::int16_t powerOffset;
        bool atHead;
    };
    // The player's power changes only its own tile. The blocks strike the snake alike when it is
    // plain, powered (19) or fading (23).
    for (Case c : {Case{0, true}, Case{0, false}, Case{19, true}, Case{23, false}}) {
        MoveBoard g(Border, c.powerOffset);
        g.Put(11, 10, PushBlock);
        g.Put(12, 10, PushBlock);
        Calls expected{"cue step", "cue hit"};
        if (c.atHead) {
            // A kill erases from the head back and scores 20 + 5 x allowance, here 20 + 5 x 1 =
            // 25. The snakes left drop from 10 to 9.
            g.SetSnake(0, {{13, 10}, {13, 11}}, Up, 0, 1);
            expected.insert(expected.end(), {"draw 13 10 0", "draw 13 11 0", "status 4 25 1 9"});
        } else {
            // The struck cell is slot 1 of a run of 3, so the cut scores 5 x (3 - 1) = 10 and the
            // snakes left stay at 10. Erasing runs from the tail end up to the struck cell.
            g.SetSnake(0, {{13, 9}, {13, 10}, {13, 11}}, Up, 0, 1);
            expected.insert(expected.end(), {"draw 13 11 0", "draw 13 10 0", "status 4 10 1 10"});
        }
        // The blow has to finish before the block is drawn on (13, 10); in the other order,
        // erasing the snake would wipe the block.
        expected.insert(expected.end(), {"draw 13 10 10", "draw 10 10 0",
                                         "draw 11 10 " + std::to_string(6 + c.powerOffset)});

        MovePlayerRight(g.game);

        EXPECT_EQ(g.shell.Take(), expected) << "power " << c.powerOffset << " head " << c.atHead;
        g.ExpectPlayerAt(11, 10);
        EXPECT_EQ(g.record().state, Playing);
        EXPECT_EQ(SnakePackFault(g.record()), "");
    }
}

TEST(PlayerMoves, CrushingTheLastSnakeClearsTheWorldAndStillFinishesThePush) {
    MoveBoard g;
    g.Put(11, 10, PushBlock);
    g.SetSnake(0, {{12, 10}}, Left, 0, 0);
    g.record().snakesLeft = 1;
    MovePlayerRight(g.game);
    // The kill that clears the world redraws no status, but the push does not stop at the change
    // of state: the struck cell is emptied, then filled with the block.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue step", "cue hit", "draw 12 10 0", "draw 12 10 10",
                                     "draw 10 10 0", "draw 11 10 6"}));
    EXPECT_EQ(g.record().state, WorldCleared);
}

// The struck cell lies in entry column 1, where snakes are placed. A new snake put there would
// have its head overwritten by the arriving block, which SnakePackFault would report as a wrong
// tile.
TEST(PlayerMoves, ACrushInCustomPlayLeavesTheNewSnakeVisible) {
    SnakeBoard g(SingleWall);
    g.record().customPlay = 1;
    g.SetPlayer(3, 10, PlayerLeft);
    g.Put(2, 10, PushBlock);
    g.SetSnake(0, {{1, 10}}, Right, 0, 0);
    // The new snake's first drawn cell is the struck one; it must go elsewhere.
    g.game.randomState = StateGiving({{19, 3}, {27, 9}, {2, 1}});

    MovePlayerLeft(g.game);

    EXPECT_EQ(g.record().board.at(1, 10), PushBlock);
    // Custom play counts kills upwards, so 10 becomes 11.
    EXPECT_EQ(g.record().snakesLeft, 11);
    EXPECT_EQ(SnakePackFault(g.record()), "");
}

TEST(PlayerMoves, WalkingIntoASnakeUnpoweredKillsThePlayer) {
    for (TileCode part : {SnakeHeadDown, SnakeBody}) {
        MoveBoard g;
        if (part == SnakeHeadDown) {
            g.SetSnake(0, {{9, 10}, {9, 9}}, Down, 0, 0);
        } else {
            g.SetSnake(0, {{9, 9}, {9, 10}, {9, 11}}, Up, 0, 0);
        }
        MovePlayerLeft(g.game);
        // The player dies where it stands: tile 22 goes on (10, 10), and the snake's cell keeps
        // its tile. Head and body kill alike.
        EXPECT_EQ(g.shell.Take(), (Calls{"cue step", "cue death", "draw 10 10 22"}));
        EXPECT_EQ(g.record().state, Dying);
        EXPECT_EQ(g.record().lives, 3);
        EXPECT_EQ(g.record().player.facing, PlayerLeft);
        g.ExpectPlayerAt(10, 10);
        EXPECT_EQ(g.record().board.at(9, 10), part);
    }
}

TEST(PlayerMoves, APoweredOrFadingPlayerEatsTheSnakeAndStepsOntoItsCell) {
    for (std::int16_t powerOffset : {19, 23}) {
        MoveBoard g(Border, powerOffset);
        g.SetSnake(0, {{10, 11}, {11, 11}}, Left, 1, 2);
        MovePlayerDown(g.game);
        // Allowance 2 scores 20 + 5 x 2 = 30. The snake is erased before the step, so the player's
        // tile, 8 + 19 = 27 or 8 + 23 = 31, is the last one drawn on (10, 11).
        EXPECT_EQ(
            g.shell.Take(),
            (Calls{"cue step", "cue hit", "draw 10 11 0", "draw 11 11 0", "status 4 30 1 9",
                   "draw 10 10 0", "draw 10 11 " + std::to_string(PlayerDown + powerOffset)}));
        g.ExpectPlayerAt(10, 11);
        EXPECT_EQ(g.record().lives, 4);
    }
}

TEST(PlayerMoves, TakingAPowerRockWhileFadingPowersThePlayerAgain) {
    MoveBoard g(Border, 23);
    g.record().powerCounter = 5;
    g.Put(11, 10, PowerRock);
    MovePlayerRight(g.game);
    // Tile 25 is 6 + 19, not the fading 6 + 23 = 29: the pickup takes effect before the player is
    // drawn.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue step", "cue pickup", "draw 10 10 0", "draw 11 10 25"}));
    EXPECT_EQ(g.record().powerOffset, 19);
    EXPECT_EQ(g.record().powerCounter, 1);
}

TEST(PlayerMoves, TakingATimeWarpFreezesTheSnakes) {
    MoveBoard g;
    g.Put(10, 9, TimeWarp);
    MovePlayerUp(g.game);
    EXPECT_EQ(g.shell.Take(), (Calls{"cue step", "cue pickup", "draw 10 10 0", "draw 10 9 7"}));
    // The warp is a state of the game, while pass power leaves the game Playing and shows only in
    // its counter.
    EXPECT_EQ(g.record().state, Warped);
    EXPECT_EQ(g.record().warpCounter, 1);
    g.ExpectPlayerAt(10, 9);
}

TEST(PlayerMoves, TakingAPassWallStartsItsCounter) {
    MoveBoard g;
    g.record().passCounter = 4;
    g.Put(10, 11, PassWall);
    MovePlayerDown(g.game);
    EXPECT_EQ(g.shell.Take(), (Calls{"cue step", "cue pickup", "draw 10 10 0", "draw 10 11 8"}));
    // The count restarts at 1; it does not go on from 4.
    EXPECT_EQ(g.record().passCounter, 1);
    EXPECT_EQ(g.record().state, Playing);
}

TEST(PlayerMoves, PassWallJumpsAOneCellWall) {
    MoveBoard g;
    g.record().passCounter = 3;
    g.Put(9, 10, TopEndWall);
    MovePlayerLeft(g.game);
    // The player goes two cells in one move, from 10 to 8. The wall between is unchanged and so is
    // not drawn.
    EXPECT_EQ(g.shell.Take(), (Calls{"cue step", "draw 10 10 0", "draw 8 10 5"}));
    EXPECT_EQ(g.record().board.at(9, 10), TopEndWall);
    g.ExpectPlayerAt(8, 10);
}

TEST(PlayerMoves, PassWallRefusesAnythingButEmptyJustBeyondTheWall) {
    struct Case {
        const char* what;
        std::int16_t passCounter;
        TileCode at11;
        TileCode at12;
        TileCode at13;
    };
    // Column 13 is Empty in each case, so a jump that searched further than the one cell behind
    // the wall would land there and fail the test.
    const Case cases[] = {
        {"thick wall", 1, SingleWall, SingleWall, Empty},
        {"block beyond", 1, SingleWall, PushBlock, Empty},
        {"snake beyond", 1, SingleWall, SnakeBody, Empty},
        {"power-up beyond", 1, SingleWall, PowerRock, Empty},
        {"block before the wall", 1, PushBlock, SingleWall, Empty},
        {"no power", 0, SingleWall, Empty, Empty},
    };
    for (const Case& c : cases) {
        MoveBoard g;
        g.record().passCounter = c.passCounter;
        g.Put(11, 10, c.at11);
        g.Put(12, 10, c.at12);
        g.Put(13, 10, c.at13);
        MovePlayerRight(g.game);
        EXPECT_EQ(g.shell.Take(), Calls{"cue step"}) << c.what;
        g.ExpectPlayerAt(10, 10);
    }
}

TEST(PlayerMoves, RespawnIsSafeUnlessASnakeTouchesASide) {
    struct Case {
        int column;
        int row;
        TileCode code;
        bool safe;
    };
    // The first four cases are the four sides, where heads and bodies count alike. Then come the
    // four diagonals, a cell two steps away and a block on a side, none of which matter.
    for (Case c : {Case{9, 10, SnakeBody, false}, Case{10, 9, SnakeHeadLeft, false},
                   Case{11, 10, SnakeHeadDown, false}, Case{10, 11, SnakeBody, false},
                   Case{9, 9, SnakeBody, true}, Case{11, 11, SnakeHeadUp, true},
                   Case{11, 9, SnakeBody, true}, Case{9, 11, SnakeHeadRight, true},
                   Case{12, 10, SnakeBody, true}, Case{11, 10, PushBlock, true}}) {
        MoveBoard g;
        g.Put(10, 10, DeadPlayer);
        g.Put(c.column, c.row, c.code);
        EXPECT_EQ(IsRespawnSafe(g.game), c.safe) << c.column << "," << c.row;
    }
}

}  // namespace
}  // namespace coilrun
