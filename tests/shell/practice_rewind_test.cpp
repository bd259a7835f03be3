#include "theatre/practice_rewind.h"
#include "shell_set_up.h"

#include <gtest/gtest.h>

#include <sstream>

#include "command_ids.h"
#include "dialogs/dialog_host.h"
#include "game_clock.h"
#include "memory_store.h"
#include "script/state_dump.h"
#include "script_run.h"

namespace coilrun {
namespace {

// A practice session in a window that shows nothing: the test is the player and the clocks.
// Game-over boxes are answered at once (New Game? Yes), the score entry with OK.
class PracticeWindow : public Window {
  public:
    explicit PracticeWindow(MemoryStore& records) : session(*this, records), rewind(session) {
        session.Start(2024);
        session.RecordInMemory([this] { return now; });
        session.shell.Paint();
    }

    void Tick(int count = 1) {
        for (int k = 0; k < count; ++k) {
            now += kMainTickMs;
            session.shell.MainTick();
            session.pump.Settle();
        }
    }
    void Key(int virtualKey) {
        session.shell.KeyDown(virtualKey);
        session.pump.Settle();
    }
    const Player& Creature() const { return session.shell.GameView().record.player; }

    Session session;
    PracticeRewind rewind;
    std::int64_t now = 0;

  private:
    void BeginRepaint() override {}
    void DrawTile(int, int, TileCode) override {}
    void DrawStatusBar(const StatusBarValues&) override {}
    void DrawGrid() override {}
    void RequestRepaint() override { session.pump.RequestRepaint(); }
    void PlayCue(Cue) override {}
    int ShowMessage(const std::string&, int style) override {
        return MessageBoxHasButton(style, kIdYes) ? kIdYes : kIdOk;
    }
    void RunDialog(DialogProcedure& procedure) override {
        struct Host : DialogHost {
            void SetItemText(int, const std::string&) override {}
            std::string ItemText(int, int) override { return "Practice"; }
            void SetFocus(int) override {}
            void ClearList(int) override {}
            void AddListEntry(int, const std::string&) override {}
            std::optional<std::string> SelectedListEntry(int) override { return std::nullopt; }
            int ShowMessage(const std::string&, int) override { return kIdOk; }
            void EndDialog(int) override {}
        } host;
        procedure.InitDialog(host);
        procedure.Command(host, kIdOk, kNotifyClicked);
    }
    void ReportFileError(const std::string&) override {}
    void PostCommand(int commandId) override { session.pump.Post(commandId); }
    void RearmMainClock(int) override {}
    bool ShowHelp(HelpCommand, int) override { return true; }
    void Quit(int) override {}
    void ControlsChanged() override {}
};

std::string RecordedEnd(const std::string& text) {
    const std::size_t at = text.rfind("# end ");
    return text.substr(at + 6, text.find('\n', at) - at - 6);
}

// Runs a recording headless and returns the dump it ends with.
std::string HeadlessEnd(const std::string& text) {
    MemoryStore records;
    std::istringstream in(text + "dump\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunScript(in, out, err, records, ScriptOptions{}), 0) << err.str();
    std::string last;
    std::istringstream trace(out.str());
    for (std::string line; std::getline(trace, line);) {
        if (line.starts_with('{')) {
            last = line;
        }
    }
    return last;
}

TEST(PracticeRewind, HoldingBringsThePlayerBackAndTheKeptBranchReplaysExactly) {
    MemoryStore records;
    PracticeWindow window(records);
    window.Tick(2);  // the game starts, the snakes come out
    const Player start = window.Creature();
    for (int k = 0; k < 3; ++k) {
        window.Key(kVirtualKeyRight);
        window.Tick();
    }
    ASSERT_NE(window.Creature().column, start.column);

    ASSERT_TRUE(window.rewind.Hold(window.now));
    // Half a second back at twice real time is one second of play: the three steps.
    window.rewind.Rewind(window.now + 500);
    EXPECT_EQ(window.Creature().column, start.column);
    EXPECT_EQ(window.Creature().row, start.row);
    window.rewind.Release();
    EXPECT_EQ(HeadlessEnd(window.session.EventsSoFar()), DumpState(window.session.shell));

    // Play goes on from there, another way, and the recording holds that branch alone.
    for (int k = 0; k < 40; ++k) {
        window.Key(k % 2 == 0 ? kVirtualKeyUp : kVirtualKeyLeft);
        window.Tick();
    }
    const std::string recorded = window.session.EventsSoFar();
    EXPECT_EQ(HeadlessEnd(recorded), RecordedEnd(recorded));
    EXPECT_EQ(HeadlessEnd(recorded), DumpState(window.session.shell));
}

// Held long, the rewind speeds up: after three seconds at twice real time, eight times.
TEST(PracticeRewind, HeldLongItGoesBackEightTimesAsFastAndStopsAtTheStart) {
    MemoryStore records;
    PracticeWindow window(records);
    window.Tick(400);  // 64 s of play
    ASSERT_TRUE(window.rewind.Hold(window.now));
    window.rewind.Rewind(window.now + 3000);  // 6 s back
    const std::int64_t afterSix = window.rewind.Release();
    EXPECT_NEAR(static_cast<double>(afterSix), 64000.0 - 6000.0, 200.0);
    ASSERT_TRUE(window.rewind.Hold(window.now));
    window.rewind.Rewind(window.now + 4000);  // 6 s, then 8 s more
    EXPECT_NEAR(static_cast<double>(window.rewind.Release()), 58000.0 - 14000.0, 200.0);
    ASSERT_TRUE(window.rewind.Hold(window.now));
    window.rewind.Rewind(window.now + 60000);
    EXPECT_EQ(window.rewind.Release(), 0);
    EXPECT_EQ(window.session.shell.GameView().record.state, NewGame);
    EXPECT_EQ(window.session.shell.GameView().randomState, 2024u)
        << "back to the seed, not before it";
}

// A practice game that would score high asks for no name and writes no table.
TEST(PracticeRewind, APracticeGameNeverWritesTheTable) {
    MemoryStore records;
    PracticeWindow window(records);
    window.Tick(2);
    ShellSetUp(window.session.shell).ChangeRecord([](GameRecord& record) {
        record.score = 900;
        record.lives = 0;
        record.state = Respawning;
    });
    window.Tick();  // the game over, the score entry, "New Game?" Yes
    EXPECT_EQ(window.session.shell.HighScores().table.entries[9].score, 900) << "this session's";
    EXPECT_FALSE(records.Contents("/COILRUN.HI").has_value());
}

}  // namespace
}  // namespace coilrun
