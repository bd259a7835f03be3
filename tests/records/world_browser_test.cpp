#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "temp_directory.h"
#include "world_browser.h"
#include "world_file.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Texts(const WorldBrowser& browser) {
    std::vector<std::string> texts;
    for (const BrowserEntry& entry : browser.Entries()) {
        texts.push_back(entry.Text());
    }
    return texts;
}

class WorldBrowserTest : public ::testing::Test {
  protected:
    WorldBrowserTest() : here_(fs::canonical(dir_.path())) { fs::current_path(here_); }

    TempDirectory dir_;
    CurrentDirectoryGuard guard_;
    fs::path here_;
    WorldBrowser browser_;
};

TEST_F(WorldBrowserTest, ListsParentThenDirectoriesThenFilesByFoldedName) {
    // The four spellings of "bb" tie once folded; they are made in an order that is wrong
    // both forwards and backwards, so the directory's own order cannot pass for sorting.
    for (const char* name :
         {"bB", "BB", "bb", "Bb", "a world", "Zeta", "_under", ".hidden", "10"}) {
        WriteBytes(name, {0});
    }
    for (const char* name : {"sub dir", "beta", "Alpha"}) {
        fs::create_directory(name);
    }
    fs::create_directory_symlink("beta", "linked");
    fs::create_symlink("nowhere", "dangling");

    ASSERT_EQ(browser_.List(), std::nullopt);
    EXPECT_EQ(browser_.Directory(), here_);
    const std::vector<std::string> expected{
        "[..]",   "[Alpha]", "[beta]", "[linked]", "[sub dir]", ".hidden", "10",
        "_under", "a world", "BB",     "Bb",       "bB",        "bb",      "Zeta",
    };
    EXPECT_EQ(Texts(browser_), expected);
}

TEST_F(WorldBrowserTest, EntersAndLeavesASubdirectory) {
    fs::create_directory("sub dir");
    WriteBytes("sub dir/inner world", {0});

    ASSERT_EQ(browser_.List(), std::nullopt);
    const BrowserChoice entered = browser_.Choose("[sub dir]");
    EXPECT_EQ(entered.action, BrowserAction::Relisted);
    EXPECT_EQ(entered.error, std::nullopt);
    EXPECT_EQ(fs::current_path(), here_ / "sub dir");
    EXPECT_EQ(browser_.Directory(), here_ / "sub dir");
    EXPECT_EQ(Texts(browser_), (std::vector<std::string>{"[..]", "inner world"}));

    const BrowserChoice file = browser_.Choose("inner world");
    EXPECT_EQ(file.action, BrowserAction::LoadFile);
    EXPECT_EQ(file.file, here_ / "sub dir" / "inner world");

    // A bare name saved after browsing lands in the directory browsed to.
    ASSERT_EQ(SaveCustomWorld(Board{}, "saved"), std::nullopt);
    EXPECT_TRUE(fs::exists(here_ / "sub dir" / "saved"));

    const BrowserChoice left = browser_.Choose("[..]");
    EXPECT_EQ(left.action, BrowserAction::Relisted);
    EXPECT_EQ(left.error, std::nullopt);
    EXPECT_EQ(fs::current_path(), here_);
    EXPECT_EQ(Texts(browser_), (std::vector<std::string>{"[..]", "[sub dir]"}));
}

TEST_F(WorldBrowserTest, TextThatIsNoEntryChangesNothing) {
    fs::create_directory("sub");
    ASSERT_EQ(browser_.List(), std::nullopt);
    for (const char* text : {"", "sub", "[missing]", "[.]"}) {
        EXPECT_EQ(browser_.Choose(text).action, BrowserAction::Ignored) << text;
    }
    EXPECT_EQ(fs::current_path(), here_);
}

TEST_F(WorldBrowserTest, VanishedDirectoryIsReportedAndDropsFromTheList) {
    fs::create_directory("gone");
    ASSERT_EQ(browser_.List(), std::nullopt);
    fs::remove("gone");

    const BrowserChoice choice = browser_.Choose("[gone]");
    EXPECT_EQ(choice.action, BrowserAction::Relisted);
    ASSERT_TRUE(choice.error);
    EXPECT_EQ(choice.error->path, (here_ / "gone").string());
    EXPECT_EQ(choice.error->reason,
              std::make_error_code(std::errc::no_such_file_or_directory).message());
    EXPECT_EQ(fs::current_path(), here_);
    EXPECT_EQ(Texts(browser_), std::vector<std::string>{"[..]"});
}

TEST_F(WorldBrowserTest, RemovedCurrentDirectoryIsReported) {
    fs::create_directory("doomed");
    fs::current_path("doomed");
    fs::remove(here_ / "doomed");
    EXPECT_TRUE(browser_.List());
    EXPECT_TRUE(browser_.Entries().empty());
}

TEST_F(WorldBrowserTest, RootHasNoParentEntry) {
    fs::current_path("/");
    browser_.List();
    EXPECT_EQ(browser_.Directory(), fs::path("/"));
    ASSERT_FALSE(browser_.Entries().empty());
    for (const BrowserEntry& entry : browser_.Entries()) {
        EXPECT_NE(entry.kind, BrowserEntryKind::Parent);
    }
}

}  // namespace
}  // namespace coilrun
