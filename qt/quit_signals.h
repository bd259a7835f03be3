#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace coilrun {

// SIGTERM, SIGINT and SIGHUP (a desktop logging out, Ctrl+C, a closed terminal) reach the
// game on its main thread, in whatever event loop runs there, a dialog's included: the
// handler only writes the signal's number into a pipe, which a socket notifier reads. The
// first one puts every default action back, so that a second signal ends the process at
// once, whatever the first set going. A signal ignored at start (nohup) stays ignored.
// One at a time in a process.
class QuitSignals : public QObject {
  public:
    // `quit` is called once, with the number of the first signal.
    explicit QuitSignals(std::function<void(int signal)> quit);
    // The actions from before come back.
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

  private:
    void Arrived();

    std::function<void(int signal)> quit_;
    std::array<int, 2> pipe_{-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, kSignals.size()> before_{};
};

}  // namespace coilrun
