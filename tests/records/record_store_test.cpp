// The record store's contract, run against both stores: the desktop's files in a fresh
// folder and the one kept in memory, which tests and fuzzers rely on to behave alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "desktop_store.h"
#include "memory_store.h"
#include "temp_directory.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

// A store to test, with the two things a test must do beside the store: make a folder and
// take one away.
struct StoreUnderTest {
    // The fixture deletes its subject through a pointer to this base, so the destructor has to be
    // virtual for the members of the derived struct to be destroyed.
    virtual ~StoreUnderTest() = default;
    virtual RecordStore& Store() = 0;
    virtual void MakeFolder(const std::string& absolute) = 0;
    virtual void RemoveFolder(const std::string& absolute) = 0;
};

// Members are built in the order they are declared, so the directory must stand before the store
// that starts in it.
struct OnDisk : StoreUnderTest {
    TempDirectory dir;
    // canonical resolves symbolic links in the temporary path and needs the directory to exist
    // already.
    DesktopStore store{fs::canonical(dir.path())};
    RecordStore& Store() override { return store; }
    // Makes missing parents as well, which tests rely on when they ask for "maps/old" or "a/b/c"
    // in one call.
    void MakeFolder(const std::string& absolute) override { fs::create_directories(absolute); }
    void RemoveFolder(const std::string& absolute) override { fs::remove_all(absolute); }
};

struct InMemory : StoreUnderTest {
    MemoryStore store;
    RecordStore& Store() override { return store; }
    void MakeFolder(const std::string& absolute) override { store.MakeFolder(absolute); }
    void RemoveFolder(const std::string& absolute) override { store.RemoveFolder(absolute); }
};

// The parameter picks the store: true for files on disk, false for memory. The tests see only the
// RecordStore interface and the two folder helpers, so each expectation has to hold for both.
class RecordStoreContract : public ::testing::TestWithParam<bool> {
  protected:
    RecordStoreContract()
        : subject_(GetParam() ? std::unique_ptr<StoreUnderTest>(std::make_unique<OnDisk>())
                              : std::make_unique<InMemory>()),
          store_(subject_->Store()),
          start_(store_.Folder()) {}

    // Built from the folder the store started in, not its current one, so the result stays the
    // same after a test has called Enter.
    std::string At(const std::string& name) const { return NameInFolder(start_, name); }

    // Sorted by name here, so the tests do not depend on the order in which a store happens to
    // list its entries.
    std::vector<StoredEntry> Listed() {
        FolderListing listing = store_.List();
        std::sort(listing.entries.begin(), listing.entries.end(),
                  [](const StoredEntry& a, const StoredEntry& b) { return a.name < b.name; });
        return listing.entries;
    }

    // The order of these three matters: store_ refers into the object subject_ owns, and start_ is
    // read from store_. Moving one up would use a member before it is set.
    std::unique_ptr<StoreUnderTest> subject_;
    RecordStore& store_;
    std::string start_;
};

const std::vector<std::uint8_t> kBytes{1, 2, 3, 4, 5};

TEST_P(RecordStoreContract, RecordsReadBackAsWrittenUpToTheLimit) {
    ASSERT_EQ(store_.Write("world", kBytes), std::nullopt);
    EXPECT_EQ(store_.Read("world", 100).bytes, kBytes);
    // A limit below the record's size gives its first bytes: 3 of the 5 written. The absolute path
    // reaches the same record as the bare name.
    EXPECT_EQ(store_.Read(At("world"), 3).bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    // One byte over five: a write replaces the whole record, so no tail of the longer one may
    // remain.
    ASSERT_EQ(store_.Write("world", std::vector<std::uint8_t>{9}), std::nullopt);
    EXPECT_EQ(store_.Read("world", 100).bytes, std::vector<std::uint8_t>{9});

    const ReadResult missing = store_.Read("none", 10);
    // A record that is not there sets both the missing flag and an error, so a caller can tell
    // absence from other failures.
    EXPECT_TRUE(missing.missing);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->reason,
              std::make_error_code(std::errc::no_such_file_or_directory).message());
}

TEST_P(RecordStoreContract, WhatIsNoRecordIsRefusedAndNothingChanges) {
    subject_->MakeFolder(At("maps"));
    ASSERT_EQ(store_.Write("plain", kBytes), std::nullopt);
    struct Case {
        std::string name;
        std::errc reason;
    };
    // Three ways a name can fail: it is a folder itself, its parent does not exist, or its parent
    // is a record. Both stores must give the standard text for the matching error code.
    const Case cases[] = {
        {"maps", std::errc::is_a_directory},
        {"absent/world", std::errc::no_such_file_or_directory},
        {"plain/world", std::errc::not_a_directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileResult written = store_.Write(c.name, kBytes);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->reason, std::make_error_code(c.reason).message());
        EXPECT_TRUE(store_.Read(c.name, 10).error);
    }
    // "plain" was used as a folder by the last case and must still hold its own five bytes.
    EXPECT_EQ(store_.Read("plain", 10).bytes, kBytes);
}

