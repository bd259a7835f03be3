/*
 * Exercises the 47 by 29 board and the operations that change it, each test on a fresh
 * RecordedGame whose record starts zeroed. An operation writes into the record's board, and any
 * drawing it asks for arrives at the recording shell as text, so a test can check the stored cell
 * and the draw call separately. Loading and clearing must leave the shell's list empty, while
 * PutTile and RedrawPlayer add one draw for their cell.
 */
#include <gtest/gtest.h>

#include "board_operations.h"
#include "built_in_worlds.h"
#include "direction.h"
#include "recording_shell.h"

namespace coilrun {
namespace {

// An offset is column * 29 + row, so (23, 14) gives 667 + 14 = 681 and the last cell, (46, 28),
// gives 1362. World images use the same order, which is why they can be copied in whole.
TEST(Board, CellOffsetsAreColumnMajor) {
    EXPECT_EQ(CellOffset(0, 0), 0u);
    EXPECT_EQ(CellOffset(23, 14), 681u);
    EXPECT_EQ(CellOffset(46, 28), 1362u);
    EXPECT_EQ(CellOffset(1, 0) - CellOffset(0, 0), 29u);
}

TEST(Board, GameRecordStartsZeroed) {
    RecordedGame g;
    const GameRecord& r = g.record();
    EXPECT_EQ(r.state, NewGame);
    EXPECT_EQ(r.player.column, 0);
    EXPECT_EQ(r.player.facing, 0);
    for (TileCode cell : r.board.cells) {
        ASSERT_EQ(cell, Empty);
    }
    EXPECT_EQ(g.game.randomState, 0u);
}

TEST(Board, PutTileStoresThenDrawsTheOneCell) {
    RecordedGame g;
    PutTile(g.game, 5, 7, PushBlock);
    EXPECT_EQ(g.record().board.at(5, 7), PushBlock);
    EXPECT_EQ(g.shell.Take(), std::vector<std::string>{"draw 5 7 10"});
}

// The count guards against an IsRingCell that matches too few cells: 47 * 29 = 1363 cells less the
// 45 * 27 = 1215 interior ones leaves 148. A failed ASSERT returns from this helper only, and the
// calling test goes on.
void ExpectRing(const Board& board, TileCode code) {
    int ringCells = 0;
    for (int c = 0; c < kBoardColumns; ++c) {
        for (int r = 0; r < kBoardRows; ++r) {
            if (IsRingCell(c, r)) {
                ++ringCells;
                ASSERT_EQ(board.at(c, r), code) << c << "," << r;
            }
        }
    }
    EXPECT_EQ(ringCells, 148);
}

TEST(Board, LoadingWorldTenWritesBorderOverItsStoredSingleWallRing) {
    ASSERT_EQ(BuiltInWorld(9)[CellOffset(0, 5)], SingleWall);
    RecordedGame g;
    LoadBuiltInWorld(g.game, 9);
    ExpectRing(g.record().board, Border);
    EXPECT_TRUE(g.shell.calls.empty());
}

TEST(Board, WorldIndexWrapsAfterTen) {
    struct Case {
        std::int16_t worldIndex;
        int world;
    };
    // The index wraps in both directions: 23 gives 3, and -1 must give 9, where a plain % 10 would
    // leave -1.
    for (Case c : {Case{0, 0}, Case{10, 0}, Case{23, 3}, Case{9, 9}, Case{-1, 9}}) {
        RecordedGame g;
        // A leftover marker on the start cell shows that loading replaces what an earlier game
        // left there.
        g.record().board.at(23, 14) = DeadPlayer;
        LoadBuiltInWorld(g.game, c.worldIndex);
        WorldImage expected = BuiltInWorld(c.world);
        Board reference;
        reference.CopyFrom(expected.data(), expected.size());
        reference.FillRing(Border);
        EXPECT_EQ(g.record().board.cells, reference.cells) << "worldIndex " << c.worldIndex;
    }
}

TEST(Board, ClearBoardInteriorKeepsEitherRing) {
    for (TileCode ring : {Border, SingleWall}) {
        RecordedGame g;
        LoadBuiltInWorld(g.game, 2);
        g.record().board.FillRing(ring);
        // These are two opposite corners of the interior, so a clearing loop that stops one column
        // or row short is caught.
        g.record().board.at(1, 1) = PushBlock;
        g.record().board.at(45, 27) = SnakeBody;
        ClearBoardInterior(g.game);
        ExpectRing(g.record().board, ring);
        for (int c = 1; c <= 45; ++c) {
            for (int r = 1; r <= 27; ++r) {
                ASSERT_EQ(g.record().board.at(c, r), Empty);
            }
        }
        EXPECT_TRUE(g.shell.calls.empty());
    }
}

// Placing the player only changes the player's fields; the cell stays Empty until RedrawPlayer
// writes it. Callers need both, in that order.
TEST(Board, ResetPlayerPlacesTheStartAndTouchesNoCell) {
    RecordedGame g;
    ResetPlayer(g.game);
    EXPECT_EQ(g.record().player.column, 23);
    EXPECT_EQ(g.record().player.row, 14);
    EXPECT_EQ(g.record().player.facing, PlayerRight);
    EXPECT_EQ(g.record().board.at(23, 14), Empty);
}

TEST(Board, RedrawPlayerShowsFacingPlusPowerOffset) {
    struct Case {
        std::int16_t powerOffset;
        TileCode shown;
    };
    // The offset is added to the facing code to pick the normal, powered or fading picture, so
    // those groups must list the facings in the same order.
    for (Case c : {Case{0, PlayerUp}, Case{19, PoweredPlayerUp}, Case{23, FadingPlayerUp}}) {
        RecordedGame g;
        g.record().player = Player{10, 3, PlayerUp};
        g.record().powerOffset = c.powerOffset;
        RedrawPlayer(g.game);
        EXPECT_EQ(g.record().board.at(10, 3), c.shown);
        EXPECT_EQ(g.shell.Take(), std::vector<std::string>{
                                      "draw 10 3 " + std::to_string(static_cast<int>(c.shown))});
    }
}

TEST(Board, TurnTableOptionsAreStraightLeftRightBack) {
    for (int d = Left; d <= Down; ++d) {
        const auto& options = TurnTable[d];
        EXPECT_EQ(options[0].newDirection, d);
        // Back reverses the straight step; the two turns are opposite each other.
        EXPECT_EQ(options[3].dx, -options[0].dx);
        EXPECT_EQ(options[3].dy, -options[0].dy);
        EXPECT_EQ(options[1].dx, -options[2].dx);
        EXPECT_EQ(options[1].dy, -options[2].dy);
        // The own left of a mover heading (dx, dy) on a y-down grid is (dy, -dx).
        EXPECT_EQ(options[1].dx, options[0].dy);
        EXPECT_EQ(options[1].dy, -options[0].dx);
    }
    // Heading Left is (-1, 0), so its own left is (0, 1), which is Down because rows grow
    // downwards.
    EXPECT_EQ(TurnTable[Left][1].newDirection, Down);
    EXPECT_EQ(TurnTable[Right][1].newDirection, Up);
    EXPECT_EQ(TurnTable[Up][2].newDirection, Right);
    EXPECT_EQ(TurnTable[Down][3].newDirection, Up);
}

}  // namespace
}  // namespace coilrun

namespace coilrun {
namespace {

TEST(Board, OffBoardCellsReadAsBorderAndPutTileThereDoesNothing) {
    RecordedGame g;
    const Board& board = g.record().board;
    // Both coordinates need a range check, not just the offset: (3, 29) would work out as 116,
    // which is the valid cell (4, 0).
    EXPECT_EQ(board.at(-1, 5), Border);
    EXPECT_EQ(board.at(47, 0), Border);
    EXPECT_EQ(board.at(3, 29), Border);
    // Empty differs from Border, so a write that reached the value given for off-board reads would
    // show in the next check.
    PutTile(g.game, -1, 5, Empty);
    EXPECT_EQ(g.record().board.at(-1, 5), Border);
    EXPECT_TRUE(g.shell.calls.empty());
    for (TileCode cell : board.cells) {
        ASSERT_EQ(cell, Empty);
    }
}

}  // namespace
}  // namespace coilrun
