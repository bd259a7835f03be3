#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "session/replay_cursor.h"

namespace coilrun {

class MainWindow;

// Plays a recorded session into the window at its recorded pace: every line at its time,
// ticks included, acting on the dialog or message box that is open, exactly as the headless
// mode would. A line that cannot act ends the replay with a message naming it.
class ReplayDriver {
  public:
    ReplayDriver(MainWindow& window, ReplayCursor cursor);

    void Start();

  private:
    void ScheduleNext();
    void RunDue();

    MainWindow& window_;
    ReplayCursor cursor_;
    QElapsedTimer clock_;
    QTimer timer_;
};

}  // namespace coilrun
