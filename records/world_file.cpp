/*
 * Saves a board as its bare image bytes and loads it back, passing the store's errors on to the
 * caller.
 */
#include "world_file.h"

namespace coilrun {

FileResult SaveCustomWorld(const Board& board, RecordStore& records, const std::string& fileName) {
    const WorldImage image = board.Image();
    return records.Write(fileName, image);
}

FileResult LoadCustomWorld(Board& board, RecordStore& records, const std::string& fileName) {
    const ReadResult read = records.Read(fileName, kBoardBytes);
    if (read.error) {
        return read.error;
    }
    board.CopyFrom(read.bytes.data(), read.bytes.size());
    // The ring is set after the copy, which would otherwise put the file's own ring cells over it.
    board.FillRing(SingleWall);
    return std::nullopt;
}

}  // namespace coilrun
