#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace coilrun {

// What went wrong with a file: the name it was asked for under and the system's reason, so
// the shell can tell the player in a message box.
struct FileError {
    std::string path;
    std::string reason;

    // "path: reason".
    std::string Describe() const;
};

// nullopt when the operation succeeded.
using FileResult = std::optional<FileError>;

FileError SystemFileError(const std::filesystem::path& path, std::error_code error);
// From a value of errno, as the C file functions leave it.
FileError ErrnoFileError(const std::filesystem::path& path, int errnoValue);

}  // namespace coilrun