TEST_P(RecordStoreContract, AnUpdateChangesWhatTheRecordHoldsNow) {
    // An update function gets the bytes held now and returns the ones to keep. Run twice on a
    // missing record it sees nothing and returns {9}, then sees {9} and returns {9, 9}.
    const auto appendNine = [](std::span<const std::uint8_t> held) {
        std::vector<std::uint8_t> bytes(held.begin(), held.end());
        bytes.push_back(9);
        return bytes;
    };
    ASSERT_EQ(store_.Update("table", 100, appendNine), std::nullopt) << "made when missing";
    ASSERT_EQ(store_.Update("table", 100, appendNine), std::nullopt);
    EXPECT_EQ(store_.Read("table", 100).bytes, (std::vector<std::uint8_t>{9, 9}));

    subject_->MakeFolder(At("maps"));
    bool called = false;
    // The flag shows whether the function ran at all: the refusal has to come before the call, not
    // after it.
    const FileResult refused = store_.Update("maps", 100, [&](std::span<const std::uint8_t> held) {
        called = true;
        return std::vector<std::uint8_t>(held.begin(), held.end());
    });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, std::make_error_code(std::errc::is_a_directory).message());
    EXPECT_FALSE(called) << "what cannot be read is not written over";
}

TEST_P(RecordStoreContract, BrowsingMovesWhereBareNamesLand) {
    subject_->MakeFolder(At("maps/old"));
    ASSERT_EQ(store_.Write("top", kBytes), std::nullopt);
    EXPECT_EQ(Listed(),
              (std::vector<StoredEntry>{{StoredKind::Folder, "maps"}, {StoredKind::File, "top"}}));

    ASSERT_EQ(store_.Enter("maps"), std::nullopt);
    EXPECT_EQ(store_.Folder(), At("maps"));
    ASSERT_EQ(store_.Write("saved", kBytes), std::nullopt);
    // Reading by absolute path proves that the bare name "saved" went into maps and not into the
    // starting folder.
    EXPECT_EQ(store_.Read(At("maps/saved"), 10).bytes, kBytes);
    EXPECT_EQ(Listed(),
              (std::vector<StoredEntry>{{StoredKind::Folder, "old"}, {StoredKind::File, "saved"}}));
    EXPECT_TRUE(store_.List().hasParent);

    // A FileResult that holds a value is a failure, so EXPECT_TRUE here expects an error. The
    // folder must be unchanged after both attempts.
    EXPECT_TRUE(store_.Enter("gone")) << "a folder that is not there is not entered";
    EXPECT_TRUE(store_.Enter("saved")) << "nor is a record";
    EXPECT_EQ(store_.Folder(), At("maps"));
    ASSERT_EQ(store_.Enter(".."), std::nullopt);
    EXPECT_EQ(store_.Folder(), start_);
}

TEST_P(RecordStoreContract, AVanishedFolderGivesWayToTheNearestOneLeft) {
    subject_->MakeFolder(At("a/b/c"));
    ASSERT_EQ(store_.Enter("a"), std::nullopt);
    ASSERT_EQ(store_.Enter("b"), std::nullopt);
    ASSERT_EQ(store_.Enter("c"), std::nullopt);
    // This takes c away along with b, so the search upwards from a/b/c has to pass two missing
    // folders before it reaches a.
    subject_->RemoveFolder(At("a/b"));

    const FolderListing listing = store_.List();
    ASSERT_TRUE(listing.problem);
    EXPECT_EQ(listing.problem->Describe(), At("a/b/c") +
                                               ": this folder no longer exists, so the list "
                                               "shows " +
                                               At("a") + " instead");
    EXPECT_EQ(listing.folder, At("a"));
    // List does more than report: it moves the store to the folder it found. That is why the next
    // List has no problem to tell.
    EXPECT_EQ(store_.Folder(), At("a"));
    EXPECT_EQ(store_.List().problem, std::nullopt);
}

// Bool() runs each test with false and with true; the function below turns those into readable
// suffixes for the test names.
INSTANTIATE_TEST_SUITE_P(Stores, RecordStoreContract, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Desktop" : "Memory";
                         });

}  // namespace
}  // namespace coilrun
