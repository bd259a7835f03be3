/*
 * Holds the main window's menu as one flat constant table and hands it out as a read-only view.
 * Nesting comes from the order of the rows and from marker entries, not from pointers, so moving a
 * row can put it in another menu.
 */
#include "menu_layout.h"

#include <array>

#include "command_ids.h"

namespace coilrun {

namespace {

using Kind = MenuEntry::Kind;

constexpr MenuEntry Popup(std::string_view text) {
    return {Kind::Popup, text};
}
constexpr MenuEntry Item(std::string_view text, int id) {
    return {Kind::Item, text, id};
}
// The command id stays 0 here, as it does for popups and submenu markers, so only real items carry
// a command.
constexpr MenuEntry kSeparator{Kind::Separator, ""};

// The size is deduced from the rows, which works only while each one is a MenuEntry.
constexpr std::array kMenu{
    Popup("&Game"),
    Item("&New", kCmdNew),
    Item("&High Scores...", kCmdHighScores),
    kSeparator,
    Item("&About...", kCmdAbout),
    Item("E&xit", kCmdExit),
    Popup("&Options"),
    Item("&PowerRocks", kCmdPowerRocks),
    Item("&Time Warps", kCmdTimeWarps),
    Item("Pass &Wall", kCmdPassWall),
    Item("&Sound", kCmdSound),
    Popup("&Custom"),
    Item("&Paint Mode", kCmdPaintMode),
    Item("&Clear", kCmdClear),
    Item("&Grid", kCmdGrid),
    MenuEntry{Kind::SubmenuStart, "Paint &Item"},
    Item("Empty", 300),
    Item("Push Block", 301),
    Item("Single Wall", 312),
    Item("Vertical Wall", 302),
    Item("Horizontal Wall", 303),
    Item("Left End Wall", 304),
    Item("Right End Wall", 305),
    Item("Top End Wall", 306),
    Item("Bottom End Wall", 307),
    Item("Top Left Corner Wall", 308),
    Item("Top Right Corner Wall", 309),
    Item("Bottom Left Corner Wall", 310),
    Item("Bottom Right Corner Wall", 311),
    MenuEntry{Kind::SubmenuEnd, ""},
    Item("&Save...", kCmdSaveWorld),
    Item("&Load...", kCmdLoadWorld),
    Item("P&lay", kCmdPlay),
    Popup("&Help"),
    Item("&Index", kCmdHelpIndex),
    Item("&Game Objects", kCmdHelpGameObjects),
    Item("&Playing", kCmdHelpPlaying),
    Item("&Scoring", kCmdHelpScoring),
    Item("&Custom Worlds", kCmdHelpCustomWorlds),
    Item("&Menu Options", kCmdHelpMenuOptions),
    kSeparator,
    Item("&Help on Help", kCmdHelpOnHelp),
};

}  // namespace

// The view points into static storage, so it stays valid as long as the program runs.
std::span<const MenuEntry> MenuLayout() {
    return kMenu;
}

}  // namespace coilrun
