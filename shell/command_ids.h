#pragma once

#include "game_clock.h"

namespace coilrun {

// Menu command ids of the main window, and the Pause button's.
enum CommandId : int {
    kCmdHelpOnHelp = 13,
    kCmdPaintMode = 20,
    kCmdSaveWorld = 21,
    kCmdLoadWorld = 22,
    kCmdPlay = 25,
    kCmdHelpIndex = 30,
    kCmdHelpPlaying = 31,
    kCmdHelpScoring = 32,
    kCmdHelpGameObjects = 33,
    kCmdHelpMenuOptions = 34,
    kCmdHelpCustomWorlds = 35,
    kCmdNew = kCommandNew,
    kCmdPowerRocks = 41,
    kCmdHighScores = 42,
    kCmdSound = 43,
    kCmdTimeWarps = 44,
    kCmdClear = 45,
    kCmdPassWall = 46,
    kCmdGrid = 47,
    kCmdAbout = 51,
    kCmdExit = kCommandExit,
    kCmdPauseButton = 55,
    kCmdPaintPushBlock = 301,
};

constexpr int kNotifyClicked = 0;      // BN_CLICKED
constexpr int kNotifyDoubleClick = 2;  // LBN_DBLCLK

}  // namespace coilrun
