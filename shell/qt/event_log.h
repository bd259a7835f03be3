#pragma once

#include <string>

namespace coilrun {

// Where the window writes down each event it hands to the game, in the script words of a
// replay file ("tick", "key left", "press 1"), when a session is being recorded.
class EventLog {
  public:
    virtual ~EventLog() = default;
    virtual void Log(const std::string& line) = 0;
};

}  // namespace coilrun
