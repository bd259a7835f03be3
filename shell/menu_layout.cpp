#include "menu_layout.h"

#include <array>

#include "command_ids.h"

namespace coilrun {

namespace {

using K = MenuEntry::Kind;

constexpr MenuEntry Popup(std::string_view text) {
    return {K::Popup, text};
}
constexpr MenuEntry Item(std::string_view text, int id, bool checkable = false) {
    return {K::Item, text, id, checkable};
}
constexpr MenuEntry kSeparator{K::Separator, ""};

constexpr std::array kMenu{
    Popup("&Game"),
    Item("&New", kCmdNew),
    Item("&High Scores...", kCmdHighScores),
    kSeparator,
    Item("&About...", kCmdAbout),
    Item("E&xit", kCmdExit),
    Popup("&Options"),
    Item("&PowerRocks", kCmdPowerRocks, true),
    Item("&Time Warps", kCmdTimeWarps, true),
    Item("Pass &Wall", kCmdPassWall, true),
    Item("&Sound", kCmdSound, true),
    Popup("&Custom"),
    Item("&Paint Mode", kCmdPaintMode, true),
    Item("&Clear", kCmdClear),
    Item("&Grid", kCmdGrid, true),
    MenuEntry{K::SubmenuStart, "Paint &Item"},
    Item("Empty", 300, true),
    Item("Push Block", 301, true),
    Item("Single Wall", 312, true),
    Item("Vertical Wall", 302, true),
    Item("Horizontal Wall", 303, true),
    Item("Left End Wall", 304, true),
    Item("Right End Wall", 305, true),
    Item("Top End Wall", 306, true),
    Item("Bottom End Wall", 307, true),
    Item("Top Left Corner Wall", 308, true),
    Item("Top Right Corner Wall", 309, true),
    Item("Bottom Left Corner Wall", 310, true),
    Item("Bottom Right Corner Wall", 311, true),
    MenuEntry{K::SubmenuEnd, ""},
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

std::span<const MenuEntry> MenuLayout() {
    return kMenu;
}

}  // namespace coilrun
