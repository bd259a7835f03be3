#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "file_result.h"

namespace coilrun {

// The one way this program reads and writes its files. Only regular files are records:
// a pipe, device, socket or directory under a record's name is refused with a message and
// never opened in a way that could block.

// Reads at most `limit` bytes from the start of a regular file: a shorter file gives what it
// has, a longer one its first `limit` bytes. Nothing is returned from a file whose reading
// fails part way, so callers never act on half a record.
ReadResult ReadFilePrefix(const std::filesystem::path& path, std::size_t limit);

// Makes the regular file `path` hold exactly `bytes`, never half of them. The bytes go into
// a new file with a short name of its own, made beside the file (so long names can be
// saved), which then replaces the file in one rename; on any failure the old file is left as
// it was and the new one removed. Only what an ordinary open for writing allows is written:
// a read-only file, or a link the system refuses to follow, is reported and kept. A link
// that may be followed stays a link and its target is replaced, keeping the target's mode.
FileResult WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace coilrun
