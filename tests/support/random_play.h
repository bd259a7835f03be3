#pragma once

#include <random>
#include <string>

#include "recording_shell.h"

namespace coilrun {

struct RandomPlayTally {
    long long calls = 0;
    int kills = 0;
    int cuts = 0;
    int deaths = 0;
    int worldsCleared = 0;
};

enum class Layout { AsBuilt, Scattered, SealedEdges };

// Plays one world by random arrow keys, main ticks and power ticks through the rules' own
// entry points, as the keyboard and the clocks drive them, and checks the snake pack and
// the player's tile after every call. A cleared world moves on to the next built-in one; a
// lost game starts again on the same board.
class RandomPlay {
  public:
    RandomPlay(int world, bool custom, Layout layout, unsigned seed);

    // Makes `calls` calls into the rules, or fewer when a fault turns up. Returns the first
    // fault, or an empty text.
    std::string Run(int calls, RandomPlayTally& tally);

  private:
    void StartWorld();
    void Scatter();
    int Pick(int n);
    void Turn(RandomPlayTally& tally);
    void Play();
    void MainTick();
    int ChooseMove();
    void Check(const char* after);

    int world_;
    bool custom_;
    Layout layout_;
    std::mt19937 choices_;
    RecordedGame g_;
    int calls_ = 0;
    std::string fault_;
};

}  // namespace coilrun
