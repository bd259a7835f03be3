#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "carried_line.h"
#include "record_store.h"

namespace coilrun {

// The records a version-2 replay carries, as a store: it answers as the recorded session's
// records did, from the carried lines it has taken so far, and keeps the session's own
// writes in memory. No file of the machine it runs on is read or written.
//
// What no line has said yet is answered as an empty store would answer it: a record that
// does not exist, a folder that lists nothing, a sub-folder entered by its name.
class CarriedRecords : public RecordStore {
  public:
    void Carry(const CarriedLine& line);

    ReadResult Read(const std::string& name, std::size_t limit) override;
    FileResult Write(const std::string& name, std::span<const std::uint8_t> bytes) override;
    std::string Folder() const override { return folder_; }
    FolderListing List() override;
    FileResult Enter(const std::string& folderName) override;

    // What List, Enter and Write would answer now, without doing anything.
    FolderListing ListingNow() const;
    struct EnterAnswer {
        FileResult error;
        std::string folder;  // where it leads, when it does not fail
    };
    EnterAnswer EnterNow(const std::string& folderName) const;
    FileResult WriteNow(const std::string& name) const;

    // `name` taken inside the current folder, with no trailing '/'.
    std::string Absolute(const std::string& name) const;

  private:
    struct Fault {
        std::string listed;
        FileError problem;
    };

    std::string folder_ = "/";
    std::map<std::string, ReadResult> files_;
    std::map<std::string, FileError> refusals_;
    std::map<std::string, FolderListing> listings_;
    std::map<std::string, Fault> faults_;
    // By the folder entered from and the name entered.
    std::map<std::pair<std::string, std::string>, EnterAnswer> enters_;
};

// The records of a session being recorded: the machine's own store, with a CarriedRecords
// kept beside it. Each answer of the machine that the carried copy would not give already
// becomes carried lines, which the copy takes at once; a playback that takes the same lines
// before the same calls answers every call alike. The answers themselves are the machine's.
class RecordsCarrier : public RecordStore {
  public:
    // `known` is what a playback knows already: the lines carried before this carrier began
    // (a recording that goes on from one left off), none for a new recording.
    explicit RecordsCarrier(RecordStore& machine, CarriedRecords known = {});

    ReadResult Read(const std::string& name, std::size_t limit) override;
    FileResult Write(const std::string& name, std::span<const std::uint8_t> bytes) override;
    // The machine's own Update (under its lock); what it read and how its write went are
    // carried as a Read and a Write would be, which is how the carried copy updates.
    FileResult Update(const std::string& name, std::size_t limit, const Change& change) override;
    std::string Folder() const override { return machine_.Folder(); }
    FolderListing List() override;
    FileResult Enter(const std::string& folderName) override;

    // The lines gathered since the last call, oldest first.
    std::vector<CarriedLine> TakeLines();
    const std::vector<CarriedLine>& Lines() const { return lines_; }

  private:
    void Carry(CarriedLine line);
    // Carries `real`, the answer to reading `name`, unless the copy answers so already.
    void CarryRead(const std::string& name, std::size_t limit, const ReadResult& real);
    void CarryWrite(const std::string& name, const FileResult& real);

    RecordStore& machine_;
    CarriedRecords copy_;
    std::vector<CarriedLine> lines_;
};

}  // namespace coilrun
