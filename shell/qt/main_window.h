#pragma once

#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>

#include "artwork.h"
#include "screen_painter.h"
#include "screen_view.h"
#include "shell.h"
#include "window.h"

class QAction;

namespace coilrun {

class HelpWindow;

struct MainWindowOptions {
    int scale = 2;
    std::filesystem::path highScoreDirectory;
    std::filesystem::path helpDirectory;
};

// The game in its window: the Window of the toolkit-free shell on Qt. It draws the shell's
// screen, forwards keys, clicks and menu commands, runs the two clocks, and shows the
// dialogs and message boxes modally, ticks still arriving inside them.
class MainWindow : public QMainWindow, private Window {
  public:
    MainWindow(const Artwork& art, const MainWindowOptions& options);
    ~MainWindow() override;

    // The window's creation: high scores, the About box, world 1. Then the clocks start.
    void Start(std::int64_t secondsSinceEpoch);

    Shell& GameShell() { return shell_; }

  protected:
    void changeEvent(QEvent* event) override;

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
    void Quit(int exitCode) override;
    void ControlsChanged() override;

    void BuildMenu();
    void Repaint();

    const Artwork& art_;
    MainWindowOptions options_;
    ScreenPainter painter_;
    ScreenView* view_;
    Shell shell_;
    QTimer mainClock_;
    QTimer powerClock_;
    std::map<int, QAction*> actions_;
    bool repaintPending_ = false;
};

}  // namespace coilrun
