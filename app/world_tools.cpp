#include "world_tools.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "built_in_worlds.h"
#include "file_io.h"
#include "world_text.h"

namespace coilrun {

namespace {

constexpr std::string_view kBuiltInPrefix = "builtin:";

bool ReadWhole(const std::string& path, std::string& bytes, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "coilrun: cannot open " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        err << "coilrun: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    bytes = buffer.str();
    return true;
}

}  // namespace

std::optional<WorldImage> ReadWorldSource(const std::string& source, std::ostream& err) {
    if (source.rfind(kBuiltInPrefix, 0) == 0) {
        const std::string number = source.substr(kBuiltInPrefix.size());
        const int world = number.size() == 1 || number == "10" ? std::atoi(number.c_str()) : 0;
        if (world < 1 || world > kBuiltInWorldCount) {
            err << "coilrun: there are built-in worlds 1 to " << kBuiltInWorldCount << ", not '"
                << number << "'\n";
            return std::nullopt;
        }
        return BuiltInWorld(world - 1);
    }
    std::string bytes;
    if (!ReadWhole(source, bytes, err)) {
        return std::nullopt;
    }
    if (bytes.size() != kBoardBytes) {
        err << "coilrun: " << source << " is not a world file: it holds " << bytes.size()
            << " bytes, a world holds " << kBoardBytes << "\n";
        return std::nullopt;
    }
    WorldImage image{};
    std::memcpy(image.data(), bytes.data(), image.size());
    return image;
}

int PrintWorldText(const std::string& source, std::ostream& out, std::ostream& err) {
    const std::optional<WorldImage> image = ReadWorldSource(source, err);
    if (!image) {
        return 1;
    }
    out << WorldToText(*image);
    return 0;
}

int WriteWorldBinary(const std::string& textPath, const std::string& outputPath,
                     std::ostream& err) {
    std::string text;
    if (!ReadWhole(textPath, text, err)) {
        return 1;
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
