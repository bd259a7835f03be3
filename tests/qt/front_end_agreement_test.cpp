#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "artwork.h"
#include "fake_page.h"
#include "main_window.h"
#include "memory_store.h"
#include "script_run.h"
#include "session/replay_file.h"
#include "temp_directory.h"
#include "web_window.h"
#include "window_fixture.h"

namespace coilrun {
namespace {

// A game over while the game plays, and inside its box, with ticks going on, another game
// over whose "New Game?" is answered Yes: the New it posts runs inside the first box, whose
// ticks then play the new game. The last "New Game?" is answered No, which posts Exit.
constexpr const char* kGameWithABoxOpen = R"(# coilrun replay 1
@0 seed 7
tick
tick
set lives 0
set state 6
tick
tick
power
set lives 0
set state 6
tick
answer ok
press 1
answer yes
tick
tick
power
answer ok
press 1
answer no
)";

// What each front end's loop did, in order ("line N" as each line is fed, "run N" as a
// posted command runs, "repaint"), and how its replay stopped, if it did.
struct LoopRun {
    std::vector<std::string> loop;
    std::string stop;  // "line N: what is wrong"
};

LoopRun InHeadlessMode(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    MemoryStore records;
    ScriptRun run(in, out, err, records, ScriptOptions{});
    LoopRun outcome;
    run.GameSession().SetLoopTrace([&](const std::string& s) { outcome.loop.push_back(s); });
    try {
        run.Run();
    } catch (const ScriptError& error) {
        outcome.stop = "line " + std::to_string(error.line) + ": " + error.message;
    }
    return outcome;
}

LoopRun InTheBrowser(const std::string& text) {
    fake_page::Reset();
    fake_page::Page().replay = text;
    // The start-up About box waits for its OK, as for a player watching.
    fake_page::Page().events.push_back(page::Event{page::EventType::DialogCommand, kIdOk, 0, 0});
    LoopRun outcome;
    WebWindow window;
    window.GameSession().SetLoopTrace([&](const std::string& s) { outcome.loop.push_back(s); });
    try {
        window.Run(0);
    } catch (const std::runtime_error&) {
        // Left waiting in the windows of a stopped replay.
    }
    const std::string prefix = "The replay stops at ";
    for (const std::string& problem : fake_page::Page().problems) {
        if (problem.starts_with(prefix)) {
            outcome.stop = problem.substr(prefix.size());
        } else {
            outcome.stop = problem;
        }
    }
    return outcome;
}

// The window shows the replay; once it has stopped, every box left open is answered OK or
// Yes, and only the loop up to the stop is kept. Once a window has quit, Qt lets no event loop
// run again in that process: one window a test.
LoopRun InTheWindow(const std::string& text) {
    const Artwork art;
    const TempDirectory scratch;
    const fs::path file = scratch.path() / "replay.txt";
    std::ofstream(file, std::ios::binary) << text;
    const MainWindowOptions options = ReplayOptions(file);
    MemoryStore records;
    MainWindow window(art, records, options);
    LoopRun outcome;
    bool stopped = false;
    window.GameSession().SetLoopTrace([&](const std::string& s) {
        if (!stopped) {
            outcome.loop.push_back(s);
        }
    });
    PressOnNextModal(QStringLiteral("OK"));  // the start-up About box
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        const QString said = ShownWords(modal);
        const QString prefix = QStringLiteral("The replay stops at ");
        if (said.startsWith(prefix)) {
            stopped = true;
            outcome.stop = said.mid(prefix.size()).toStdString();
        }
        if (!stopped) {
            return;
        }
        PressOkOrYes(modal);
    });
    poll.start(5);
    window.Start(0);
    window.show();
    // A replay watched to its end stays on its last frame, its Exit run but not ending it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window.QuitCode() || (stopped && !QApplication::activeModalWidget()) ||
                   window.windowTitle() == QStringLiteral("Coilrun (replay ended)");
        },
        60000));
    QTest::qWait(50);  // the last step's posted commands
    return outcome;
}

TEST(FrontEndAgreement, EveryLoopRunsPostedCommandsAndRepaintsInOneOrder) {
    const LoopRun headless = InHeadlessMode(kGameWithABoxOpen);
    ASSERT_EQ(headless.stop, "");
    // Inside the first box: Yes posts New, which runs there, before the next tick, and the
    // repaint it asks for follows it; the last answer's Exit runs once the boxes are closed.
    const std::vector<std::string>& loop = headless.loop;
    const auto at = [&](const std::string& s) {
        return std::find(loop.begin(), loop.end(), s) - loop.begin();
    };
    EXPECT_EQ(at("run 40"), at("line 15") + 1);
    EXPECT_EQ(at("repaint"), at("run 40") + 1);
    EXPECT_EQ(at("line 16"), at("repaint") + 1);
    EXPECT_EQ(loop.back(), "run 52");

    EXPECT_EQ(InTheBrowser(kGameWithABoxOpen).loop, loop);
    EXPECT_EQ(InTheWindow(kGameWithABoxOpen).loop, loop);
}

TEST(FrontEndAgreement, AReplayTooDeepOrOfAnUnknownVersionIsRefusedAlike) {
    std::string nested = "# coilrun replay 1\nset score 0\n";
    for (int k = 0; k < 70; ++k) {
        nested += "set lives 0\nset state 6\ntick\n";
    }
    // The tick on line 2 + 3 x 65 opens the 65th box inside 64 others.
    const std::string tooDeep = "line 197: a message box opens inside 64 open windows: too deep";
    EXPECT_EQ(InHeadlessMode(nested).stop, tooDeep);
    EXPECT_EQ(InTheBrowser(nested).stop, tooDeep);
    EXPECT_EQ(InTheWindow(nested).stop, tooDeep);

    // The window refuses a file before it opens (ReadReplayFile), the browser when it is
    // brought in, the headless mode on its first line; a plain script only the first two.
    const std::string unknown = "line 1: replay version '3' is unknown";
    const std::string noHeader = "line 1: not a Coilrun replay";
    for (const auto& [text, says, headlessToo] :
         {std::tuple{std::string("# coilrun replay 3\ntick\n"), unknown, true},
          std::tuple{std::string("tick\n"), noHeader, false}}) {
        const TempDirectory scratch;
        const fs::path file = scratch.path() / "replay.txt";
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(ReadReplayFile(file.string()).problem.rfind(file.string() + ": " + says, 0), 0u);
        const LoopRun browser = InTheBrowser(text);
        EXPECT_EQ(browser.stop.rfind("That file cannot be watched: " + says, 0), 0u)
            << browser.stop;
        const LoopRun headless = InHeadlessMode(text);
        EXPECT_EQ(headless.stop.rfind(says, 0) == 0, headlessToo) << headless.stop;
    }
}

}  // namespace
}  // namespace coilrun
