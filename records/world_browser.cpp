#include "world_browser.h"

#include <algorithm>

namespace coilrun {

namespace fs = std::filesystem;

namespace {

unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Negative, zero or positive as a sorts before, with or after b.
int CompareNames(const std::string& a, const std::string& b) {
    const auto bytes = [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    };
    const auto folded = [](char x, char y) { return Folded(x) < Folded(y); };
    for (const auto& less : {+folded, +bytes}) {
        if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less)) {
            return -1;
        }
        if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less)) {
            return 1;
        }
    }
    return 0;
}

bool ListsBefore(const BrowserEntry& a, const BrowserEntry& b) {
    if (a.kind != b.kind) {
        return a.kind < b.kind;
    }
    return CompareNames(a.name, b.name) < 0;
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
