/*
 * Runs the actions that need no window, writing to the streams it is given and returning an exit
 * status. RunWindowless picks the action; a headless run first gets its script, then enters the
 * data directory, and only then opens the records there and starts.
 */
#include "windowless_actions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "data_directory.h"
#include "desktop_store.h"
#include "script/script_reader.h"
#include "script_run.h"
#include "world_tools.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

// Standard input may be a file, a pipe or a terminal; a device such as /dev/zero, or a
// folder, is no script.
std::string StandardInputProblem() {
    // An empty result means that the input can be read as a script. /dev/null is refused as a
    // device, while a terminal, a device too, is let through by isatty.
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) != 0) {
        return std::strerror(errno);
    }
    if (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) ||
        ::isatty(STDIN_FILENO) == 1) {
        return {};
    }
    return S_ISDIR(status.st_mode) ? "it is a folder" : "it is a device";
}

// Returns 2 when the script cannot be had and 1 when the directory fails; otherwise the status is
// RunScript's.
int RunHeadless(const CommandLine& line, Program program, std::istream& in, std::ostream& out,
                std::ostream& err) {
    const std::string name(ProgramName(program));
    std::istringstream file;
    if (line.script != "-") {
        // Read before the data directory is entered: the name is the caller's.
        const ScriptFile script = ReadScriptFile(line.script);
        if (!script.problem.empty()) {
            err << name << ": cannot open " << script.problem << "\n";
            return 2;
        }
        file.str(script.text);
    } else if (const std::string problem = &in == &std::cin ? StandardInputProblem() : "";
               !problem.empty()) {
        err << name << ": cannot read standard input: " << problem << "\n";
        return 2;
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
    // Taken after the data directory was entered, so the records belong to that directory, or to
    // the caller's when none was named.
    DesktopStore records(fs::current_path(error));
    if (error) {
        err << name << ": cannot find the current directory: " << error.message() << "\n";
        return 1;
    }
    return RunScript(line.script != "-" ? file : in, out, err, records, options);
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
        // Leaves the switch for the message below; the game's main handles this action itself
        // before calling here.
        case Action::Window:
            break;
    }
    err << ProgramName(program) << ": there is no window here\n";
    return 2;
}

}  // namespace coilrun
