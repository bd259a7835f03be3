#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace coilrun {

// What went wrong with a file: the name it was asked for under and the system's reason, so
// the shell can tell the player in a message box.
struct FileError {
    std::string path;
    std::string reason;

    // "path: reason", the path in its readable form.
    std::string Describe() const;

    bool operator==(const FileError&) const = default;
};

// nullopt when the operation succeeded.
using FileResult = std::optional<FileError>;

struct ReadResult {
    std::vector<std::uint8_t> bytes;  // empty unless the read succeeded
    FileResult error;
    bool missing = false;  // the record does not exist; error is set as well

    bool operator==(const ReadResult&) const = default;
};

FileError SystemFileError(const std::filesystem::path& path, std::error_code error);
// From a value of errno, as the C file functions leave it.
FileError ErrnoFileError(const std::filesystem::path& path, int errnoValue);

}  // namespace coilrun
