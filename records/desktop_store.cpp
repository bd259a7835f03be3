/*
 * Each record call joins the given name to the current folder afresh and hands the path to the
 * file_io functions, so the same name means another file once the folder changes. Enter moves that
 * folder on request; List also moves it when the folder has vanished, so later reads and writes
 * follow. Failures come back as results, through the error_code forms of the filesystem calls.
 */
#include "desktop_store.h"

#include <system_error>

#include "file_io.h"

namespace coilrun {

namespace fs = std::filesystem;

namespace {

fs::path AbsoluteFolder(const fs::path& folder) {
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    return (error ? folder : absolute).lexically_normal();
}

bool IsFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(fs::status(path, ignored));
}

// `folder` itself when it is still there, else the nearest folder above it that is.
fs::path NearestExisting(fs::path folder) {
    // The root has no relative path and is its own parent, so the second test ends the climb. With
    // only /a left, /a/b/c gives /a.
    while (!IsFolder(folder) && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    return folder;
}

}  // namespace

DesktopStore::DesktopStore(const fs::path& startFolder, std::chrono::milliseconds saveLockWait)
    : start_(AbsoluteFolder(startFolder)), folder_(start_), saveLockWait_(saveLockWait) {}

ReadResult DesktopStore::Read(const std::string& name, std::size_t limit) {
    return ReadFilePrefix(NameInFolder(Folder(), name), limit);
}

FileResult DesktopStore::Write(const std::string& name, std::span<const std::uint8_t> bytes) {
    return WriteWholeFile(NameInFolder(Folder(), name), bytes);
}

FileResult DesktopStore::Update(const std::string& name, std::size_t limit, const Change& change) {
    const fs::path path = NameInFolder(Folder(), name);
    // Held until return, so the read, the change and the write run under one lock.
    const SaveLock lock(path, saveLockWait_);
    if (lock.problem) {
        return lock.problem;
    }
    const ReadResult held = ReadFilePrefix(path, limit);
    // A missing record goes on with empty bytes, while any other read error stops here and leaves
    // the file unwritten.
    if (held.error && !held.missing) {
        return held.error;
    }
    return WriteWholeFile(path, change(held.bytes), FolderRefusal::WriteInPlace);
}

FolderListing DesktopStore::List() {
    FolderListing listing;
    if (!IsFolder(folder_)) {
        const fs::path vanished = folder_;
        folder_ = NearestExisting(folder_);
        if (!IsFolder(folder_)) {
            folder_ = start_;
        }
        listing.problem =
            FileError{vanished.string(), "this folder no longer exists, so the list shows " +
                                             folder_.string() + " instead"};
    }
    listing.folder = folder_.string();
    listing.hasParent = folder_.has_relative_path();

    std::error_code error;
    fs::directory_iterator it(folder_, error);
    while (!error && it != fs::directory_iterator()) {
        std::error_code ignored;
        const fs::file_status status = it->status(ignored);
        const std::string name = it->path().filename().string();
        if (fs::is_directory(status)) {
            listing.entries.push_back(StoredEntry{StoredKind::Folder, name});
        } else if (fs::is_regular_file(status) && !IsSaveInProgressName(name)) {
            listing.entries.push_back(StoredEntry{StoredKind::File, name});
        }
        it.increment(error);
    }
    // The notice of a vanished folder takes precedence over a listing error; entries gathered
    // before the error stay.
    if (error && !listing.problem) {
        listing.problem = SystemFileError(folder_, error);
    }
    return listing;
}

FileResult DesktopStore::Enter(const std::string& folderName) {
    const fs::path target =
        folderName == ".." ? folder_.parent_path() : folder_ / fs::path(folderName);
    std::error_code error;
    // A folder that cannot be listed is not entered: the list would show nothing to go on with.
    const fs::directory_iterator probe(target, error);
    if (error) {
        return SystemFileError(target, error);
    }
    // Links are resolved so that a later ".." takes the real parent: entering a link to /x/y
    // stores /x/y, and ".." then leads to /x.
    const fs::path real = fs::canonical(target, error);
    if (error) {
        return SystemFileError(target, error);
    }
    folder_ = real;
    return std::nullopt;
}

}  // namespace coilrun
