/*
 * Checks the command line from both ends: how words become a CommandLine, and what the windowless
 * actions print and return for one. The parsing tests look at the fields or at the one-line
 * problem, which is empty when the words are good. The running tests hand a parsed line to
 * RunWindowless with string streams in place of the standard ones, then compare the exit status
 * and the text. Two of them change the process itself, its working directory or its standard
 * input, and so have state to put back.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "temp_directory.h"
#include "windowless_actions.h"

namespace coilrun {
namespace {

// Builds an argv as a program's main receives it, with the program's name in front. `words` is
// taken by value because argv needs writable strings that stay alive through the call. The name
// must be inserted before the pointers are collected, since an insertion moves the strings they
// would point to.
CommandLine Parse(std::vector<std::string> words, Program program = Program::Game) {
    words.insert(words.begin(), "coilrun");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // argv[argc] is a null pointer in C and C++, so the count passed below leaves this entry out.
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(words.size()), argv.data(), program);
}

TEST(CommandLine, ReadsEveryValue) {
    // Both spellings of a value are covered here: as the next word, and after an equals sign.
    const CommandLine window = Parse({"--scale", "3", "--record=game.txt", "--data-dir", "d"});
    EXPECT_EQ(window.problem, "");
    EXPECT_EQ(window.action, Action::Window);
    EXPECT_EQ(window.scale, 3);
    EXPECT_EQ(window.record, "game.txt");
    EXPECT_EQ(window.dataDirectory, "d");

    // The seed stands before the option it depends on, so whether the two go together cannot be
    // judged until all words are read. Its value is the largest that 32 bits hold.
    const CommandLine headless = Parse({"--seed", "4294967295", "--headless", "-"});
    EXPECT_EQ(headless.problem, "");
    EXPECT_EQ(headless.action, Action::Headless);
    EXPECT_EQ(headless.script, "-");
    EXPECT_EQ(headless.seed, 4294967295u);

    // This option takes two words, the source first and the output second.
    const CommandLine binary = Parse({"--world-binary", "my.txt", "my.world"});
    EXPECT_EQ(binary.problem, "");
    EXPECT_EQ(binary.action, Action::WorldBinary);
    EXPECT_EQ(binary.worldSource, "my.txt");
    EXPECT_EQ(binary.worldOutput, "my.world");

    EXPECT_TRUE(Parse({"--desktop"}).desktop);
    EXPECT_TRUE(Parse({"--fullscreen"}).fullscreen);
    EXPECT_TRUE(Parse({"--verbose"}).verbose);
    EXPECT_FALSE(Parse({}).verbose);
    EXPECT_TRUE(Parse({"--practice"}).practice);
    EXPECT_EQ(Parse({"--practice", "--replay", "a"}).problem,
              "--practice and --replay go one at a time");
    EXPECT_EQ(Parse({"--world-text", "builtin:3"}).worldSource, "builtin:3");
    EXPECT_EQ(Parse({}).action, Action::Window);
}

// Each line here except the last also holds something that would otherwise count or be refused: a
// lone -h after a good option, two actions that exclude each other, a stray word. Help or version
// is still the action, wherever it stands among the words.
TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
    EXPECT_EQ(Parse({"--scale", "2", "-h"}).action, Action::Help);
    EXPECT_EQ(Parse({"--headless", "x", "--world-text", "y", "--help"}).action, Action::Help);
    EXPECT_EQ(Parse({"--version", "stray"}).action, Action::Version);
    EXPECT_EQ(Parse({"--version"}, Program::Headless).action, Action::Version);
}

TEST(CommandLine, NamesWhatIsWrongInOneLine) {
    // Each case gives the words and the whole message expected, compared exactly, so a change of
    // wording in the parser needs the same change here. The number cases sit at the edges: 9 is
    // one past the largest scale, and 4294967296 one past the largest seed. "--re" begins both
    // --record and --replay, hence ambiguous.
    const struct {
        std::vector<std::string> words;
        std::string problem;
    } cases[] = {
        {{"--scale"}, "--scale needs a value: N"},
        {{"--headless"}, "--headless needs a value: FILE"},
        {{"--record="}, "--record needs a value: FILE"},
        {{"--scale", "9"}, "--scale takes a whole number 1..8, not '9'"},
        {{"--scale", "2x"}, "--scale takes a whole number 1..8, not '2x'"},
        {{"--headless", "a", "--seed", "-1"},
         "--seed takes a whole number 0..4294967295, not '-1'"},
        {{"--headless", "a", "--seed", "4294967296"},
         "--seed takes a whole number 0..4294967295, not '4294967296'"},
        {{"--frobnicate=3"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--re", "f"}, "ambiguous option '--re'"},
        {{"--desktop=yes"}, "--desktop takes no value"},
        {{"--headless", "a", "--verbose"}, "--verbose does not go with --headless"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--world-binary", "a"}, "--world-binary needs two values: TEXT OUT"},
        {{"--world-binary", "a", "b", "c"}, "unexpected argument 'c'"},
        {{"--headless", "a", "--world-text", "b"}, "--headless and --world-text go one at a time"},
        {{"--scale", "2", "--headless", "a"}, "--scale does not go with --headless"},
        {{"--data-dir", "d", "--world-text", "b"}, "--data-dir does not go with --world-text"},
        {{"--seed", "3"}, "--seed goes with --headless"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay go one at a time"},
        {{"--data-dir", "a", "--desktop"}, "--data-dir and --desktop go one at a time"},
    };
    for (const auto& c : cases) {
        // The first word labels a failure, so no case may have an empty list of words.
        EXPECT_EQ(Parse(c.words).problem, c.problem) << c.words.front();
    }
}

TEST(CommandLine, TheHeadlessProgramHasNoWindowOptions) {
    // --data-dir stays available in the headless program; only the options that need a window are
    // gone.
    EXPECT_EQ(Parse({"--headless", "a", "--data-dir", "d"}, Program::Headless).problem, "");
    EXPECT_EQ(Parse({"--scale", "2"}, Program::Headless).problem, "unknown option '--scale'");
    EXPECT_EQ(Parse({"--desktop"}, Program::Headless).problem, "unknown option '--desktop'");
    EXPECT_EQ(Parse({"--verbose"}, Program::Headless).problem, "unknown option '--verbose'");
    // With the window's options gone, "--re" is no longer ambiguous: it is unknown.
    EXPECT_EQ(Parse({"--re", "f"}, Program::Headless).problem, "unknown option '--re'");
    // Without a window to fall back on, an empty command line is a problem here, while for the
    // game it means Action::Window.
    EXPECT_NE(Parse({}, Program::Headless).problem.find("there is no window here"),
              std::string::npos);

    const std::string usage = Usage(Program::Headless);
    EXPECT_TRUE(usage.starts_with("usage: coilrun-headless --headless FILE"));
    EXPECT_EQ(usage.find("--scale"), std::string::npos);
    EXPECT_EQ(usage.find("--desktop"), std::string::npos);
}

TEST(CommandLine, UsageListsEveryOptionWithinEightyColumns) {
    const std::string usage = Usage(Program::Game);
    for (const char* option :
         {"--scale N", "--fullscreen", "--record FILE", "--replay FILE", "--data-dir DIR",
          "--desktop", "--verbose", "--headless FILE", "--seed N", "--world-text SOURCE",
          "--world-binary TEXT OUT", "--help", "--version"}) {
        // The two spaces before and the one after tie the match to an entry of the list, so an
        // option merely mentioned inside a sentence, or one that continues into a longer word,
        // does not count.
        EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option;
    }
    std::istringstream lines(usage);
    std::size_t longest = 0;
    for (std::string line; std::getline(lines, line);) {
        longest = std::max(longest, line.size());
    }
    // 79 characters leave the last of eighty columns free. The length is counted in bytes, which
    // equals columns as long as the usage is plain ASCII.
    EXPECT_LE(longest, 79u);
}

TEST(CommandLine, VersionAndHelpGoToStandardOutput) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunWindowless(Parse({"--version"}), Program::Game, in, out, err), 0);
    // Only the start is compared, as more lines may follow the version line.
    EXPECT_TRUE(out.str().starts_with(VersionLine(Program::Game) + "\n"));
    EXPECT_TRUE(VersionLine(Program::Game).starts_with("coilrun "));
    // `out` is emptied so that the comparison below sees the help alone. `err` is not, so its
    // check at the end covers both runs.
    out.str("");
    EXPECT_EQ(RunWindowless(Parse({"--help"}), Program::Game, in, out, err), 0);
    EXPECT_EQ(out.str(), Usage(Program::Game));
    EXPECT_EQ(err.str(), "");
}

TEST(CommandLine, AMissingScriptIsReportedWithExitStatusTwo) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunWindowless(Parse({"--headless", "/nonexistent/script.txt"}), Program::Game, in,
                            out, err),
              2);
    // The whole of standard error is compared, so a second message or a missing newline would fail
    // too.
    EXPECT_EQ(err.str(),
              "coilrun: cannot open /nonexistent/script.txt: No such file or directory\n");
}

// A script is read only from a regular file of a script's size, or from standard input when
// that is a file, a pipe or a terminal; no line runs on without end. Anything else ends the
// run at once with status 2 and says why, before a line is run.
TEST(CommandLine, OnlyAScriptIsRunAsAScript) {
    const TempDirectory scratch;
    // Locals are destroyed in reverse order, so `back` goes before `scratch` does.
    CurrentDirectoryGuard back;
    std::filesystem::current_path(scratch.path());
    const std::filesystem::path huge = scratch / "huge.txt";
    {
        std::ofstream file(huge, std::ios::binary);
        const std::string ticks(1 << 20, '\n');
        // The loop runs 17 times and writes 1 MiB of newlines each time, which puts the file just
        // over the 16 MB limit. Every line in it is empty, so the length of a line cannot be what
        // refuses it.
        for (int k = 0; k <= 16; ++k) {
            file << ticks;
        }
    }
    struct Case {
        std::string script;
        std::string input;
        std::string said;
    };
    const Case cases[] = {
        {"/dev/zero", "", "cannot open /dev/zero: not a regular file (it is a device)"},
        {scratch.path().string(), "", "Is a directory"},
        {huge.string(), "", "larger than a script can be (16 MB)"},
        {"-", std::string(1 << 20, '\0'), "line 1: the line is longer than 65536 bytes"},
        {"-", "tick\n" + std::string(70000, 'x') + "\ntick\n", "line 2: the line is longer"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out, err;
        EXPECT_EQ(RunWindowless(Parse({"--headless", c.script}), Program::Game, in, out, err), 2)
            << c.script << ": " << err.str();
        // Only part of the message is looked for, since the system's own wording and the path may
        // surround it.
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    }
}

TEST(CommandLine, ADeviceOnStandardInputIsNoScript) {
    const TempDirectory scratch;
    CurrentDirectoryGuard back;
    std::filesystem::current_path(scratch.path());
    // A second descriptor keeps the real standard input open while /dev/zero takes its number. It
    // is copied back right after the run, before the results are checked, so later tests in this
    // process read from the usual place.
    const int saved = ::dup(STDIN_FILENO);
    const int zero = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(saved, 0);
    ASSERT_GE(zero, 0);
    ::dup2(zero, STDIN_FILENO);
    std::ostringstream out, err;
    // std::cin is passed instead of a string stream, because the check under test concerns the
    // descriptor behind standard input. Reading /dev/zero would never reach an end, so the refusal
    // has to come first.
    const int status = RunWindowless(Parse({"--headless", "-"}), Program::Game, std::cin, out, err);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ::close(zero);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.str(), "coilrun: cannot read standard input: it is a device\n");
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace coilrun
