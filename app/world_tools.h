#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "board.h"

namespace coilrun {

// A world file (exactly 1363 bytes), or built-in world N given as "builtin:N". Says what is
// wrong on `err` and returns nothing when the source cannot be had.
std::optional<WorldImage> ReadWorldSource(const std::string& source, std::ostream& err);

// Sources are read only from regular files, and only as much as a source can hold: anything
// else under the name (a device, a pipe, a folder) or a larger file gives exit status 2; a
// source that cannot be read or makes no world gives 1.

// `coilrun --world-text SOURCE`: prints a world file, or built-in world N given as
// "builtin:N", in the world text form. Returns the exit status.
int PrintWorldText(const std::string& source, std::ostream& out, std::ostream& err);

// `coilrun --world-binary TEXT OUT`: writes the 1363-byte world file of a text source.
// Nothing is written when anything is wrong, and OUT is replaced as a whole, as a saved
// world is. Returns the exit status.
int WriteWorldBinary(const std::string& textPath, const std::string& outputPath, std::ostream& err);

}  // namespace coilrun
