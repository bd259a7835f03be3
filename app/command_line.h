#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace coilrun {

// Which program reads the command line: the game, or coilrun-headless, which has no window
// and so none of the window's options.
enum class Program { Game, Headless };

// What the command line asks for.
enum class Action { Window, Headless, WorldText, WorldBinary, Help, Version };

struct CommandLine {
    Action action = Action::Window;
    // Set when the command line is wrong: one line, for standard error; exit status 2.
    std::string problem;

    int scale = 0;  // 0: what fits the screen
    bool fullscreen = false;
    std::string record;
    std::string replay;
    std::string script;  // --headless FILE, "-" for standard input
    std::uint32_t seed = 0;
    std::string worldSource;  // --world-text FILE|builtin:N, --world-binary TEXT OUT
    std::string worldOutput;
    std::string dataDirectory;  // --data-dir DIR
    bool desktop = false;       // --desktop: the data directory desktops keep
    bool verbose = false;       // --verbose: the libraries' own messages too
    bool practice = false;      // --practice: play with rewind, no score kept
};

// Reads the options after the program name with getopt_long, which may reorder argv's
// elements (options first, then the other arguments).
CommandLine ParseCommandLine(int argc, char** argv, Program program);

// The text of --help.
std::string Usage(Program program);

// "coilrun 0.1", the first line of --version.
std::string VersionLine(Program program);

// "coilrun" or "coilrun-headless", for the start of every message.
std::string_view ProgramName(Program program);

}  // namespace coilrun
