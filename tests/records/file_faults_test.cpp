// What the desktop records do when the file system is not what they expect: pipes and
// devices where a record should be, read-only files, links, unreadable tables, long names.
// Each case is set up by the test, then acted out in a child process as an ordinary user
// (the tests may run as root), which also turns a hang into a failure.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "desktop_store.h"
#include "file_io.h"
#include "high_score_table.h"
#include "temp_directory.h"
#include "unprivileged.h"
#include "world_browser.h"
#include "world_file.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

// Old and new contents differ in length as well as in value, 540 bytes of 7 against three bytes,
// so a file that was only partly overwritten equals neither of them.
const std::vector<std::uint8_t> kOld(540, 7);
const std::vector<std::uint8_t> kNew{1, 2, 3};

// An empty result means success. Only the reason is kept and the path dropped, so the expected
// texts need not know where the temporary folder lies.
std::string Outcome(const FileResult& result) {
    return result ? result->reason : "ok";
}

// Looks at the name itself rather than at what a link leads to. The mask keeps the nine read,
// write and execute bits, so sticky or set-id bits do not enter a comparison.
fs::perms Mode(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::all;
}

// A table's bytes, a 900 in its last place.
std::vector<std::uint8_t> TableWith900() {
    // Entries stand in ascending order, so index 9 is the best score. A 50 entered later must land
    // at index 8 if the 900 was read, and at index 9 if it was not, which tells the two outcomes
    // apart.
    HighScoreTable table;
    table.entries[9].score = 900;
    const HighScoreImage image = TableImage(table);
    return {image.begin(), image.end()};
}

// Loads `store`'s table and enters a 50 by Ann: what the load and the entry told.
std::string LoadedAndEntered(HighScoreStore& store) {
    // The load comes first because its outcome decides what the entry does: after a failed load
    // the 50 goes into a table in memory, after a good one into the file's. A 50 beats an empty
    // place, so the dialog is asked and a save follows.
    const std::string loaded = Outcome(LoadHighScores(store));
    const FileResult inserted = InsertHighScore(store, 50, [](std::int16_t) {
        return HighScoreTexts{"Ann", ""};
    });
    return loaded + " / " + Outcome(inserted);
}

// A file owned by the child's user, with `mode`.
void OwnedFile(const fs::path& path, const std::vector<std::uint8_t>& bytes, fs::perms mode) {
    // The bytes go in first and the mode comes last, since the mode may forbid writing. A failed
    // ASSERT here leaves only this helper, not the test that called it, though the test is still
    // marked as failed.
    WriteBytes(path, bytes);
    ASSERT_EQ(::chown(path.c_str(), UnprivilegedUid(), UnprivilegedGid()), 0);
    fs::permissions(path, mode);
}

// Open to everyone, so that only its being a pipe stands in the way.
void Pipe(const fs::path& path) {
    // The process's umask takes bits away from the mode given to mkfifo, so the permissions are
    // set once more explicitly.
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    fs::permissions(path, fs::perms::all);
}

// One scenario in three steps. setUp and check run in the test's own process, act in the child, so
// act can hand on its findings only through the returned text and through what it leaves in the
// folder.
struct FileCase {
    // Names the case in failure messages and is also its folder's name, so it must be a valid file
    // name and differ from the others in the same test.
    const char* what;
    std::function<void(const fs::path&)> setUp;
    // Acted out in the child, in the folder; gives "ok" or the reason of the failure.
    std::function<std::string(const fs::path&)> act;
    std::string expected;
    std::function<void(const fs::path&)> check;
};

