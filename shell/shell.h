#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "event_recorder.h"
#include "game.h"
#include "game_clock.h"
#include "high_score_table.h"
#include "menu_state.h"
#include "record_import.h"
#include "record_store.h"
#include "shell_services.h"
#include "window.h"

namespace coilrun {

enum class CursorKind { Play, Paint };

// The main window's behaviour without a toolkit: command dispatch, pause and menu hold, key
// routing, the full repaint, and the services the rules call. A Window supplies the platform.
class Shell : public ShellServices {
  public:
    // `records` keeps the high-score table (in its current folder at start) and world files.
    Shell(Window& window, RecordStore& records);

    // What the front ends read of the session; they change it only through the entry points
    // below (and a script's set-up lines through ShellSetUp).
    const Game& GameView() const { return game; }
    const HighScoreStore& HighScores() const { return highScores; }
    const MenuState& Menu() const { return menu; }
    const std::string& PauseCaption() const { return pauseCaption; }
    CursorKind Cursor() const { return cursor; }
    const HighScoreTexts& EnteredTexts() const { return enteredTexts; }
    // Told once a game's score has entered the high-score table, after the table is saved
    // (the window keeps that game's replay).
    std::function<void(std::int16_t score)> onScoreEntered;
    // The period the main clock was last armed with, so that a restored position gets its
    // clock back (a death pause runs on a one-second tick).
    int MainClockMs() const { return mainClockMs; }

    // Receives every event from the player while a session is being recorded (the session
    // sets it once start-up is over), or nothing.
    void SetRecorder(EventRecorder* eventRecorder) { recorder = eventRecorder; }
    // While a replay is watched the scores entered stay in memory; afterwards they are kept
    // as before.
    void KeepHighScoresInMemory(bool inMemory) { highScores.inMemoryOnly = inMemory; }
    // A high-score file brought in from outside becomes the table (ImportHighScores).
    ImportResult ImportHighScoreFile(const std::string& fileName,
                                     std::span<const std::uint8_t> bytes);

    // The window's creation: the high-score table, the About box, built-in world 1 and the
    // player's start. Seeding and the clocks follow.
    void Create();

    // The player's input. Each is recorded, when a recording runs, and then handled.
    // WM_COMMAND from a menu item or the Pause button, with its notification code.
    void Command(int commandId, int notification = 0);
    // WM_MENUSELECT: a menu opened or its selection moved (closed = false), or it closed.
    void MenuSelect(bool closed);
    void KeyDown(int virtualKey);
    // WM_LBUTTONDOWN at client pixel (x, y): paints a cell in Painting.
    void Click(int x, int y);
    void Minimized();
    // The whole-window repaint (WM_PAINT).
    void Paint();
    // The same picture drawn from the state as it stands, the player's cell included, with
    // nothing put back on the board: a position restored must stay the one it was.
    void Show();
    void MainTick();
    void PowerTick();
    // A command the shell or the rules posted, now that the entry point that posted it has
    // returned: handled as Command, but it is no input, so it is never recorded.
    void PostedCommand(int commandId);

    // ShellServices
    void DrawTile(int column, int row, TileCode code) override;
    void DrawStatusBar() override;
    void RepaintMainWindow() override;
    void PlayCue(Cue cue) override;
    void InsertHighScore(std::int16_t score) override;
    void ShowHighScores() override;
    int ShowMessage(const std::string& text, int style) override;
    void RearmMainClock(int periodMs) override;
    void PostCommand(int commandId) override;

  private:
    friend class ShellSetUp;

    void HandleCommand(int commandId, int notification);
    void NewGameCommand();
    void ToggleOption(std::int16_t& switchedOff, int commandId);
    void PauseButton(int notification);
    void Help(HelpCommand command, int data);
    void Record(const InputEvent& event);
    void RunDialog(DialogProcedure& dialog);
    // The High Scores and About commands: the game waits while the dialog is open.
    void HoldAround(DialogProcedure& dialog);

    // The editor's commands (paint_commands.cpp).
    bool EditorCommand(int commandId);
    void PaintModeCommand();
    void ChoosePaintItem(int commandId);
    void SetEditorItemsEnabled(bool enabled);
    void GridCommand();
    // Runs the Save dialog; false when a save was tried and failed.
    bool SaveCommand();
    void LoadCommand();
    void PlayCommand();
    // "Save modified world?" when the world has changes; returns the answer (No when there
    // is nothing to save), after running the Save dialog on Yes (Cancel when that failed).
    int AskToSaveWorld();

    Game game;
    RecordStore& records;
    HighScoreStore highScores;
    MenuState menu;
    std::string pauseCaption = "Pause";
    CursorKind cursor = CursorKind::Play;
    // What the new-high-score dialog last returned; kept from one use to the next.
    HighScoreTexts enteredTexts;
    EventRecorder* recorder = nullptr;
    int mainClockMs = kMainTickMs;
    Window& window_;
};

}  // namespace coilrun
