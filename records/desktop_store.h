#pragma once

#include <chrono>
#include <filesystem>

#include "record_store.h"

namespace coilrun {

// Records as files. Only regular files count as records, and nothing is opened in a way
// that could block; writing goes through WriteWholeFile (a new file renamed into place,
// never more than an ordinary open for writing allows). An Update holds the folder's
// SaveLock, and writes a file that players share in place where the folder takes no new
// file. The current folder is the store's own: browsing never changes the process's working
// directory. The files saves leave while they run are no records and are never listed.
class DesktopStore : public RecordStore {
  public:
    // How long an Update waits for another game's save in the same folder.
    static constexpr std::chrono::milliseconds kSaveLockWait{3000};

    // `startFolder` is made absolute against the working directory once, here.
    explicit DesktopStore(const std::filesystem::path& startFolder,
                          std::chrono::milliseconds saveLockWait = kSaveLockWait);

    ReadResult Read(const std::string& name, std::size_t limit) override;
    FileResult Write(const std::string& name, std::span<const std::uint8_t> bytes) override;
    FileResult Update(const std::string& name, std::size_t limit, const Change& change) override;
    std::string Folder() const override { return folder_.string(); }
    FolderListing List() override;
    FileResult Enter(const std::string& folderName) override;

  private:
    std::filesystem::path start_;
    std::filesystem::path folder_;
    std::chrono::milliseconds saveLockWait_;
};

}  // namespace coilrun