// Gives each test a fresh temporary folder and runs its table of cases in it. Skipping in SetUp
// keeps the test body from running where there is no ordinary user to act as.
class FileFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string why = NoUnprivilegedUser();
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
        // Writable by everyone, so that only the modes of the files decide.
        fs::permissions(dir_.path(), fs::perms::all);
    }

    void Run(const std::vector<FileCase>& cases) {
        for (const FileCase& c : cases) {
            SCOPED_TRACE(c.what);
            // A folder for each case keeps the checks on left-over names exact: nothing from an
            // earlier case can turn up in a later one's listing.
            const fs::path folder = dir_ / c.what;
            fs::create_directory(folder);
            // create_directory is subject to the umask too, so the child could be shut out without
            // this. It comes before setUp, which may close the folder again.
            fs::permissions(folder, fs::perms::all);
            c.setUp(folder);
            // What act changes in memory stays in the child. If the texts differ, check still
            // runs, because EXPECT does not end the test, and it shows what became of the files.
            EXPECT_EQ(InUnprivilegedChild([&] { return c.act(folder); }), c.expected);
            c.check(folder);
        }
    }

    TempDirectory dir_;
};

const std::string kNamedPipe = "not a regular file (it is a named pipe)";
// Taken from the system's own message table rather than spelled out, so that the comparison does
// not depend on the C library's wording.
const std::string kDenied = std::make_error_code(std::errc::permission_denied).message();

// Opening a pipe in the ordinary way waits for someone at its other end, and here nobody comes. A
// record opened before its kind is known would therefore hang the child.
TEST_F(FileFaults, OnlyRegularFilesAreRecordsAndNothingWaitsForAPipe) {
    Run({
        {"table-pipe", [](const fs::path& f) { Pipe(f / "COILRUN.HI"); },
         [](const fs::path& f) {
             DesktopStore records(f);
             HighScoreStore scores = HighScoresIn(records);
             // The failed load puts the store into memory-only mode. The save after it then
             // answers "ok" without touching the pipe, which is why the two halves of the expected
             // text differ.
             const std::string loaded = Outcome(LoadHighScores(scores));
             return loaded + " / " + Outcome(SaveHighScores(scores));
         },
         kNamedPipe +
             ". This session's scores are kept in memory only; the file is left as it is. / ok",
         [](const fs::path& f) { EXPECT_TRUE(fs::is_fifo(f / "COILRUN.HI")); }},
        {"world-pipe", [](const fs::path& f) { Pipe(f / "world"); },
         [](const fs::path& f) {
             DesktopStore records(f);
             Board board;
             // A world has no memory-only mode: load and save are refused separately, each with
             // the same reason.
             const std::string loaded = Outcome(LoadCustomWorld(board, records, "world"));
             return loaded + " / " + Outcome(SaveCustomWorld(board, records, "world"));
         },
         kNamedPipe + " / " + kNamedPipe,
         [](const fs::path& f) { EXPECT_TRUE(fs::is_fifo(f / "world")); }},
        {"swapped-after-listing", [](const fs::path& f) { WriteBytes(f / "world", {10}); },
         [](const fs::path& f) {
             DesktopStore records(f);
             WorldBrowser browser(records);
             // The listing sees an ordinary one-byte file, and the name becomes a pipe only
             // afterwards. What the listing found is then out of date, so the load has to look at
             // the file's kind itself.
             browser.List();
             fs::remove(f / "world");
             ::mkfifo((f / "world").c_str(), 0600);
             const BrowserChoice chosen = browser.Choose("world");
             Board board;
             return Outcome(LoadCustomWorld(board, records, chosen.file));
         },
         kNamedPipe, [](const fs::path&) {}},
        {"device", [](const fs::path& f) { fs::create_symlink("/dev/null", f / "world"); },
         [](const fs::path& f) {
             // /dev/null swallows whatever is written to it, so a save that went through the link
             // would report success and lose the world. The check makes sure that the link was not
             // replaced by a file either.
             DesktopStore records(f);
             return Outcome(SaveCustomWorld(Board{}, records, "world"));
         },
         "not a regular file (it is a device)",
         [](const fs::path& f) { EXPECT_EQ(fs::read_symlink(f / "world"), "/dev/null"); }},
    });
}

