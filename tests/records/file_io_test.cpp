#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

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
    EXPECT_EQ((FileError{std::string("w") + '\xe9' + "\nquit 0", "Permission denied"}).Describe(),
              "w\\xe9\\x0aquit 0: Permission denied");
}

TEST(FileIo, WriteReplacesTheWholeFileAndLeavesNothingBeside) {
    TempDirectory dir;
    const fs::path file = dir / "world";
    WriteBytes(file, std::vector<std::uint8_t>(5000, 7));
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
    const Case cases[] = {
        {dir / "full", "not a regular file (it is a device)"},
        {dir / "folder", Reason(std::errc::is_a_directory)},
        {dir / "plain" / "world", Reason(std::errc::not_a_directory)},
        {dir / "absent" / "world", Reason(std::errc::no_such_file_or_directory)},
    };
    for (const Case& c : cases) {
        const FileResult result = WriteWholeFile(c.path, std::vector<std::uint8_t>(540, 1));
        ASSERT_TRUE(result) << c.path;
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
    const ReadResult missing = ReadFilePrefix(dir / "none", 10);
    ASSERT_TRUE(missing.error);
    EXPECT_TRUE(missing.missing);

    const ReadResult directory = ReadFilePrefix(dir.path(), 10);
    ASSERT_TRUE(directory.error);
    EXPECT_FALSE(directory.missing);
    EXPECT_EQ(directory.error->reason, Reason(std::errc::is_a_directory));
    EXPECT_TRUE(directory.bytes.empty());
}

}  // namespace
}  // namespace coilrun
