/*
 * Exercises whole-file writes, prefix reads and the listing of records against real files in a
 * temporary folder. Writes are judged by what remains afterwards: the exact bytes, the mode, links
 * still being links, and the names in the folder, which show whether a save's own temporary file
 * was left behind. Failures must give the path that was asked for together with the system's
 * reason. The last two tests cover those temporary files, which a later save clears away once they
 * are old and which a listing leaves out.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "desktop_store.h"
#include "file_io.h"
#include "temp_directory.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

std::string Reason(std::errc code) {
    return std::make_error_code(code).message();
}

TEST(FileIo, ErrorDescribesFileAndReasonReadably) {
    EXPECT_EQ((FileError{"worlds/maze", "No such file or directory"}).Describe(),
              "worlds/maze: No such file or directory");
    // The byte E9 and the line feed come out as the visible texts \xe9 and \x0a, so a file name
    // cannot break the message into two lines or send control characters to a terminal.
    EXPECT_EQ((FileError{std::string("w") + '\xe9' + "\nquit 0", "Permission denied"}).Describe(),
              "w\\xe9\\x0aquit 0: Permission denied");
}

TEST(FileIo, WriteReplacesTheWholeFileAndLeavesNothingBeside) {
    TempDirectory dir;
    const fs::path file = dir / "world";
    // The old file is much longer than the new bytes, 5000 against 3, so an old tail left in place
    // would show in the comparison.
    WriteBytes(file, std::vector<std::uint8_t>(5000, 7));
    // A narrower mode than new files usually get, so that a replacement made with default
    // permissions would be noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(WriteWholeFile(file, bytes), std::nullopt);

    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"world"});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileIo, WriteThroughALinkReplacesItsTargetAndKeepsTheLink) {
    TempDirectory dir;
    fs::create_directory(dir / "real");
    WriteBytes(dir / "real" / "target", {9, 9, 9, 9});
    // The link's target is relative to the link's folder. The new file's traces are looked for in
    // "real", where the target lies.
    fs::create_symlink("real/target", dir / "link");

    const std::vector<std::uint8_t> bytes{4, 5};
    EXPECT_EQ(WriteWholeFile(dir / "link", bytes), std::nullopt);

    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(ReadBytes(dir / "real" / "target"), bytes);
    EXPECT_EQ(NamesIn(dir / "real"), std::vector<std::string>{"target"});
}

TEST(FileIo, FailedWritesNameTheFileAndTheSystemsReason) {
    TempDirectory dir;
    WriteBytes(dir / "plain", {1});
    fs::create_symlink("/dev/full", dir / "full");
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path path;
        std::string reason;
    };
    // The four ways to fail: a link to a device, a folder in the file's place, an ordinary file
    // used as a folder, and a folder that is not there.
    const Case cases[] = {
        {dir / "full", "not a regular file (it is a device)"},
        {dir / "folder", Reason(std::errc::is_a_directory)},
        {dir / "plain" / "world", Reason(std::errc::not_a_directory)},
        {dir / "absent" / "world", Reason(std::errc::no_such_file_or_directory)},
    };
    for (const Case& c : cases) {
        const FileResult result = WriteWholeFile(c.path, std::vector<std::uint8_t>(540, 1));
        ASSERT_TRUE(result) << c.path;
        // The path told is the one the caller gave, for the link too, and not the /dev/full it
        // leads to.
        EXPECT_EQ(result->path, c.path.string());
        EXPECT_EQ(result->reason, c.reason) << c.path;
    }
    EXPECT_TRUE(fs::is_symlink(dir / "full"));
    EXPECT_EQ(fs::read_symlink(dir / "full"), "/dev/full");
    EXPECT_EQ(ReadBytes(dir / "plain"), std::vector<std::uint8_t>{1});
    EXPECT_EQ(NamesIn(dir / "folder"), std::vector<std::string>{});
}

TEST(FileIo, ReadTellsAMissingFileFromOneThatFails) {
    TempDirectory dir;
    // A missing file still sets the error. The extra flag lets a caller treat "not there yet"
    // apart from "there but unreadable", as for the folder below.
    const ReadResult missing = ReadFilePrefix(dir / "none", 10);
    ASSERT_TRUE(missing.error);
    EXPECT_TRUE(missing.missing);

    const ReadResult directory = ReadFilePrefix(dir.path(), 10);
    ASSERT_TRUE(directory.error);
    EXPECT_FALSE(directory.missing);
    EXPECT_EQ(directory.error->reason, Reason(std::errc::is_a_directory));
    EXPECT_TRUE(directory.bytes.empty());
}

std::vector<std::string> SortedNamesIn(const fs::path& folder) {
    std::vector<std::string> names = NamesIn(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// A save killed before its rename leaves its new file: the next save in that folder takes
// it away, and only such a file, so that nothing of anyone else's (or a save under way) goes.
TEST(FileIo, ASaveRemovesTheFilesOfKilledSavesAndNothingElse) {
    TempDirectory dir;
    // Writes a file and then sets its time back by `age`. The order matters, since writing would
    // set the time to now again.
    const auto made = [&](const std::string& name, std::chrono::minutes age) {
        WriteBytes(dir / name, {1});
        fs::last_write_time(dir / name, fs::file_time_type::clock::now() - age);
    };
    using std::chrono::minutes;
    // To be removed, a file needs the prefix with exactly eight hexadecimal digits, enough age,
    // the right owner, and to be a regular file. Each file below misses one of these: its age, a
    // digit "g", seven digits, nine digits, or being a folder.
    made(".coilrun-0123abcd", minutes(11));  // killed: goes
    made(".coilrun-89abcdef", minutes(0));   // another game's save under way
    made(".coilrun-0123abcg", minutes(11));  // not a name saves make
    made(".coilrun-0123abc", minutes(11));
    made(".coilrun-0123abcd0", minutes(11));
    fs::create_directory(dir / ".coilrun-00000000");
    fs::last_write_time(dir / ".coilrun-00000000", fs::file_time_type::clock::now() - minutes(11));
    std::vector<std::string> kept = {".coilrun-00000000", ".coilrun-0123abc",  ".coilrun-0123abcd0",
                                     ".coilrun-0123abcg", ".coilrun-89abcdef", "world"};
    // Giving a file to another user needs root, so this case is added only then.
    if (::geteuid() == 0) {
        made(".coilrun-ffffffff", minutes(11));  // someone else's
        ASSERT_EQ(::chown((dir / ".coilrun-ffffffff").c_str(), 65534, 65534), 0);
        kept.push_back(".coilrun-ffffffff");
    }
    std::sort(kept.begin(), kept.end());

    // One ordinary save does the clearing, and its own record "world" joins the names that stay.
    ASSERT_EQ(WriteWholeFile(dir / "world", std::vector<std::uint8_t>{5}), std::nullopt);
    EXPECT_EQ(SortedNamesIn(dir.path()), kept);
}

TEST(FileIo, TheFilesOfSavesAreNoRecords) {
    TempDirectory dir;
    for (const char* name : {".coilrun-0123abcd", ".coilrun-notasave", "world"}) {
        // The first name has the full form of a save's file and is hidden. The second shares only
        // the prefix and stays listed, so a player's file is not lost from view by a similar name.
        WriteBytes(dir / name, {1});
    }
    DesktopStore records(dir.path());
    std::vector<std::string> listed;
    for (const StoredEntry& entry : records.List().entries) {
        listed.push_back(entry.name);
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{".coilrun-notasave", "world"}));
}

}  // namespace
}  // namespace coilrun
