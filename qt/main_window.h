#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "artwork.h"
#include "recording_file.h"
#include "screen_painter.h"
#include "screen_view.h"
#include "session/replay_cursor.h"
#include "session/session.h"
#include "window.h"

class QAction;
class QScreen;

namespace coilrun {

class AudioOutput;
class ControllerInput;
class HelpWindow;
class MenuStyle;
class MemoryStore;
class PracticeRewind;
class ReplayTheatre;
class TheatreBar;

struct MainWindowOptions {
    int scale = 2;  // in a window; fullscreen takes the largest whole scale that fits
    std::filesystem::path helpDirectory;
    // Writes every event of the session there (--record).
    std::filesystem::path recordPath;
    // Practice (--practice): Backspace held takes play back; no score is kept.
    bool practice = false;
    // Shows this recorded session instead of taking input (--replay).
    std::vector<ScriptStep> replay;
    // The replay file's version: from version 2 on it carries its own records.
    int replayVersion = 0;
    // Why the high-score file cannot be kept in its directory, as the one message the player
    // gets about it; the file's own errors are not told after it.
    std::string storageProblem;
    // Where the window stood when the last run ended (as MainWindow::Place gives it), if known.
    std::optional<QPoint> place;
};

// The game in its window: the Window of the toolkit-free shell on Qt. It draws the shell's
// screen, forwards keys, clicks and menu commands, runs the two clocks, and shows the
// dialogs and message boxes modally, ticks still arriving inside them.
class MainWindow : public QMainWindow, private Window {
  public:
    // `records` keeps the high-score table and the world files for the whole session.
    MainWindow(const Artwork& art, RecordStore& records, const MainWindowOptions& options);
    ~MainWindow() override;

    // The window's creation: high scores, the About box, world 1. Then the clocks start, or
    // the replay, which brings its own ticks.
    void Start(std::int64_t secondsSinceEpoch);

    Shell& GameShell() { return session_.shell; }
    Session& GameSession() { return session_; }
    // The dialog or message box open now, the innermost one.
    OpenWindow InnermostModal() const { return session_.modals.Innermost(); }
    int OpenModals() const { return session_.modals.Depth(); }

    // The replay met a line it cannot act on: the message says so, and the game is the
    // player's from here on, keys, menus, clocks and all.
    void StopReplay(const std::string& message);
    bool IsReplaying() const { return replaying_; }
    // The recorded session shown, while one is watched (--replay).
    ReplayTheatre* Theatre() { return replaying_ ? theatre_.get() : nullptr; }
    // The watcher stops watching: the game is the player's from the point shown.
    void StopWatching();

    // Fullscreen: the game at the largest whole scale the screen holds, centred on black,
    // under the menu bar. Off again, the window at its own scale. F11 switches.
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return view_->IsFilling(); }

    // Ctrl+Plus, Ctrl+Minus and Ctrl+0: the window one scale larger (as far as the screen
    // holds it), one smaller, or at the scale a first start takes on this screen. The menus,
    // the cursor and the help window follow; the window keeps its place where it still shows
    // whole. In fullscreen, where the game is already as large as it fits, they do nothing.
    void ChangeScale(int scale);
    void DefaultScaleAgain();
    // The scale the player chose with those keys, to be kept like --scale.
    std::optional<int> ChosenScale() const { return chosenScale_; }

    // Shows the window where it stood last time, moved so far as it must to show whole on the
    // screen; the first time, where the window manager puts it.
    void ShowInWindow();
    // Where the window stands when it is not filling the screen, for next time: the top-left
    // corner of what it shows (its menu bar's), inside the frame, once it is known.
    std::optional<QPoint> Place() const { return place_; }

