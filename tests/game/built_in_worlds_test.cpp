#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "board.h"
#include "built_in_worlds.h"

namespace coilrun {
namespace {

constexpr int kStartColumn = 23;
constexpr int kStartRow = 14;

struct Step {
    int dc;
    int dr;
};
constexpr std::array<Step, 4> kSteps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// One built-in world, read as the game reads it: column first, ring included.
class World {
  public:
    explicit World(int number) : number_(number), image_(BuiltInWorld(number - 1)) {}

    int number() const { return number_; }
    // As a number, so that failures print codes rather than characters.
    int at(int column, int row) const { return image_[CellOffset(column, row)]; }
    // The ring is no part of a world's walls (loading overwrites it), so only interior
    // cells count as wall neighbours.
    bool IsWallAt(int column, int row) const {
        return column >= kFirstInteriorColumn && column <= kLastInteriorColumn &&
               row >= kFirstInteriorRow && row <= kLastInteriorRow && IsWallCode(at(column, row));
    }
    int CountInterior(bool (*match)(int code)) const {
        int count = 0;
        for (int c = kFirstInteriorColumn; c <= kLastInteriorColumn; ++c) {
            for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
                count += match(at(c, r)) ? 1 : 0;
            }
        }
        return count;
    }

  private:
    int number_;
    const WorldImage& image_;
};

std::vector<World> AllWorlds() {
    std::vector<World> worlds;
    for (int n = 1; n <= kBuiltInWorldCount; ++n) {
        worlds.emplace_back(n);
    }
    return worlds;
}

bool IsPushBlock(int code) {
    return code == PushBlock;
}
bool IsSingle(int code) {
    return code == SingleWall;
}

TEST(BuiltInWorlds, EveryWorldKeepsTheRulesOfABuiltInWorld) {
    for (const World& w : AllWorlds()) {
        SCOPED_TRACE("world " + std::to_string(w.number()));
        EXPECT_EQ(w.at(kStartColumn, kStartRow), PlayerRight);
        int entries = 0;
        for (int c = kFirstInteriorColumn; c <= kLastInteriorColumn; ++c) {
            for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
                if (c == kStartColumn && r == kStartRow) {
                    continue;
                }
                const int code = w.at(c, r);
                EXPECT_TRUE(code == Empty || code == PushBlock || IsWallCode(code))
                    << "code " << code << " at " << c << "," << r;
                if ((c == kFirstInteriorColumn || c == kLastInteriorColumn) && code == Empty) {
                    ++entries;
                }
            }
        }
        EXPECT_GT(entries, 0) << "no Empty cell where snakes enter";
        const int ring = w.number() == 10 ? SingleWall : Border;
        for (int c = 0; c < kBoardColumns; ++c) {
            for (int r = 0; r < kBoardRows; ++r) {
                if (IsRingCell(c, r)) {
                    ASSERT_EQ(w.at(c, r), ring) << c << "," << r;
                }
            }
        }
    }
}

struct Character {
    int world;
    int pushBlocks;
    int wallCells;
    std::optional<int> singleWalls;  // only where the character gives it
};

constexpr std::array<Character, kBuiltInWorldCount> kCharacters{{
    {1, 72, 278, std::nullopt},
    {2, 40, 155, 80},
    {3, 86, 314, 28},
    {4, 84, 308, 308},
    {5, 97, 197, std::nullopt},
    {6, 76, 178, std::nullopt},
    {7, 98, 0, std::nullopt},
    {8, 1, 121, 121},
    {9, 102, 114, 12},
    {10, 81, 120, 7},
}};

TEST(BuiltInWorlds, CountsMatchEachWorldsCharacter) {
    for (const Character& ch : kCharacters) {
        const World w(ch.world);
        SCOPED_TRACE("world " + std::to_string(ch.world));
        EXPECT_EQ(w.CountInterior(IsPushBlock), ch.pushBlocks);
        EXPECT_EQ(w.CountInterior(IsWallCode), ch.wallCells);
        if (ch.singleWalls) {
            EXPECT_EQ(w.CountInterior(IsSingle), *ch.singleWalls);
        }
    }
}

// The mirror image of a wall piece: left and right ends and corners swap, so a symmetric
// world looks symmetric, not only has its walls and blocks on mirrored cells.
int Mirrored(int code) {
    switch (code) {
        case LeftEndWall:
            return RightEndWall;
        case RightEndWall:
            return LeftEndWall;
        case BottomLeftCornerWall:
            return BottomRightCornerWall;
        case BottomRightCornerWall:
            return BottomLeftCornerWall;
        case TopLeftCornerWall:
            return TopRightCornerWall;
        case TopRightCornerWall:
            return TopLeftCornerWall;
        default:
            return code;
    }
}

