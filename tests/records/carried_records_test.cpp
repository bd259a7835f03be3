// A recorded session's records, carried in lines: a playback that takes the lines where they
// were written answers every call as the machine did, and touches no store of its own.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "carried_records.h"
#include "memory_store.h"

namespace coilrun {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Answer = std::variant<ReadResult, FileResult, FolderListing, std::string>;

// A listing's entries as a set: the order a folder gives them in means nothing.
Answer Comparable(Answer answer) {
    // get_if gives null for the other kinds of answer, which pass through unchanged. Sorting by
    // kind and then by name gives two listings of the same entries one order, so that == can
    // compare them.
    if (auto* listing = std::get_if<FolderListing>(&answer)) {
        std::sort(listing->entries.begin(), listing->entries.end(),
                  [](const StoredEntry& a, const StoredEntry& b) {
                      return a.kind != b.kind ? a.kind < b.kind : a.name < b.name;
                  });
    }
    return answer;
}

// One call a session makes of its records, and the folder it leaves them in.
using Call = std::function<Answer(RecordStore&)>;
// The factories capture by value because a Call outlives their arguments and runs twice: once
// against the recorded machine and once against the playback.
Call Reading(std::string name, std::size_t limit) {
    return [=](RecordStore& s) { return Answer(s.Read(name, limit)); };
}
Call Writing(std::string name, Bytes bytes) {
    return [=](RecordStore& s) { return Answer(s.Write(name, bytes)); };
}
// Adds one to every byte, as a save merges into what it finds.
Call Updating(std::string name) {
    return [=](RecordStore& s) {
        // The new bytes depend on the held ones, so a playback that holds the wrong bytes gives
        // itself away at the next read: {1, 1, 1} becomes {2, 2, 2, 0}. A byte of 255 wraps to 0.
        return Answer(s.Update(name, 540, [](std::span<const std::uint8_t> held) {
            Bytes next(held.begin(), held.end());
            for (std::uint8_t& byte : next) {
                ++byte;
            }
            next.push_back(0);
            return next;
        }));
    };
}
Call Listing() {
    return [](RecordStore& s) { return Answer(s.List()); };
}
Call Entering(std::string name) {
    return [=](RecordStore& s) { return Answer(s.Enter(name)); };
}
Call Changing(std::function<void()> change) {
    // The change acts on what the lambda captured and not on the store passed in. Its answer is
    // the only one made here as a plain string, and the playback below knows it by that.
    return [=](RecordStore& s) {
        change();
        return Answer(s.Folder());
    };
}

// Runs `events` (each a few calls, as one event of a session makes them) against `machine`
// through a carrier, then plays them on carried records that take, before each event, the
// lines written during it, as text: every answer and every folder must be the machine's.
void ExpectPlaybackAnswersAlike(MemoryStore& machine, const std::vector<std::vector<Call>>& events,
                                std::vector<std::string>* texts = nullptr) {
    RecordsCarrier carrier(machine);
    std::vector<std::vector<std::string>> lines;
    std::vector<std::vector<Answer>> answers;
    lines.push_back({});
    // Lines that exist before the first call, such as where the session starts, form group 0. The
    // lines taken after event e are therefore lines[e + 1].
    for (const CarriedLine& line : carrier.TakeLines()) {
        lines.back().push_back(FormatCarriedLine(line));
    }
    for (const std::vector<Call>& event : events) {
        answers.emplace_back();
        for (const Call& call : event) {
            // Each call leaves two entries, its answer and then the folder the session stands in,
            // so call n of an event is found at 2n and 2n + 1.
            answers.back().push_back(Comparable(call(carrier)));
            answers.back().push_back(carrier.Folder());
        }
        lines.emplace_back();
        for (const CarriedLine& line : carrier.TakeLines()) {
            lines.back().push_back(FormatCarriedLine(line));
        }
    }

    CarriedRecords played;
    const auto take = [&](const std::vector<std::string>& group) {
        for (const std::string& text : group) {
            const ParsedCarriedLine parsed = ParseCarriedLine(text);
            ASSERT_TRUE(parsed.line) << text << ": " << parsed.problem;
            // Formatting the parsed line must give the same text again, so nothing is lost on the
            // way through text.
            EXPECT_EQ(FormatCarriedLine(*parsed.line), text);
            played.Carry(*parsed.line);
            if (texts != nullptr) {
                texts->push_back(text);
            }
        }
    };
    take(lines[0]);
    for (std::size_t e = 0; e < events.size(); ++e) {
        // The group goes in before the event's calls run: the playback has no machine to ask, so
        // whatever the calls need must be there already.
        take(lines[e + 1]);
        std::size_t k = 0;
        for (const Call& call : events[e]) {
            // The machine's own changes (a folder taken away) are not the playback's.
            const bool change = std::holds_alternative<std::string>(answers[e][k]);
            // A change is not run again, since it would alter the machine and not the playback.
            // The folder is compared in its place.
            const Answer answer = change ? Answer(played.Folder()) : Comparable(call(played));
            EXPECT_EQ(answer, answers[e][k]) << "event " << e << ", call " << k / 2;
            EXPECT_EQ(played.Folder(), std::get<std::string>(answers[e][k + 1]))
                << "event " << e << ", call " << k / 2;
            // Steps over the answer and the folder of one call; k / 2 in the messages is the
            // call's number.
            k += 2;
        }
    }
}

TEST(CarriedRecords, APlaybackAnswersEveryCallAsTheRecordedMachineDid) {
    MemoryStore machine;
    machine.MakeFolder("/home/ada/worlds/deep");
    machine.MakeFolder("/home/ada/worlds/gone");
    // Written before a carrier watches the machine, so a playback can learn of these records from
    // lines alone.
    machine.Write("/home/ada/COILRUN.HI", Bytes(540, 7));
    machine.Write("/home/ada/worlds/blocks.wld", Bytes(1363, 21));
    machine.Write("/home/ada/worlds/100% walls", Bytes(1363, 2));
    machine.Write("/home/ada/worlds/short", Bytes(10, 3));
    // Relative names in the events start from this folder: "worlds" means /home/ada/worlds.
    ASSERT_EQ(machine.Enter("/home/ada"), std::nullopt);

    // Each inner list is one event, and the grouping matters because an event's lines all arrive
    // before its first call. Where the machine overwrites COILRUN.HI within an event, the playback
    // must learn of the three new bytes in time for the Update that follows. Failures belong here
    // as well: a write into a folder that does not exist and a folder removed while the session
    // stands in it must be answered alike.
    ExpectPlaybackAnswersAlike(
        machine,
        {
            {Reading("/home/ada/COILRUN.HI", 540)},
            {Reading("missing.wld", 1363), Reading("worlds", 1363)},  // none, and a folder
            {Listing(), Entering("worlds"), Listing()},
            {Reading("/home/ada/worlds/blocks.wld", 1363), Reading("short", 1363)},
            {Writing("/home/ada/COILRUN.HI", Bytes(540, 9)), Writing("nowhere/x", Bytes(1, 1))},
            {Reading("/home/ada/COILRUN.HI", 540)},
            {Updating("/home/ada/COILRUN.HI"), Updating("fresh"), Updating("worlds")},
            {Changing([&] { machine.Write("/home/ada/COILRUN.HI", Bytes(3, 1)); }),
             Updating("/home/ada/COILRUN.HI"), Reading("/home/ada/COILRUN.HI", 540),
             Reading("fresh", 9)},
            {Entering("deep"), Listing(), Entering("no such"), Entering(".."), Listing()},
            {Writing("mine.wld", Bytes(1363, 5)), Listing(), Reading("mine.wld", 1363)},
            {Entering("gone"), Changing([&] { machine.RemoveFolder("/home/ada/worlds/gone"); }),
             Listing()},
            {Listing(), Entering("deep"), Entering("..")},
        });
}

TEST(CarriedRecords, OnlyWhatAPlaybackCouldNotKnowIsCarried) {
    MemoryStore machine;
    machine.MakeFolder("/worlds");
    machine.Write("/worlds/a.wld", Bytes(1363, 1));
    std::vector<std::string> texts;
    // The session starts in the folder a fresh store stands in, so even its start needs no line.
    ExpectPlaybackAnswersAlike(machine,
                               {
                                   {Entering("worlds"), Listing()},
                                   {Writing("b.wld", Bytes(1363, 2))},
                                   {Entering(".."), Entering("worlds"), Listing()},
                                   {Reading("b.wld", 1363), Reading("a.wld", 1363)},
                                   {Reading("a.wld", 1363), Reading("/worlds/none", 1363)},
                               },
                               &texts);
    // A sub-folder entered by its name, a listing the session's own write explains, a record
    // it wrote itself, a record read twice and one that does not exist need no line.
    ASSERT_EQ(texts.size(), 2u);
    // The listing is carried once although the folder is listed again later: by then b.wld is the
    // only difference, and the playback has made that write itself.
    EXPECT_EQ(texts[0], "records listing /worlds parent a.wld");
    // 1363 bytes of 1 in base64.
    std::string ones;
    // Base64 turns three bytes into four characters, and three bytes of 1 are "AQEB". 1363 is 454
    // * 3 + 1, so 454 groups are followed by "AQ==" for the last byte.
    for (int k = 0; k < 454; ++k) {
        ones += "AQEB";
    }
    EXPECT_EQ(texts[1], "records file /worlds/a.wld " + ones + "AQ==");
}

TEST(CarriedRecords, ARecordingThatGoesOnCarriesWhatDiffersFromItsLinesSoFar) {
    CarriedRecords known;
    CarriedLine kept;
    kept.kind = CarriedKind::File;
    kept.name = "/w.wld";
    kept.bytes = Bytes(4, 1);
    known.Carry(kept);
    MemoryStore machine;  // the world has gone since, and another has come
    machine.Write("/v.wld", Bytes(4, 2));
    // The carrier starts from what the earlier lines told a playback and writes a line where the
    // machine answers otherwise.
    RecordsCarrier carrier(machine, known);
    EXPECT_TRUE(carrier.Read("/w.wld", 9).missing);
    EXPECT_EQ(carrier.Read("/v.wld", 9).bytes, Bytes(4, 2));
    const std::vector<CarriedLine> lines = carrier.TakeLines();
    ASSERT_EQ(lines.size(), 2u);
    // A record that does not exist usually needs no line. This one does, because the earlier lines
    // say that it is there.
    EXPECT_EQ(lines[0].kind, CarriedKind::Missing);
    EXPECT_EQ(lines[1].kind, CarriedKind::File);
}

TEST(CarriedLine, NamesAndTextsAreEscapedAndEveryFormReadsBack) {
    struct Case {
        CarriedLine line;
        std::string text;
    };
    // Fills in the kind and the name, which all forms share; the fields that only some forms use
    // are set one by one below.
    const auto line = [](CarriedKind kind, std::string name) {
        CarriedLine l;
        l.kind = kind;
        l.name = std::move(name);
        return l;
    };
    CarriedLine file = line(CarriedKind::File, "/a b/100%");
    // Three bytes make "/wBB" and the fourth makes "Qg==". In the name, the space and the percent
    // sign are escaped because a space separates the fields and % begins an escape.
    file.bytes = {0xff, 0x00, 0x41, 0x42};
    // A record without bytes still has its base64 field, an empty one, so the expected text ends
    // in a space.
    CarriedLine empty = line(CarriedKind::File, "/e");
    CarriedLine missing = line(CarriedKind::Missing, "/w\xe9.wld");
    // The path is escaped but the reason is not: it is the last field and runs to the end of the
    // line, so its spaces do no harm.
    missing.error = {"/w\xe9.wld", "No such file or directory"};
    CarriedLine listing = line(CarriedKind::Listing, "/");
    // A folder is marked by a slash after its name. The newline in the file's name has to be
    // escaped, or it would break the line in two.
    listing.entries = {{StoredKind::Folder, "sub dir"}, {StoredKind::File, "x\ny"}};
    CarriedLine enter = line(CarriedKind::Enter, "/home");
    enter.other = "..";
    enter.target = "/";
    CarriedLine fault = line(CarriedKind::Fault, "/gone");
    fault.other = "/";
    fault.error = {"/gone", "this folder no longer exists, so the list shows / instead"};
    const Case cases[] = {
        {line(CarriedKind::Folder, "/home/ada"), "records folder /home/ada"},
        {file, "records file /a%20b/100%25 /wBBQg=="},
        {empty, "records file /e "},
        {missing, "records missing /w%e9.wld /w%e9.wld No such file or directory"},
        {line(CarriedKind::Writable, "/x"), "records writable /x"},
        {listing, "records listing / top sub%20dir/ x%0ay"},
        {enter, "records enter /home .. /"},
        {fault,
         "records fault /gone / /gone this folder no longer exists, so the list shows / "
         "instead"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCarriedLine(c.line), c.text);
        const ParsedCarriedLine parsed = ParseCarriedLine(c.text);
        ASSERT_TRUE(parsed.line) << c.text << ": " << parsed.problem;
        // Compares the whole line, so a field that the text left out or the parser misplaced shows
        // up here.
        EXPECT_EQ(*parsed.line, c.line) << c.text;
    }
}

TEST(CarriedLine, ALineThatIsNoneOfTheFormsIsRefusedWithItsForm) {
    // The bad base64 has a wrong length in one case and a foreign character in the other; %2 is an
    // escape cut short. A slash inside a listing's entry is refused, since it may only stand at
    // the end, as a folder's mark.
    const std::pair<const char*, const char*> cases[] = {
        {"records", "records takes a kind and a name"},
        {"records table /x", "records has no kind 'table'"},
        {"records folder", "records takes a kind and a name"},
        {"records folder /a /b", "records folder takes FOLDER"},
        {"records file /x AAA", "records file takes NAME BASE64"},
        {"records file /x A*==", "records file takes NAME BASE64"},
        {"records file /x%2 AAAA", "records file takes NAME BASE64, each name %-escaped"},
        {"records listing / both", "records listing takes FOLDER parent|top ENTRY..."},
        {"records listing / top a/b", "records listing takes FOLDER parent|top ENTRY..."},
        {"records missing /x", "records missing takes NAME PATH REASON"},
        {"records enter /a b", "records enter takes FOLDER NAME TARGET"},
    };
    for (const auto& [text, problem] : cases) {
        const ParsedCarriedLine parsed = ParseCarriedLine(text);
        EXPECT_FALSE(parsed.line) << text;
        EXPECT_EQ(parsed.problem, problem) << text;
    }
}

TEST(CarriedLine, ALongListingIsSplitIntoLinesThatReadBackWhole) {
    FolderListing listing{"/many", true, {}, {}};
    for (int k = 0; k < 2000; ++k) {
        // With its spaces escaped and a separator, an entry takes about 21 characters, so 2000 of
        // them come to some 43,000. At no more than 4200 characters a line, that needs at least 11
        // lines.
        listing.entries.push_back({StoredKind::File, "world number " + std::to_string(k)});
    }
    const std::vector<CarriedLine> lines = ListingLines("/many", listing);
    ASSERT_GT(lines.size(), 2u);
    CarriedRecords played;
    // The playback has to stand in the folder before List() can answer for it. Entering succeeds
    // although no line has named the folder yet.
    ASSERT_EQ(played.Enter("many"), std::nullopt);
    for (const CarriedLine& line : lines) {
        const std::string text = FormatCarriedLine(line);
        EXPECT_LE(text.size(), 4200u);
        // The lines must add up: if a later one replaced the entries of those before it, the final
        // comparison would find just the last part of the listing.
        played.Carry(*ParseCarriedLine(text).line);
    }
    EXPECT_EQ(Comparable(played.List()), Comparable(listing));
}

}  // namespace
}  // namespace coilrun