    // Ends the session as the Exit command does: the clocks stop, the recording ends with its
    // dump, and every event loop returns, a dialog's too, the main one with `exitCode`. The
    // Exit of a replay being watched does not end the watching: its last frame stays.
    void Quit(int exitCode) override;
    // The same from outside the game (a signal), also while a replay is watched.
    void EndSession(int exitCode);
    // The code it was asked to end with, once it was. Asked while the start-up About box was
    // open, before any main loop ran, the session ends in Start and no main loop should run.
    std::optional<int> QuitCode() const { return quitCode_; }
    // Whether --record was asked for and the recording, or part of it, could not be written:
    // the session then ends with a status that says so.
    bool RecordingLost() const { return recordingLost_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A replay file dropped onto the window opens in a theatre of its own, a window beside
    // this one, which plays on.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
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
    void ControlsChanged() override;

    void BuildMenu();
    // The menu bar, its menus and their pictures at `scale`.
    void ShowMenusAt(int scale);
    // Keys, clicks, the Pause button and the pads reach the game.
    void TakePlayersInput();
    // Whenever a dialog, message box, menu or the help window closes, the arrow keys reach
    // the game again.
    void GiveKeyboardBack();
    // The game pads' arrows and Start, as the keyboard and the Pause button. The pad clock
    // runs only while a pad is open; without one the power clock looks for new pads.
    void PollPads();
    void EndRecording();
    // Tells at once, in the window and on standard error, that the recording failed, and what
    // that means for the session.
    void TellRecordingLost(const FileError& error, const std::string& consequence);
    // Where the window goes, out of fullscreen or at a new scale: its last place, kept on the
    // screen, or the middle of the screen where it has had none.
    QPoint WindowedPlace();
    // The screen the window stands on, or the first one.
    const QScreen* PlacesScreen() const;
    QSize WindowedSize();
    // The frame around the window, where the window manager has told it.
    void LearnFrame();
    // Places the window again once the window manager has framed it; the moves until then
    // are not the player's.
    void SettleLater(int tries);
    bool ShownInWindow() const;
    // Shows the recorded session in the theatre, from its start.
    // A replay of `version` carrying its records has had them taken by the session already.
    void StartWatching(std::vector<ScriptStep> steps, int version);
    void TheatreChanged();
    // "Play from here": the watching stops and a practice game goes on from the point shown.
    void PlayFromHere(const std::string& recorded, std::int64_t timeMs);
    // Practice: the rewind key down and up.
    void HoldRewind();
    void ReleaseRewind();
    std::int64_t SessionTime() const;
    // A game's score entered the table: its replay goes beside the table.
    void KeepBestGame(std::int16_t score);

    const Artwork& art_;
    MainWindowOptions options_;
    ScreenPainter painter_;
    ScreenView* view_;
    Session session_;
    QTimer mainClock_;
    QTimer powerClock_;
    MenuStyle* menuStyle_ = nullptr;
    std::map<int, QAction*> actions_;
    std::unique_ptr<RecordingFile> recording_;
    bool recordingLost_ = false;
    QElapsedTimer sessionClock_;
    std::unique_ptr<ReplayTheatre> theatre_;
    // The records the theatre's unseen runs read: a copy of the table as it stood.
    std::unique_ptr<MemoryStore> stageRecords_;
    QTimer theatreClock_;
    std::unique_ptr<PracticeRewind> rewind_;
    QTimer rewindClock_;
    // The recording's clock: the session's time, less what rewinds took back.
    std::int64_t clockOffset_ = 0;
    QElapsedTimer theatreTime_;
    TheatreBar* theatreBar_ = nullptr;
    QWidget* theatreHolder_ = nullptr;
    bool replaying_ = false;
    bool tookInput_ = false;
    bool keptInMemoryOnly_ = false;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<ControllerInput> pads_;
    QTimer padClock_;
    // Lets the sound device go once no cue has played for a while.
    QTimer audioRest_;
    std::unique_ptr<HelpWindow> help_;
    bool quietHighScoreErrors_ = false;
    std::optional<int> quitCode_;
    std::optional<QPoint> place_;
    std::optional<int> chosenScale_;
    // The frame the window manager puts around the window: an estimate until it shows in one.
    QMargins frame_{2, 24, 2, 2};
    // Set while the window is being framed and placed, when its moves are not the player's.
    bool placing_ = false;
};

}  // namespace coilrun
