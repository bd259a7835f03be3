/*
 * Covers the path of a replay from text to a running session: parsing and version checks, the
 * cursor that hands out steps when they fall due, the session that is fed them, and the recording
 * that must parse again. It also covers the event pump, which keeps posted commands and repaint
 * requests until Settle runs them, and the stack that watches how deep windows nest.
 * SessionFixture joins a real Session to a NotingWindow, whose list of calls shows the order in
 * which things happened. Requests are noted when made, their effects only once the pump settles.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command_ids.h"
#include "dialogs/dialog_host.h"
#include "memory_store.h"
#include "script_harness.h"
#include "session/replay_cursor.h"
#include "session/replay_file.h"
#include "session/session.h"

namespace coilrun {
namespace {

// A Window that only notes what the shell asks of it, in the headless trace's words.
class NotingWindow : public Window {
  public:
    std::vector<std::string> calls;
    // Must be set before the first RequestRepaint or PostCommand, since both go through it
    // unchecked. SessionFixture sets it to the session's own pump.
    EventPump* pump = nullptr;

    void BeginRepaint() override { calls.push_back("paint"); }
    void DrawTile(int, int, TileCode) override {}
    void DrawStatusBar(const StatusBarValues&) override {}
    void DrawGrid() override {}
    void RequestRepaint() override {
        calls.push_back("invalidate");
        pump->RequestRepaint();
    }
    void PlayCue(Cue) override {}
    // Answers at once and leaves no note, so a message box can neither block a test nor show up in
    // calls.
    int ShowMessage(const std::string&, int) override { return kIdOk; }
    void RunDialog(DialogProcedure& procedure) override {
        calls.push_back("dialog " + std::string(procedure.TemplateName()));
    }
    void ReportFileError(const std::string&) override {}
    void PostCommand(int commandId) override {
        calls.push_back("post " + std::to_string(commandId));
        pump->Post(commandId);
    }
    void RearmMainClock(int) override {}
    bool ShowHelp(HelpCommand, int) override { return true; }
    void Quit(int) override {}
    void ControlsChanged() override { calls.push_back("controls"); }
};

struct SessionFixture : ::testing::Test {
    // The body runs after all members are built, so the pump exists by the time its address is
    // taken.
    SessionFixture() { window.pump = &session.pump; }
    NotingWindow window;
    MemoryStore records;
    // Declared last because it is built from window and records: members are constructed in order
    // of declaration and destroyed in reverse, so both outlive the session.
    Session session{window, records};
};

TEST(ReplayFile, TheFirstLineDecidesWhatAFileIs) {
    // An empty error means the text must parse, and version is compared only then. Otherwise error
    // is the beginning of the expected problem. Version 0 goes with a plain script that has no
    // header.
    struct Case {
        std::string text;
        ReplayUse use;
        int version;        // when read
        std::string error;  // else what is wrong
    };
    const std::string old = ReplayHeaderLine(kOldestReplayVersion);
    // One past the newest version. It must be refused even where a plain script would do, rather
    // than being taken for a comment and played.
    const std::string next = ReplayHeaderLine(kNewestReplayVersion + 1);
    const Case cases[] = {
        {old + "\ntick\n", ReplayUse::ReplayOnly, 1, ""},
        {ReplayHeaderLine(kNewestReplayVersion) + "\r\ntick\r\n", ReplayUse::ReplayOnly, 2, ""},
        {"tick\n", ReplayUse::ScriptOrReplay, 0, ""},
        {"", ReplayUse::ScriptOrReplay, 0, ""},
        {old + "\ntick\n", ReplayUse::ScriptOrReplay, 1, ""},
        // Editors that save UTF-8 may put a byte-order mark first.
        {"\xEF\xBB\xBF" + old + "\ntick\n", ReplayUse::ReplayOnly, 1, ""},
        {"\xEF\xBB\xBFtick\n", ReplayUse::ScriptOrReplay, 0, ""},
        {"tick\n", ReplayUse::ReplayOnly, 0, "line 1: not a Coilrun replay"},
        {"", ReplayUse::ReplayOnly, 0, "line 1: not a Coilrun replay"},
        {"\x7f"
         "ELF\x02\x01\x01",
         ReplayUse::ReplayOnly, 0, "line 1: not a Coilrun replay"},
        {"# coilrun replayed\ntick\n", ReplayUse::ReplayOnly, 0, "line 1: not a Coilrun replay"},
        {next + "\ntick\n", ReplayUse::ScriptOrReplay, 0,
         "line 1: replay version '3' is unknown: this program plays versions 1 to 2"},
        {"# coilrun replay 0\ntick\n", ReplayUse::ReplayOnly, 0, "line 1: replay version '0'"},
        {"# coilrun replay -1\n", ReplayUse::ReplayOnly, 0, "line 1: replay version '-1'"},
        {"# coilrun replay 1x\n", ReplayUse::ScriptOrReplay, 0, "line 1: replay version '1x'"},
        {old + "\nfoo\n", ReplayUse::ReplayOnly, 0, "line 2: unknown command 'foo'"},
        {old + "\n# nothing\n", ReplayUse::ReplayOnly, 0, "holds no events"},
    };
    for (const Case& c : cases) {
        const ReplayFile file = ParseReplay(c.text, c.use);
        if (c.error.empty()) {
            EXPECT_EQ(file.problem, "") << c.text;
            EXPECT_EQ(file.version, c.version) << c.text;
        } else {
            // rfind with position 0 can match only at the start, so this is a prefix test; the
            // message may say more after it.
            EXPECT_EQ(file.problem.rfind(c.error, 0), 0u) << c.text << " -> " << file.problem;
            // A file with a problem hands out no steps at all, even when its header was good and
            // the fault came on a later line.
            EXPECT_TRUE(file.steps.empty()) << c.text;
        }
    }
}

TEST(ReplayFile, AFileOnDiskIsNamedInItsProblem) {
    const TempDirectory scratch;
    const std::string path = (scratch.path() / "game.txt").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(path) << "tick\n";
    EXPECT_EQ(ReadReplayFile(path).problem.rfind(path + ": line 1: not a Coilrun replay", 0), 0u);
    std::ofstream(path, std::ios::trunc) << ReplayHeaderLine(1) << "\n@40 tick\n";
    const ReplayFile file = ReadReplayFile(path);
    ASSERT_EQ(file.problem, "");
    ASSERT_EQ(file.steps.size(), 1u);
    EXPECT_EQ(file.steps[0].number, 2);
    EXPECT_EQ(file.steps[0].timestamp, 40);
}

// The headless mode reads its script line by line: the version line is checked before the
// first command runs, and a plain script needs none.
TEST(ReplayFile, TheHeadlessModeRefusesAnUnknownVersionBeforeRunningAnything) {
    const ScriptOutcome unknown = RunHeadless("# coilrun replay 9\ntick\n");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.errors,
              "line 1: replay version '9' is unknown: this program plays versions 1 to 2\n");
    // The missing timer line shows that the refusal came before the session was set going, not
    // merely before the tick.
    EXPECT_FALSE(unknown.Traced("timer main 130"));
    EXPECT_EQ(RunHeadless("# coilrun replay 2\ntick\n").status, 0);
    EXPECT_EQ(RunHeadless("# a plain script\ntick\n").status, 0);
}

TEST_F(SessionFixture, PostedCommandsRunInOrderBeforeTheOneRepaint) {
    session.Start(7);
    // Drops whatever Start noted, so the list compared below holds this test's calls alone.
    window.calls.clear();
    // The repaint is asked for first, yet runs after every posted command, and once.
    window.RequestRepaint();
    // Posting only queues the command: its "controls" note appears during Settle, after all four
    // requests have been noted.
    window.PostCommand(kCmdSound);
    window.RequestRepaint();
    window.PostCommand(kCmdTimeWarps);
    EXPECT_TRUE(session.pump.Pending());
    session.pump.Settle();
    // Four notes from the requests in the order made, then one "controls" for each command, then a
    // single "paint" for both repaint requests.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"invalidate", "post 43", "invalidate",
                                                      "post 44", "controls", "controls", "paint"}));
    EXPECT_FALSE(session.pump.Pending());
}

TEST_F(SessionFixture, TheLoopIsWokenOncePerSettleAndNotAfterItStops) {
    int wakes = 0;
    session.pump.SetWake([&] { ++wakes; });
    session.pump.Post(kCmdSound);
    // Work is already waiting from the Post above, so this asks for no second wake. After Settle
    // has emptied the pump, the next request wakes the loop again.
    session.pump.RequestRepaint();
    EXPECT_EQ(wakes, 1);
    session.pump.Settle();
    session.pump.RequestRepaint();
    EXPECT_EQ(wakes, 2);
    // From here a post neither wakes the loop nor has any effect in Settle, so wakes stays at 2
    // and nothing is noted.
    session.pump.Stop();
    window.calls.clear();
    session.pump.Post(kCmdSound);
    session.pump.Settle();
    EXPECT_EQ(wakes, 2);
    EXPECT_TRUE(window.calls.empty());
}

// Gives the stack a message box to point at; the test needs its address, not its behaviour.
struct QuietBox : MessageBoxDriver {
    int Style() const override { return kMbOk; }
    void Answer(int) override {}
};

TEST(ModalStack, TheWindowOpenedInsideTheLimitIsNamedWithItsLine) {
    ModalStack stack;
    // Two more than the limit: one box for the window that breaks it and one for the window after
    // that. The vector is sized once, so the pointers kept in the entries stay valid.
    std::vector<QuietBox> boxes(kMaxOpenWindows + 2);
    std::vector<std::unique_ptr<ModalStack::Entry>> open;
    const auto openBox = [&](int line, const std::string& what) {
        // Set before the entry is made, because the entry that goes too deep is reported with the
        // line running at that moment.
        stack.SetRunningLine(line);
        // The index is worked out before push_back adds the entry, so it equals the number of
        // windows already open: the first gets boxes[0].
        open.push_back(std::make_unique<ModalStack::Entry>(
            stack, OpenWindow{nullptr, &boxes[open.size()]}, what));
    };
    for (int k = 0; k < kMaxOpenWindows; ++k) {
        openBox(k + 1, "a message box");
    }
    // Exactly the limit is still allowed; the next window is the one that is named.
    EXPECT_EQ(stack.Depth(), kMaxOpenWindows);
    EXPECT_EQ(stack.TooDeep(), "");
    openBox(99, "a message box");
    EXPECT_EQ(stack.TooDeep(), "a message box opens inside 64 open windows: too deep");
    EXPECT_EQ(stack.TooDeepLine(), 99);
    EXPECT_EQ(stack.Innermost().messageBox, &boxes[kMaxOpenWindows]);
    // The first stays named; once forgiven (the player took over) the windows nest freely.
    openBox(100, "another");
    EXPECT_EQ(stack.TooDeepLine(), 99);
    stack.Forgive();
    EXPECT_EQ(stack.TooDeep(), "");
    // An entry stands for an open window as long as it lives, so destroying them all brings the
    // depth back to 0.
    open.clear();
    EXPECT_EQ(stack.Depth(), 0);
    EXPECT_FALSE(stack.Innermost().IsOpen());
}

TEST(ReplayCursor, EachStepIsDueAtItsTimeAndOneWithoutATimeAtOnce) {
    std::vector<ScriptStep> steps(3);
    steps[0].timestamp = 100;
    steps[1].timestamp = -1;
    steps[2].timestamp = 250;
    ReplayCursor cursor(steps);
    // The first step is due at 100, so from 40 the wait is 60.
    EXPECT_EQ(cursor.WaitFrom(40), 60);
    // Asking too early takes nothing: the same step is still there for the next call.
    EXPECT_EQ(cursor.TakeDue(99), nullptr);
    // Addresses are compared, so the cursor must hand out its own steps, not copies of them.
    EXPECT_EQ(cursor.TakeDue(100), &cursor.Steps()[0]);
    // The second step has timestamp -1 and is due as soon as the first is taken.
    EXPECT_EQ(cursor.WaitFrom(100), 0);
    EXPECT_EQ(cursor.TakeDue(100), &cursor.Steps()[1]);
    EXPECT_EQ(cursor.NextDue(), 250);
    // The step due at 250 is late by 50, and the wait is held at 0 rather than going negative.
    EXPECT_EQ(cursor.WaitFrom(300), 0);
    // Ends the cursor with the third step still untaken; from then on there is no wait and nothing
    // falls due, however late it gets.
    cursor.Stop();
    EXPECT_TRUE(cursor.Ended());
    EXPECT_EQ(cursor.WaitFrom(0), std::nullopt);
    EXPECT_EQ(cursor.TakeDue(1000), nullptr);
}

TEST_F(SessionFixture, ARecordingBeginsWithItsVersionAndSeedAndEndsWithTheDump) {
    session.Start(1234);
    std::int64_t now = 0;
    // The clock reads now by reference, so the test moves time by assigning to it. It stands at 0
    // here, hence "@0 seed 1234" below.
    session.RecordInMemory([&] { return now; });
    now = 130;
    // Feed returns an error only when a step fails, so an empty optional is success.
    ASSERT_FALSE(session.Feed(ScriptStep{2, 130, script::Tick{}}));
    const std::string soFar = session.EventsSoFar();
    EXPECT_EQ(
        soFar.rfind(ReplayHeaderLine(kRecordedReplayVersion) + "\n@0 seed 1234\n@130 tick\n# end {",
                    0),
        0u)
        << soFar;
    // The recording goes on after it was read so far, and plays back to the same dump.
    ASSERT_FALSE(session.Feed(ScriptStep{3, 260, script::Tick{}}));
    const ReplayFile back = ParseReplay(session.EventsSoFar(), ReplayUse::ReplayOnly);
    ASSERT_EQ(back.problem, "");
    // The seed and two ticks. The header and the dump, which begins with "#", give no steps.
    EXPECT_EQ(back.steps.size(), 3u);
}

TEST_F(SessionFixture, AStepThatCannotActIsNamedWithItsLine) {
    session.Start(1);
    const std::optional<ScriptError> problem =
        session.Feed(ScriptStep{5, -1, script::Answer{kIdOk}});
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, 5);
    EXPECT_EQ(problem->message, "answer while no dialog or message box is open");
}

}  // namespace
}  // namespace coilrun
