/*
 * Checks where the data directory is, how it is entered, and whether it can be written. The first
 * test only computes paths from strings. The others work in a temporary directory and really
 * change the process's working directory, which the fixture restores after each test. Success is
 * an empty optional throughout, and a failure is the text of its reason.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "data_directory.h"
#include "temp_directory.h"
#include "unprivileged.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectory, DesktopsKeepFilesUnderXdgDataHome) {
    EXPECT_EQ(DesktopDataDirectory("/x/data", "/home/a"), fs::path("/x/data/coilrun"));
    // Unset, empty and relative values of XDG_DATA_HOME are ignored.
    EXPECT_EQ(DesktopDataDirectory(nullptr, "/home/a"), fs::path("/home/a/.local/share/coilrun"));
    EXPECT_EQ(DesktopDataDirectory("", "/home/a"), fs::path("/home/a/.local/share/coilrun"));
    EXPECT_EQ(DesktopDataDirectory("data", "/home/a"), fs::path("/home/a/.local/share/coilrun"));
    // With no usable home either, there is no path to offer and the result is empty.
    EXPECT_EQ(DesktopDataDirectory(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(DesktopDataDirectory(nullptr, ""), std::nullopt);
}

// The order of the members matters: start_ records the working directory before a test moves it,
// and root_ is read from scratch_, so it must follow it. TearDown runs before the members are
// destroyed, so the process has left the temporary directory by the time that object goes.
class DataDirectoryEntry : public ::testing::Test {
  protected:
    void TearDown() override { fs::current_path(start_); }

    const fs::path start_ = fs::current_path();
    const TempDirectory scratch_;
    const fs::path root_ = scratch_.path();
};

TEST_F(DataDirectoryEntry, MakesMissingDirectoriesPrivateAndEntersThem) {
    const fs::path wanted = root_ / "share" / "coilrun";
    EXPECT_EQ(EnterDataDirectory(wanted), std::nullopt);
    EXPECT_EQ(fs::current_path(), wanted);
    // The parent made on the way is checked as well as the last directory: both must be open to
    // their owner only.
    for (const fs::path& made : {root_ / "share", wanted}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_EQ(UnwritableReason(wanted), std::nullopt);
    // An existing directory is entered as it is.
    fs::current_path(start_);
    EXPECT_EQ(EnterDataDirectory(wanted.string() + "/"), std::nullopt);
    EXPECT_EQ(fs::current_path(), wanted);
}

TEST_F(DataDirectoryEntry, SaysWhyADirectoryCannotBeHad) {
    const fs::path file = root_ / "plain-file";
    std::ofstream(file) << "x";
    EXPECT_EQ(EnterDataDirectory(file / "coilrun"), "Not a directory");
    // One level deeper, it is making "share" that fails, so the message names that directory and
    // not the one asked for.
    EXPECT_EQ(EnterDataDirectory(file / "share" / "coilrun"),
              "cannot make " + (file / "share").string() + ": Not a directory");
    // A failed entry leaves the working directory where it was.
    EXPECT_EQ(fs::current_path(), start_);
    EXPECT_EQ(UnwritableReason(root_ / "missing"), "No such file or directory");
}

// A folder the player may not write, as games keep theirs in /var/games: with a table the
// player may write, the scores can be kept there; with a read-only one, or none, they cannot.
TEST_F(DataDirectoryEntry, AFolderThePlayerMayNotWriteKeepsScoresInASharedTable) {
    if (const std::string why = NoUnprivilegedUser(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const std::string denied = std::make_error_code(std::errc::permission_denied).message();
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms everyone =
        readOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // An empty `table` means that the folder holds no score file at all.
    struct Case {
        const char* what;
        std::optional<fs::perms> table;
        std::string reason;
    };
    for (const Case& c : {Case{"shared", everyone, "ok"}, Case{"read-only", readOnly, denied},
                          Case{"no-table", std::nullopt, denied}}) {
        SCOPED_TRACE(c.what);
        const fs::path games = root_ / c.what;
        fs::create_directory(games);
        if (c.table) {
            // The table is made while the folder is still writable; once it is closed, a test not
            // run as root could not add a file.
            std::ofstream(games / "COILRUN.HI") << "";
            fs::permissions(games / "COILRUN.HI", *c.table);
        }
        // Closed to its owner too, for a test that does not run as root.
        fs::permissions(games, readOnly | fs::perms::owner_exec | fs::perms::group_exec |
                                   fs::perms::others_exec);
        // Root may write anywhere, so the question is put in a child without privileges. The child
        // hands back a string, hence "ok" for the empty optional.
        EXPECT_EQ(InUnprivilegedChild([&] { return UnwritableReason(games).value_or("ok"); }),
                  c.reason);
        // Opened again, so that the folder's contents can be deleted by an ordinary user.
        fs::permissions(games, fs::perms::owner_all);
    }
}

}  // namespace
}  // namespace coilrun
