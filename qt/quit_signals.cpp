#include "quit_signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>

namespace coilrun {

namespace {

// All the handler touches besides system calls: where to write, and which actions to put
// back.
volatile std::sig_atomic_t quitPipeWriteEnd = -1;
volatile std::sig_atomic_t caughtSignals[QuitSignals::kSignals.size()] = {};

// Only async-signal-safe calls: a signal may land inside malloc or Qt.
void OnQuitSignal(int signal) {
    const int savedErrno = errno;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (const std::sig_atomic_t s : caughtSignals) {
        if (s != 0) {
            sigaction(s, &fallback, nullptr);
        }
    }
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(quitPipeWriteEnd, &number, 1);
    errno = savedErrno;
}

// The quit signals held back while the handlers go in, so that none finds half of them set.
class HeldBack {
  public:
    HeldBack() {
        sigset_t quits;
        sigemptyset(&quits);
        for (const int s : QuitSignals::kSignals) {
            sigaddset(&quits, s);
        }
        pthread_sigmask(SIG_BLOCK, &quits, &before_);
    }
    ~HeldBack() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    HeldBack(const HeldBack&) = delete;
    HeldBack& operator=(const HeldBack&) = delete;

  private:
    sigset_t before_;
};

bool Ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int signal)> quit) : quit_(std::move(quit)) {
    if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        // The signals keep their default actions: the game ends at once, as before.
        pipe_ = {-1, -1};
        return;
    }
    quitPipeWriteEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Arrived(); });

    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals) {
        sigaddset(&action.sa_mask, s);
    }
    action.sa_flags = SA_RESTART;
    const HeldBack held;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &before_[i]);
        if (!Ignored(before_[i])) {
            caughtSignals[i] = kSignals[i];
            sigaction(kSignals[i], &action, nullptr);
        }
    }
}

QuitSignals::~QuitSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    {
        const HeldBack held;
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            if (caughtSignals[i] != 0) {
                sigaction(kSignals[i], &before_[i], nullptr);
                caughtSignals[i] = 0;
            }
        }
        quitPipeWriteEnd = -1;
    }
    close(pipe_[0]);
    close(pipe_[1]);
}

void QuitSignals::Arrived() {
    unsigned char number = 0;
    if (read(pipe_[0], &number, 1) != 1) {
        return;
    }
    notifier_->setEnabled(false);
    quit_(number);
}

}  // namespace coilrun
