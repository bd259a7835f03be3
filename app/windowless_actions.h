#pragma once

#include <iosfwd>

#include "command_line.h"

namespace coilrun {

// Carries out every action of a command line but the window's: --help, --version, a
// headless run and the world text tools. Returns the exit status.
int RunWindowless(const CommandLine& line, Program program, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace coilrun
