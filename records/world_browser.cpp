/*
 * Turns the store's folder listing into sorted entries and resolves the text of a chosen entry
 * back to a file or folder. List replaces folder_ and entries_ together, and Choose searches those
 * entries, so List has to run before a choice can match. Choosing a folder moves the store's
 * current folder and lists again, while choosing a file only builds its name from folder_.
 */
#include "world_browser.h"

#include <algorithm>

#include "readable_name.h"

namespace coilrun {

namespace {

unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool FoldedLess(char a, char b) {
    return Folded(a) < Folded(b);
}

bool ByteLess(char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
}

// Kinds compare by their order in BrowserEntryKind, which puts the parent first, then folders,
// then files; reordering that enum reorders the list.
bool ListsBefore(const BrowserEntry& a, const BrowserEntry& b) {
    if (a.kind != b.kind) {
        return a.kind < b.kind;
    }
    const std::string& x = a.name;
    const std::string& y = b.name;
    if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), FoldedLess)) {
        return true;
    }
    if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), FoldedLess)) {
        return false;
    }
    // Names that differ only in case are ordered by their bytes: "Foo" comes before "foo", as 'F'
    // is 0x46 and 'f' is 0x66. This keeps their order independent of the one the store returned.
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), ByteLess);
}

}  // namespace

std::string BrowserEntry::Text() const {
    switch (kind) {
        case BrowserEntryKind::Parent:
            return "[..]";
        case BrowserEntryKind::Directory:
            return "[" + ReadableName(name) + "]";
        case BrowserEntryKind::File:
            break;
    }
    return ReadableName(name);
}

FileResult WorldBrowser::List() {
    FolderListing listing = records_.List();
    folder_ = std::move(listing.folder);
    entries_.clear();
    if (listing.hasParent) {
        entries_.push_back(BrowserEntry{BrowserEntryKind::Parent, ".."});
    }
    for (StoredEntry& entry : listing.entries) {
        const BrowserEntryKind kind =
            entry.kind == StoredKind::Folder ? BrowserEntryKind::Directory : BrowserEntryKind::File;
        entries_.push_back(BrowserEntry{kind, std::move(entry.name)});
    }
    std::sort(entries_.begin(), entries_.end(), ListsBefore);
    return listing.problem;
}

std::string WorldBrowser::Directory() const {
    return ReadableName(folder_);
}

BrowserChoice WorldBrowser::Choose(std::string_view entryText) {
    // Entries are matched by the same Text() the list shows, and the first match in list order
    // wins.
    const auto chosen = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const BrowserEntry& e) { return e.Text() == entryText; });
    if (chosen == entries_.end()) {
        return BrowserChoice{};
    }
    if (chosen->kind == BrowserEntryKind::File) {
        return BrowserChoice{BrowserAction::LoadFile, NameInFolder(folder_, chosen->name),
                             std::nullopt};
    }
    // Enter runs before List, since List replaces entries_ and `chosen` points into it. The
    // listing is renewed even when Enter failed, and Enter's error then takes precedence over one
    // from List.
    BrowserChoice choice{BrowserAction::Relisted, std::string(), records_.Enter(chosen->name)};
    FileResult listed = List();
    if (!choice.error) {
        choice.error = std::move(listed);
    }
    return choice;
}

}  // namespace coilrun
