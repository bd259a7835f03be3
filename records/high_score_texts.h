#pragma once

#include <string>

namespace coilrun {

// What the player typed into the new-high-score dialog, as 8-bit Latin-1 bytes.
struct HighScoreTexts {
    std::string name;
    std::string quote;
};

}  // namespace coilrun
