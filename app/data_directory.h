#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace coilrun {

// Where a start from the desktop menu keeps the scores and saved worlds:
// $XDG_DATA_HOME/coilrun, or ~/.local/share/coilrun when XDG_DATA_HOME is unset, empty or
// relative (such a value is to be ignored). Nothing when HOME is missing too. The arguments
// are the two variables' values, nullptr for unset.
std::optional<std::filesystem::path> DesktopDataDirectory(const char* xdgDataHome,
                                                          const char* home);

// Makes `directory` when it is missing (with its missing parents, private to the user) and
// makes it the current directory, so that the high-score file and saved worlds land there.
// Returns why that failed, naming the directory that could not be made when it is a
// parent, or nothing.
std::optional<std::string> EnterDataDirectory(const std::filesystem::path& directory);

// Why the scores cannot be kept in `directory`, or nothing when they can: files can be made
// there, or the high-score file there may be written (a table the players of a machine
// share, in a folder only its owner may change).
std::optional<std::string> UnwritableReason(const std::filesystem::path& directory);

}  // namespace coilrun
