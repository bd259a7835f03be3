/*
 * Builds a file name from a time and a score; zero-padded fields from year to second make the
 * names sort by local time.
 */
#include "theatre/best_games.h"

#include <array>
#include <ctime>

namespace coilrun {

std::string BestGameName(std::int64_t secondsSinceEpoch, std::int16_t score) {
    const auto time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&time, &local);
    std::array<char, 32> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%d %H.%M.%S", &local);
    return std::string(date.data()) + ", " + std::to_string(score) + " points.txt";
}

}  // namespace coilrun
