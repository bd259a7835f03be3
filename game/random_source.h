#pragma once

#include <cstdint>

namespace coilrun {

struct Game;

// S := the low 16 bits of the calendar time in seconds. The caller passes the time, so the
// rules never read a clock themselves.
void SeedRandom(Game& game, std::int64_t secondsSinceEpoch);
// The random state SeedRandom puts in place for that time.
std::uint32_t ClockSeed(std::int64_t secondsSinceEpoch);

// One draw of the linear congruential stream: S := S * 22695477 + 1; r := bits 16..30 of S.
std::int16_t NextDraw(std::uint32_t& state);

// For n >= 1 an integer 0..n-1: (n * r) / 32768 in 32-bit signed arithmetic. One draw.
std::int16_t Random(Game& game, std::int16_t n);

}  // namespace coilrun
