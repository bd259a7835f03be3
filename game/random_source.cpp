/*
 * Advances one 32-bit state in the game once per draw, so the same seed and the same calls give
 * the same numbers.
 */
#include "random_source.h"

#include "game.h"

namespace coilrun {

void SeedRandom(Game& game, std::int64_t secondsSinceEpoch) {
    game.randomState = ClockSeed(secondsSinceEpoch);
}

std::uint32_t ClockSeed(std::int64_t secondsSinceEpoch) {
    return static_cast<std::uint32_t>(secondsSinceEpoch) & 0xFFFFu;
}

std::int16_t NextDraw(std::uint32_t& state) {
    state = state * 22695477u + 1u;
    return static_cast<std::int16_t>((state >> 16) & 32767u);
}

std::int16_t Random(Game& game, std::int16_t n) {
    const std::int32_t r = NextDraw(game.randomState);
    // r is at most 32767, so n = 27 gives at most 884709 / 32768, truncated to 26.
    return static_cast<std::int16_t>((static_cast<std::int32_t>(n) * r) / 32768);
}

}  // namespace coilrun
