#pragma once

#include <ostream>
#include <string>

namespace coilrun {

// `coilrun --world-text SOURCE`: prints a world file, or built-in world N given as
// "builtin:N", in the world text form. Returns the exit status.
int PrintWorldText(const std::string& source, std::ostream& out, std::ostream& err);

// `coilrun --world-binary TEXT OUT`: writes the 1363-byte world file of a text source.
// Nothing is written when anything is wrong. Returns the exit status.
int WriteWorldBinary(const std::string& textPath, const std::string& outputPath, std::ostream& err);

}  // namespace coilrun