TEST(BuiltInWorlds, WorldsOneAndThreeAreMirrorImagesOfThemselves) {
    for (int number : {1, 3}) {
        const World w(number);
        SCOPED_TRACE("world " + std::to_string(number));
        for (int c = kFirstInteriorColumn; c <= kLastInteriorColumn; ++c) {
            for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
                ASSERT_EQ(w.at(46 - c, r), Mirrored(w.at(c, r))) << c << "," << r;
            }
        }
    }
}

// The first world teaches the push: the player starts between two rows of blocks, and a
// snake entering on the start row runs straight at one of them.
TEST(BuiltInWorlds, WorldOneOpensTheStartRowOntoBlocksBesideTheStart) {
    const World w(1);
    for (int dc : {-1, 1}) {
        SCOPED_TRACE(dc < 0 ? "left" : "right");
        int c = kStartColumn + dc;
        int blocks = 0;
        for (; w.at(c, kStartRow) == PushBlock; c += dc) {
            ++blocks;
        }
        EXPECT_GE(blocks, 2);
        for (; c >= kFirstInteriorColumn && c <= kLastInteriorColumn; c += dc) {
            EXPECT_EQ(w.at(c, kStartRow), Empty) << "column " << c;
        }
    }
}

TEST(BuiltInWorlds, WorldTwoWallsOffColumnOneSoSnakesEnterOnTheRight) {
    const World w(2);
    EXPECT_EQ(w.at(1, kFirstInteriorRow), TopEndWall);
    for (int r = kFirstInteriorRow + 1; r < kLastInteriorRow; ++r) {
        EXPECT_EQ(w.at(1, r), VerticalWall) << "row " << r;
    }
    EXPECT_EQ(w.at(1, kLastInteriorRow), BottomEndWall);
    for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
        EXPECT_EQ(w.at(45, r), Empty) << "row " << r;
    }
}

TEST(BuiltInWorlds, WorldThreeStartsInASevenBySevenSquareOfBlocks) {
    const World w(3);
    int blocks = 0;
    for (int c = kStartColumn - 3; c <= kStartColumn + 3; ++c) {
        for (int r = kStartRow - 3; r <= kStartRow + 3; ++r) {
            blocks += w.at(c, r) == PushBlock ? 1 : 0;
        }
    }
    EXPECT_EQ(blocks, 48);
}

// Posts stand on the even board columns 2..44 of the odd rows 1..27: 22 x 14 = 308 walls,
// all of them. Columns 1 and 45 are odd, so the snakes' entry columns stay clear.
TEST(BuiltInWorlds, WorldFourIsAGridOfPostsWithBlocksBetweenThem) {
    const World w(4);
    for (int c = kFirstInteriorColumn; c <= kLastInteriorColumn; ++c) {
        for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
            const bool post = c % 2 == 0 && r % 2 == 1;
            ASSERT_EQ(w.at(c, r) == SingleWall, post) << c << "," << r;
            if (w.at(c, r) == PushBlock) {
                const bool betweenPosts = (w.IsWallAt(c - 1, r) && w.IsWallAt(c + 1, r)) ||
                                          (w.IsWallAt(c, r - 1) && w.IsWallAt(c, r + 1));
                EXPECT_TRUE(betweenPosts) << c << "," << r;
            }
        }
    }
    for (Step s : kSteps) {
        EXPECT_EQ(w.at(kStartColumn + s.dc, kStartRow + s.dr), PushBlock);
    }
}

TEST(BuiltInWorlds, WorldEightHasItsOneBlockRightOfTheStart) {
    EXPECT_EQ(World(8).at(kStartColumn + 1, kStartRow), PushBlock);
}

TEST(BuiltInWorlds, WorldNineRingsTheStartWithEightBlocks) {
    const World w(9);
    for (int c = kStartColumn - 1; c <= kStartColumn + 1; ++c) {
        for (int r = kStartRow - 1; r <= kStartRow + 1; ++r) {
            if (c != kStartColumn || r != kStartRow) {
                EXPECT_EQ(w.at(c, r), PushBlock) << c << "," << r;
            }
        }
    }
}

TEST(BuiltInWorlds, WorldTenHasBlocksAboveTheStartAndWallsBelow) {
    const World w(10);
    for (int c = kFirstInteriorColumn; c <= kLastInteriorColumn; ++c) {
        for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
            if (w.at(c, r) == PushBlock) {
                EXPECT_LT(r, kStartRow) << c << "," << r;
            }
            if (IsWallCode(w.at(c, r))) {
                EXPECT_GT(r, kStartRow) << c << "," << r;
            }
        }
    }
}

