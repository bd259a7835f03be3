#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace coilrun {

class Shell;

// Writes a session as a replay file: the version comment, the seed, then every event the
// game received, each stamped with its time since the session began, and at the end the
// state the session ended in. The file runs headless to that same state.
class ScriptRecorder {
  public:
    explicit ScriptRecorder(std::ostream& out) : out_(out) {}

    void Begin(std::uint32_t seed);
    // One event line ("tick", "key left", "press 1", ...), at `ms` since the session began.
    void Event(std::int64_t ms, const std::string& line);
    void End(const Shell& shell);

  private:
    std::ostream& out_;
};

// The script word for a key: left, up, right, down, a letter A..Z, or the virtual-key code.
std::string KeyWord(int virtualKey);

}  // namespace coilrun
