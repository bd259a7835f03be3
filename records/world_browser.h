#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file_result.h"
#include "record_store.h"

namespace coilrun {

// What the Load dialog browses: the records' current folder with its files (every name,
// hidden ones included), its sub-folders and its parent. There are no drives. Entering a
// folder makes it the records' current folder, so later bare names (a saved world, say)
// land in the folder the player browsed to.

enum class BrowserEntryKind { Parent, Directory, File };

struct BrowserEntry {
    BrowserEntryKind kind = BrowserEntryKind::File;
    std::string name;  // the name in the folder, byte for byte; ".." for the parent

    // As the list shows it, the name in its readable form: "[..]", "[name]" for a folder,
    // the bare name for a file.
    std::string Text() const;

    bool operator==(const BrowserEntry&) const = default;
};

// What choosing a list entry came to.
enum class BrowserAction {
    Ignored,   // the text is no entry of the listing: nothing happened
    LoadFile,  // `file` names the file to load
    Relisted,  // a folder was entered (or failed to be): list Entries() and Directory() again
};

struct BrowserChoice {
    BrowserAction action = BrowserAction::Ignored;
    std::string file;  // with LoadFile: the file's absolute name
    FileResult error;  // with Relisted: why the folder could not be entered or listed
};

class WorldBrowser {
  public:
    explicit WorldBrowser(RecordStore& records) : records_(records) {}

    // Lists the current folder: [..] first (not at the root), then the sub-folders, then the
    // files, each group by name with letters folded to lower case, byte by byte where that
    // ties. Anything that is neither a folder nor a regular file is left out, as nothing
    // could be loaded from it. Reports a folder that has vanished (the nearest existing one
    // is listed instead) or could not be read whole.
    FileResult List();

    // The listed folder's absolute name, readable, as the path text shows it.
    std::string Directory() const;
    const std::vector<BrowserEntry>& Entries() const { return entries_; }

    // Resolves the text of the chosen list entry. A folder or [..] is entered and listed at
    // once; if it cannot be entered (it has vanished, say) the current folder is listed
    // again and the error comes back. A file gives its name in the listed folder.
    BrowserChoice Choose(std::string_view entryText);

  private:
    RecordStore& records_;
    std::string folder_;
    std::vector<BrowserEntry> entries_;
};

}  // namespace coilrun
