#pragma once

#include <string>

namespace coilrun {

class Shell;

// The `dump` line: one JSON object with the record's fields, the player, the random state,
// the board, the snakes, the high-score table, the menu, the Pause caption and the cursor.
std::string DumpState(const Shell& shell);

}  // namespace coilrun
