/*
 * Changes a game's board and player as a whole, for starting a world, clearing it or showing the
 * player again.
 */
#include "board_operations.h"

#include "built_in_worlds.h"
#include "game.h"

namespace coilrun {

void LoadBuiltInWorld(Game& game, std::int16_t worldIndex) {
    // The game never makes worldIndex negative, but a wrapped counter must not index outside.
    const int k = (worldIndex % kBuiltInWorldCount + kBuiltInWorldCount) % kBuiltInWorldCount;
    // World index 12 gives k = 2, and -1 gives (-1 + 10) % 10 = 9.
    const WorldImage& image = BuiltInWorld(k);
    game.record.board.CopyFrom(image.data(), image.size());
    // Must follow the copy, which writes the ring cells too.
    game.record.board.FillRing(Border);
}

void ClearBoardInterior(Game& game) {
    for (int column = kFirstInteriorColumn; column <= kLastInteriorColumn; ++column) {
        for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
            game.record.board.at(column, row) = Empty;
        }
    }
}

void ResetPlayer(Game& game) {
    // The middle of the board: columns run 0 to 46 and rows 0 to 28.
    game.record.player = Player{23, 14, PlayerRight};
}

void RedrawPlayer(Game& game) {
    const Player& player = game.record.player;
    PutTile(game, player.column, player.row,
            static_cast<TileCode>(player.facing + game.record.powerOffset));
}

}  // namespace coilrun
