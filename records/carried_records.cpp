/*
 * Answers record requests from memory, and finds out which lines a recording needs so that a
 * playback gets the same answers. CarriedRecords is fed by Carry and holds files, refusals,
 * listings and enterings, with a default answer for what it was never told. RecordsCarrier passes
 * each request to the real store, asks its own CarriedRecords copy what a playback would answer,
 * and carries a line where the two differ. It then makes the same request of the copy, so both
 * stay in the same state for the next comparison.
 */
#include "carried_records.h"

#include <algorithm>
#include <cerrno>

namespace coilrun {

namespace {

// "/a/b" gives "/a"; "/a" and "/" both give "/", so going up stops at the root.
std::string FolderAbove(const std::string& folder) {
    const std::size_t slash = folder.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

// By kind first, then by name, so that equal listings compare equal whatever order a folder
// returned them in.
bool ListsEarlier(const StoredEntry& a, const StoredEntry& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.name < b.name;
}

// A listing's entries come in no particular order; kept and compared sorted.
FolderListing SortedListing(FolderListing listing) {
    std::sort(listing.entries.begin(), listing.entries.end(), ListsEarlier);
    return listing;
}

CarriedLine Line(CarriedKind kind, std::string name) {
    CarriedLine line;
    line.kind = kind;
    line.name = std::move(name);
    return line;
}

}  // namespace

// The form used for the keys of files and refusals: closing slashes are cut so that one record has
// one key, but "/" itself stays.
std::string CarriedRecords::Absolute(const std::string& name) const {
    std::string absolute = NameInFolder(folder_, name);
    while (absolute.size() > 1 && absolute.back() == '/') {
        absolute.pop_back();
    }
    return absolute;
}

// A later line about the same name replaces the earlier answer. Lines must be carried in the order
// they were recorded.
void CarriedRecords::Carry(const CarriedLine& line) {
    switch (line.kind) {
        case CarriedKind::Folder:
            folder_ = line.name;
            break;
        case CarriedKind::File:
            files_[line.name] = ReadResult{line.bytes, std::nullopt, false};
            break;
        case CarriedKind::Missing:
        case CarriedKind::Unreadable:
            files_[line.name] = ReadResult{{}, line.error, line.kind == CarriedKind::Missing};
            break;
        case CarriedKind::Unwritable:
            refusals_[line.name] = line.error;
            break;
        case CarriedKind::Writable:
            refusals_.erase(line.name);
            break;
        case CarriedKind::Listing:
            listings_[line.name] =
                SortedListing(FolderListing{line.name, line.hasParent, line.entries, {}});
            // A fresh listing ends an earlier fault of this folder; if it still holds, a Fault
            // line follows.
            faults_.erase(line.name);
            break;
        case CarriedKind::More: {
            // Adds to what the Listing line before it set, then sorts again, as the entries arrive
            // in parts.
            FolderListing& listing = listings_[line.name];
            listing.folder = line.name;
            listing.entries.insert(listing.entries.end(), line.entries.begin(), line.entries.end());
            listing = SortedListing(std::move(listing));
            break;
        }
        case CarriedKind::Fault:
            faults_[line.name] = Fault{line.other, line.error};
            break;
        case CarriedKind::Enter:
            enters_[{line.name, line.other}] = EnterAnswer{std::nullopt, line.target};
            break;
        case CarriedKind::Unenterable:
            enters_[{line.name, line.other}] = EnterAnswer{line.error, {}};
            break;
    }
}

// A record never told of is missing, with the error a plain absent file gives. A recording
// therefore needs no line for files that are simply not there.
ReadResult CarriedRecords::Read(const std::string& name, std::size_t limit) {
    const std::string absolute = Absolute(name);
    const auto found = files_.find(absolute);
    if (found == files_.end()) {
        return ReadResult{{}, ErrnoFileError(absolute, ENOENT), true};
    }
    ReadResult result = found->second;
    if (result.bytes.size() > limit) {
        result.bytes.resize(limit);
    }
    return result;
}

// What a write would answer now, without doing it. An empty result means success, which is also
// the answer for names never refused.
FileResult CarriedRecords::WriteNow(const std::string& name) const {
    const auto refused = refusals_.find(Absolute(name));
    if (refused != refusals_.end()) {
        return refused->second;
    }
    return std::nullopt;
}

FileResult CarriedRecords::Write(const std::string& name, std::span<const std::uint8_t> bytes) {
    // A refused write changes neither the record nor the listing.
    if (FileResult refused = WriteNow(name)) {
        return refused;
    }
    const std::string absolute = Absolute(name);
    files_[absolute] = ReadResult{{bytes.begin(), bytes.end()}, std::nullopt, false};
    // A listing already carried shows the new record from now on, as the folder would.
    const auto listing = listings_.find(FolderAbove(absolute));
    const std::string last = absolute.substr(absolute.find_last_of('/') + 1);
    // Overwriting a record adds no second entry, and a folder whose listing was not carried gets
    // none made up for it.
    if (listing != listings_.end() &&
        std::none_of(listing->second.entries.begin(), listing->second.entries.end(),
                     [&](const StoredEntry& e) { return e.name == last; })) {
        listing->second.entries.push_back(StoredEntry{StoredKind::File, last});
        listing->second = SortedListing(std::move(listing->second));
    }
    return std::nullopt;
}

FolderListing CarriedRecords::ListingNow() const {
    std::string listed = folder_;
    FileResult problem;
    if (const auto fault = faults_.find(folder_); fault != faults_.end()) {
        listed = fault->second.listed;
        problem = fault->second.problem;
    }
    const auto found = listings_.find(listed);
    // A folder never listed is taken as empty, with a parent unless it is the root.
    FolderListing listing =
        found != listings_.end() ? found->second : FolderListing{listed, listed != "/", {}, {}};
    listing.problem = std::move(problem);
    return listing;
}

FolderListing CarriedRecords::List() {
    FolderListing listing = ListingNow();
    // After a fault the current folder becomes the one that was listed instead.
    folder_ = listing.folder;
    return listing;
}

// Answers are kept by current folder and entered name together, as the same name can lead
// elsewhere from another folder. Without one, the entering succeeds: ".." from "/games" leads to
// "/", and other names are resolved against the current folder.
CarriedRecords::EnterAnswer CarriedRecords::EnterNow(const std::string& folderName) const {
    const auto found = enters_.find({folder_, folderName});
    if (found != enters_.end()) {
        return found->second;
    }
    return EnterAnswer{std::nullopt,
                       folderName == ".." ? FolderAbove(folder_) : Absolute(folderName)};
}

FileResult CarriedRecords::Enter(const std::string& folderName) {
    EnterAnswer answer = EnterNow(folderName);
    if (!answer.error) {
        folder_ = std::move(answer.folder);
    }
    return answer.error;
}

RecordsCarrier::RecordsCarrier(RecordStore& machine, CarriedRecords known)
    : machine_(machine), copy_(std::move(known)) {
    // The copy starts from what the playback already knows, so a start folder is carried only when
    // it differs.
    if (machine_.Folder() != copy_.Folder()) {
        Carry(Line(CarriedKind::Folder, machine_.Folder()));
    }
}

void RecordsCarrier::Carry(CarriedLine line) {
    // Before the move, which empties the line. The copy must know it too, or the same difference
    // would be carried again at the next request.
    copy_.Carry(line);
    lines_.push_back(std::move(line));
}

// Hands out the lines gathered since the last call and starts anew; the copy keeps what they said,
// so they are not repeated.
std::vector<CarriedLine> RecordsCarrier::TakeLines() {
    return std::exchange(lines_, {});
}

ReadResult RecordsCarrier::Read(const std::string& name, std::size_t limit) {
    ReadResult real = machine_.Read(name, limit);
    CarryRead(name, limit, real);
    return real;
}

void RecordsCarrier::CarryRead(const std::string& name, std::size_t limit, const ReadResult& real) {
    // The copy is read with the same limit, so bytes beyond it cause no difference and are not
    // carried.
    if (copy_.Read(name, limit) == real) {
        return;
    }
    CarriedLine line = Line(CarriedKind::File, copy_.Absolute(name));
    if (!real.error) {
        line.bytes = real.bytes;
    } else {
        line.kind = real.missing ? CarriedKind::Missing : CarriedKind::Unreadable;
        line.error = *real.error;
    }
    Carry(std::move(line));
}

FileResult RecordsCarrier::Write(const std::string& name, std::span<const std::uint8_t> bytes) {
    FileResult real = machine_.Write(name, bytes);
    // Before the copy's own write, which obeys the refusals: after a failed real write the copy
    // then refuses as well and keeps its old bytes.
    CarryWrite(name, real);
    copy_.Write(name, bytes);
    return real;
}

void RecordsCarrier::CarryWrite(const std::string& name, const FileResult& real) {
    if (copy_.WriteNow(name) != real) {
        CarriedLine line =
            Line(real ? CarriedKind::Unwritable : CarriedKind::Writable, copy_.Absolute(name));
        line.error = real.value_or(FileError{});
        Carry(std::move(line));
    }
}

FileResult RecordsCarrier::Update(const std::string& name, std::size_t limit,
                                  const Change& change) {
    std::optional<std::vector<std::uint8_t>> held;
    std::vector<std::uint8_t> written;
    FileResult real = machine_.Update(name, limit, [&](std::span<const std::uint8_t> bytes) {
        // Keeps what the change was given and what it returned, as the result of Update tells
        // neither.
        held.emplace(bytes.begin(), bytes.end());
        written = change(bytes);
        return written;
    });
    if (!held) {
        // Nothing was read (the record, or the lock, failed): a playback's update fails alike
        // when reading fails so.
        CarryRead(name, limit, ReadResult{{}, real, false});
        return real;
    }
    // A record that is missing is updated from nothing, as one that holds nothing.
    const ReadResult copied = copy_.Read(name, limit);
    if (!(copied.missing && held->empty())) {
        // Must run while the copy still holds the state before the update; after the write below,
        // the old bytes would be compared with the new ones.
        CarryRead(name, limit, ReadResult{*held, std::nullopt, false});
    }
    CarryWrite(name, real);
    copy_.Write(name, written);
    return real;
}

FolderListing RecordsCarrier::List() {
    // Taken before the real listing, which may move the store to another folder.
    const std::string asked = copy_.Folder();
    FolderListing real = machine_.List();
    const FolderListing sorted = SortedListing(real);
    if (copy_.ListingNow() != sorted) {
        for (CarriedLine& line : ListingLines(asked, sorted)) {
            Carry(std::move(line));
        }
    }
    copy_.List();
    // The caller gets the store's own order; sorting serves the comparison and the lines.
    return real;
}

FileResult RecordsCarrier::Enter(const std::string& folderName) {
    const std::string from = copy_.Folder();
    FileResult real = machine_.Enter(folderName);
    const CarriedRecords::EnterAnswer expected = copy_.EnterNow(folderName);
    // When both fail alike the folder does not matter; when both succeed they must also end in the
    // same one.
    const bool same = expected.error == real && (real || expected.folder == machine_.Folder());
    if (!same) {
        CarriedLine line = Line(CarriedKind::Enter, from);
        line.other = folderName;
        if (real) {
            line.kind = CarriedKind::Unenterable;
            line.error = *real;
        } else {
            line.target = machine_.Folder();
        }
        Carry(std::move(line));
    }
    // Follows the line just carried, if any, so the copy ends in the store's folder or, after a
    // failure, stays where it was.
    copy_.Enter(folderName);
    return real;
}

}  // namespace coilrun
