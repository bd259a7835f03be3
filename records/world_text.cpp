/*
 * Converts a world image to lines of characters and back. The image is stored column by column and
 * the text runs row by row, so both directions go through CellOffset. TileCharacter and
 * CodeOfCharacter read the same table in opposite directions, and bytes without a character travel
 * as escapes. Parsing stops at the first error and returns its line and column instead of an
 * image.
 */
#include "world_text.h"

#include <array>

namespace coilrun {

namespace {

constexpr char kEscape = '\\';

// Index: tile code 0..33; Border is handled apart.
constexpr std::array<char, kTileCodeCount> kCharacters{
    '.', '<', '>', '^', 'v', 'L', 'R', 'U', 'D', 'o', '#', '|', '-', '2', '8', '4', '6',
    '1', '3', '9', '7', '+', 'x', '*', 'l', 'r', 'u', 'd', '(', ')', 'A', 'V', '@', '%',
};
constexpr char kBorderCharacter = '=';

// Searches the table from code 0 up, so a character must stand in it only once to come back as the
// code it was written from.
std::optional<std::uint8_t> CodeOfCharacter(char c) {
    if (c == kBorderCharacter) {
        return Border;
    }
    for (std::size_t code = 0; code < kCharacters.size(); ++code) {
        if (kCharacters[code] == c) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Describe(char c) {
    // A space (0x20) is shown as a byte too, since it would be hard to see between quotes. Where
    // char is signed, bytes from 0x80 up are negative, fail the first test and are also shown in
    // hex.
    if (c >= 0x21 && c < 0x7F) {
        return std::string("'") + c + "'";
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

WorldTextResult Fail(int line, int column, std::string message) {
    return WorldTextResult{std::nullopt, WorldTextError{line, column, std::move(message)}};
}

}  // namespace

char TileCharacter(std::uint8_t code) {
    if (code == Border) {
        return kBorderCharacter;
    }
    // 0 can mean "no character" because no tile is written as NUL; WorldToText relies on this in
    // its test.
    return code < kCharacters.size() ? kCharacters[code] : 0;
}

std::string WorldToText(const WorldImage& image) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    // Room for one character a cell and a newline a row, 1363 + 29 = 1392; each escaped byte adds
    // two more and may make the string grow.
    text.reserve(kBoardBytes + kBoardRows);
    for (int row = 0; row < kBoardRows; ++row) {
        for (int column = 0; column < kBoardColumns; ++column) {
            const std::uint8_t byte = image[CellOffset(column, row)];
            if (const char c = TileCharacter(byte)) {
                text += c;
            } else {
                text += kEscape;
                text += kHex[byte >> 4];
                text += kHex[byte & 15];
            }
        }
        text += '\n';
    }
    return text;
}

WorldTextResult WorldFromText(std::string_view text) {
    WorldImage image{};
    std::size_t pos = 0;
    for (int row = 0; row < kBoardRows; ++row) {
        const int line = row + 1;
        if (pos >= text.size()) {
            return Fail(
                line, 1,
                "expected " + std::to_string(kBoardRows) + " lines, found " + std::to_string(row));
        }
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view content = text.substr(pos, end - pos);
        // One carriage return before the newline is dropped, so files with Windows line ends are
        // read as well.
        if (!content.empty() && content.back() == '\r') {
            content.remove_suffix(1);
        }
        std::size_t i = 0;
        int column = 0;
        while (i < content.size()) {
            // Error columns count characters, not cells: after one escape at the start of a line,
            // the second cell is at column 4.
            const int at = static_cast<int>(i) + 1;
            // Checked before a cell is stored, so a row that is too long never writes outside its
            // own cells.
            if (column == kBoardColumns) {
                return Fail(line, at,
                            "more than " + std::to_string(kBoardColumns) + " cells in the row");
            }
            const char c = content[i];
            if (c == kEscape) {
                // A line that ends inside an escape gives -1 here, the same as a character that is
                // no hex digit.
                const int high = i + 1 < content.size() ? HexValue(content[i + 1]) : -1;
                const int low = i + 2 < content.size() ? HexValue(content[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    return Fail(line, at, "a backslash must be followed by two hex digits");
                }
                // "\a5" gives 10 * 16 + 5 = 165. A code that has a character may be escaped too:
                // "\0a" is 10, the same cell as '#'.
                image[CellOffset(column, row)] = static_cast<std::uint8_t>(high * 16 + low);
                i += 3;
            } else if (auto code = CodeOfCharacter(c)) {
                image[CellOffset(column, row)] = *code;
                ++i;
            } else {
                return Fail(line, at, Describe(c) + " is no tile character");
            }
            ++column;
        }
        if (column < kBoardColumns) {
            return Fail(line, static_cast<int>(content.size()) + 1,
                        "the row has " + std::to_string(column) + " cells, expected " +
                            std::to_string(kBoardColumns));
        }
        // Steps over the newline, or stays at the end when the last line has none.
        pos = end == text.size() ? end : end + 1;
    }
    // Blank lines after the last row are accepted; anything else there, even a space, is an error.
    if (text.find_first_not_of("\r\n", pos) != std::string_view::npos) {
        return Fail(kBoardRows + 1, 1, "text after the last row");
    }
    return WorldTextResult{image, {}};
}

}  // namespace coilrun
