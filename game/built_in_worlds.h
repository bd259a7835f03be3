#pragma once

#include "board.h"

namespace coilrun {

constexpr int kBuiltInWorldCount = 10;

// Built-in world k + 1 (k = 0..9), compiled in from resources/worlds/.
const WorldImage& BuiltInWorld(int k);

}  // namespace coilrun
