#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "memory_store.h"
#include "session/session.h"
#include "theatre/replay_timeline.h"

namespace coilrun {

// Practice with rewind: while the player holds the rewind key the game goes back through the
// session, at twice real time and at eight times after three seconds, to any earlier moment;
// let go, play resumes from there and what came after is gone, so that the session's
// recording holds the kept branch alone and plays back exactly.
//
// Made before the session starts, which must then be recorded in memory
// (Session::RecordInMemory) from its start. A practice session keeps its high scores in
// memory: it never writes the table's file. Every position the rewind shows is one with no
// window open.
class PracticeRewind {
  public:
    static constexpr std::int64_t kSlowMs = 3000;
    static constexpr int kSlowRate = 2;
    static constexpr int kFastRate = 8;
    // How often a front end calls Rewind while the key is held: the picture follows at 50 Hz.
    static constexpr int kFrameMs = 20;

    explicit PracticeRewind(Session& live) : live_(live) {
        live.shell.KeepHighScoresInMemory(true);
    }

    // The rewind key goes down at `nowMs` (the front end's clock): the session so far is laid
    // out as a timeline. Refused (false) while a window is open or nothing is recorded.
    bool Hold(std::int64_t nowMs);
    bool Holding() const { return timeline_ != nullptr; }
    // While held: the live session goes to where the time held puts it.
    void Rewind(std::int64_t nowMs);
    // The key comes up: the recording keeps what led here. Returns the session's time at this
    // point, from which its clock goes on.
    std::int64_t Release();

  private:
    Session& live_;
    std::string recorded_;
    std::unique_ptr<ReplayTimeline> timeline_;
    MemoryStore unusedRecords_;  // a recording carries its own
    std::int64_t heldAt_ = 0;
    std::size_t position_ = 0;
};

}  // namespace coilrun
