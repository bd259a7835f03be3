#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "file_result.h"

namespace coilrun {

struct ReadResult {
    std::vector<std::uint8_t> bytes;  // empty unless the read succeeded
    FileResult error;
    bool missing = false;  // the file does not exist; error is set as well
};

// Reads at most `limit` bytes from the start of a file in binary mode: a shorter file gives
// what it has, a longer one its first `limit` bytes. Nothing is returned from a file whose
// reading fails part way, so callers never act on half a record.
ReadResult ReadFilePrefix(const std::filesystem::path& path, std::size_t limit);

// Makes the file hold exactly `bytes`, never half of them: they go into a new file beside it,
// which then replaces the old one in one rename. On any failure the old file is left as it
// was and the new one is removed. A symbolic link stays a link: its final target is replaced.
// A target that exists but is no regular file (a device, a pipe) cannot be replaced and is
// written in place.
FileResult WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace coilrun