// Renaming a new file over an old one needs write permission on the folder, not on the file. As
// these folders are open to everyone, a save by renaming would succeed on a read-only file unless
// the file's own permission is looked at first.
TEST_F(FileFaults, OnlyWhatAnOrdinaryWriteMayChangeIsWritten) {
    Run({
        {"read-only-table",
         [](const fs::path& f) {
             OwnedFile(f / "COILRUN.HI", kOld,
                       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         [](const fs::path& f) { return Outcome(WriteWholeFile(f / "COILRUN.HI", kNew)); }, kDenied,
         [](const fs::path& f) {
             EXPECT_EQ(ReadBytes(f / "COILRUN.HI"), kOld);
             EXPECT_EQ(Mode(f / "COILRUN.HI"),
                       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             // The refused write must leave no half-made new file beside the table either.
             EXPECT_EQ(NamesIn(f), std::vector<std::string>{"COILRUN.HI"});
         }},
        {"read-only-world",
         [](const fs::path& f) { OwnedFile(f / "maze", kOld, fs::perms::owner_read); },
         [](const fs::path& f) {
             DesktopStore records(f);
             return Outcome(SaveCustomWorld(Board{}, records, "maze"));
         },
         kDenied, [](const fs::path& f) { EXPECT_EQ(ReadBytes(f / "maze"), kOld); }},
        {"link-to-anothers-file",
         [](const fs::path& f) {
             // Owned by the test's user and closed to the child's: only the folder is open.
             WriteBytes(f / "theirs", kOld);
             // Everyone may read this file but only its owner may write it. The link to it lies in
             // a folder where the child could replace names freely, so the refusal has to come
             // from the target's mode.
             fs::permissions(f / "theirs", fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read);
             fs::create_symlink("theirs", f / "COILRUN.HI");
         },
         [](const fs::path& f) { return Outcome(WriteWholeFile(f / "COILRUN.HI", kNew)); },
         ::geteuid() == 0 ? kDenied : "ok",
         [](const fs::path& f) {
             // When the tests run as root, the file's owner is someone other than the child's user
             // and the old bytes must survive. Otherwise the write is expected to succeed, so the
             // contents are not compared.
             if (::geteuid() == 0) {
                 EXPECT_EQ(ReadBytes(f / "theirs"), kOld);
             }
             EXPECT_TRUE(fs::is_symlink(f / "COILRUN.HI"));
         }},
        {"link-followed",
         [](const fs::path& f) {
             // Both links are relative and count from the folder they lie in. "real" has to be
             // open to the child because the dangling link's target does not exist yet and is to
             // be created there.
             fs::create_directory(f / "real");
             fs::permissions(f / "real", fs::perms::all);
             OwnedFile(f / "real" / "mine", kOld, fs::perms::owner_read | fs::perms::owner_write);
             fs::create_symlink("real/mine", f / "COILRUN.HI");
             fs::create_symlink("real/new", f / "dangling");
         },
         [](const fs::path& f) {
             return Outcome(WriteWholeFile(f / "COILRUN.HI", kNew)) + " / " +
                    Outcome(WriteWholeFile(f / "dangling", kNew));
         },
         "ok / ok",
         [](const fs::path& f) {
             EXPECT_EQ(ReadBytes(f / "real" / "mine"), kNew);
             // The target keeps its narrow mode although its contents were replaced, and the two
             // links below are still links rather than files that took their place.
             EXPECT_EQ(Mode(f / "real" / "mine"), fs::perms::owner_read | fs::perms::owner_write);
             EXPECT_EQ(ReadBytes(f / "real" / "new"), kNew);
             EXPECT_TRUE(fs::is_symlink(f / "COILRUN.HI"));
             EXPECT_TRUE(fs::is_symlink(f / "dangling"));
         }},
        {"longest-names", [](const fs::path&) {},
         [](const fs::path& f) {
             // A name of 255 bytes is the longest that common Linux file systems take. A temporary
             // name made by adding to the record's own would be too long here, so the save must
             // name its new file independently.
             return Outcome(WriteWholeFile(f / std::string(255, 'n'), kNew)) + " / " +
                    Outcome(WriteWholeFile(f / std::string(238, 'm'), kNew));
         },
         "ok / ok",
         [](const fs::path& f) {
             EXPECT_EQ(ReadBytes(f / std::string(255, 'n')), kNew);
             // Exactly the two records: no temporary file of either save is left.
             EXPECT_EQ(NamesIn(f).size(), 2u);
         }},
    });
}

TEST_F(FileFaults, ATableThatCannotBeReadIsNeverWrittenOver) {
    const std::vector<std::uint8_t> scores = TableWith900();
    Run({
        {"unreadable-table",
         [&](const fs::path& f) { OwnedFile(f / "COILRUN.HI", scores, fs::perms::owner_write); },
         [](const fs::path& f) {
             DesktopStore records(f);
             HighScoreStore store = HighScoresIn(records);
             const std::string told = LoadedAndEntered(store);
             // The 50 stands at index 9, the top, because the table in memory began empty. Had the
             // 900 been read, it would stand there instead.
             return told + " / " + std::to_string(store.table.entries[9].score);
         },
         kDenied +
             ". This session's scores are kept in memory only; the file is left as it is. / ok / "
             "50",
         [&](const fs::path& f) { EXPECT_EQ(ReadBytes(f / "COILRUN.HI"), scores); }},
    });
}

// A table the players share, writable by all of them, in a folder only its owner may change
// (as games keep their tables in /var/games): each score goes into the file where it lies.
TEST_F(FileFaults, ASharedTableInAFolderThePlayerMayNotWriteTakesScores) {
    const std::vector<std::uint8_t> scores = TableWith900();
    constexpr fs::perms kShared = fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::group_write |
                                  fs::perms::others_read | fs::perms::others_write;
    // Nobody may create, rename or remove names in such a folder. A save that makes a new file and
    // renames it over the old one cannot work here, which leaves writing into the existing file.
    constexpr fs::perms kClosed = fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
    Run({
        {"shared-table",
         [&](const fs::path& f) {
             WriteBytes(f / "COILRUN.HI", scores);
             fs::permissions(f / "COILRUN.HI", kShared);
             // Closing the folder comes last, since the table must first be created in it.
             fs::permissions(f, kClosed);
         },
         [](const fs::path& f) {
             DesktopStore records(f);
             HighScoreStore store = HighScoresIn(records);
             return LoadedAndEntered(store);
         },
         "ok / ok",
         [&](const fs::path& f) {
             // Opened again so that the temporary folder can be emptied afterwards, which an owner
             // other than root could not do while it is closed.
             fs::permissions(f, fs::perms::all);
             const HighScoreTable saved = TableFromImage(ReadBytes(f / "COILRUN.HI"));
             // The 900 was read from the file and written back with the 50 placed under it: index
             // 9 keeps the best score, index 8 takes the new one.
             EXPECT_EQ(saved.entries[9].score, 900);
             EXPECT_EQ(saved.entries[8].score, 50);
             EXPECT_EQ(saved.entries[8].NameText(), "Ann");
             EXPECT_EQ(Mode(f / "COILRUN.HI"), kShared);
             EXPECT_EQ(NamesIn(f), std::vector<std::string>{"COILRUN.HI"});
         }},
    });
}

// --record writes only into a regular file, never waits for one, and writes over nothing but
// an older recording: not the high-score table, say.
TEST_F(FileFaults, ARecordingGoesIntoANewFileOrAnOlderRecordingOnly) {
    // Opens the recording and closes it again without writing, so whatever the file holds
    // afterwards is the doing of the opening alone. The second argument is the text an older
    // recording has to begin with.
    const auto recordInto = [](const fs::path& f) {
        const OpenedFile opened = OpenRecordingFile(f / "session", "# coilrun replay ");
        if (opened.descriptor >= 0) {
            ::close(opened.descriptor);
        }
        return Outcome(opened.error);
    };
    // The text is captured by value because the inner function runs later, inside Run, when this
    // call and its argument are gone.
    const auto holds = [](const std::string& text) {
        return [text](const fs::path& f) {
            OwnedFile(f / "session", std::vector<std::uint8_t>(text.begin(), text.end()),
                      fs::perms::owner_read | fs::perms::owner_write);
        };
    };
    const auto keeps = [](const std::vector<std::uint8_t>& bytes) {
        return [bytes](const fs::path& f) { EXPECT_EQ(ReadBytes(f / "session"), bytes); };
    };
    // An accepted file is cut to nothing at the opening, and a missing one is created, so both end
    // as a regular file of length 0.
    const auto emptied = [](const fs::path& f) {
        EXPECT_TRUE(fs::is_regular_file(f / "session"));
        EXPECT_EQ(fs::file_size(f / "session"), 0u);
    };
    // What counts as an older recording is decided by how the file begins. The marked case has the
    // three-byte UTF-8 byte order mark before the heading and is still accepted, and an empty file
    // is too, as it holds nothing to lose. The 540 table bytes begin differently and are kept.
    Run({
        {"record-pipe", [](const fs::path& f) { Pipe(f / "session"); }, recordInto, kNamedPipe,
         [](const fs::path& f) { EXPECT_TRUE(fs::is_fifo(f / "session")); }},
        {"record-device", [](const fs::path& f) { fs::create_symlink("/dev/full", f / "session"); },
         recordInto, "not a regular file (it is a device)", [](const fs::path&) {}},
        {"record-table", holds(std::string(kOld.begin(), kOld.end())), recordInto,
         "it is no Coilrun replay and is kept as it is", keeps(kOld)},
        {"record-older", holds("# coilrun replay 1\n@0 seed 5\n"), recordInto, "ok", emptied},
        {"record-older-marked", holds("\xEF\xBB\xBF# coilrun replay 1\n"), recordInto, "ok",
         emptied},
        {"record-empty", holds(""), recordInto, "ok", emptied},
        {"record-new", [](const fs::path&) {}, recordInto, "ok", emptied},
    });
}

// With fs.protected_symlinks set, the system refuses to follow a link that another user
// planted in a shared sticky folder; the game must not step around that by renaming over
// the link's target itself.
TEST_F(FileFaults, APlantedLinkInAStickyFolderIsNotFollowed) {
    std::ifstream setting("/proc/sys/fs/protected_symlinks");
    int protectedLinks = 0;
    // A missing or unreadable setting skips the test just as a setting other than 1 does. Root is
    // needed because the link is given to another user below.
    if (!(setting >> protectedLinks) || protectedLinks != 1 || ::geteuid() != 0) {
        GTEST_SKIP() << "needs fs.protected_symlinks = 1 and root to plant the link";
    }
    const fs::path shared = dir_ / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path mine = dir_ / "mine";
    // The target belongs to the child's user and is writable, so without the link in between the
    // write would be allowed. A refusal can come only from the rule about links.
    OwnedFile(mine, kOld, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(mine, shared / "COILRUN.HI");
    // The system still follows a link whose owner is also the folder's owner. Made by root in
    // root's folder, this one would be followed, so it is given to user 1, and lchown changes the
    // link itself rather than its target.
    ASSERT_EQ(::lchown((shared / "COILRUN.HI").c_str(), 1, 1), 0);

    EXPECT_EQ(
        InUnprivilegedChild([&] { return Outcome(WriteWholeFile(shared / "COILRUN.HI", kNew)); }),
        kDenied);
    EXPECT_EQ(ReadBytes(mine), kOld);
}

}  // namespace
}  // namespace coilrun
