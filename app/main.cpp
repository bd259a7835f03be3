#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include <QApplication>
#include <QScreen>
#include <ctime>

#include "artwork.h"
#include "main_window.h"
#include "replay_driver.h"
#include "script_numbers.h"
#include "script_run.h"
#include "world_tools.h"

namespace {

constexpr std::string_view kUsage =
    "usage: coilrun [--scale N] [--record FILE | --replay FILE]\n"
    "       coilrun --headless FILE [--seed N]\n"
    "       coilrun --world-text FILE|builtin:N\n"
    "       coilrun --world-binary TEXT OUT\n"
    "  --scale N        show the game N times its size (1..8; default: what fits)\n"
    "  --record FILE    write every event of the session to FILE, as a replay\n"
    "  --replay FILE    show a recorded session at its recorded pace\n"
    "  --headless FILE  run a script (FILE, or - for standard input) with no window and\n"
    "                   print the trace of the game\n"
    "  --seed N         the random state at start (0..4294967295, default 0)\n"
    "  --world-text     print a world file, or built-in world N, as text\n"
    "  --world-binary   write the world file of a text source\n";

int UsageError(const std::string& message) {
    std::cerr << "coilrun: " << message << "\n" << kUsage;
    return 2;
}

// The largest whole scale at which the window fits the screen's free area.
int FittingScale(const QScreen* screen) {
    if (screen == nullptr) {
        return 2;
    }
    const QRect free = screen->availableGeometry();
    const int byWidth = free.width() * 9 / 10 / coilrun::kScreenWidth;
    const int byHeight = free.height() * 8 / 10 / coilrun::kScreenHeight;
    return std::clamp(std::min(byWidth, byHeight), 1, 4);
}

// The help pages lie beside the program in a build, and in share/coilrun once installed.
std::filesystem::path HelpDirectory() {
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path beside = program / "help";
    std::error_code error;
    if (std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    return program.parent_path() / "share" / "coilrun" / "help";
}

struct WindowOptions {
    int scale = 0;
    std::string record;
    std::string replay;
};

int RunWindow(int argc, char** argv, const WindowOptions& chosen) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Coilrun"));
    const coilrun::Artwork art;
    coilrun::MainWindowOptions options;
    options.scale =
        chosen.scale > 0 ? chosen.scale : FittingScale(QGuiApplication::primaryScreen());
    options.recordPath = chosen.record;
    if (!chosen.replay.empty()) {
        coilrun::ReplayFile replay = coilrun::ReadReplayFile(chosen.replay);
        if (!replay.problem.empty()) {
            std::cerr << "coilrun: " << replay.problem << "\n";
            return 1;
        }
        options.replay = std::move(replay.lines);
    }
    std::error_code error;
    options.highScoreDirectory = std::filesystem::current_path(error);
    options.helpDirectory = HelpDirectory();
    coilrun::MainWindow window(art, options);
    window.Start(static_cast<std::int64_t>(std::time(nullptr)));
    window.show();
    return QApplication::exec();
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
    WindowOptions window;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--headless" && i + 1 < argc) {
            headless = true;
            script = argv[++i];
        } else if (arg == "--scale" && i + 1 < argc) {
            const auto value = coilrun::ParseNumber(argv[++i], 1, 8);
            if (!value) {
                return UsageError("--scale takes a whole number 1..8");
            }
            window.scale = static_cast<int>(*value);
        } else if (arg == "--record" && i + 1 < argc) {
            window.record = argv[++i];
        } else if (arg == "--replay" && i + 1 < argc) {
            window.replay = argv[++i];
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
        if (!window.record.empty() && !window.replay.empty()) {
            return UsageError("--record and --replay go one at a time");
        }
        return RunWindow(argc, argv, window);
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
