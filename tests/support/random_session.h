#pragma once

#include <cstdint>
#include <string>

namespace coilrun {

// A recorded session of about `events` events, as the window's --record would write it, made
// by a player who presses arrow keys at random while the clocks run, now and then pauses,
// opens a menu or switches an option, and who lets the clocks run a while in each message
// box and dialog of a game over before answering (New Game? mostly Yes). Each main tick is
// stamped 160 ms after the one before. The same `seed` gives the same file.
std::string RandomSession(std::uint32_t seed, int events);

}  // namespace coilrun
