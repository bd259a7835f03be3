#pragma once

#include <string>

#include "board.h"
#include "file_result.h"
#include "record_store.h"

namespace coilrun {

// A custom world file is one WorldImage: the 1363 board bytes, column-major (cell (c, r) is
// byte 29 c + r), ring included, with no header. Any name is used as given; a bare name
// lands in the records' current folder, which browsing in the Load dialog moves.

// Writes every cell of the board as it stands. A failed save keeps whatever file was there.
FileResult SaveCustomWorld(const Board& board, RecordStore& records, const std::string& fileName);

// Copies the file's first 1363 bytes into the board (a shorter file fills only as many
// cells, the rest keep their codes) and then makes the whole ring SingleWall. Cell values are
// taken as they are, tile codes of the game or not. A file that cannot be read leaves the
// board unchanged.
//
// The game enters Painting whether or not the file was loaded; the caller sets the state,
// since the game record lies outside the stored records.
FileResult LoadCustomWorld(Board& board, RecordStore& records, const std::string& fileName);

}  // namespace coilrun
