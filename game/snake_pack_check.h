#pragma once

#include <string>

namespace coilrun {

struct GameRecord;

// Checks the snake pack against the board: every live snake has a run of 1..20 slots whose
// head slot holds a segment and whose vacant slots lie together at the oldest end, an
// allowance of at least 0 and at least its vacant slots, and segments on interior cells; no
// two segments of live snakes share a cell; and the Board shows each head with the tile of its
// facing, each other segment as SnakeBody, and no snake tile anywhere else. Returns "" when
// all hold, else a description of the first fault found.
std::string SnakePackFault(const GameRecord& record);

}  // namespace coilrun
