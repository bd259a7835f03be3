/*
 * Turns system error codes and errno values into FileError values. The path is stored as it was
 * given and made readable only when the error is described.
 */
#include "file_result.h"

#include "readable_name.h"

namespace coilrun {

std::string FileError::Describe() const {
    return ReadableName(path) + ": " + reason;
}

FileError SystemFileError(const std::filesystem::path& path, std::error_code error) {
    return FileError{path.string(), error.message()};
}

FileError ErrnoFileError(const std::filesystem::path& path, int errnoValue) {
    return SystemFileError(path, std::error_code(errnoValue, std::generic_category()));
}

}  // namespace coilrun
