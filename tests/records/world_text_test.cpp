/*
 * Checks the text form of a world, first in memory and then through the world compiler run as a
 * separate program. WorldToText and WorldFromText must undo each other for any byte, and malformed
 * text must be reported with a line and column counted from 1. The malformed inputs are made by
 * editing ValidText at computed positions, which works because its rows have a fixed width. The
 * compiler tests write or name ten source files, run the program and look at its status, its
 * messages and its output file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_directory.h"
#include "world_text.h"

namespace coilrun {
namespace {

TEST(WorldText, EveryByteSurvivesAtEveryCell) {
    // Image k holds (k + offset) mod 256 at each offset, so the 256 images put every byte
    // value on every cell once.
    for (int k = 0; k < 256; ++k) {
        // WorldImage is compared as a whole below, so one wrong cell fails the image it belongs
        // to.
        WorldImage image{};
        for (std::size_t i = 0; i < image.size(); ++i) {
            image[i] = static_cast<std::uint8_t>((k + i) % 256);
        }
        const WorldTextResult back = WorldFromText(WorldToText(image));
        ASSERT_TRUE(back.image) << back.error.message;
        ASSERT_EQ(*back.image, image) << "image " << k;
    }
}

TEST(WorldText, GameCodesTakeOneCharacterAndRowsFollowTheBoard) {
    WorldImage image{};
    image.fill(Empty);
    image[CellOffset(3, 0)] = PushBlock;
    image[CellOffset(0, 1)] = Border;
    // 200 is c8 in hexadecimal. It is written as an escape, and as this is the last cell of the
    // last row, a newline follows it directly.
    image[CellOffset(46, 28)] = 200;
    const std::string text = WorldToText(image);
    const std::string firstLine = text.substr(0, text.find('\n'));
    EXPECT_EQ(firstLine, "...#" + std::string(43, '.'));
    // Row 0 takes 47 characters and a newline, so index 48 is the first cell of row 1.
    EXPECT_EQ(text.substr(48, 1), "=");
    EXPECT_NE(text.find("\\c8\n"), std::string::npos);

    for (int code = 0; code < kTileCodeCount; ++code) {
        EXPECT_NE(TileCharacter(static_cast<std::uint8_t>(code)), 0) << code;
        // Two codes sharing a character could not be told apart when the text is read back.
        for (int other = 0; other < code; ++other) {
            EXPECT_NE(TileCharacter(static_cast<std::uint8_t>(code)),
                      TileCharacter(static_cast<std::uint8_t>(other)));
        }
    }
}

// 29 lines of 47 one-character cells and a newline, so the cell at row r and column c, both from
// 0, is at index 48 * r + c. The edits in the tests below rely on this.
std::string ValidText() {
    return WorldToText(WorldImage{});
}

TEST(WorldText, MalformedTextNamesLineAndColumn) {
    struct Case {
        std::string text;
        int line;
        int column;
    };
    std::string tooShortRow = ValidText();
    tooShortRow.erase(47 * 2 + 2, 1);  // row 2 (line 3) loses one cell
    std::string badChar = ValidText();
    badChar[48 + 5] = 'Z';  // line 2, column 6
    std::string badEscape = ValidText();
    // g is no hexadecimal digit; the error points at the backslash, not at the digit.
    badEscape.replace(0, 1, "\\g1");
    std::string longRow = ValidText();
    longRow.insert(47, ".");
    // Ten whole lines are left, and the error falls on the start of the eleventh.
    std::string fewLines = ValidText().substr(0, 48 * 10);
    const Case cases[] = {
        {tooShortRow, 3, 47}, {badChar, 2, 6},   {badEscape, 1, 1},
        {longRow, 1, 48},     {fewLines, 11, 1}, {ValidText() + "....\n", 30, 1},
    };
    for (const Case& c : cases) {
        const WorldTextResult result = WorldFromText(c.text);
        ASSERT_FALSE(result.image);
        EXPECT_EQ(result.error.line, c.line) << result.error.message;
        EXPECT_EQ(result.error.column, c.column) << result.error.message;
        EXPECT_FALSE(result.error.message.empty());
    }
}

TEST(WorldText, AcceptsCrLfAndAMissingFinalNewline) {
    std::string text = ValidText();
    std::string crlf;
    for (char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_TRUE(WorldFromText(crlf).image);
    text.pop_back();
    EXPECT_TRUE(WorldFromText(text).image);
}

// Returns standard output and standard error together. The status is what pclose gives, a wait
// status rather than a plain exit code, so compare it with 0 only; it is -1 if the pipe could not
// be opened.
std::string RunCompiler(const std::string& args, int& status) {
    const std::string command = std::string(WORLD_COMPILER) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    // fgets takes at most 255 characters at a time, so a longer line arrives in pieces that are
    // joined again here.
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    status = pipe != nullptr ? pclose(pipe) : -1;
    return output;
}

TEST(WorldCompiler, RejectsAMalformedSourceWithFileLineAndColumn) {
    const TempDirectory scratch;
    const std::filesystem::path& dir = scratch.path();
    std::string worlds;
    for (int k = 1; k <= 10; ++k) {
        const std::filesystem::path path = dir / ("w" + std::to_string(k) + ".txt");
        std::string text = ValidText();
        if (k == 4) {
            text[48 * 6 + 9] = '?';
        }
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the compiler reads it.
        std::ofstream(path, std::ios::binary) << text;
        worlds += " " + path.string();
    }
    const std::filesystem::path output = dir / "out.cpp";
    int status = 0;
    const std::string message = RunCompiler(output.string() + worlds, status);
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find((dir / "w4.txt").string() + ":7:10: error:"), std::string::npos)
        << message;
    // A failed run must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST(WorldCompiler, BuildsTheShippedSources) {
    std::string worlds;
    for (int k = 1; k <= 10; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "/resources/worlds/world%02d.txt", k);
        worlds += std::string(" ") + COILRUN_SOURCE_DIR + name;
    }
    const TempDirectory scratch;
    const std::filesystem::path output = scratch / "worlds.cpp";
    int status = 0;
    const std::string message = RunCompiler(output.string() + worlds, status);
    EXPECT_EQ(status, 0) << message;
    EXPECT_TRUE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace coilrun
