#include "theatre/replay_timeline.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "memory_store.h"
#include "random_session.h"
#include "script/state_dump.h"
#include "script_run.h"
#include "session/replay_file.h"

namespace coilrun {
namespace {

std::vector<ScriptStep> StepsOf(const std::string& text) {
    return ParseReplay(text, ReplayUse::ReplayOnly).steps;
}

// The dump a headless run prints when it comes to the line after the first `count` steps
// (the recording's closing dump once the session has quit).
std::string EndDump(const std::string& text) {
    const std::size_t at = text.rfind("# end ");
    return text.substr(at + 6, text.find('\n', at) - at - 6);
}

std::string StraightDump(const std::string& text, const std::vector<ScriptStep>& steps,
                         std::size_t count) {
    if (count == steps.size()) {
        return EndDump(text);
    }
    const int lastLine = count == 0 ? 1 : steps[count - 1].number;
    std::istringstream lines(text);
    std::string script;
    std::string line;
    for (int number = 1; number <= lastLine && std::getline(lines, line); ++number) {
        script += line + '\n';
    }
    script += "dump\n";
    MemoryStore records;
    std::istringstream in(script);
    std::ostringstream out, err;
    RunScript(in, out, err, records, ScriptOptions{});
    std::istringstream trace(out.str());
    std::string dump;
    for (std::string traced; std::getline(trace, traced);) {
        if (traced.starts_with('{')) {
            dump = traced;
        }
    }
    return dump;
}

struct SeekCase {
    std::uint32_t seed;
    int events;
    int snapshotTicks;
};

class ReplayTimelineSeek : public ::testing::TestWithParam<SeekCase> {};

// Seeks to positions after random main ticks and to random positions, in random order, so
// that seeks run forward from where the last one stood, backward from a snapshot, and into
// and out of game-over boxes; each state must be the one a straight headless run reaches.
TEST_P(ReplayTimelineSeek, EqualsAStraightRun) {
    const SeekCase& c = GetParam();
    const std::string text = RandomSession(c.seed, c.events);
    const std::vector<ScriptStep> steps = StepsOf(text);
    MemoryStore records;
    ReplayTimeline timeline(steps, records, c.snapshotTicks);
    ASSERT_GT(timeline.End(), 0u);
    EXPECT_EQ(DumpState(timeline.Seek(timeline.End())), EndDump(text));

    std::mt19937 choices(c.seed);
    std::vector<std::size_t> positions{0, timeline.End()};
    for (int k = 0; k < 14; ++k) {
        const std::size_t anywhere =
            std::uniform_int_distribution<std::size_t>(0, timeline.End())(choices);
        positions.push_back(k % 2 == 0 ? timeline.NextTick(anywhere) : anywhere);
    }
    std::shuffle(positions.begin(), positions.end(), choices);
    bool insideAWindow = false;
    for (const std::size_t position : positions) {
        SCOPED_TRACE("position " + std::to_string(position));
        insideAWindow = insideAWindow || timeline.OpenWindowsAt(position) > 0;
        EXPECT_EQ(DumpState(timeline.Seek(position)), StraightDump(text, steps, position));
    }
    // A step at a time, in and out of the windows of the first game over.
    const auto over =
        std::find_if(timeline.Marks().begin(), timeline.Marks().end(),
                     [](const TimelineMark& m) { return m.kind == MarkKind::GameOver; });
    if (over != timeline.Marks().end()) {
        for (std::size_t position = over->position + 12;
             position + 12 > over->position && position > 0; --position) {
            insideAWindow = insideAWindow || timeline.OpenWindowsAt(position) > 0;
            ASSERT_EQ(DumpState(timeline.Seek(position)), StraightDump(text, steps, position))
                << "position " << position;
        }
    }
    EXPECT_TRUE(insideAWindow || over == timeline.Marks().end());
}

INSTANTIATE_TEST_SUITE_P(RandomSessions, ReplayTimelineSeek,
                         ::testing::Values(SeekCase{1, 3000, 64}, SeekCase{7, 3000, 16},
                                           SeekCase{42, 6000, 64}, SeekCase{1234, 2000, 1},
                                           SeekCase{99, 8000, 256}, SeekCase{5, 4000, 32}));

}  // namespace
}  // namespace coilrun
