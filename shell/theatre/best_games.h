#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace coilrun {

// The replay of each game whose score entered the high-score table is kept in this folder,
// beside the table's file, one file a game.
inline constexpr std::string_view kBestGamesFolder = "best-games";

// The file of a game that ended at local time `secondsSinceEpoch` with `score`, such as
// "2026-12-26 01.52.07, 340 points.txt": they list by date.
std::string BestGameName(std::int64_t secondsSinceEpoch, std::int16_t score);

}  // namespace coilrun
