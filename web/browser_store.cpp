/*
 * Serves reads from memory_ and mirrors writes to the page. RestoreFromPage fills memory_ without
 * persisting again, while Write changes memory_ first and undoes that if the page refuses.
 */
#include "browser_store.h"

#include "page_bridge.h"

namespace coilrun {

void BrowserStore::RestoreFromPage() {
    for (const page::StoredRecord& record : page::StoredRecords()) {
        const std::size_t slash = record.name.rfind('/');
        // The name must be absolute and not end in a slash: "/a/" is skipped, while "/a/b" has its
        // last slash at 2 and so needs folder "/a".
        if (record.name.empty() || record.name[0] != '/' || slash == record.name.size() - 1) {
            continue;  // no record name this store makes; left alone
        }
        if (slash > 0) {
            memory_.MakeFolder(record.name.substr(0, slash));
        }
        memory_.Write(record.name, record.bytes);
    }
}

FolderListing BrowserStore::List() {
    FolderListing listing = memory_.List();
    std::erase_if(listing.entries, [&](const StoredEntry& entry) {
        return unlisted_.contains(NameInFolder(listing.folder, entry.name));
    });
    return listing;
}

ReadResult BrowserStore::Read(const std::string& name, std::size_t limit) {
    return memory_.Read(name, limit);
}

FileResult BrowserStore::Write(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::string absolute = NameInFolder(memory_.Folder(), name);
    // Taken before the write replaces it, as the rollback below needs the old bytes.
    const std::optional<std::vector<std::uint8_t>> before = memory_.Contents(absolute);
    if (FileResult failed = memory_.Write(absolute, bytes)) {
        return failed;
    }
    const std::string refused = page::PersistRecord(absolute, bytes);
    if (refused.empty()) {
        return std::nullopt;
    }
    if (before) {
        memory_.Write(absolute, *before);
    } else {
        // The record did not exist before, so undoing means removing it, not leaving it empty.
        memory_.RemoveRecord(absolute);
    }
    return FileError{absolute, refused};
}

}  // namespace coilrun
