/*
 * Imitates a small file system with a set of absolute folder names and a map from absolute record
 * names to bytes. Names are made absolute against the current folder before a lookup, so both
 * containers hold one spelling without trailing slashes. The root is in the set from the start and
 * is never removed, which is what ends the loops that climb towards it.
 */
#include "memory_store.h"

#include <algorithm>
#include <cerrno>

namespace coilrun {

namespace {

// "/a/b" -> "/a"; "/a" -> "/".
std::string ParentOf(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : name.substr(0, slash);
}

std::string LastPart(const std::string& name) {
    return name.substr(name.find_last_of('/') + 1);
}

// Whether `name` lies directly in `folder`.
bool DirectlyIn(const std::string& name, const std::string& folder) {
    // The root is its own parent, so without the first test it would be listed inside itself.
    return name != folder && ParentOf(name) == folder;
}

bool Within(const std::string& name, const std::string& folder) {
    // The added slash keeps "/ab" from counting as part of "/a".
    return name == folder || name.rfind(folder + "/", 0) == 0;
}

}  // namespace

std::string MemoryStore::Absolute(const std::string& name) const {
    std::string absolute = NameInFolder(folder_, name);
    // Lookups compare whole strings, so "/a/" must become "/a"; the size test leaves the root its
    // slash.
    while (absolute.size() > 1 && absolute.back() == '/') {
        absolute.pop_back();
    }
    return absolute;
}

ReadResult MemoryStore::Read(const std::string& name, std::size_t limit) {
    const std::string absolute = Absolute(name);
    ReadResult result;
    // A folder gives an error but is not reported as missing, so a caller can tell a name in use
    // from a free one.
    if (folders_.count(absolute) != 0) {
        result.error = ErrnoFileError(name, EISDIR);
        return result;
    }
    const auto found = records_.find(absolute);
    if (found == records_.end()) {
        result.missing = true;
        result.error = ErrnoFileError(name, ENOENT);
        return result;
    }
    const std::vector<std::uint8_t>& bytes = found->second;
    // A limit of 0 gives no bytes and no error, which still shows that the record exists.
    result.bytes.assign(bytes.begin(), bytes.begin() + std::min(limit, bytes.size()));
    return result;
}

FileResult MemoryStore::Write(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::string absolute = Absolute(name);
    if (folders_.count(absolute) != 0) {
        return ErrnoFileError(name, EISDIR);
    }
    if (folders_.count(ParentOf(absolute)) == 0) {
        // The parent may be a record instead of a folder; that gives ENOTDIR, and a parent that is
        // neither gives ENOENT.
        return ErrnoFileError(name, records_.count(ParentOf(absolute)) != 0 ? ENOTDIR : ENOENT);
    }
    records_[absolute].assign(bytes.begin(), bytes.end());
    return std::nullopt;
}

FolderListing MemoryStore::List() {
    FolderListing listing;
    if (folders_.count(folder_) == 0) {
        const std::string vanished = folder_;
        // RemoveFolder can take away the current folder without changing folder_. The climb stops
        // at the nearest folder left: with "/a/b" and "/a" both gone, it lists "/".
        while (folders_.count(folder_) == 0) {
            folder_ = ParentOf(folder_);
        }
        listing.problem = FileError{
            vanished, "this folder no longer exists, so the list shows " + folder_ + " instead"};
    }
    listing.folder = folder_;
    listing.hasParent = folder_ != "/";
    for (const std::string& folder : folders_) {
        if (DirectlyIn(folder, folder_)) {
            listing.entries.push_back(StoredEntry{StoredKind::Folder, LastPart(folder)});
        }
    }
    for (const auto& [record, bytes] : records_) {
        if (DirectlyIn(record, folder_)) {
            listing.entries.push_back(StoredEntry{StoredKind::File, LastPart(record)});
        }
    }
    return listing;
}

FileResult MemoryStore::Enter(const std::string& folderName) {
    // Going up from the root stays at the root. A failed Enter leaves the current folder
    // unchanged.
    const std::string target = folderName == ".." ? ParentOf(folder_) : Absolute(folderName);
    if (folders_.count(target) == 0) {
        return ErrnoFileError(target, records_.count(target) != 0 ? ENOTDIR : ENOENT);
    }
    folder_ = target;
    return std::nullopt;
}

void MemoryStore::MakeFolder(const std::string& name) {
    // Inserts the folder, then its parents, until one is there already. With "/a" present,
    // "/a/b/c" adds "/a/b/c" and "/a/b" and stops at "/a".
    for (std::string folder = Absolute(name); folders_.insert(folder).second;) {
        folder = ParentOf(folder);
    }
}

void MemoryStore::RemoveFolder(const std::string& name) {
    const std::string absolute = Absolute(name);
    std::erase_if(folders_, [&](const std::string& f) { return f != "/" && Within(f, absolute); });
    std::erase_if(records_, [&](const auto& record) { return Within(record.first, absolute); });
}

void MemoryStore::RemoveRecord(const std::string& name) {
    records_.erase(Absolute(name));
}

std::optional<std::vector<std::uint8_t>> MemoryStore::Contents(const std::string& name) const {
    const auto found = records_.find(Absolute(name));
    if (found == records_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace coilrun
