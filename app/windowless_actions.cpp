#include "windowless_actions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "data_directory.h"
#include "desktop_store.h"
#include "script_run.h"
#include "world_tools.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

int RunHeadless(const CommandLine& line, Program program, std::istream& in, std::ostream& out,
                std::ostream& err) {
    const std::string name(ProgramName(program));
    std::ifstream file;
    if (line.script != "-") {
        // Opened before the data directory is entered: the name is the caller's.
        file.open(line.script, std::ios::binary);
        if (!file) {
            err << name << ": cannot open " << line.script << ": " << std::strerror(errno) << "\n";
            return 2;
        }
    }
    if (!line.dataDirectory.empty()) {
        if (const auto problem = EnterDataDirectory(line.dataDirectory)) {
            err << name << ": cannot keep files in " << line.dataDirectory << ": " << *problem
                << "\n";
            return 1;
        }
    }
    ScriptOptions options;
    options.seed = line.seed;
    std::error_code error;
    DesktopStore records(fs::current_path(error));
    if (error) {
        err << name << ": cannot find the current directory: " << error.message() << "\n";
        return 1;
    }
    return RunScript(file.is_open() ? file : in, out, err, records, options);
}

}  // namespace

int RunWindowless(const CommandLine& line, Program program, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    switch (line.action) {
        case Action::Help:
            out << Usage(program);
            return 0;
        case Action::Version:
            out << VersionLine(program) << "\n"
                << "Licence GPL-3.0-or-later: free to change and share; there is no warranty.\n";
            return 0;
        case Action::Headless:
            return RunHeadless(line, program, in, out, err);
        case Action::WorldText:
            return PrintWorldText(line.worldSource, out, err);
        case Action::WorldBinary:
            return WriteWorldBinary(line.worldSource, line.worldOutput, err);
        case Action::Window:
            break;
    }
    err << ProgramName(program) << ": there is no window here\n";
    return 2;
}

}  // namespace coilrun
