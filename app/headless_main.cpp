// coilrun-headless: the game without a window, for machines with no display and no toolkit.
#include <iostream>

#include "command_line.h"
#include "windowless_actions.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const coilrun::Program program = coilrun::Program::Headless;
    const coilrun::CommandLine line = coilrun::ParseCommandLine(argc, argv, program);
    if (!line.problem.empty()) {
        std::cerr << coilrun::ProgramName(program) << ": " << line.problem << " ("
                  << coilrun::ProgramName(program) << " --help lists the options)\n";
        return 2;
    }
    return coilrun::RunWindowless(line, program, std::cin, std::cout, std::cerr);
}
