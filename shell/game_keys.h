#pragma once

#include <span>
#include <string_view>

namespace coilrun {

// A key the game takes: its virtual-key code and its name, as a browser's key events and
// the script language name it ("ArrowLeft", "A").
struct GameKey {
    int virtualKey;
    std::string_view name;
};

// Every key the game takes, the same for every front end: the four arrows, which move the
// player, and the letters A to Z, by which paint mode chooses its items (in play they reach
// the game, and a recording, too). No other key reaches the shell from any front end.
std::span<const GameKey> GameKeys();
bool IsGameKey(int virtualKey);

}  // namespace coilrun
