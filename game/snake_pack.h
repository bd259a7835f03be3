#pragma once

#include <array>
#include <cstdint>

namespace coilrun {

constexpr int kSnakeCount = 10;
constexpr int kTrailSlots = 22;

struct TrailCell {
    std::int16_t column = 0;
    std::int16_t row = 0;
};

// The ten snakes as parallel arrays. A vacant trail slot holds (-1, -1).
struct SnakePack {
    std::array<std::int16_t, kSnakeCount> head{};
    std::array<std::int16_t, kSnakeCount> tail{};
    std::array<std::int16_t, kSnakeCount> step{};
    std::array<std::int16_t, kSnakeCount> allowance{};
    std::array<std::array<TrailCell, kSnakeCount>, kTrailSlots> trail{};  // [slot][snake]
    std::array<std::int16_t, kSnakeCount> dead{};
    std::array<std::int16_t, kSnakeCount> facing{};
};

}  // namespace coilrun
