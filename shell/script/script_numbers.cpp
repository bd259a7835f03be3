/*
 * Strict number parsing for the script language: the whole word must be a number in the expected
 * form, or the result is empty.
 */
#include "script/script_numbers.h"

#include <charconv>

namespace coilrun {

std::optional<std::int64_t> ParseNumber(std::string_view word, std::int64_t low,
                                        std::int64_t high) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // `ptr != end` refuses "1x", and `ec` refuses a value too large for 64 bits.
    if (word.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint8_t> ParseHexByte(std::string_view digits) {
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, 16);
    // The length test refuses "f", and two digits give at most 255, so the cast loses nothing.
    if (digits.size() != 2 || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace coilrun
