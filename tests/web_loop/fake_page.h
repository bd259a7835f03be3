#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "page_bridge.h"

// A page for the browser edition's loop compiled natively: a clock that moves only when the
// loop waits, a queue of events the test fills, and notes of what the loop showed.
namespace coilrun::fake_page {

struct State {
    std::deque<page::Event> events;
    std::optional<std::string> replay;
    double now = 0;
    // Past this much waiting the loop is taken to be stuck and the test stops it.
    double giveUpAtMs = 600000;
    std::vector<std::string> problems;
    int repaints = 0;
    std::optional<int> quitCode;
};

// The page as the next WebWindow will find it; cleared for each test.
State& Page();
void Reset();

}  // namespace coilrun::fake_page
