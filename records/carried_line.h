#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record_store.h"

namespace coilrun {

// One line of a version-2 replay that carries what the recorded session's records answered
// (docs/replay-format.md), so that playing it needs no record of the machine that plays it.
// Each line says how the records answer from where it stands on, until another line or
// a write of the session changes that. Names are absolute.
enum class CarriedKind {
    Folder,       // the current folder is `name` (the session's start)
    File,         // reading `name` gives `bytes` (as far as they were read)
    Missing,      // `name` does not exist: reading it fails with `error`
    Unreadable,   // reading `name` fails with `error`
    Unwritable,   // writing `name` fails with `error`
    Writable,     // writing `name` succeeds again
    Listing,      // the folder `name` lists `entries`; `hasParent` says whether [..] is shown
    More,         // more `entries` of the folder `name`, for a listing too long for one line
    Fault,        // listing the folder `name` lists `other` instead, with `error`
    Enter,        // entering `other` from the folder `name` leads to the folder `target`
    Unenterable,  // entering `other` from the folder `name` fails with `error`
};

struct CarriedLine {
    CarriedKind kind = CarriedKind::Folder;
    std::string name;
    std::string other;
    std::string target;
    std::vector<std::uint8_t> bytes;
    FileError error;
    bool hasParent = false;
    std::vector<StoredEntry> entries;

    bool operator==(const CarriedLine&) const = default;
};

// The line's text, beginning with kCarriedCommand: it parses back to the same line.
std::string FormatCarriedLine(const CarriedLine& line);

// The word every carried line begins with.
inline constexpr std::string_view kCarriedCommand = "records";

// A carried line from its text (the command word included), or why it is none.
struct ParsedCarriedLine {
    std::optional<CarriedLine> line;
    std::string problem;
};
ParsedCarriedLine ParseCarriedLine(std::string_view text);

// A listing as lines: a Listing line, then as many More lines as its entries need, then a
// Fault line when it was listed with a problem. `asked` is the folder the listing was asked
// for, which a vanished folder makes differ from the one listed.
std::vector<CarriedLine> ListingLines(const std::string& asked, const FolderListing& listing);

}  // namespace coilrun
