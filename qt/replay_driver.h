#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <string>
#include <string_view>
#include <vector>

#include "script_reader.h"

namespace coilrun {

class MainWindow;

// Plays a recorded session into the window at its recorded pace: every line at its time,
// ticks included, acting on the dialog or message box that is open, exactly as the headless
// mode would. A line that cannot act ends the replay with a message naming it.
class ReplayDriver {
  public:
    ReplayDriver(MainWindow& window, std::vector<ScriptStep> steps);

    void Start();

  private:
    void ScheduleNext();
    void RunDue();

    MainWindow& window_;
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    QElapsedTimer clock_;
    QTimer timer_;
};

// The line every recorded file begins with.
inline constexpr std::string_view kReplayHeader = "# coilrun replay 1";

// The commands of a replay file, or a message naming what is wrong with it: a file that
// does not begin with kReplayHeader, a bad line, or no events at all.
struct ReplayFile {
    std::vector<ScriptStep> lines;
    std::string problem;
};
ReplayFile ReadReplayFile(const std::string& path);

}  // namespace coilrun
