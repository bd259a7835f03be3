#pragma once

#include <set>
#include <string>

#include "memory_store.h"

namespace coilrun {

// The records kept in the browser: held in memory for the game's synchronous reads, and
// every write also put into the page's IndexedDB, so they survive a reload. A write waits
// for the browser's storage to take it; when it refuses (full, or private browsing), the
// record keeps what it held and the error says why.
class BrowserStore : public RecordStore {
  public:
    // The records the page read back from its storage before the program started.
    void RestoreFromPage();
    // The record or folder of absolute name `name` is listed in no folder (it stays readable).
    void KeepOutOfListings(const std::string& name) { unlisted_.insert(name); }
    // A folder for records to be written into; the page keeps it as their names' part.
    void MakeFolder(const std::string& name) { memory_.MakeFolder(name); }

    ReadResult Read(const std::string& name, std::size_t limit) override;
    FileResult Write(const std::string& name, std::span<const std::uint8_t> bytes) override;
    std::string Folder() const override { return memory_.Folder(); }
    // Lists the current folder, leaving out the records kept out of listings.
    FolderListing List() override;
    FileResult Enter(const std::string& folderName) override { return memory_.Enter(folderName); }

  private:
    MemoryStore memory_;
    std::set<std::string> unlisted_;
};

}  // namespace coilrun
