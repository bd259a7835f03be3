// Build step: turns the ten world text sources into a C++ file holding their images.
// Usage: world-compiler OUTPUT.cpp WORLD1.txt ... WORLD10.txt
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "built_in_worlds.h"
#include "file_io.h"
#include "world_text.h"

namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace coilrun;
    if (argc != 2 + kBuiltInWorldCount) {
        std::cerr << "usage: world-compiler OUTPUT.cpp WORLD1.txt ... WORLD" << kBuiltInWorldCount
                  << ".txt\n";
        return 2;
    }
    std::ostringstream code;
    code << "// Generated from resources/worlds by world-compiler. Do not edit.\n"
         << "#include \"built_in_worlds.h\"\n\nnamespace coilrun {\n\nnamespace {\n"
         << "const WorldImage kWorlds[" << kBuiltInWorldCount << "] = {\n";
    for (int k = 0; k < kBuiltInWorldCount; ++k) {
        const std::string path = argv[2 + k];
        std::string text;
        if (!ReadFile(path, text)) {
            std::cerr << path << ": error: cannot read the world source\n";
            return 1;
        }
        const WorldTextResult result = WorldFromText(text);
        if (!result.image) {
            std::cerr << path << ":" << result.error.line << ":" << result.error.column
                      << ": error: " << result.error.message << "\n";
            return 1;
        }
        code << "    {{";
        for (std::size_t i = 0; i < result.image->size(); ++i) {
            code << (i % 29 == 0 ? "\n        " : " ") << static_cast<int>((*result.image)[i])
                 << ",";
        }
        code << "\n    }},\n";
    }
    code << "};\n}  // namespace\n\n"
         << "const WorldImage& BuiltInWorld(int k) { return kWorlds[k]; }\n\n}  // namespace "
            "coilrun\n";

    const std::string output = argv[1];
    const std::string generated = code.str();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(generated.data());
    if (const FileResult written = WriteWholeFile(output, {bytes, generated.size()})) {
        std::cerr << output << ": error: cannot write the generated file: " << written->reason
                  << "\n";
        return 1;
    }
    return 0;
}