// Which neighbours each wall piece joins: left, right, up, down.
struct Joins {
    bool left;
    bool right;
    bool up;
    bool down;
    bool operator==(const Joins&) const = default;
};

Joins PieceJoins(int code) {
    switch (code) {
        case VerticalWall:
            return {false, false, true, true};
        case HorizontalWall:
            return {true, true, false, false};
        case BottomEndWall:
            return {false, false, true, false};
        case TopEndWall:
            return {false, false, false, true};
        case LeftEndWall:
            return {false, true, false, false};
        case RightEndWall:
            return {true, false, false, false};
        case BottomLeftCornerWall:
            return {false, true, true, false};
        case BottomRightCornerWall:
            return {true, false, true, false};
        case TopRightCornerWall:
            return {true, false, false, true};
        case TopLeftCornerWall:
            return {false, true, false, true};
        default:
            return {};
    }
}

// Every piece joins exactly the wall cells beside it: ends continue into one neighbour,
// straights and corners into two, a single wall into none. So walls never touch side on.
TEST(BuiltInWorlds, EveryWallPieceFitsItsNeighbours) {
    for (const World& w : AllWorlds()) {
        SCOPED_TRACE("world " + std::to_string(w.number()));
        for (int c = kFirstInteriorColumn; c <= kLastInteriorColumn; ++c) {
            for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
                if (!w.IsWallAt(c, r)) {
                    continue;
                }
                const Joins around{w.IsWallAt(c - 1, r), w.IsWallAt(c + 1, r), w.IsWallAt(c, r - 1),
                                   w.IsWallAt(c, r + 1)};
                EXPECT_TRUE(PieceJoins(w.at(c, r)) == around)
                    << "code " << w.at(c, r) << " at " << c << "," << r;
            }
        }
    }
}

TEST(BuiltInWorlds, ThePlayerCanMoveFromTheStart) {
    for (const World& w : AllWorlds()) {
        bool canMove = false;
        for (Step s : kSteps) {
            int c = kStartColumn + s.dc;
            int r = kStartRow + s.dr;
            while (w.at(c, r) == PushBlock) {
                c += s.dc;
                r += s.dr;
            }
            canMove = canMove || w.at(c, r) == Empty;
        }
        EXPECT_TRUE(canMove) << "world " << w.number();
    }
}

// A block can move only along an axis where neither side is a wall or the ring: the player
// stands on one side and the block goes to the other.
TEST(BuiltInWorlds, EveryBlockCanBePushedSomeWay) {
    for (const World& w : AllWorlds()) {
        SCOPED_TRACE("world " + std::to_string(w.number()));
        // World 10's stored ring is SingleWall, a wall code; the others' is Border.
        auto open = [&w](int c, int r) {
            const int code = w.at(c, r);
            return !IsWallCode(code) && code != Border;
        };
        for (int c = kFirstInteriorColumn; c <= kLastInteriorColumn; ++c) {
            for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
                if (w.at(c, r) == PushBlock) {
                    const bool across = open(c - 1, r) && open(c + 1, r);
                    const bool along = open(c, r - 1) && open(c, r + 1);
                    EXPECT_TRUE(across || along) << c << "," << r;
                }
            }
        }
    }
}

// Snakes enter on the edge columns and the player hunts them with blocks, so no pocket of
// the board may be walled off from the start.
TEST(BuiltInWorlds, NoCellIsWalledOffFromTheStart) {
    for (const World& w : AllWorlds()) {
        SCOPED_TRACE("world " + std::to_string(w.number()));
        std::array<bool, kBoardBytes> reached{};
        std::queue<std::pair<int, int>> next;
        reached[CellOffset(kStartColumn, kStartRow)] = true;
        next.emplace(kStartColumn, kStartRow);
        while (!next.empty()) {
            const auto [c, r] = next.front();
            next.pop();
            for (Step s : kSteps) {
                const int nc = c + s.dc;
                const int nr = r + s.dr;
                const int code = w.at(nc, nr);
                if ((code == Empty || code == PushBlock) && !reached[CellOffset(nc, nr)]) {
                    reached[CellOffset(nc, nr)] = true;
                    next.emplace(nc, nr);
                }
            }
        }
        for (int c = kFirstInteriorColumn; c <= kLastInteriorColumn; ++c) {
            for (int r = kFirstInteriorRow; r <= kLastInteriorRow; ++r) {
                const int code = w.at(c, r);
                if (code == Empty || code == PushBlock) {
                    EXPECT_TRUE(reached[CellOffset(c, r)]) << c << "," << r;
                }
            }
        }
    }
}

}  // namespace
}  // namespace coilrun
