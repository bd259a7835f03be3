#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "file_result.h"

namespace coilrun {

// Where the game keeps its two kinds of record, the high-score table and world files, and
// what the Load dialog browses. The desktop keeps them as files (DesktopStore), tests and
// the fuzzer in memory (MemoryStore), a browser in its own storage.
//
// Names are byte strings with '/' between folders. A name that begins with '/' is absolute;
// any other name is taken inside the current folder, which starts as the folder the program
// started in and moves only by Enter. Nothing else (no process-wide current directory, no
// setting) changes where a name lands.
//
// Every call is made on the game's one thread, returns when it is done, and never waits on
// anything but the store itself: no call blocks on a pipe, a device or another program,
// shows anything or touches the game. Failures come back as FileErrors, which name the
// record and say why in words a player can read; a store reports nothing itself. A store on
// storage that can only be reached asynchronously (a browser's database) either waits for
// it (under Asyncify) or answers from a copy it keeps in memory; either way a later Read
// sees every Write that succeeded.

enum class StoredKind { Folder, File };

struct StoredEntry {
    StoredKind kind = StoredKind::File;
    std::string name;  // the name within its folder, as the store holds it, byte for byte

    bool operator==(const StoredEntry&) const = default;
};

struct FolderListing {
    std::string folder;  // the absolute name of the folder listed
    bool hasParent = false;
    std::vector<StoredEntry> entries;  // in no particular order
    // Why the listing is not the one asked for: the current folder had vanished and the
    // nearest one that still exists is listed instead, or reading the folder failed part way
    // (the entries read so far are kept).
    FileResult problem;

    bool operator==(const FolderListing&) const = default;
};

class RecordStore {
  public:
    virtual ~RecordStore() = default;

    // The first `limit` bytes of a record (a shorter one gives what it has). Only records
    // are read: a folder, or anything a desktop holds that is no regular file, is an error.
    // A record that does not exist comes back with `missing` set.
    virtual ReadResult Read(const std::string& name, std::size_t limit) = 0;

    // Makes the record hold exactly `bytes`, creating it when missing. It either holds all
    // of them afterwards or, on failure, exactly what it held before. A record that may not
    // be written (read-only, say) is reported and kept.
    virtual FileResult Write(const std::string& name, std::span<const std::uint8_t> bytes) = 0;

    // Reads the record (its first `limit` bytes; none when it does not exist), hands them to
    // `change` and writes what that makes of them, as Write does, with no other game on the
    // machine updating a record of the same folder in between: records shared by several
    // games (the high-score table) take each game's change into what the others left. A
    // record that cannot be read is reported and kept, `change` never called.
    using Change = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t> held)>;
    virtual FileResult Update(const std::string& name, std::size_t limit, const Change& change);

    // The absolute name of the current folder.
    virtual std::string Folder() const = 0;

    // Lists the current folder: its sub-folders and records, nothing else. A current folder
    // that no longer exists is left for the nearest one above it that does (or the starting
    // folder), which becomes current, and `problem` says so.
    virtual FolderListing List() = 0;

    // Makes a sub-folder of the current folder, or ".." for its parent, the current folder.
    // A folder that cannot be entered or read is reported and the current folder stays.
    virtual FileResult Enter(const std::string& folderName) = 0;
};

// `name` taken inside `folder`: itself when absolute (or when no folder is known).
std::string NameInFolder(const std::string& folder, const std::string& name);

}  // namespace coilrun
