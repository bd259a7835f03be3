/*
 * Checks the two world converters against each other: PrintWorldText turns a binary world into
 * text, and WriteWorldBinary turns text back into a binary file. Going round through both must
 * give the same bytes, for built-in worlds and for random ones. The remaining tests feed them bad
 * sources and awkward outputs, and look at the status, the message and what is left on disk. Real
 * files in a temporary directory carry the data between the steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "built_in_worlds.h"
#include "temp_directory.h"
#include "unprivileged.h"
#include "world_tools.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so the comparison is of exact bytes. A file that cannot be opened gives an
// empty string, not an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once. What was there before is replaced.
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(WorldTools, EveryBuiltInWorldRoundTripsByteForByte) {
    const TempDirectory scratch;
    for (int world = 1; world <= kBuiltInWorldCount; ++world) {
        std::ostringstream text, err;
        // ASSERT stops at the first world that fails; going on would write and compare the output
        // of a failed step.
        ASSERT_EQ(PrintWorldText("builtin:" + std::to_string(world), text, err), 0) << err.str();
        const fs::path source = scratch / "world.txt";
        const fs::path binary = scratch / "world.bin";
        Write(source, text.str());
        ASSERT_EQ(WriteWorldBinary(source.string(), binary.string(), err), 0) << err.str();
        // The names count from 1 and the table from 0: "builtin:1" is BuiltInWorld(0).
        const WorldImage& image = BuiltInWorld(world - 1);
        EXPECT_EQ(Read(binary), std::string(image.begin(), image.end())) << "world " << world;
    }
}

TEST(WorldTools, AnyWorldFileRoundTripsByteForByte) {
    const TempDirectory scratch;
    // A fixed seed gives the same twenty boards on every run, so a failure can be repeated.
    std::mt19937 bytes(1363);
    for (int trial = 0; trial < 20; ++trial) {
        std::string original(kBoardBytes, '\0');
        for (char& c : original) {
            // Every byte value may turn up, including those that no built-in world need contain,
            // so the text form must have a way to write each of them.
            c = static_cast<char>(bytes() & 0xFF);
        }
        const fs::path file = scratch / "any.bin";
        const fs::path source = scratch / "any.txt";
        const fs::path back = scratch / "back.bin";
        Write(file, original);
        std::ostringstream text, err;
        ASSERT_EQ(PrintWorldText(file.string(), text, err), 0) << err.str();
        Write(source, text.str());
        ASSERT_EQ(WriteWorldBinary(source.string(), back.string(), err), 0) << err.str();
        ASSERT_EQ(Read(back), original);
    }
}

TEST(WorldTools, BadInputGivesAClearMessageAndWritesNothing) {
    const TempDirectory scratch;
    const fs::path output = scratch / "never.bin";
    const fs::path shortFile = scratch / "short.bin";
    Write(shortFile, std::string(100, '\0'));
    const fs::path malformed = scratch / "bad.txt";
    Write(malformed, "...\n");

    struct Case {
        int status;
        std::string message;
    };
    std::ostringstream out, err1, err2, err3, err4, err5;
    // Items in braces are evaluated from left to right, so each call has run before its own stream
    // is read. Each call has a separate error stream, which keeps one message out of the next,
    // while `out` is shared because it must stay empty through all of them.
    const Case cases[] = {
        {PrintWorldText((scratch / "missing.bin").string(), out, err1), err1.str()},
        {PrintWorldText(shortFile.string(), out, err2), err2.str()},
        {PrintWorldText("builtin:11", out, err3), err3.str()},
        {WriteWorldBinary(malformed.string(), output.string(), err4), err4.str()},
        {WriteWorldBinary((scratch / "missing.txt").string(), output.string(), err5), err5.str()},
    };
    EXPECT_NE(cases[0].message.find("cannot open"), std::string::npos) << cases[0].message;
    EXPECT_NE(cases[1].message.find("is not a world file: it holds 100 bytes"), std::string::npos)
        << cases[1].message;
    EXPECT_NE(cases[2].message.find("built-in worlds 1 to 10"), std::string::npos)
        << cases[2].message;
    EXPECT_NE(cases[3].message.find(malformed.string() + ":1:4: error:"), std::string::npos)
        << cases[3].message;
    for (const Case& c : cases) {
        EXPECT_NE(c.status, 0) << c.message;
    }
    EXPECT_TRUE(out.str().empty());
    // Both writing cases name the same output, so one check shows that neither left a file.
    EXPECT_FALSE(fs::exists(output));
}

// Only a regular file is read, and only as much as a source can hold: a device, a folder or
// a pipe under the name, or a file too large, is refused at once with status 2.
TEST(WorldTools, OnlyARegularFileOfASourcesSizeIsRead) {
    const TempDirectory scratch;
    const fs::path output = scratch / "never.bin";
    const fs::path pipe = scratch / "pipe";
    // Nothing ever writes to this pipe, so an ordinary open for reading would wait without end;
    // the test finishes only if the pipe is refused first.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path huge = scratch / "huge.txt";
    Write(huge, std::string(1 << 20, 'x'));
    const fs::path longWorld = scratch / "long.bin";
    // One byte more than a world holds. Unlike the sources refused with status 2, this is a
    // readable file with the wrong contents, and the status is 1.
    Write(longWorld, std::string(kBoardBytes + 1, '\0'));

    struct Case {
        std::string source;
        // True reads the source as text for WriteWorldBinary, false as a binary world for
        // PrintWorldText. Most sources are tried both ways, but the two large files each test the
        // limit of one direction.
        bool text;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"/dev/zero", false, 2, "not a regular file (it is a device)"},
        {"/dev/zero", true, 2, "not a regular file (it is a device)"},
        {scratch.path().string(), false, 2, "Is a directory"},
        {scratch.path().string(), true, 2, "Is a directory"},
        {pipe.string(), false, 2, "not a regular file (it is a named pipe)"},
        {pipe.string(), true, 2, "not a regular file (it is a named pipe)"},
        {huge.string(), true, 2, "holds more than 65536 bytes"},
        {longWorld.string(), false, 1, "it holds more than 1363 bytes"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        const int status = c.text ? WriteWorldBinary(c.source, output.string(), err)
                                  : PrintWorldText(c.source, out, err);
        EXPECT_EQ(status, c.status) << c.source << ": " << err.str();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
    EXPECT_FALSE(fs::exists(output));
}

// The output is replaced as saved worlds are: no name beside it is followed, and a
// read-only output is reported and kept, mode and all.
TEST(WorldTools, WritingFollowsNoPlantedNameAndKeepsAReadOnlyOutput) {
    if (const std::string why = NoUnprivilegedUser(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const TempDirectory scratch;
    // The child runs as another user and must be able to create files here.
    fs::permissions(scratch.path(), fs::perms::all);
    std::ostringstream text, ignored;
    ASSERT_EQ(PrintWorldText("builtin:2", text, ignored), 0);
    const fs::path source = scratch / "world.txt";
    Write(source, text.str());
    const fs::path victim = scratch / "victim";
    Write(victim, "precious");
    // Anyone may write to the victim, so its permissions do not protect it: it stays "precious"
    // only if the writer does not go through the link.
    fs::permissions(victim, fs::perms::all);
    // The link lies beside "out" under a name made from it, where a temporary file for the output
    // could be expected.
    fs::create_symlink(victim, scratch / "out.part");
    const fs::path readOnly = scratch / "read-only";
    Write(readOnly, "kept");
    // The child owns this file and may write to the folder, so replacing the file by a rename
    // would be allowed. Only the missing write permission on the file itself gives a reason to
    // refuse.
    ASSERT_EQ(::chown(readOnly.c_str(), UnprivilegedUid(), UnprivilegedGid()), 0);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);

    const std::string outcome = InUnprivilegedChild([&] {
        std::ostringstream err;
        const int fresh = WriteWorldBinary(source.string(), (scratch / "out").string(), err);
        const int kept = WriteWorldBinary(source.string(), readOnly.string(), err);
        // Both calls share `err`, so the text expected below also shows that the first one printed
        // nothing. A child can only hand back a string, so the two statuses travel in front of it.
        return std::to_string(fresh) + " " + std::to_string(kept) + " " + err.str();
    });
    EXPECT_EQ(outcome, "0 1 coilrun: cannot write " + readOnly.string() + ": " +
                           std::make_error_code(std::errc::permission_denied).message() + "\n");
    EXPECT_EQ(Read(victim), "precious");
    // The size shows that a whole world was written despite the link beside it.
    EXPECT_EQ(Read(scratch / "out").size(), static_cast<std::size_t>(kBoardBytes));
    EXPECT_EQ(Read(readOnly), "kept");
    EXPECT_EQ(fs::status(readOnly).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read);
}

}  // namespace
}  // namespace coilrun
