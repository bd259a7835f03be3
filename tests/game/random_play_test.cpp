/*
 * Drives seeded random play over the ten built-in worlds, normal and custom, and expects an empty
 * fault text from each run; the tally, shared by a test's runs, proves that kills, cuts and deaths
 * really took place.
 */
#include <gtest/gtest.h>

#include "random_play.h"

namespace coilrun {
namespace {

constexpr int kCallsPerRun = 6000;

TEST(RandomPlay, ThePackStaysSoundOnEveryBuiltInWorld) {
    RandomPlayTally tally;
    for (int world = 0; world < 10; ++world) {
        for (Layout layout : {Layout::AsBuilt, Layout::Scattered}) {
            RandomPlay play(world, false, layout, 1000u + static_cast<unsigned>(world));
            EXPECT_EQ(play.Run(kCallsPerRun, tally), "");
        }
    }
    EXPECT_GT(tally.kills, 0);
    EXPECT_GT(tally.cuts, 0);
    EXPECT_GT(tally.deaths, 0);
    EXPECT_GT(tally.worldsCleared, 0);
}

TEST(RandomPlay, ThePackStaysSoundInCustomPlay) {
    RandomPlayTally tally;
    for (int world = 0; world < 10; ++world) {
        const Layout layout = world % 2 == 0 ? Layout::Scattered : Layout::SealedEdges;
        RandomPlay play(world, true, layout, 2000u + static_cast<unsigned>(world));
        EXPECT_EQ(play.Run(kCallsPerRun, tally), "");
    }
    EXPECT_GT(tally.kills, 0);
    EXPECT_GT(tally.cuts, 0);
    EXPECT_GT(tally.deaths, 0);
    // Kills do happen here, as checked above, yet in custom play none of them may clear a world.
    EXPECT_EQ(tally.worldsCleared, 0);
}

}  // namespace
}  // namespace coilrun
