#include "world_tools.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "built_in_worlds.h"
#include "file_io.h"
#include "world_text.h"

namespace coilrun {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBuiltInPrefix = "builtin:";

// The most a world text source may hold: 29 rows of 47 escaped cells take some 4 KB.
constexpr std::size_t kWorldTextLimit = 64 * 1024;

// Reads a regular file of at most `limit` bytes into `bytes`. Returns 0, or the exit status
// with the reason said on `err`: 2 when what stands under the name is no regular file (a
// device, a pipe, a folder) or holds too much to be a source, 1 when it cannot be read.
int ReadBounded(const std::string& path, std::size_t limit, std::string& bytes, std::ostream& err) {
    const ReadResult read = ReadFilePrefix(path, limit + 1);
    if (read.error) {
        std::error_code ignored;
        const fs::file_status status = fs::status(path, ignored);
        const bool refused = fs::exists(status) && !fs::is_regular_file(status);
        err << "coilrun: " << (refused ? "cannot read " : "cannot open ") << read.error->Describe()
            << "\n";
        return refused ? 2 : 1;
    }
    if (read.bytes.size() > limit) {
        err << "coilrun: " << path << " holds more than " << limit << " bytes\n";
        return 2;
    }
    bytes.assign(read.bytes.begin(), read.bytes.end());
    return 0;
}

}  // namespace

namespace {

// The world of a source into `image`; returns 0 or the exit status, the reason said on `err`.
int ReadWorld(const std::string& source, WorldImage& image, std::ostream& err) {
    if (source.rfind(kBuiltInPrefix, 0) == 0) {
        const std::string number = source.substr(kBuiltInPrefix.size());
        const int world = number.size() == 1 || number == "10" ? std::atoi(number.c_str()) : 0;
        if (world < 1 || world > kBuiltInWorldCount) {
            err << "coilrun: there are built-in worlds 1 to " << kBuiltInWorldCount << ", not '"
                << number << "'\n";
            return 1;
        }
        image = BuiltInWorld(world - 1);
        return 0;
    }
    std::string bytes;
    // One byte past a world tells a longer file from a world.
    if (const int status = ReadBounded(source, kBoardBytes + 1, bytes, err); status != 0) {
        return status;
    }
    if (bytes.size() != kBoardBytes) {
        err << "coilrun: " << source << " is not a world file: it holds "
            << (bytes.size() > kBoardBytes ? "more than " + std::to_string(kBoardBytes)
                                           : std::to_string(bytes.size()))
            << " bytes, a world holds " << kBoardBytes << "\n";
        return 1;
    }
    std::memcpy(image.data(), bytes.data(), image.size());
    return 0;
}

}  // namespace

std::optional<WorldImage> ReadWorldSource(const std::string& source, std::ostream& err) {
    WorldImage image{};
    if (ReadWorld(source, image, err) != 0) {
        return std::nullopt;
    }
    return image;
}

int PrintWorldText(const std::string& source, std::ostream& out, std::ostream& err) {
    WorldImage image{};
    if (const int status = ReadWorld(source, image, err); status != 0) {
        return status;
    }
    out << WorldToText(image);
    return 0;
}

int WriteWorldBinary(const std::string& textPath, const std::string& outputPath,
                     std::ostream& err) {
    std::string text;
    if (const int status = ReadBounded(textPath, kWorldTextLimit, text, err); status != 0) {
        return status;
    }
    const WorldTextResult result = WorldFromText(text);
    if (!result.image) {
        err << textPath << ":" << result.error.line << ":" << result.error.column
            << ": error: " << result.error.message << "\n";
        return 1;
    }
    if (const FileResult written = WriteWholeFile(outputPath, *result.image)) {
        err << "coilrun: cannot write " << written->Describe() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace coilrun
