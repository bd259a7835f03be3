#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <string>
#include <vector>

#include "script_line.h"

namespace coilrun {

class MainWindow;

// Plays a recorded session into the window at its recorded pace: every line at its time,
// ticks included, acting on the dialog or message box that is open, as the headless mode
// would. A line it cannot carry out ends the replay with a message naming it.
class ReplayDriver {
  public:
    ReplayDriver(MainWindow& window, std::vector<ScriptLine> lines);

    void Start();

  private:
    void ScheduleNext();
    void RunDue();
    // False with `problem` set when the line cannot be carried out.
    bool Run(const ScriptLine& line, std::string& problem);
    bool RunWindowLine(const ScriptLine& line, std::string& problem);

    MainWindow& window_;
    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    QElapsedTimer clock_;
    QTimer timer_;
};

// The lines of a replay file, or a message naming what is wrong with it.
struct ReplayFile {
    std::vector<ScriptLine> lines;
    std::string problem;
};
ReplayFile ReadReplayFile(const std::string& path);

}  // namespace coilrun
