#pragma once

#include <cstdint>

namespace coilrun {

struct Player {
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::int16_t facing = 0;  // player code 5..8 of the last move
};

}  // namespace coilrun
