#include "world_file.h"

#include "file_io.h"

namespace coilrun {

FileResult SaveCustomWorld(const Board& board, const std::string& fileName) {
    const WorldImage image = board.Image();
    return WriteWholeFile(fileName, image);
}

FileResult LoadCustomWorld(Board& board, const std::string& fileName) {
    const ReadResult read = ReadFilePrefix(fileName, kBoardBytes);
    if (read.error) {
        return read.error;
    }
    board.CopyFrom(read.bytes.data(), read.bytes.size());
    board.FillRing(SingleWall);
    return std::nullopt;
}

}  // namespace coilrun
