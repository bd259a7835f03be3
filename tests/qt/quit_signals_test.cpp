#include <gtest/gtest.h>

#include <QTest>
#include <csignal>
#include <vector>

#include "quit_signals.h"

namespace coilrun {
namespace {

using Handler = void (*)(int);

Handler ActionOf(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// Each test starts with the default actions, whatever the test program was started with,
// and leaves the actions as it found them.
struct QuitSignalsTest : ::testing::Test {
    std::vector<struct sigaction> before =
        std::vector<struct sigaction>(QuitSignals::kSignals.size());

    void SetUp() override {
        for (std::size_t i = 0; i < QuitSignals::kSignals.size(); ++i) {
            struct sigaction fallback {};
            fallback.sa_handler = SIG_DFL;
            sigaction(QuitSignals::kSignals[i], &fallback, &before[i]);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < QuitSignals::kSignals.size(); ++i) {
            sigaction(QuitSignals::kSignals[i], &before[i], nullptr);
        }
    }
};

// The callback runs later, from the event loop, not inside the handler; by then every quit
// signal has its default action back, so that a second one ends the process.
TEST_F(QuitSignalsTest, EachArrivesFromTheEventLoopAndLeavesTheDefaultsForASecondOne) {
    for (const int signal : QuitSignals::kSignals) {
        std::vector<int> arrived;
        const QuitSignals quitSignals([&arrived](int s) { arrived.push_back(s); });
        EXPECT_NE(ActionOf(signal), SIG_DFL);
        std::raise(signal);
        EXPECT_TRUE(arrived.empty()) << signal;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !arrived.empty(); })) << signal;
        QTest::qWait(20);
        EXPECT_EQ(arrived, std::vector<int>{signal});
        for (const int each : QuitSignals::kSignals) {
            EXPECT_EQ(ActionOf(each), SIG_DFL) << each << " after " << signal;
        }
    }
}

// Started under nohup, a closed terminal must not end the game; and once the game is done
// with them, the actions are the ones from before.
TEST_F(QuitSignalsTest, AnIgnoredSignalStaysIgnoredAndTheActionsComeBack) {
    std::signal(SIGHUP, SIG_IGN);
    std::vector<int> arrived;
    {
        const QuitSignals quitSignals([&arrived](int s) { arrived.push_back(s); });
        EXPECT_EQ(ActionOf(SIGHUP), SIG_IGN);
        EXPECT_NE(ActionOf(SIGTERM), SIG_DFL);
        std::raise(SIGHUP);
        QTest::qWait(50);
        EXPECT_TRUE(arrived.empty());
    }
    EXPECT_EQ(ActionOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(ActionOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(ActionOf(SIGINT), SIG_DFL);
}

}  // namespace
}  // namespace coilrun
