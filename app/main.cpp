#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "script_numbers.h"
#include "script_run.h"
#include "world_tools.h"

namespace {

constexpr std::string_view kUsage =
    "usage: coilrun --headless FILE [--seed N]\n"
    "       coilrun --world-text FILE|builtin:N\n"
    "       coilrun --world-binary TEXT OUT\n"
    "  --headless FILE  run a script (FILE, or - for standard input) with no window and\n"
    "                   print the trace of the game\n"
    "  --seed N         the random state at start (0..4294967295, default 0)\n"
    "  --world-text     print a world file, or built-in world N, as text\n"
    "  --world-binary   write the world file of a text source\n";

int UsageError(const std::string& message) {
    std::cerr << "coilrun: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc == 3 && std::string_view(argv[1]) == "--world-text") {
        return coilrun::PrintWorldText(argv[2], std::cout, std::cerr);
    }
    if (argc == 4 && std::string_view(argv[1]) == "--world-binary") {
        return coilrun::WriteWorldBinary(argv[2], argv[3], std::cerr);
    }
    std::string script;
    coilrun::ScriptOptions options;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--headless" && i + 1 < argc) {
            headless = true;
            script = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            const auto seed = coilrun::ParseNumber(argv[++i], 0, UINT32_MAX);
            if (!seed) {
                return UsageError("--seed takes a number 0..4294967295");
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else {
            return UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    if (!headless) {
        return UsageError("the window is not built yet; use --headless");
    }
    std::error_code error;
    options.highScoreDirectory = std::filesystem::current_path(error);
    if (error) {
        std::cerr << "coilrun: cannot find the current directory: " << error.message() << "\n";
        return 1;
    }
    if (script == "-") {
        return coilrun::RunScript(std::cin, std::cout, std::cerr, options);
    }
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::cerr << "coilrun: cannot open " << script << ": " << std::strerror(errno) << "\n";
        return 2;
    }
    return coilrun::RunScript(in, std::cout, std::cerr, options);
}
