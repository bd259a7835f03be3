#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "file_result.h"

namespace coilrun {

// What the Load dialog browses: the current directory's files (every name, hidden ones
// included), its subdirectories and its parent. There are no drives. Choosing a directory
// makes it the process's current directory, so later bare names (a saved world, say) land
// in the directory the player browsed to.

enum class BrowserEntryKind { Parent, Directory, File };

struct BrowserEntry {
    BrowserEntryKind kind = BrowserEntryKind::File;
    std::string name;  // the name in the directory, ".." for the parent

    // As the list shows it: "[..]", "[name]" for a directory, the bare name for a file.
    std::string Text() const;

    bool operator==(const BrowserEntry&) const = default;
};

// What choosing a list entry came to.
enum class BrowserAction {
    Ignored,   // the text is no entry of the listing: nothing happened
    LoadFile,  // `file` names the file to load
    Relisted,  // a directory was entered (or failed to be): list Entries() and Directory() again
};

struct BrowserChoice {
    BrowserAction action = BrowserAction::Ignored;
    std::filesystem::path file;
    FileResult error;  // with Relisted: why the directory could not be entered or listed
};

class WorldBrowser {
  public:
    // Lists the current directory: [..] first (not at the root), then the subdirectories,
    // then the files, each group by name with letters folded to lower case, byte by byte
    // where that ties. Entries that are neither a directory nor a regular file (pipes,
    // devices, dangling links) are left out, as nothing could be loaded from them. On an
    // error the entries read so far are kept, still in order.
    FileResult List();

    // The absolute path of the listed directory.
    const std::filesystem::path& Directory() const { return directory_; }
    const std::vector<BrowserEntry>& Entries() const { return entries_; }

    // Resolves the text of the chosen list entry. A directory or [..] becomes the current
    // directory and is listed at once; if it cannot be entered (it has vanished, say) the
    // current directory is listed again and the error comes back. A file gives its path in
    // the listed directory.
    BrowserChoice Choose(std::string_view entryText);

  private:
    std::filesystem::path directory_;
    std::vector<BrowserEntry> entries_;
};

}  // namespace coilrun
