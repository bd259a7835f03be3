/*
 * Checks browsing for worlds against real files in a temporary directory. List reads the store's
 * current folder into entries, and Choose takes the text of one of them: a folder is entered and
 * listed again, a file comes back as a path for the caller to load. Choose works on the entries of
 * the last listing, so the tests call List first. Browser and store share one current folder, so
 * moving either one changes where the other looks and where bare names are saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "desktop_store.h"
#include "temp_directory.h"
#include "world_browser.h"
#include "world_file.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

// Keeps the browser's order, so comparing the result checks the sorting as well as the texts.
std::vector<std::string> Texts(const WorldBrowser& browser) {
    std::vector<std::string> texts;
    for (const BrowserEntry& entry : browser.Entries()) {
        texts.push_back(entry.Text());
    }
    return texts;
}

class WorldBrowserTest : public ::testing::Test {
  protected:
    fs::path At(const std::string& name) const { return here_ / name; }

    TempDirectory dir_;
    // Resolved once, because the tests compare it with the paths the browser reports. The members
    // below are built from it in turn: the store from here_, the browser from the store.
    fs::path here_ = fs::canonical(dir_.path());
    DesktopStore records_{here_};
    WorldBrowser browser_{records_};
};

TEST_F(WorldBrowserTest, ListsParentThenDirectoriesThenFilesByFoldedName) {
    // The four spellings of "bb" tie once folded; they are made in an order that is wrong
    // both forwards and backwards, so the directory's own order cannot pass for sorting.
    for (const char* name :
         {"bB", "BB", "bb", "Bb", "a world", "Zeta", "_under", ".hidden", "10"}) {
        WriteBytes(At(name), {0});
    }
    for (const char* name : {"sub dir", "beta", "Alpha"}) {
        fs::create_directory(At(name));
    }
    // The target is relative to the link's own folder. A link to a directory is listed as a
    // directory, whereas the dangling link and the pipe below must not be listed at all.
    fs::create_directory_symlink("beta", At("linked"));
    fs::create_symlink("nowhere", At("dangling"));
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0644), 0);

    ASSERT_EQ(browser_.List(), std::nullopt);
    EXPECT_EQ(browser_.Directory(), here_.string());
    // Folding is to lower case: '_' (0x5F) comes before 'a' (0x61) but would follow 'A' (0x41).
    // Names that tie once folded go by their bytes, capitals first, which gives BB, Bb, bB, bb.
    const std::vector<std::string> expected{
        "[..]",   "[Alpha]", "[beta]", "[linked]", "[sub dir]", ".hidden", "10",
        "_under", "a world", "BB",     "Bb",       "bB",        "bb",      "Zeta",
    };
    EXPECT_EQ(Texts(browser_), expected);
}

TEST_F(WorldBrowserTest, EntersAndLeavesASubdirectory) {
    fs::create_directory(At("sub dir"));
    WriteBytes(At("sub dir/inner world"), {0});
    // Kept for the check at the end: browsing moves the store's folder and not that of the
    // process.
    const fs::path startedIn = fs::current_path();

    ASSERT_EQ(browser_.List(), std::nullopt);
    const BrowserChoice entered = browser_.Choose("[sub dir]");
    EXPECT_EQ(entered.action, BrowserAction::Relisted);
    EXPECT_EQ(entered.error, std::nullopt);
    EXPECT_EQ(browser_.Directory(), (here_ / "sub dir").string());
    EXPECT_EQ(Texts(browser_), (std::vector<std::string>{"[..]", "inner world"}));

    const BrowserChoice file = browser_.Choose("inner world");
    EXPECT_EQ(file.action, BrowserAction::LoadFile);
    // The choice carries the full path, so it can be loaded whatever folder the store is in by
    // then.
    EXPECT_EQ(file.file, (here_ / "sub dir" / "inner world").string());

    // A bare name saved after browsing lands in the directory browsed to.
    ASSERT_EQ(SaveCustomWorld(Board{}, records_, "saved"), std::nullopt);
    EXPECT_TRUE(fs::exists(here_ / "sub dir" / "saved"));

    const BrowserChoice left = browser_.Choose("[..]");
    EXPECT_EQ(left.action, BrowserAction::Relisted);
    EXPECT_EQ(left.error, std::nullopt);
    EXPECT_EQ(browser_.Directory(), here_.string());
    EXPECT_EQ(Texts(browser_), (std::vector<std::string>{"[..]", "[sub dir]"}));
    EXPECT_EQ(fs::current_path(), startedIn) << "browsing leaves the working directory alone";
}

TEST_F(WorldBrowserTest, TextThatIsNoEntryChangesNothing) {
    fs::create_directory(At("sub"));
    ASSERT_EQ(browser_.List(), std::nullopt);
    // "sub" is a real folder, but its entry reads "[sub]": only the exact text of an entry counts,
    // brackets included.
    for (const char* text : {"", "sub", "[missing]", "[.]"}) {
        EXPECT_EQ(browser_.Choose(text).action, BrowserAction::Ignored) << text;
    }
    EXPECT_EQ(browser_.Directory(), here_.string());
}

TEST_F(WorldBrowserTest, VanishedDirectoryIsReportedAndDropsFromTheList) {
    fs::create_directory(At("gone"));
    ASSERT_EQ(browser_.List(), std::nullopt);
    // Removed after the listing, so the entry is stale and Choose still finds it. Entering then
    // fails, and the browser lists the folder it is in again, which drops the entry.
    fs::remove(At("gone"));

    const BrowserChoice choice = browser_.Choose("[gone]");
    EXPECT_EQ(choice.action, BrowserAction::Relisted);
    ASSERT_TRUE(choice.error);
    EXPECT_EQ(choice.error->path, (here_ / "gone").string());
    EXPECT_EQ(choice.error->reason,
              std::make_error_code(std::errc::no_such_file_or_directory).message());
    EXPECT_EQ(browser_.Directory(), here_.string());
    EXPECT_EQ(Texts(browser_), std::vector<std::string>{"[..]"});
}

TEST_F(WorldBrowserTest, RemovedFolderFallsBackToTheNearestOneThatExists) {
    fs::create_directories(At("a/b/c"));
    WriteBytes(At("a/world"), {0});
    // Moves the store directly and not through Choose, to show that the browser lists whatever
    // folder the store is in.
    ASSERT_EQ(records_.Enter("a"), std::nullopt);
    ASSERT_EQ(records_.Enter("b"), std::nullopt);
    ASSERT_EQ(records_.Enter("c"), std::nullopt);
    ASSERT_EQ(browser_.List(), std::nullopt);
    fs::remove_all(At("a/b"));

    // A problem returned here does not mean that there is no list: the entries are those of the
    // folder fallen back to.
    const FileResult problem = browser_.List();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Describe(), At("a/b/c").string() +
                                       ": this folder no longer exists, so the list shows " +
                                       At("a").string() + " instead");
    EXPECT_EQ(browser_.Directory(), At("a").string());
    EXPECT_EQ(Texts(browser_), (std::vector<std::string>{"[..]", "world"}));
    EXPECT_EQ(browser_.List(), std::nullopt) << "said once";
}

TEST_F(WorldBrowserTest, NamesThatAreNoUtf8ReadAndLoadAsTheirOwnBytes) {
    const std::string raw = std::string("w") + '\xe9';
    const std::string spelt = "w\\xe9";  // the readable form of `raw`, typed as a name
    // The two files differ in content, so a load can be traced to its name: this one is a full
    // board of push blocks, the next a single byte.
    WriteBytes(At(raw), std::vector<std::uint8_t>(kBoardBytes, PushBlock));
    WriteBytes(At(spelt), {4});
    const std::string folder = std::string("d") + '\xff';
    fs::create_directory(At(folder));
    ASSERT_EQ(browser_.List(), std::nullopt);
    // The file whose name really holds a backslash is shown with it escaped as \x5c, which leaves
    // the text w\xe9 to the raw name alone.
    EXPECT_EQ(Texts(browser_),
              (std::vector<std::string>{"[..]", "[d\\xff]", "w\\x5cxe9", "w\\xe9"}));

    const BrowserChoice file = browser_.Choose("w\\xe9");
    ASSERT_EQ(file.action, BrowserAction::LoadFile);
    // The path holds the raw byte 0xE9 and not the text shown, as the file could not be opened by
    // its readable form.
    EXPECT_EQ(file.file, At(raw).string());
    Board board;
    ASSERT_EQ(LoadCustomWorld(board, records_, file.file), std::nullopt);
    EXPECT_EQ(board.at(10, 10), PushBlock);

    EXPECT_EQ(browser_.Choose("[d\\xff]").error, std::nullopt);
    // Unlike the path of a chosen file, Directory() gives the readable form, with the byte 0xFF
    // escaped.
    EXPECT_EQ(browser_.Directory(), here_.string() + "/d\\xff");
}

TEST_F(WorldBrowserTest, RootHasNoParentEntry) {
    DesktopStore root("/");
    // A local browser on its own store, used here in place of the fixture's, which starts in the
    // temporary directory.
    WorldBrowser browser_(root);
    browser_.List();
    EXPECT_EQ(browser_.Directory(), "/");
    // Without this the loop below would pass on an empty list without having checked anything.
    ASSERT_FALSE(browser_.Entries().empty());
    for (const BrowserEntry& entry : browser_.Entries()) {
        EXPECT_NE(entry.kind, BrowserEntryKind::Parent);
    }
}

}  // namespace
}  // namespace coilrun
