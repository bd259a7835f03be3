/*
 * Pins down which keys the game accepts, the four arrows and the capitals A to Z, and checks the
 * paint letters against that list.
 */
#include "game_keys.h"

#include <gtest/gtest.h>

#include "game_clock.h"
#include "paint_items.h"

namespace coilrun {
namespace {

TEST(GameKeys, TheArrowsAndTheLettersAndNothingElse) {
    EXPECT_EQ(GameKeys().size(), 4u + 26u);
    for (const int key :
         {kVirtualKeyLeft, kVirtualKeyUp, kVirtualKeyRight, kVirtualKeyDown, int{'A'}, int{'Z'}}) {
        EXPECT_TRUE(IsGameKey(key)) << key;
    }
    // Letters count by their capital codes alone, so 'a' (97) is refused.
    for (const int key : {0, int{'0'}, int{'9'}, int{'a'}, 13, 27, 19, 122}) {
        EXPECT_FALSE(IsGameKey(key)) << key;
    }
    // Every paint item's letter is among them, and each key's name is its letter.
    for (const GameKey& key : GameKeys()) {
        // Arrow codes lie below 'A', so only the letters pass here.
        if (key.virtualKey >= 'A') {
            EXPECT_EQ(key.name, std::string(1, static_cast<char>(key.virtualKey)));
        }
    }
    for (const char letter : std::string_view("FBSVHADWXQEZC")) {
        ASSERT_NE(PaintItemForKey(letter), nullptr) << letter;
        EXPECT_TRUE(IsGameKey(letter));
    }
}

}  // namespace
}  // namespace coilrun
