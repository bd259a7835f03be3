#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>

#include "script/script_reader.h"
#include "script/script_recorder.h"
#include "session/event_pump.h"
#include "session/modal_stack.h"
#include "session/session_records.h"
#include "shell.h"

namespace coilrun {

// One session of the game, as every front end runs it: the shell, the loop's posted commands
// and repaints, the modal windows open, and the recording. The front end supplies the Window
// and the records, draws, takes input, hosts the dialogs and wakes its loop; the rest is here.
class Session {
  public:
    // `records` are the machine's: the session reads and writes them, unless it plays a
    // replay that carries its own.
    Session(Window& window, RecordStore& records);
    ~Session();

  private:
    SessionRecords records_;  // before the shell, which keeps them

  public:
    Shell shell;
    EventPump pump;
    ModalStack modals;

    // The program's start-up (the window's creation: the high-score table, the About box,
    // world 1), then the random source from `seed` or from the clock.
    void Start(std::uint32_t seed);
    void StartAt(std::int64_t secondsSinceEpoch);
    // True while Start runs: the start-up About box of a script closes by itself.
    bool StartingUp() const { return startingUp_; }

    // Before Start: the session plays a replay of `version`. From kCarriedRecordsVersion on,
    // its records are the ones the replay carries, and none of the machine's: its `records`
    // lines (Feed) stand in for them, and those before its first other line are the records
    // as they stood at start-up. Returns how many of `steps` were such lines, taken now.
    std::size_t PlayReplay(int version, std::span<const ScriptStep> steps);

    // Records every event from here on into `out`: the version line and the seed, then each
    // event stamped with `clock` (milliseconds since the session began).
    void Record(std::ostream& out, std::function<std::int64_t()> clock);
    // The same, kept in memory, for EventsSoFar.
    void RecordInMemory(std::function<std::int64_t()> clock);
    // After PlayReplay and every step of `recorded` (a recording in memory as EventsSoFar
    // gave it, left off when the player went away) has been fed: the session goes on as the
    // player's, on the machine's records, and its recording goes on from `recorded`.
    void GoOnFrom(const std::string& recorded, std::function<std::int64_t()> clock);
    bool Recording() const { return recorder_ != nullptr; }
    // The recording so far, closed as an ended one is, while it goes on; empty when the
    // session is not recorded in memory.
    std::string EventsSoFar() const;
    // A recording in memory goes back to `kept`, what it held up to an earlier point (a
    // practice rewind), and goes on from there.
    void KeepRecording(const std::string& kept);
    // Ends the recording with the `# end` dump of the state now; nothing is recorded after.
    void EndRecording();

    // Carries out one step of a script or replay on the innermost open window; a `records`
    // line goes to the carried records. Returns what
    // is wrong, with its line, when the step cannot act (it did nothing), or when a window
    // opened too deep since the last step (the line that opened it); nothing when it acted.
    std::optional<ScriptError> Feed(const ScriptStep& step);

    // Told "line N" as each step is fed, and what EventPump::SetTrace tells.
    void SetLoopTrace(std::function<void(const std::string&)> trace);

  private:
    bool startingUp_ = false;
    std::ostringstream memory_;
    std::ostream* out_ = nullptr;
    std::unique_ptr<ScriptRecorder> recorder_;
    std::function<void(const std::string&)> trace_;
};

}  // namespace coilrun
