#pragma once

#include <optional>

#include "carried_records.h"
#include "record_store.h"

namespace coilrun {

// The records a session runs on. Normally the machine's; for a replay that carries its
// records, those alone, so that no file of the machine is read or written. Either way they
// are seen through a RecordsCarrier from start-up on, so that a recording of the session can
// carry what they answered.
class SessionRecords : public RecordStore {
  public:
    explicit SessionRecords(RecordStore& machine) : machine_(machine) {}

    // Before Begin: the session plays a replay that carries its records.
    void PlayCarried() { playing_ = true; }
    bool PlaysCarried() const { return playing_; }
    // A line of that replay, taken where it stands.
    void Carry(const CarriedLine& line) { carried_.Carry(line); }

    // A replay of a session left off has run on its carried records: from here on the
    // session is the player's again, on the machine's records, carried from what the
    // recording's lines so far have said.
    void GoLive() {
        playing_ = false;
        carrier_.emplace(machine_, carried_);
    }
    // At start-up, before the first record is read.
    void Begin() { carrier_.emplace(Base()); }
    // What the records answered since start-up that a recording has yet to carry.
    RecordsCarrier* Carrier() { return carrier_ ? &*carrier_ : nullptr; }

    ReadResult Read(const std::string& name, std::size_t limit) override {
        return Active().Read(name, limit);
    }
    FileResult Write(const std::string& name, std::span<const std::uint8_t> bytes) override {
        return Active().Write(name, bytes);
    }
    FileResult Update(const std::string& name, std::size_t limit, const Change& change) override {
        return Active().Update(name, limit, change);
    }
    std::string Folder() const override {
        return carrier_ ? carrier_->Folder() : playing_ ? carried_.Folder() : machine_.Folder();
    }
    FolderListing List() override { return Active().List(); }
    FileResult Enter(const std::string& folderName) override { return Active().Enter(folderName); }

  private:
    RecordStore& Base() { return playing_ ? carried_ : machine_; }
    RecordStore& Active() { return carrier_ ? *carrier_ : Base(); }

    RecordStore& machine_;
    CarriedRecords carried_;
    bool playing_ = false;
    std::optional<RecordsCarrier> carrier_;
};

}  // namespace coilrun
