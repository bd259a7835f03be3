#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "record_store.h"

namespace coilrun {

// Records kept in memory and written nowhere, for tests and the fuzzer. It starts with the
// root folder "/" alone, which is also the current folder. Failures are the ones a file
// system would give: no folder to write into, a folder where a record is asked for.
class MemoryStore : public RecordStore {
  public:
    ReadResult Read(const std::string& name, std::size_t limit) override;
    FileResult Write(const std::string& name, std::span<const std::uint8_t> bytes) override;
    std::string Folder() const override { return folder_; }
    FolderListing List() override;
    FileResult Enter(const std::string& folderName) override;

    // For tests: make a folder (and any missing above it), remove one with all it holds,
    // and the bytes of a record.
    void MakeFolder(const std::string& name);
    void RemoveFolder(const std::string& name);
    // Takes a record out again (a store layered on this one undoes a write with it).
    void RemoveRecord(const std::string& name);
    std::optional<std::vector<std::uint8_t>> Contents(const std::string& name) const;

  private:
    std::string Absolute(const std::string& name) const;

    std::set<std::string> folders_{"/"};
    std::map<std::string, std::vector<std::uint8_t>> records_;
    std::string folder_ = "/";
};

}  // namespace coilrun
