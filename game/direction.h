#pragma once

#include <array>
#include <cstdint>

namespace coilrun {

// A snake's heading. The value is also the code of the snake-head tile that looks that way,
// and 4 + value is the player code facing that way.
enum Direction : std::int16_t {
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
};

struct TurnOption {
    std::int16_t dx;
    std::int16_t dy;
    Direction newDirection;
};

// Options per direction: 0 straight on, 1 the mover's own left, 2 its own right, 3 back.
// Row 0 is unused so the table is indexed by the Direction value itself.
inline constexpr std::array<std::array<TurnOption, 4>, 5> TurnTable{{
    {{{0, 0, Left}, {0, 0, Left}, {0, 0, Left}, {0, 0, Left}}},
    {{{-1, 0, Left}, {0, +1, Down}, {0, -1, Up}, {+1, 0, Right}}},
    {{{+1, 0, Right}, {0, -1, Up}, {0, +1, Down}, {-1, 0, Left}}},
    {{{0, -1, Up}, {-1, 0, Left}, {+1, 0, Right}, {0, +1, Down}}},
    {{{0, +1, Down}, {+1, 0, Right}, {-1, 0, Left}, {0, -1, Up}}},
}};

}  // namespace coilrun
