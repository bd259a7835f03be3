#pragma once

#include <filesystem>

#include "record_store.h"

namespace coilrun {

// Records as files. Only regular files count as records, and nothing is opened in a way
// that could block; writing goes through WriteWholeFile (a new file renamed into place,
// never more than an ordinary open for writing allows). The current folder is the store's
// own: browsing never changes the process's working directory.
class DesktopStore : public RecordStore {
  public:
    // `startFolder` is made absolute against the working directory once, here.
    explicit DesktopStore(const std::filesystem::path& startFolder);

    ReadResult Read(const std::string& name, std::size_t limit) override;
    FileResult Write(const std::string& name, std::span<const std::uint8_t> bytes) override;
    std::string Folder() const override { return folder_.string(); }
    FolderListing List() override;
    FileResult Enter(const std::string& folderName) override;

  private:
    std::filesystem::path start_;
    std::filesystem::path folder_;
};

}  // namespace coilrun
