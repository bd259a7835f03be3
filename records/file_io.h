#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "file_result.h"

namespace coilrun {

// The one way this program reads and writes its files. Only regular files are records:
// a pipe, device, socket or directory under a record's name is refused with a message and
// never opened in a way that could block.

// Reads at most `limit` bytes from the start of a regular file: a shorter file gives what it
// has, a longer one its first `limit` bytes. Nothing is returned from a file whose reading
// fails part way, so callers never act on half a record.
ReadResult ReadFilePrefix(const std::filesystem::path& path, std::size_t limit);

// What a write does where the folder refuses the new file but the file itself may be written,
// as a table shared by the players of a machine is, in a folder only its owner may change.
enum class FolderRefusal {
    Report,
    // The file is written where it lies, in one write from its start and an fsync. Only for
    // callers that hold the folder's SaveLock, so that no other game writes it meanwhile.
    WriteInPlace,
};

// Makes the regular file `path` hold exactly `bytes`, never half of them. The bytes go into
// a new file with a short name of its own, made beside the file (so long names can be
// saved), which then replaces the file in one rename, and the folder is synced so that the
// rename survives a power cut; on any failure the old file is left as it was and the new one
// removed. Such new files that a killed game left behind (the player's own, some minutes old)
// are removed with each save. Only what an ordinary open for writing allows is written:
// a read-only file, or a link the system refuses to follow, is reported and kept. A link
// that may be followed stays a link and its target is replaced, keeping the target's mode.
FileResult WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                          FolderRefusal refusal = FolderRefusal::Report);

// Opens `path` to write a recording of a session into, without waiting for anything: only a
// regular file, made when missing. A file that already holds something is written over only
// when it begins with `recordingStart` (after a UTF-8 byte-order mark), that is, when it is
// an older recording; it is emptied once that is known. Gives the open descriptor, which the
// caller closes, or -1 and why.
struct OpenedFile {
    int descriptor = -1;
    FileResult error;
};
OpenedFile OpenRecordingFile(const std::filesystem::path& path, std::string_view recordingStart);

// Whether `name` is one of the new files WriteWholeFile makes: never a record of its own.
bool IsSaveInProgressName(std::string_view name);

// Keeps the other games on the machine from saving in the folder of `path` while it lives:
// an exclusive flock on the folder itself, which leaves no file behind and needs no right to
// write there. It waits up to `wait` for another game's save to end; `problem` says, under
// the record's name, that it did not. A folder that cannot be opened is not locked and no
// problem: saving goes on as without the lock.
class SaveLock {
  public:
    SaveLock(const std::filesystem::path& path, std::chrono::milliseconds wait);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    FileResult problem;

  private:
    int folder_ = -1;
};

}  // namespace coilrun
