#pragma once

#include <map>
#include <optional>
#include <vector>

#include "browser_store.h"
#include "dialogs/dialog_driver.h"
#include "direction_repeater.h"
#include "memory_store.h"
#include "pad_direction.h"
#include "page_bridge.h"
#include "session/replay_cursor.h"
#include "session/session.h"
#include "theatre/practice_rewind.h"
#include "theatre/replay_theatre.h"
#include "window.h"

namespace coilrun {

// A modal window open over the game (a dialog or a message box): the message loop hands it
// the page's events meant for the innermost window until it has ended.
class ModalWindow {
  public:
    virtual ~ModalWindow() = default;
    virtual void Handle(const page::Event& event) = 0;
    // The window as a replay drives it.
    virtual OpenWindow Driver() = 0;
    bool ended = false;
};

// The browser's platform under the shell. The page only queues what it sees; this class is
// the message loop that hands those events, the two clocks and the posted commands to the
// shell, one at a time. A modal call runs the same loop nested, yielding to the browser
// (Asyncify) whenever there is nothing to do, so it keeps its synchronous contract.
class WebWindow : public Window {
  public:
    WebWindow();

    // The window's creation, the clocks, the first repaint, then the message loop until the
    // program quits. Returns the exit code.
    int Run(std::int64_t secondsSinceEpoch);
    Session& GameSession() { return session_; }

    // Window
    void BeginRepaint() override;
    void DrawTile(int column, int row, TileCode code) override;
    void DrawStatusBar(const StatusBarValues& values) override;
    void DrawGrid() override;
    void RequestRepaint() override;
    void PlayCue(Cue cue) override;
    int ShowMessage(const std::string& text, int style) override;
    void RunDialog(DialogProcedure& procedure) override;
    void ReportFileError(const std::string& text) override;
    void PostCommand(int commandId) override;
    void RearmMainClock(int periodMs) override;
    bool ShowHelp(HelpCommand command, int data) override;
    void Quit(int exitCode) override;
    void ControlsChanged() override;

  private:
    struct Pad {
        PadDirection direction;
        DirectionRepeater repeater;
        bool startDown = false;
    };

    // A replay read, its records taken: the first `carried` steps brought them.
    struct ReadSteps {
        std::vector<ScriptStep> steps;
        int version = 1;
        std::size_t carried = 0;
    };

    // Reads the replay the page was started for, the records it carries taken before start-up;
    // nothing (and the player told) when it is none.
    // `cannot` begins the message for one that is no replay.
    std::optional<ReadSteps> ReadReplay(const std::string& text, const std::string& cannot);
    // The replay shown in the theatre, from the session's start-up state.
    void StartWatching(ReadSteps replay);
    // The player takes over the session where the theatre left it.
    void StopWatching();
    void TheatreChanged();
    void HoldRewind();
    void ReleaseRewind();
    // Runs the steps of the game the player left off, at once, unseen and unheard, and lets
    // the player go on from there, its recording going on from `recorded`.
    void Resume(const std::string& recorded, std::vector<ScriptStep> steps);
    // Runs the loop nested until `modal` has ended (or the program quits).
    // `what` names it should it open too deep (ModalStack).
    void RunModal(ModalWindow& modal, const std::string& what);
    // One turn of the loop: one event or one clock tick, or a wait for either.
    void Turn();
    bool RunDueReplayStep();
    // The theatre's timer, when it is due.
    bool WakeTheatre();
    // The held rewind's next frame, when it is due.
    bool RewindFrame();
    void Dispatch(const page::Event& event);
    void PadEvent(const page::Event& event);
    void SaveReplay();
    // The replay of the game that entered the high-score table with `score`, kept among the
    // page's records.
    void KeepBestGame(std::int16_t score);
    void ShareReplay();
    // A test's line of the script language, carried out as a replay would.
    std::string FeedLine(const std::string& text);
    void ImportScores();
    void ImportWorld();
    // The clock ticks that are due now, at most one of each.
    bool FireDueClocks();
    double SessionMs() const;

    BrowserStore records_;
    Session session_;
    // The page's events for the innermost window go to it.
    std::vector<ModalWindow*> modals_;
    bool clocksRunning_ = false;
    int mainPeriodMs_ = 0;
    double nextMainTick_ = 0;
    double nextPowerTick_ = 0;
    double sessionStart_ = 0;
    std::int64_t startSeconds_ = 0;
    std::optional<int> quitCode_;
    std::map<int, Pad> pads_;
    std::map<Cue, std::vector<std::int16_t>> cueSamples_;
    // The replay file being watched: its events stand in for the player's and for the
    // clocks. Every other session is recorded from its start, so the player can save it as a
    // replay.
    std::unique_ptr<ReplayTheatre> theatre_;
    bool watching_ = false;
    // When the theatre asked to be woken, on the page's clock.
    std::optional<double> theatreWake_;
    // The records the theatre's unseen run starts from: the table as this page holds it.
    MemoryStore stageRecords_;
    bool keptInMemoryOnly_ = false;
    // A practice game's rewind, and when the held rewind next moves the picture.
    std::unique_ptr<PracticeRewind> rewind_;
    double nextRewindFrame_ = 0;
    // The steps of a left-off game being run.
    std::optional<ReplayCursor> replay_;
    // While a left-off game's steps run: every one is due, and nothing is drawn or played.
    bool resuming_ = false;
};

}  // namespace coilrun
