#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace coilrun {

// A decimal number within [low, high], or nothing for anything else ("+1", "1x", "").
std::optional<std::int64_t> ParseNumber(std::string_view word, std::int64_t low, std::int64_t high);

// Two hexadecimal digits, either case.
std::optional<std::uint8_t> ParseHexByte(std::string_view digits);

}  // namespace coilrun
