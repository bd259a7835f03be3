/*
 * Saves boards with SaveCustomWorld and reads them back with LoadCustomWorld, each test working in
 * a temporary directory of its own. A load starts from a board holding known codes, so cells the
 * file did not reach can be told from cells it wrote. The outer ring is checked apart from the
 * interior, because a successful load leaves SingleWall there whatever the file held. Both calls
 * return an empty result on success and a path with a reason on failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "desktop_store.h"
#include "temp_directory.h"
#include "world_file.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

// Every cell a different-looking code, walls and all, with the ring of a built-in world.
Board PaintedBoard() {
    Board board;
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        board.cells[i] = static_cast<TileCode>(i % kTileCodeCount);
    }
    board.FillRing(Border);
    return board;
}

Board FilledBoard(TileCode code) {
    Board board;
    board.cells.fill(code);
    return board;
}

// A failed ASSERT_EQ leaves only this helper, so the calling test carries on after it.
void ExpectSingleWallRing(const Board& board) {
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            if (IsRingCell(column, row)) {
                ASSERT_EQ(board.at(column, row), SingleWall) << column << "," << row;
            }
        }
    }
}

TEST(WorldFile, SavedWorldLoadsBackWithASingleWallRing) {
    TempDirectory dir;
    DesktopStore records(dir.path());
    const std::string name = (dir / "my world").string();
    const Board painted = PaintedBoard();
    ASSERT_EQ(SaveCustomWorld(painted, records, name), std::nullopt);

    const std::vector<std::uint8_t> saved = ReadBytes(name);
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(kBoardBytes));
    // std::equal takes its length from `saved` alone, so the size has to be asserted first. The
    // file holds the ring as Border, just as painted.
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), painted.Image().begin()));

    Board loaded = FilledBoard(PushBlock);
    ASSERT_EQ(LoadCustomWorld(loaded, records, name), std::nullopt);
    for (int column = kFirstInteriorColumn; column <= kLastInteriorColumn; ++column) {
        for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
            ASSERT_EQ(loaded.at(column, row), painted.at(column, row)) << column << "," << row;
        }
    }
    ExpectSingleWallRing(loaded);
}

TEST(WorldFile, LoadCopiesAsManyBytesAsTheFileHasUpToOneImage) {
    TempDirectory dir;
    DesktopStore records(dir.path());
    // An empty file, a partial one, exactly one image (47 columns x 29 rows = 1363 bytes) and one
    // with bytes to spare.
    for (const std::size_t size : {0, 100, 1363, 2000}) {
        SCOPED_TRACE(size);
        // Every byte value turns up, codes of the game or not; they are all kept as they are.
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            // 7 shares no factor with 256, so any 256 bytes in a row are all different: 3, 10, 17
            // and so on, wrapping from 255 at i = 36 to 6 at i = 37.
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        const fs::path file = dir / "world";
        WriteBytes(file, bytes);

        Board board = FilledBoard(PushBlock);
        ASSERT_EQ(LoadCustomWorld(board, records, file.string()), std::nullopt);
        for (int column = kFirstInteriorColumn; column <= kLastInteriorColumn; ++column) {
            for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
                const std::size_t offset = CellOffset(column, row);
                // With 100 bytes, offset 99 comes from the file and offset 100 keeps its
                // PushBlock.
                const int expected = offset < size ? int{bytes[offset]} : int{PushBlock};
                ASSERT_EQ(board.at(column, row), expected) << column << "," << row;
            }
        }
        ExpectSingleWallRing(board);
    }
}

TEST(WorldFile, UnreadableFileLeavesTheBoardAsItWas) {
    TempDirectory dir;
    DesktopStore records(dir.path());
    const Board before = PaintedBoard();
    // One path does not exist; the other exists but is a directory, so it cannot be read as a
    // file.
    for (const fs::path& path : {dir / "missing", dir.path()}) {
        Board board = before;
        const FileResult result = LoadCustomWorld(board, records, path.string());
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->path, path.string());
        EXPECT_FALSE(result->reason.empty());
        EXPECT_EQ(board.cells, before.cells);
    }
}

TEST(WorldFile, FailedSaveIsReported) {
    TempDirectory dir;
    DesktopStore records(dir.path());
    WriteBytes(dir / "plain", {1});
    // A path that goes through a regular file fails with not_a_directory.
    const std::string name = (dir / "plain" / "world").string();
    const FileResult result = SaveCustomWorld(PaintedBoard(), records, name);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, name);
    EXPECT_EQ(result->reason, std::make_error_code(std::errc::not_a_directory).message());
}

}  // namespace
}  // namespace coilrun
