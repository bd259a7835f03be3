#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board.h"

namespace coilrun {

// The text form of a world image: 29 lines, row 0 first, each holding the 47 cells of that
// row, column 0 first, one character per game tile code. Any other byte is written as a
// backslash and two hex digits, so every image survives text and back.

struct WorldTextError {
    int line = 0;    // 1-based
    int column = 0;  // 1-based character position in the line
    std::string message;
};

struct WorldTextResult {
    std::optional<WorldImage> image;
    WorldTextError error;  // meaningful when image is empty
};

std::string WorldToText(const WorldImage& image);
WorldTextResult WorldFromText(std::string_view text);

// The character of a game tile code, or 0 when the byte has none and must be escaped.
char TileCharacter(std::uint8_t code);

}  // namespace coilrun
