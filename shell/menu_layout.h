#pragma once

#include <span>
#include <string_view>

namespace coilrun {

// One line of the main window's menu MU_COILRUN. An ampersand marks the mnemonic letter.
struct MenuEntry {
    enum class Kind { Popup, Item, Separator, SubmenuStart, SubmenuEnd };
    Kind kind;
    std::string_view text;
    int commandId = 0;
};

// The whole menu in order: each Popup starts a menu of the bar; items and separators follow
// it; a submenu's items lie between SubmenuStart and SubmenuEnd.
std::span<const MenuEntry> MenuLayout();

}  // namespace coilrun
