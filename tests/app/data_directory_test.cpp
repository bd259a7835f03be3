#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "data_directory.h"
#include "temp_directory.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectory, DesktopsKeepFilesUnderXdgDataHome) {
    EXPECT_EQ(DesktopDataDirectory("/x/data", "/home/a"), fs::path("/x/data/coilrun"));
    // Unset, empty and relative values of XDG_DATA_HOME are ignored.
    EXPECT_EQ(DesktopDataDirectory(nullptr, "/home/a"), fs::path("/home/a/.local/share/coilrun"));
    EXPECT_EQ(DesktopDataDirectory("", "/home/a"), fs::path("/home/a/.local/share/coilrun"));
    EXPECT_EQ(DesktopDataDirectory("data", "/home/a"), fs::path("/home/a/.local/share/coilrun"));
    EXPECT_EQ(DesktopDataDirectory(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(DesktopDataDirectory(nullptr, ""), std::nullopt);
}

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
    for (const fs::path& made : {root_ / "share", wanted}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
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
    EXPECT_EQ(EnterDataDirectory(file / "share" / "coilrun"),
              "cannot make " + (file / "share").string() + ": Not a directory");
    EXPECT_EQ(fs::current_path(), start_);
    EXPECT_EQ(UnwritableReason(root_ / "missing"), "No such file or directory");
}

}  // namespace
}  // namespace coilrun
