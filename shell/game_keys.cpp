/*
 * Builds the table of accepted keys at compile time and answers both the listing and the
 * membership test from it, so the two cannot disagree.
 */
#include "game_keys.h"

#include <algorithm>
#include <array>

#include "game_clock.h"

namespace coilrun {

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr std::array<GameKey, 4 + kLetters.size()> MakeKeys() {
    std::array<GameKey, 4 + kLetters.size()> keys{{{kVirtualKeyLeft, "ArrowLeft"},
                                                   {kVirtualKeyUp, "ArrowUp"},
                                                   {kVirtualKeyRight, "ArrowRight"},
                                                   {kVirtualKeyDown, "ArrowDown"}}};
    // The arrows fill slots 0 to 3, so k = 0 puts A in slot 4 and k = 25 puts Z in slot 29. The
    // names are views into static text and stay valid.
    for (std::size_t k = 0; k < kLetters.size(); ++k) {
        // A letter's virtual key is its capital's code, so Shift and Caps Lock make no odds.
        keys[4 + k] = {kLetters[k], kLetters.substr(k, 1)};
    }
    return keys;
}

constexpr auto kGameKeys = MakeKeys();

}  // namespace

std::span<const GameKey> GameKeys() {
    return kGameKeys;
}

bool IsGameKey(int virtualKey) {
    return std::any_of(kGameKeys.begin(), kGameKeys.end(),
                       [&](const GameKey& key) { return key.virtualKey == virtualKey; });
}

}  // namespace coilrun
