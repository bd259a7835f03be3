#pragma once

#include <array>
#include <cstdint>

namespace coilrun {

struct Game;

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

// Places all ten snakes afresh, each as one cell on column 1 or 45 facing into the board.
// When neither column has an Empty cell, a snake takes the first Empty interior cell
// (column by column from the left, top to bottom in each) and faces Right in columns 1..23,
// Left beyond; on a board with no Empty interior cell at all it is left out, dead and not
// counted. Only a custom world can be that full.
void PlaceSnakes(Game& game);

// One step for every live snake, all trying the same random preferred option first.
void StepSnakes(Game& game);

// A blow at one cell: kills the live snake whose head is there, or cuts the one whose body
// is there back to the segments in front of it, and scores it. Always plays the hit cue;
// redraws the status bar unless the blow cleared a normal world. In custom play the killed
// snake enters again at once, never on the struck cell, which its caller is about to fill.
void HitSnakeAt(Game& game, std::int16_t column, std::int16_t row);

}  // namespace coilrun
