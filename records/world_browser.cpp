#include "world_browser.h"

#include <algorithm>

namespace coilrun {

namespace fs = std::filesystem;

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
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), ByteLess);
}

}  // namespace

std::string BrowserEntry::Text() const {
    switch (kind) {
        case BrowserEntryKind::Parent:
            return "[..]";
        case BrowserEntryKind::Directory:
            return "[" + name + "]";
        case BrowserEntryKind::File:
            break;
    }
    return name;
}

FileResult WorldBrowser::List() {
    entries_.clear();
    std::error_code error;
    const fs::path here = fs::current_path(error);
    if (error) {
        return SystemFileError(directory_.empty() ? fs::path(".") : directory_, error);
    }
    directory_ = here;
    if (directory_.has_relative_path()) {
        entries_.push_back(BrowserEntry{BrowserEntryKind::Parent, ".."});
    }

    FileResult result;
    fs::directory_iterator it(directory_, error);
    while (!error && it != fs::directory_iterator()) {
        std::error_code ignored;
        const fs::file_status status = it->status(ignored);
        if (fs::is_directory(status)) {
            entries_.push_back(
                BrowserEntry{BrowserEntryKind::Directory, it->path().filename().string()});
        } else if (fs::is_regular_file(status)) {
            entries_.push_back(
                BrowserEntry{BrowserEntryKind::File, it->path().filename().string()});
        }
        it.increment(error);
    }
    if (error) {
        result = SystemFileError(directory_, error);
    }
    std::sort(entries_.begin(), entries_.end(), ListsBefore);
    return result;
}

BrowserChoice WorldBrowser::Choose(std::string_view entryText) {
    const auto chosen = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const BrowserEntry& e) { return e.Text() == entryText; });
    if (chosen == entries_.end()) {
        return BrowserChoice{};
    }
    if (chosen->kind == BrowserEntryKind::File) {
        return BrowserChoice{BrowserAction::LoadFile, directory_ / chosen->name, std::nullopt};
    }

    const fs::path target = chosen->kind == BrowserEntryKind::Parent ? directory_.parent_path()
                                                                     : directory_ / chosen->name;
    BrowserChoice choice{BrowserAction::Relisted, fs::path(), std::nullopt};
    std::error_code error;
    fs::current_path(target, error);
    if (error) {
        choice.error = SystemFileError(target, error);
    }
    FileResult listed = List();
    if (!choice.error) {
        choice.error = std::move(listed);
    }
    return choice;
}

}  // namespace coilrun
